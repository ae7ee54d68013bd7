#pragma once
// The folder the language file is read from, held open from that moment:
// the file is saved into that folder wherever it has been moved since, never
// into another folder that has taken its old path; a folder that is gone is
// told as such.

#include <string>

class TMemIniFile;

// Holds Folder (the program folder), as its language file is read.
void HoldLanguageFolder(const std::string& Folder);

// Saves Ini into the held folder under its file's name (TMemIniFile::
// UpdateFile); raises as a save does, EFolderGone when the folder is gone.
void SaveLanguageFileInItsFolder(TMemIniFile& Ini);
