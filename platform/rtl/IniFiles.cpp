#include "platform/rtl/IniFiles.h"

#include <glib.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/TrimText.h"

bool TryIniTextToInt(const std::string& text, int& value) {
  std::string s = TrimSpacesAndControls(text);
  bool negative = false;
  size_t pos = 0;
  if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) negative = s[pos++] == '-';
  int base = 10;
  if (pos < s.size() && s[pos] == '$') {
    base = 16;
    ++pos;
  } else if (s.size() - pos > 2 && s[pos] == '0' && (s[pos + 1] == 'x' || s[pos + 1] == 'X')) {
    base = 16;
    pos += 2;
  }
  if (pos >= s.size()) return false;
  uint64_t magnitude = 0;
  const char* first = s.data() + pos;
  const char* last = s.data() + s.size();
  const auto [end, ec] = std::from_chars(first, last, magnitude, base);
  if (ec != std::errc() || end != last) return false;
  if (base == 16) {
    // Up to eight hex digits, taken as the 32-bit pattern ("$FFFFFFFF" is -1).
    if (magnitude > 0xFFFFFFFFull) return false;
    // Negated as unsigned: "-$80000000" is the lowest int, not an overflow.
    const uint32_t bits = static_cast<uint32_t>(magnitude);
    value = static_cast<int32_t>(negative ? 0u - bits : bits);
    return true;
  }
  if (magnitude > (negative ? 2147483648ull : 2147483647ull)) return false;
  value = static_cast<int>(negative ? -static_cast<int64_t>(magnitude)
                                    : static_cast<int64_t>(magnitude));
  return true;
}

bool TryIniTextToFloat(const std::string& text, double& value) {
  std::string s = TrimSpacesAndControls(text);
  size_t pos = 0;
  if (pos < s.size() && s[pos] == '+') ++pos;
  if (pos >= s.size() || s[pos] == '+') return false;
  const char* last = s.data() + s.size();
  double result = 0;
  const auto [end, ec] = std::from_chars(s.data() + pos, last, result);
  if (ec != std::errc() || end != last || !std::isfinite(result)) return false;
  value = result;
  return true;
}

namespace {

// FNV-1a over the folded form of a name (FoldIniName), without making that
// form for an ASCII name.
uint64_t NameHash(std::string_view name) {
  uint64_t hash = 14695981039346656037ull;
  const auto add = [&hash](char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  };
  if (IsAsciiText(name)) {
    for (const char c : name) add(AsciiLower(c));
    return hash;
  }
  for (const char c : FoldIniName(name)) add(c);
  return hash;
}

// Whether two names compare equal without regard to letter case.
bool SameName(std::string_view a, std::string_view b) {
  if (!IsAsciiText(a) || !IsAsciiText(b)) return FoldIniName(a) == FoldIniName(b);
  return AsciiSameText(a, b);
}

uint64_t KeyHash(size_t section, std::string_view key) {
  return NameHash(key) ^ ((section + 1) * 0x9E3779B97F4A7C15ull);
}

bool IsUtf8Text(std::string_view text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

// The text with each byte of another encoding as U+FFFD: in a line that is
// not UTF-8 every byte above ASCII (and NUL), as pairs of GBK bytes may look
// like UTF-8 by chance (a Hebrew accent, a mark that joins the character
// before) and would show as such. Line breaks, "=", "|" and brackets are
// ASCII and stay, so every line, key and list entry keeps its place. A line
// ends where the reader ends it: at CR, LF or CR LF.
std::string DecodedText(std::string_view text) {
  static constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
  std::string decoded;
  decoded.reserve(text.size());
  for (size_t start = 0; start < text.size();) {
    size_t end = std::min(text.find_first_of("\r\n", start), text.size() - 1) + 1;
    if (text[end - 1] == '\r' && end < text.size() && text[end] == '\n') ++end;
    const std::string_view line = text.substr(start, end - start);
    start = end;
    if (IsUtf8Text(line)) {
      decoded.append(line);
      continue;
    }
    for (const char c : line) {
      if (c == '\0' || static_cast<unsigned char>(c) >= 0x80)
        decoded.append(kReplacement);
      else
        decoded.push_back(c);
    }
  }
  return decoded;
}

// The line of the text that begins at pos.
TIniLine LineAt(std::string_view text, size_t pos) {
  TIniLine line;
  NextIniLine(text, pos, line);
  return line;
}

void AppendEntry(std::string& text, std::string_view key, std::string_view value,
                 const std::string& lineBreak) {
  text.append(key).append("=").append(value).append(lineBreak);
}

constexpr size_t npos = std::string::npos;

// A line of the file whose entry was written anew keeps its place in the
// lines as this mark, just before the entry that replaced it: a save writes
// the new entry where the old one stood, in whichever place of its section.
constexpr uint32_t kReplaced = 0x40000000u;

// The line that begins at pos as the file holds it, blanks and all, without
// its line end; pos moves to the next line. False at the end of the text.
bool NextRawLine(std::string_view text, size_t& pos, std::string_view& raw) {
  if (pos >= text.size()) return false;
  size_t end = text.find_first_of("\r\n", pos);
  if (end == npos) end = text.size();
  raw = text.substr(pos, end - pos);
  pos = end + 1;
  if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  return true;
}

// Whether the line "key=value" reads back as this key and this value.
bool ReadsBackAsEntry(std::string_view key, std::string_view value) {
  const std::string text = std::string(key) + "=" + std::string(value);
  size_t pos = 0;
  TIniLine line;
  return NextIniLine(text, pos, line) && pos >= text.size() && line.Kind == TIniLine::Entry &&
         line.Name == key && line.Value == value;
}

// Whether the line "[name]" reads back as the header of this section.
bool ReadsBackAsSection(std::string_view name) {
  const std::string text = "[" + std::string(name) + "]";
  size_t pos = 0;
  TIniLine line;
  return NextIniLine(text, pos, line) && pos >= text.size() && line.Kind == TIniLine::Section &&
         line.Name == name;
}

[[noreturn]] void RefuseLine(const std::string& line) {
  throw Exception("The line \"" + line + "\" would not read back as written in an ini file");
}

}  // namespace

// The table holds at most four fifths of its slots, so a look-up meets a
// free slot soon; it doubles when it would hold more, and HashOf gives the
// hash of a number held, to place it anew.
template <class HashOf>
void TMemIniFile::THashSlots::Insert(uint64_t hash, uint32_t value, HashOf hashOf) {
  if ((Count + 1) * 5 > Slots.size() * 4) {
    std::vector<uint32_t> old(std::max<size_t>(16, Slots.size() * 2), 0);
    old.swap(Slots);
    for (const uint32_t slot : old)
      if (slot) Place(hashOf(slot - 1), slot - 1);
  }
  Place(hash, value);
  ++Count;
}

void TMemIniFile::THashSlots::Place(uint64_t hash, uint32_t value) {
  const size_t mask = Slots.size() - 1;
  size_t i = hash & mask;
  while (Slots[i]) i = (i + 1) & mask;
  Slots[i] = value + 1;
}

template <class Match>
size_t TMemIniFile::THashSlots::Find(uint64_t hash, Match match) const {
  if (Slots.empty()) return npos;
  const size_t mask = Slots.size() - 1;
  for (size_t i = hash & mask; Slots[i]; i = (i + 1) & mask)
    if (match(Slots[i] - 1)) return Slots[i] - 1;
  return npos;
}

void TMemIniFile::THashSlots::Clear() {
  Slots.clear();
  Slots.shrink_to_fit();
  Count = 0;
}

TMemIniFile::TMemIniFile(const std::string& FileName, uintmax_t Limit, TIniTexts Texts)
    : FFileName(FileName) {
  // A decoded byte takes three: the text stays within the offsets of FLines.
  const uintmax_t room = Texts == TIniTexts::Decoded ? (kReplaced - 1) / 3 : kReplaced - 1;
  FReadFault = ReadFileLimited(FileName, std::min<uintmax_t>(Limit, room), FText);
  const bool utf8 = IsUtf8Text(FText);
  // A file that is missing reads as empty text; one that was not read must
  // not be replaced by a save.
  FReadAsText =
      FReadFault == TFileReadFault::Missing || (FReadFault == TFileReadFault::None && utf8);
  if (Texts == TIniTexts::Decoded && !utf8) FText = DecodedText(FText);
  Load();
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Load() {
  if (FText.compare(0, 3, "\xEF\xBB\xBF") == 0) FText.erase(0, 3);
  const size_t firstBreak = FText.find_first_of("\r\n");
  if (firstBreak != npos && FText.compare(firstBreak, 2, "\r\n") == 0)
    FLineBreak = "\r\n";
  else if (firstBreak != npos && FText[firstBreak] == '\r')
    FLineBreak = "\r";
  PlaceLines(LoadSections());
  RebuildKeyIndex();
}

// The first pass: the sections in the order they first appear, the end of
// the lines before them, and how many lines each holds (in First for now). A
// section that appears again continues the first one.
size_t TMemIniFile::LoadSections() {
  FPreambleEnd = FText.size();
  size_t current = npos, lines = 0;
  bool inRun = false;
  TIniLine line;
  for (size_t pos = 0, start = 0; NextIniLine(FText, pos, line); start = pos) {
    if (line.Kind == TIniLine::Section) {
      if (current == npos) FPreambleEnd = start;
      current = FindSection(std::string(line.Name));
      if (current == npos) {
        current = FSections.size();
        FSections.push_back({static_cast<uint32_t>(start), 0});
        FSectionIndex.Insert(NameHash(line.Name), static_cast<uint32_t>(current),
                             [this](uint32_t k) { return NameHash(SectionName(k)); });
      }
      inRun = false;
      continue;
    }
    if (current == npos) continue;
    // Lines that are no entry join the run before them.
    const bool entry = line.Kind == TIniLine::Entry;
    if (entry || !inRun) {
      ++FSections[current].First;
      ++lines;
    }
    inRun = !entry;
  }
  return lines;
}

// The second pass puts each section's lines together, in file order.
void TMemIniFile::PlaceLines(size_t lineCount) {
  uint32_t start = 0;
  for (TSection& section : FSections) {
    const uint32_t count = section.First;
    section.First = start;
    start += count;
  }
  FLines.assign(lineCount, 0);
  size_t current = npos;
  bool inRun = false;
  TIniLine line;
  for (size_t pos = 0, at = 0; NextIniLine(FText, pos, line); at = pos) {
    if (line.Kind == TIniLine::Section) {
      current = FindSection(std::string(line.Name));
      inRun = false;
      continue;
    }
    if (current == npos) continue;
    const bool entry = line.Kind == TIniLine::Entry;
    if (entry || !inRun) FLines[FSections[current].First++] = static_cast<TLine>(at);
    inRun = !entry;
  }
  // Each First now stands at its section's end, which is where the next one begins.
  for (size_t k = FSections.size(); k-- > 0;) FSections[k].First = k ? FSections[k - 1].First : 0;
}

// Every key found first in its section.
void TMemIniFile::RebuildKeyIndex() {
  FKeyIndex.Clear();
  for (size_t k = 0; k < FSections.size(); ++k)
    for (size_t i = FSections[k].First; i < LinesEnd(k); ++i)
      if (IsEntry(FLines[i]) && FindEntry(k, Entry(FLines[i]).Key) == npos) AddKeySlot(k, i);
}

void TMemIniFile::AddKeySlot(size_t section, size_t line) {
  FKeyIndex.Insert(KeyHash(section, Entry(FLines[line]).Key), static_cast<uint32_t>(line),
                   [this](uint32_t i) { return KeyHash(SectionOfLine(i), Entry(FLines[i]).Key); });
}

size_t TMemIniFile::SectionOfLine(size_t line) const {
  const auto after =
      std::upper_bound(FSections.begin(), FSections.end(), line,
                       [](size_t value, const TSection& section) { return value < section.First; });
  return static_cast<size_t>(after - FSections.begin()) - 1;
}

void TMemIniFile::RebuildSectionIndex() {
  FSectionIndex.Clear();
  for (size_t k = 0; k < FSections.size(); ++k)
    FSectionIndex.Insert(NameHash(SectionName(k)), static_cast<uint32_t>(k),
                         [this](uint32_t j) { return NameHash(SectionName(j)); });
}

std::string_view TMemIniFile::SectionName(size_t section) const {
  const uint32_t name = FSections[section].Name;
  if (name & kWritten) return FWrittenNames[name & ~kWritten];
  return LineAt(FText, name).Name;
}

size_t TMemIniFile::LinesEnd(size_t section) const {
  return section + 1 < FSections.size() ? FSections[section + 1].First : FLines.size();
}

// Where a key new to the section goes: after its last entry, so the lines
// that follow it (blank lines and the comments that introduce the next
// section) stay with the section they lead into.
size_t TMemIniFile::NewKeyLine(size_t section) const {
  const size_t first = FSections[section].First;
  for (size_t i = LinesEnd(section); i > first; --i)
    if (IsEntry(FLines[i - 1])) return i;
  return first;
}

bool TMemIniFile::IsEntry(TLine line) const {
  if (line & kWritten) return true;
  return !(line & kReplaced) && LineAt(FText, line).Kind == TIniLine::Entry;
}

TMemIniFile::TEntryView TMemIniFile::Entry(TLine line) const {
  if (line & kWritten) {
    const TWrittenEntry& written = FWritten[line & ~kWritten];
    return {written.Key, written.Value};
  }
  const TIniLine text = LineAt(FText, line);
  return {text.Name, text.Value};
}

size_t TMemIniFile::FindSection(const std::string& name) const {
  return FSectionIndex.Find(NameHash(name),
                            [&](uint32_t k) { return SameName(SectionName(k), name); });
}

size_t TMemIniFile::FindEntry(size_t section, std::string_view ident) const {
  if (section == npos) return npos;
  const size_t first = FSections[section].First, end = LinesEnd(section);
  return FKeyIndex.Find(KeyHash(section, ident), [&](uint32_t i) {
    return i >= first && i < end && IsEntry(FLines[i]) && SameName(Entry(FLines[i]).Key, ident);
  });
}

bool TMemIniFile::ReadEntry(const std::string& section, const std::string& ident,
                            TEntryView& entry) const {
  const size_t line = FindEntry(FindSection(section), ident);
  if (line == npos) return false;
  entry = Entry(FLines[line]);
  return true;
}

// Moves the lines from line "from" on by "by" places: the first lines of the
// sections after "section" and the key index follow.
void TMemIniFile::ShiftLines(size_t section, size_t from, int by) {
  for (size_t k = section + 1; k < FSections.size(); ++k) FSections[k].First += by;
  if (from >= FLines.size() - (by > 0 ? by : 0)) return;  // nothing stood after them
  for (uint32_t& slot : FKeyIndex.Slots)
    if (slot && slot - 1 >= from) slot += by;
}

bool TMemIniFile::Blank() const {
  std::shared_lock lock(FLock);
  if (!FSections.empty()) return false;
  TIniLine line;
  const std::string_view preamble(FText.data(), FPreambleEnd);
  for (size_t pos = 0; NextIniLine(preamble, pos, line);)
    if (!line.Text.empty()) return false;
  return true;
}

TIniLines::TIniLines(std::string_view text) : FText(text) {
  if (FText.substr(0, 3) == "\xEF\xBB\xBF") FText.remove_prefix(3);
}

bool TIniLines::Next(TIniLine& line) { return NextIniLine(FText, FPos, line); }

bool NextIniLine(std::string_view text, size_t& pos, TIniLine& line) {
  if (pos >= text.size()) return false;
  size_t end = text.find_first_of("\r\n", pos);
  if (end == std::string_view::npos) end = text.size();
  line = TIniLine{};
  line.Text = TrimSpacesAndControlsView(text.substr(pos, end - pos));
  pos = end + 1;
  if (end < text.size() && text[end] == '\r' && pos < text.size() && text[pos] == '\n') ++pos;
  const std::string_view trimmed = line.Text;
  if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
    line.Kind = TIniLine::Section;
    line.Name = TrimSpacesAndControlsView(trimmed.substr(1, trimmed.size() - 2));
    return true;
  }
  const size_t eq = trimmed.find('=');
  if (trimmed.empty() || trimmed[0] == ';' || eq == std::string_view::npos || eq == 0) return true;
  line.Kind = TIniLine::Entry;
  line.Name = TrimSpacesAndControlsView(trimmed.substr(0, eq));
  line.Value = TrimSpacesAndControlsView(trimmed.substr(eq + 1));
  return true;
}

std::string FoldIniName(std::string_view name) { return FoldCase(name); }

std::string TMemIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const {
  std::shared_lock lock(FLock);
  TEntryView entry;
  return ReadEntry(Section, Ident, entry) ? std::string(entry.Value) : Default;
}

int TMemIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                             int Default) const {
  int value = 0;
  return TryIniTextToInt(ReadString(Section, Ident, ""), value) ? value : Default;
}

bool TMemIniFile::ReadBool(const std::string& Section, const std::string& Ident,
                           bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

double TMemIniFile::ReadFloat(const std::string& Section, const std::string& Ident,
                              double Default) const {
  double value = 0;
  return TryIniTextToFloat(ReadString(Section, Ident, ""), value) ? value : Default;
}

std::string IniValueText(std::string_view Value) {
  return TrimSpacesAndControls(OneLineText(Value));
}

void TMemIniFile::WriteString(const std::string& Section, const std::string& Ident,
                              const std::string& Value) {
  const std::string stored = IniValueText(Value);
  std::unique_lock lock(FLock);
  size_t section = FindSection(Section);
  const size_t line = FindEntry(section, Ident);
  // Refused before anything changes: the memory copy holds only what a save can write.
  const std::string_view key = line != npos ? Entry(FLines[line]).Key : std::string_view(Ident);
  if (!ReadsBackAsEntry(key, stored)) RefuseLine(std::string(key) + "=" + stored);
  if (section == npos && !ReadsBackAsSection(Section)) RefuseLine("[" + Section + "]");
  if (section == npos) {
    section = FSections.size();
    FWrittenNames.push_back(Section);
    FSections.push_back({kWritten | static_cast<uint32_t>(FWrittenNames.size() - 1),
                         static_cast<uint32_t>(FLines.size())});
    FSectionIndex.Insert(NameHash(Section), static_cast<uint32_t>(section),
                         [this](uint32_t k) { return NameHash(SectionName(k)); });
  }
  if (line != npos) {
    const TEntryView entry = Entry(FLines[line]);
    if (entry.Value == stored) return;
    FModified = true;
    if (FLines[line] & kWritten) {
      FWritten[FLines[line] & ~kWritten].Value = stored;
      return;
    }
    FWritten.push_back({std::string(entry.Key), stored});
    const TLine replaced = FLines[line] | kReplaced;
    FLines[line] = kWritten | static_cast<uint32_t>(FWritten.size() - 1);
    FLines.insert(FLines.begin() + static_cast<ptrdiff_t>(line), replaced);
    ShiftLines(section, line, 1);
    return;
  }
  FModified = true;
  FWritten.push_back({Ident, stored});
  const size_t at = NewKeyLine(section);
  FLines.insert(FLines.begin() + static_cast<ptrdiff_t>(at),
                kWritten | static_cast<uint32_t>(FWritten.size() - 1));
  ShiftLines(section, at, 1);
  AddKeySlot(section, at);
}

void TMemIniFile::WriteInteger(const std::string& Section, const std::string& Ident, int Value) {
  WriteString(Section, Ident, std::to_string(Value));
}

void TMemIniFile::WriteBool(const std::string& Section, const std::string& Ident, bool Value) {
  WriteString(Section, Ident, Value ? "1" : "0");
}

void TMemIniFile::WriteFloat(const std::string& Section, const std::string& Ident, double Value) {
  char buffer[64];
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, Value);
  WriteString(Section, Ident, ec == std::errc() ? std::string(buffer, end) : "0");
}

std::vector<std::string> TMemIniFile::ReadSection(const std::string& Section) const {
  std::shared_lock lock(FLock);
  std::vector<std::string> keys;
  const size_t section = FindSection(Section);
  if (section == npos) return keys;
  for (size_t i = FSections[section].First; i < LinesEnd(section); ++i) {
    if (!IsEntry(FLines[i])) continue;
    const TEntryView entry = Entry(FLines[i]);
    keys.emplace_back(entry.Key);
  }
  return keys;
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  std::shared_lock lock(FLock);
  std::vector<std::string> names;
  for (size_t k = 0; k < FSections.size(); ++k) names.emplace_back(SectionName(k));
  return names;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(const std::string& Section) const {
  std::shared_lock lock(FLock);
  std::vector<std::string> values;
  const size_t section = FindSection(Section);
  if (section == npos) return values;
  for (size_t i = FSections[section].First; i < LinesEnd(section); ++i) {
    if (!IsEntry(FLines[i])) continue;
    const TEntryView entry = Entry(FLines[i]);
    values.push_back(std::string(entry.Key) + "=" + std::string(entry.Value));
  }
  return values;
}

bool TMemIniFile::SectionExists(const std::string& Section) const {
  std::shared_lock lock(FLock);
  return FindSection(Section) != npos;
}

bool TMemIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  std::shared_lock lock(FLock);
  TEntryView entry;
  return ReadEntry(Section, Ident, entry);
}

void TMemIniFile::EraseSection(const std::string& Section) {
  std::unique_lock lock(FLock);
  const size_t section = FindSection(Section);
  if (section == npos) return;
  const size_t first = FSections[section].First, end = LinesEnd(section);
  FLines.erase(FLines.begin() + static_cast<ptrdiff_t>(first),
               FLines.begin() + static_cast<ptrdiff_t>(end));
  for (size_t k = section + 1; k < FSections.size(); ++k)
    FSections[k].First -= static_cast<uint32_t>(end - first);
  FSections.erase(FSections.begin() + static_cast<ptrdiff_t>(section));
  RebuildSectionIndex();
  RebuildKeyIndex();
  FModified = true;
}

void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  std::unique_lock lock(FLock);
  const size_t section = FindSection(Section);
  if (section == npos) return;
  const auto first = FLines.begin() + FSections[section].First;
  const auto end = FLines.begin() + static_cast<ptrdiff_t>(LinesEnd(section));
  const auto kept = std::remove_if(
      first, end, [&](TLine line) { return IsEntry(line) && SameName(Entry(line).Key, Ident); });
  if (kept == end) return;
  const auto removed = static_cast<uint32_t>(end - kept);
  FLines.erase(kept, end);
  for (size_t k = section + 1; k < FSections.size(); ++k) FSections[k].First -= removed;
  RebuildKeyIndex();
  FModified = true;
}

// The lines of text as the file holds them, each with the file's line end.
void TMemIniFile::AppendLines(std::string& text, std::string_view lines) const {
  std::string_view raw;
  for (size_t pos = 0; NextRawLine(lines, pos, raw);) text.append(raw).append(FLineBreak);
}

// The file's text in the order the file held it: a section named twice keeps
// both places, and the sections this object added follow at the end.
std::string TMemIniFile::Text() const {
  const std::string_view all(FText);
  std::string text;
  text.reserve(FText.size());
  AppendLines(text, all.substr(0, FPreambleEnd));
  // Each header of the file: where it stands, and where its place ends.
  struct THeader {
    size_t Start, End, Section;
  };
  std::vector<THeader> headers;
  std::vector<size_t> last(FSections.size(), npos);
  TIniLine line;
  for (size_t pos = FPreambleEnd, start = pos; NextIniLine(all, pos, line); start = pos) {
    if (line.Kind != TIniLine::Section) continue;
    if (!headers.empty()) headers.back().End = start;
    size_t section = FindSection(std::string(line.Name));
    // An erased section's places go; a section added anew under its name follows at the end.
    if (section != npos && (FSections[section].Name & kWritten)) section = npos;
    if (section != npos) last[section] = headers.size();
    headers.push_back({start, all.size(), section});
  }
  // The section's lines from line i on that stand in its place of the file
  // ending at offset end (npos: its last place, which takes the rest). Lines
  // read are written as they were read; entries written anew as "key=value".
  const auto appendLines = [&](size_t section, size_t& i, size_t end) {
    for (; i < LinesEnd(section); ++i) {
      const TLine at = FLines[i];
      if (at & kWritten) {
        const TEntryView entry = Entry(at);
        AppendEntry(text, entry.Key, entry.Value, FLineBreak);
        continue;
      }
      if ((at & ~kReplaced) >= end) return;  // a line of a later place of the section
      if (at & kReplaced) continue;
      // The entry, or the run of lines that are no entry up to the next entry or section.
      const bool entry = IsEntry(at);
      TIniLine read;
      std::string_view raw;
      for (size_t pos = at, next = at; NextIniLine(all, next, read); pos = next) {
        if (pos != at && read.Kind != TIniLine::Other) break;
        NextRawLine(all, pos, raw);
        text.append(raw).append(FLineBreak);
        if (entry) break;
      }
    }
  };
  std::vector<size_t> next(FSections.size());
  for (size_t k = 0; k < FSections.size(); ++k) next[k] = FSections[k].First;
  for (size_t h = 0; h < headers.size(); ++h) {
    const THeader& header = headers[h];
    if (header.Section == npos) continue;
    size_t pos = header.Start;
    std::string_view raw;
    NextRawLine(all, pos, raw);
    text.append(raw).append(FLineBreak);
    appendLines(header.Section, next[header.Section],
                last[header.Section] == h ? npos : header.End);
  }
  for (size_t k = 0; k < FSections.size(); ++k) {
    if (!(FSections[k].Name & kWritten)) continue;
    text.append("[").append(SectionName(k)).append("]").append(FLineBreak);
    appendLines(k, next[k], npos);
  }
  return text;
}

// After a save the object holds what it saved as if it had read it, so the
// changes it holds from then on are those made after the save. Readers wait
// only for that step, not for the disk.
std::string TMemIniFile::LockedText() const {
  std::shared_lock lock(FLock);
  return Text();
}

// The object as if it had just read text: no change held.
void TMemIniFile::TakeAsRead(std::string text) {
  FText = std::move(text);
  FLineBreak = "\n";
  FPreambleEnd = 0;
  FLines.clear();
  FSections.clear();
  FWritten.clear();
  FWrittenNames.clear();
  FSectionIndex.Clear();
  FKeyIndex.Clear();
  Load();
  FModified = false;
}

void TMemIniFile::Saved(std::string text) {
  std::unique_lock lock(FLock);
  TakeAsRead(std::move(text));
}

void TMemIniFile::UpdateFile() {
  std::string text = LockedText();
  WriteFileWhole(FFileName, text);
  Saved(std::move(text));
}

void TMemIniFile::UpdateFile(const TReplace& Replace) {
  std::string text = LockedText();
  WriteFileWhole(FFileName, text, Replace);
  Saved(std::move(text));
}

void TMemIniFile::UpdateFile(const THeldFolder& Folder) {
  std::string text = LockedText();
  const size_t slash = FFileName.rfind('/');
  Folder.WriteFileWhole(slash == std::string::npos ? FFileName : FFileName.substr(slash + 1), text);
  Saved(std::move(text));
}
