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
// and fonts take more. The start: from the look at its room (the heap's
// room already taken) to the window's first frame, 94 in Chinese (its font
// maps 76), 55 in English.
inline constexpr long kStartMemory = 115;
// A message box of its own, where the start is refused: GTK and a font.
inline constexpr long kBoxMemory = 100;
// The steps of the window, from the click on their menu entry or button (the
// menus' icons, some 45 the first time a menu opens, are GTK's and taken
// by then): the setup sheet with its file dialog and header box (7 in
// English, 89 in Chinese, whose bold and serif CJK fonts it maps), a load of
// the largest record with its file dialog (27), a demo model's pages and an
// update check (each within 2); each keeps some room for a font or a thread
// it may need.
inline constexpr long kSheetMemory = 16;
inline constexpr long kSheetMemoryChinese = 108;
inline constexpr long kRecordLoadMemory = 32;
inline constexpr long kDemoMemory = 16;
inline constexpr long kUpdateCheckMemory = 16;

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
