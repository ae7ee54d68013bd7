#pragma once
// How many files the program's start opens at once at most, and what it says
// when the limit of open files (RLIMIT_NOFILE, `ulimit -n`) leaves less. A
// file refused in the middle of the start (a font, the X connection, a
// picture, the language file's check) would give a window half built and
// boxes in empty squares, each blaming something else: the room is looked at
// first, and a start without it is refused with the real cause.

#include <functional>
#include <string>

// Measured: the start holds at most 17 descriptors at once (standard
// streams, the X connection, GLib's wake-ups, the locks and the socket, the
// databases, font and picture files while they are read), and a limit of
// 20 gives the whole window. Twice that leaves room for a desktop that opens
// more and for the window's first steps after the start.
inline constexpr long kStartFiles = 40;

// "" when this process may open Need more files now; else the text of Key
// ("files_start_short") with the numbers, in the words Text gives for the
// language file's keys.
std::string FileShortage(const char* Key, long Need,
                         const std::function<std::string(const char*)>& Text);
