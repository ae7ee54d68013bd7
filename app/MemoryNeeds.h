#pragma once
// How much of the address space the program's steps take at most, and what
// it says when the limit of the address space (RLIMIT_AS, `ulimit -v`,
// platform/rtl/AddressRoom.h) leaves less. A step begun without its room
// would draw its texts as empty boxes, or end the program where GLib cannot
// make a thread it needs: the room is looked at first, and a step without it
// is refused with the real cause and the limit to set.

#include <functional>
#include <string>

// Measured (the program's peak address space, VmPeak, less what it held
// before the step), in MB, with a fifth more for a desktop whose libraries
// and fonts take more. The start: from main's first line to the first frame
// of the window, in Chinese (its fonts are the largest).
inline constexpr long kStartMemory = 120;
// A message box of its own, where the start is refused.
inline constexpr long kBoxMemory = 80;
// The steps of the window: the setup sheet with its header box, a load of
// the largest record, a demo model's pages, an update check.
inline constexpr long kSheetMemory = 60;
inline constexpr long kRecordLoadMemory = 40;
inline constexpr long kDemoMemory = 30;
inline constexpr long kUpdateCheckMemory = 20;

// "" when this process may map Need MB more now; else the text of Key
// ("memory_start_short", "memory_step_short") with the numbers, in the words
// Text gives for the language file's keys.
std::string MemoryShortage(const char* Key, long Need,
                           const std::function<std::string(const char*)>& Text);

// Whether a step that takes Need MB may begin: where the room is too small,
// Tell is given the text that says so, with what was not done (NotDoneKey),
// and false comes.
bool MemoryRoomFor(long Need, const char* NotDoneKey,
                   const std::function<std::string(const char*)>& Text,
                   const std::function<void(const std::string&)>& Tell);
