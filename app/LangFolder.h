#pragma once
// The folder the language file is read from, held open from that moment:
// the file is read and saved through that folder wherever it has been moved
// since, never in another folder that has taken its old path; a folder that
// is gone is told as such.

#include <optional>
#include <string>
#include <variant>

#include "platform/rtl/FileReads.h"

class TMemIniFile;

// Holds Folder (the program folder), as its language file is read.
void HoldLanguageFolder(const std::string& Folder);

// Why the file was read but is kept as it is, rather than saved over.
enum class TLangFileKept {
  NotUtf8,    // not UTF-8 text: a save would lose the bytes it does not understand
  ReadOnly,   // the person made it read-only
  HardLinked  // it has other names, which a save (a new file) would part from it
};

// Why the changes were not saved: the file was not read (its read fault), or
// it is kept as it is.
using TLangFileUnsaved = std::variant<TFileReadFault, TLangFileKept>;

// Why the language file Ini was read at the start and is not to be saved
// over: nothing when it is to be saved.
std::optional<TLangFileUnsaved> LangFileUnsavedAtStart(const TMemIniFile& Ini);

// Saves the changes Ini holds into the language file as it is now in the
// held folder (read again at this moment, through the folder: what a person
// edited there while the program ran stays, TMemIniFile::PutChangesInto),
// through a save of the whole file there. A file that changes between that
// read and the moment the new file would take its name is read and merged
// again, so an edit finished by then is never lost. A file that is not there
// now is written whole from Ini. Returns nothing when the changes were saved
// (or none were left to save); else why not, and nothing is written. Raises
// as a save does: EFolderGone when the folder is gone, ELinkNotOwned for
// another user's symbolic link at the file's name (nothing is read through
// it), EFileChanged when the file kept changing through every try.
std::optional<TLangFileUnsaved> SaveLanguageFileChanges(TMemIniFile& Ini);
