// The changes an ini object holds against the text it read, and how they are
// put into another copy of the file: a save of a file that someone else may
// have changed on disk meanwhile writes only what this object changed.

#include <map>
#include <mutex>
#include <utility>

#include "platform/rtl/IniFiles.h"

namespace {

// The entries of ini text as the reads find them: by the folded name of each
// section, its name and, by folded key, the key and value found first.
struct TReadSection {
  std::string Name;
  std::map<std::string, std::pair<std::string, std::string>> Entries;
};
using TReadEntries = std::map<std::string, TReadSection>;

TReadEntries ReadEntriesOf(std::string_view text) {
  TReadEntries sections;
  TReadSection* section = nullptr;
  TIniLine line;
  for (size_t pos = 0; NextIniLine(text, pos, line);) {
    if (line.Kind == TIniLine::Section) {
      section = &sections[FoldIniName(line.Name)];
      if (section->Name.empty()) section->Name = line.Name;
    } else if (line.Kind == TIniLine::Entry && section) {
      section->Entries.try_emplace(FoldIniName(line.Name), line.Name, line.Value);
    }
  }
  return sections;
}

}  // namespace

void TMemIniFile::PutChangesInto(TMemIniFile& Target) const {
  std::shared_lock lock(FLock);
  const TReadEntries read = ReadEntriesOf(FText);
  for (size_t k = 0; k < FSections.size(); ++k) {
    const std::string name(SectionName(k));
    const auto before = read.find(FoldIniName(name));
    for (size_t i = FSections[k].First; i < LinesEnd(k); ++i) {
      if (!IsEntry(FLines[i])) continue;
      const TEntryView entry = Entry(FLines[i]);
      if (FindEntry(k, entry.Key) != i) continue;  // a later line of a key: no read sees it
      if (before != read.end()) {
        const auto was = before->second.Entries.find(FoldIniName(entry.Key));
        if (was != before->second.Entries.end() && was->second.second == entry.Value) continue;
      }
      Target.WriteString(name, std::string(entry.Key), std::string(entry.Value));
    }
    if (before == read.end()) continue;
    for (const auto& [folded, entry] : before->second.Entries)
      if (FindEntry(k, entry.first) == std::string::npos) Target.DeleteKey(name, entry.first);
  }
  for (const auto& [folded, section] : read)
    if (FindSection(section.Name) == std::string::npos) Target.EraseSection(section.Name);
}

void TMemIniFile::ChangesSaved() { Saved(LockedText()); }
