#pragma once
// The save of a file the person chose in the save dialog: it replaces only
// the file they agreed to replace, or writes to a name that was free. Where
// another file lies at the name by then, the person is told and asked again.

#include <functional>
#include <string>
#include <string_view>

class TFileChoice;
class TReplace;

// Writes bytes as the whole of the dialog's chosen file, replacing only what
// the person agreed to (TFileChoice::Replace). Where something else lies at
// the name now, the person reads what lies there, looked at as the box shows
// (AppearedText: a file, another user's file and whose, a link and where it
// ends), and chooses again: Replace (that very thing), another name
// ("btn_other_name"), or Cancel. True once the bytes are saved, false when
// the person cancelled; any other failure raises as WriteFileWhole does.
// Text gives the language file's text of a key.
bool SaveChosenFile(TFileChoice& dialog, std::string_view bytes,
                    const std::function<std::string(const std::string& key)>& text);
// The same for a save that Write makes of the chosen file's name and what it
// may replace there (it raises EFileAppeared as WriteFileWhole does); with
// another name chosen it is called again.
bool SaveChosenFile(
    TFileChoice& dialog,
    const std::function<void(const std::string& file, const TReplace& replace)>& Write,
    const std::function<std::string(const std::string& key)>& text);
