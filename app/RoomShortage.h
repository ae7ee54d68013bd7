#pragma once
// The words of a limit too small for a step of the program (the limit of
// open files, of the user's processes): the text of a language file's key
// with the numbers a person needs to raise it.

#include <string>

struct TRoomShortage {
  long Limit = 0;  // the limit in force
  long Used = 0;   // what counts against it now
  long Need = 0;   // how many more the step needs
  long Scale = 1;  // how many of the limit command's units make one of these
};

// Text with %1 the room left (none below zero), %2 the limit, %3 what is
// used, %4 what the step needs, %5 the limit that leaves the step its room
// (what is used and what the step needs), and %6 that limit in the units of
// the command that sets it (`ulimit -v` takes kilobytes).
std::string RoomShortageText(const std::string& Text, const TRoomShortage& Room);
