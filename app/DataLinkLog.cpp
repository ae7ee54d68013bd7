// A time stamp text and a line log of the data link.

#include <sys/time.h>

#include <ctime>
#include <fstream>

#include "app/DataLinkScreen.h"

std::string TDataLinkScreen::TimeString() {
  timeval now{};
  gettimeofday(&now, nullptr);
  std::tm local{};
  localtime_r(&now.tv_sec, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets. No field is zero-padded: five
  // past nine and 3 seconds with 42000 microseconds ends the text as "9:5:3:42".
  return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
         std::to_string(local.tm_mday) + " " + std::to_string(local.tm_hour) + ":" +
         std::to_string(local.tm_min) + ":" + std::to_string(local.tm_sec) + ":" +
         std::to_string(now.tv_usec / 1000);
}

void TDataLinkScreen::WriteLog(const std::string& text) const {
  if (FLogFileName.empty()) return;
  // Opened for each line and closed on return, so a line is handed to the file before the caller
  // goes on.
  std::ofstream log(FLogFileName, std::ios::binary | std::ios::app);
  if (!log) return;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32] = {};
  std::strftime(stamp, sizeof(stamp), "%Y-%m-%d %H:%M:%S", &local);
  log << text << "---->" << stamp << "\r\n";
}
