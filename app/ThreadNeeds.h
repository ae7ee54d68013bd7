#pragma once
// How many more threads the program's steps may start at most, and what it
// says when this user's room for them (platform/rtl/ThreadRoom.h) is
// smaller. Measured: the start runs up to six threads at once (GTK, Pango's
// font matching, GLib's workers), a file dialog up to ten more over a large
// folder (GIO's workers that list it, helpers it starts); both counts hold
// some room for a desktop that starts more.

#include <functional>
#include <string>

inline constexpr long kStartThreads = 9;
inline constexpr long kFileDialogThreads = 16;

// "" when this user may start Need more threads now; else the text of Key
// ("threads_start_short", "threads_dialog_short") with the numbers, in the
// words Text gives for the language file's keys.
std::string ThreadShortage(const char* Key, long Need,
                           const std::function<std::string(const char*)>& Text);

// Whether a file dialog may show: where this user's room for the threads it
// starts is too small, Tell is given the text that says so, and false comes.
bool FileDialogRoom(const std::function<std::string(const char*)>& Text,
                    const std::function<void(const std::string&)>& Tell);
