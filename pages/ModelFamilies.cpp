/*
 * Ties each known model key to the file name of its database through one fixed table, and tells
 * from a bare file name whether it is one of those two databases. Matching is exact and
 * case-sensitive, and nothing is kept between calls.
 */
#include "pages/ModelFamilies.h"

#include <array>
#include <string_view>

namespace {

// Both views point into string literals, which last for the whole run, so the table owns no text.
struct TModelHome {
  std::string_view Model;
  std::string_view Database;
};

constexpr std::string_view kEscDatabase = "esc_settings.db3";
constexpr std::string_view kCarDatabase = "car_settings.db3";

// The models the program tells apart (the device modes, the settings
// layouts and the firmware transforms name them) and their databases.
constexpr std::array kModelHomes = {
    TModelHome{"CAR_ESC", kCarDatabase},         TModelHome{"AIRPLANE", kEscDatabase},
    TModelHome{"AIRPLANE_PID", kEscDatabase},    TModelHome{"AIRPLANE_V2", kEscDatabase},
    TModelHome{"AIRPLANE_PID_V2", kEscDatabase}, TModelHome{"AIRPLANE_ESC", kEscDatabase},
    TModelHome{"AIRPLANE_ESC_HV", kEscDatabase}, TModelHome{"Ardent_V3", kEscDatabase},
    TModelHome{"Ardent_HV_V3", kEscDatabase},    TModelHome{"Ardent_V4", kEscDatabase},
    TModelHome{"Ardent_HV_V4", kEscDatabase},    TModelHome{"Ardent_V4_FL", kEscDatabase},
    TModelHome{"BOAT_ESC", kEscDatabase},        TModelHome{"MOTOR_CHECKER", kEscDatabase},
    TModelHome{"PROGRAMECARD", kEscDatabase},    TModelHome{"VL_DATALINK", kEscDatabase},
};

}  // namespace

std::string HomeDatabaseOf(const std::string& Model) {
  for (const TModelHome& home : kModelHomes)
    if (home.Model == Model) return std::string(home.Database);
  return "";
}

bool IsFamilyDatabase(const std::string& FileName) {
  // A path such as "data/car_settings.db3" compares unequal and gives false.
  return FileName == kEscDatabase || FileName == kCarDatabase;
}
