#pragma once
// Why a save failed, in the words of the language file.

#include <exception>
#include <functional>
#include <string>

// The reason a save that failed with e gives the user: for a file that lay
// at the name where none was agreed to (EFileAppeared), that it appeared
// after the question and was not replaced ("write_appeared"); for a held
// folder that was removed, that it was ("folder_gone"); for a path that leads
// to no file (ESaveTargetNotFile), what it is ("write_target_folder",
// "write_target_device", "write_target_pipe", "write_target_socket",
// "write_target_loop") and, when a symbolic link led there, where
// ("write_target_link" and the path); for any other failure the reason of
// its system error number (WriteFailureReason). Each text in the words text
// gives for its key.
std::string SaveFailureReason(const std::exception& e,
                              const std::function<std::string(const char* key)>& text);
