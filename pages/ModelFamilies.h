#pragma once
// Which model database holds each model the program knows. The maker ships
// two: "car_settings.db3" for the car controllers and "esc_settings.db3" for
// every other device (aircraft, helicopter and boat controllers, the motor
// analyzer, the program card, the data link). A model of one never belongs in
// the other, so the family of a database follows from its file name alone.

#include <string>

// The file name of the database that holds Model; "" for a model the program
// does not know.
std::string HomeDatabaseOf(const std::string& Model);

// Whether FileName is one of those databases, whose family the program knows.
bool IsFamilyDatabase(const std::string& FileName);
