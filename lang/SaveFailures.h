#pragma once
// Why a save failed, in the words of the language file.

#include <exception>
#include <functional>
#include <string>

class TReplace;

// The reason a save that failed with e gives the user: for a file that lay
// at the name where none was agreed to (EFileAppeared), that it appeared
// after the question and was not replaced ("write_appeared"), or, for the
// agreed file written to since, that it was changed ("appeared_changed");
// for a folder that is no longer the one chosen, that ("folder_not_chosen");
// for a held folder that was removed, that it was ("folder_gone"); for
// another user's symbolic link that was not followed, whose it is
// ("link_of_other_user"); for a path that leads
// to no file (ESaveTargetNotFile), what it is ("write_target_folder",
// "write_target_device", "write_target_pipe", "write_target_socket",
// "write_target_loop") and, when a symbolic link led there, where
// ("write_target_link" and the path); for any other failure the reason of
// its system error number (WriteFailureReason), and, where the partial
// file or its stage stays on the disk (EPartLeft), where
// ("write_part_left" and the path). Each text in the words text
// gives for its key.
std::string SaveFailureReason(const std::exception& e,
                              const std::function<std::string(const char* key)>& text);

// What a box after a refused save (EFileAppeared) tells about Seen, what now
// lies at the chosen name Path (TReplace::AgreedAsItLies), and what it asks:
// a file of this user ("write_appeared"); another user's file, and whose
// ("appeared_other_user"); a symbolic link, where it ends and what Replace
// does with it ("appeared_link", "write_target_link" or "write_target_loop",
// "appeared_link_nothing" for an end where nothing lies, "appeared_link_replace");
// anything else, what it is ("appeared_not_file" and the kind's text). Then
// Path, then the question: "save_appeared_ask", or "save_appeared_other"
// where nothing can be replaced. Changed: the agreed file itself was written
// to since the question ("appeared_changed"). Another user's link names its
// owner ("appeared_link_other_user"). AtChoice: the link lay at the name
// already when the person chose it ("chosen_link", "chosen_link_other_user").
std::string AppearedText(const TReplace& Seen, const std::string& Path,
                         const std::function<std::string(const char* key)>& text,
                         bool Changed = false, bool AtChoice = false);
