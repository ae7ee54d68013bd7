#pragma once
// The folder the language file is read from, held open from that moment:
// the file is saved into that folder wherever it has been moved since, never
// into another folder that has taken its old path; a folder that is gone is
// told as such.

#include <optional>
#include <string>

#include "platform/rtl/FileReads.h"

class TMemIniFile;

// Holds Folder (the program folder), as its language file is read.
void HoldLanguageFolder(const std::string& Folder);

// Saves the changes Ini holds into the language file as it is now in the
// held folder (read again at this moment: what a person edited there while
// the program ran stays, TMemIniFile::PutChangesInto), through a save of the
// whole file there. A file that is not there now is written whole from Ini.
// Returns nothing when the changes were saved (or none were left to save);
// else why the file now was not read, and nothing is written: None when it
// is not UTF-8 text, whose bytes a save would lose. Raises as a save does,
// EFolderGone when the folder is gone.
std::optional<TFileReadFault> SaveLanguageFileChanges(TMemIniFile& Ini);
