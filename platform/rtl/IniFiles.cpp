#include "platform/rtl/IniFiles.h"

#include <glib.h>

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <mutex>

#include "platform/rtl/LineText.h"
#include "platform/rtl/PartFiles.h"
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

void TMemIniFile::TSection::Reindex() {
  Index.clear();
  for (size_t i = 0; i < Lines.size(); ++i)
    if (Lines[i].IsEntry) Index.emplace(FoldIniName(Lines[i].Key), i);
}

TMemIniFile::TMemIniFile(const std::string& FileName, uintmax_t Limit) : FFileName(FileName) {
  std::string text;
  FReadFault = ReadFileLimited(FileName, Limit, text);
  // A file that is missing reads as empty text; one that was not read must
  // not be replaced by a save.
  FReadAsText = FReadFault == TFileReadFault::Missing ||
                (FReadFault == TFileReadFault::None &&
                 g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr));
  Load(text);
}

TMemIniFile::~TMemIniFile() = default;

void TMemIniFile::Load(std::string_view text) {
  const size_t firstBreak = text.find_first_of("\r\n");
  if (firstBreak != std::string_view::npos && text.substr(firstBreak, 2) == "\r\n")
    FLineBreak = "\r\n";

  TSection* current = nullptr;
  TIniLines lines(text);
  TIniLine line;
  while (lines.Next(line)) {
    if (line.Kind == TIniLine::Section) {
      const std::string name(line.Name);
      // A section that appears again continues the first one.
      current = FindSection(name);
      if (!current) {
        FSections.push_back(std::make_unique<TSection>());
        current = FSections.back().get();
        current->Name = name;
        FSectionIndex.emplace(FoldIniName(name), current);
      }
      continue;
    }
    if (!current) {
      FPreamble.append(line.Text).push_back('\n');
      continue;
    }
    if (line.Kind == TIniLine::Entry) {
      current->Lines.push_back({true, std::string(line.Name), std::string(line.Value)});
      continue;
    }
    // Lines that are no entry join the run before them.
    if (current->Lines.empty() || current->Lines.back().IsEntry) current->Lines.emplace_back();
    current->Lines.back().Value.append(line.Text).push_back('\n');
  }
  for (auto& section : FSections) {
    section->Lines.shrink_to_fit();
    section->Reindex();
  }
}

bool TMemIniFile::Blank() const {
  std::shared_lock lock(FLock);
  return FSections.empty() && FPreamble.find_first_not_of('\n') == std::string::npos;
}

TIniLines::TIniLines(std::string_view text) : FText(text) {
  if (FText.substr(0, 3) == "\xEF\xBB\xBF") FText.remove_prefix(3);
}

bool TIniLines::Next(TIniLine& line) {
  if (FPos >= FText.size()) return false;
  size_t end = FText.find_first_of("\r\n", FPos);
  if (end == std::string_view::npos) end = FText.size();
  line = TIniLine{};
  line.Text = TrimSpacesAndControlsView(FText.substr(FPos, end - FPos));
  FPos = end + 1;
  if (end < FText.size() && FText[end] == '\r' && FPos < FText.size() && FText[FPos] == '\n')
    ++FPos;
  const std::string_view text = line.Text;
  if (text.size() >= 2 && text.front() == '[' && text.back() == ']') {
    line.Kind = TIniLine::Section;
    line.Name = TrimSpacesAndControlsView(text.substr(1, text.size() - 2));
    return true;
  }
  const size_t eq = text.find('=');
  if (text.empty() || text[0] == ';' || eq == std::string_view::npos || eq == 0) return true;
  line.Kind = TIniLine::Entry;
  line.Name = TrimSpacesAndControlsView(text.substr(0, eq));
  line.Value = TrimSpacesAndControlsView(text.substr(eq + 1));
  return true;
}

std::string FoldIniName(std::string_view name) {
  bool ascii = true;
  for (char c : name) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
  if (!ascii && g_utf8_validate(name.data(), static_cast<gssize>(name.size()), nullptr)) {
    gchar* folded = g_utf8_casefold(name.data(), static_cast<gssize>(name.size()));
    std::string result(folded);
    g_free(folded);
    return result;
  }
  std::string result(name);
  for (char& c : result)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return result;
}

TMemIniFile::TSection* TMemIniFile::FindSection(const std::string& name) const {
  const auto it = FSectionIndex.find(FoldIniName(name));
  return it == FSectionIndex.end() ? nullptr : it->second;
}

const TMemIniFile::TLine* TMemIniFile::FindEntry(const std::string& section,
                                                 const std::string& ident) const {
  const TSection* s = FindSection(section);
  if (!s) return nullptr;
  const auto it = s->Index.find(FoldIniName(ident));
  return it == s->Index.end() ? nullptr : &s->Lines[it->second];
}

std::string TMemIniFile::ReadString(const std::string& Section, const std::string& Ident,
                                    const std::string& Default) const {
  std::shared_lock lock(FLock);
  const TLine* entry = FindEntry(Section, Ident);
  return entry ? entry->Value : Default;
}

int TMemIniFile::ReadInteger(const std::string& Section, const std::string& Ident,
                             int Default) const {
  std::shared_lock lock(FLock);
  const TLine* entry = FindEntry(Section, Ident);
  int value = 0;
  return entry && TryIniTextToInt(entry->Value, value) ? value : Default;
}

bool TMemIniFile::ReadBool(const std::string& Section, const std::string& Ident,
                           bool Default) const {
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

double TMemIniFile::ReadFloat(const std::string& Section, const std::string& Ident,
                              double Default) const {
  std::shared_lock lock(FLock);
  const TLine* entry = FindEntry(Section, Ident);
  double value = 0;
  return entry && TryIniTextToFloat(entry->Value, value) ? value : Default;
}

std::string IniValueText(std::string_view Value) {
  return TrimSpacesAndControls(OneLineText(Value));
}

void TMemIniFile::WriteString(const std::string& Section, const std::string& Ident,
                              const std::string& Value) {
  const std::string stored = IniValueText(Value);
  std::unique_lock lock(FLock);
  TSection* s = FindSection(Section);
  if (!s) {
    FSections.push_back(std::make_unique<TSection>());
    s = FSections.back().get();
    s->Name = Section;
    FSectionIndex.emplace(FoldIniName(Section), s);
  }
  const std::string folded = FoldIniName(Ident);
  const auto it = s->Index.find(folded);
  if (it != s->Index.end()) {
    if (s->Lines[it->second].Value == stored) return;
    s->Lines[it->second].Value = stored;
    FModified = true;
    return;
  }
  FModified = true;
  TLine entry;
  entry.IsEntry = true;
  entry.Key = Ident;
  entry.Value = stored;
  s->Lines.push_back(std::move(entry));
  s->Index.emplace(folded, s->Lines.size() - 1);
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
  if (const TSection* s = FindSection(Section))
    for (const TLine& line : s->Lines)
      if (line.IsEntry) keys.push_back(line.Key);
  return keys;
}

std::vector<std::string> TMemIniFile::ReadSections() const {
  std::shared_lock lock(FLock);
  std::vector<std::string> names;
  for (const auto& s : FSections) names.push_back(s->Name);
  return names;
}

std::vector<std::string> TMemIniFile::ReadSectionValues(const std::string& Section) const {
  std::shared_lock lock(FLock);
  std::vector<std::string> values;
  if (const TSection* s = FindSection(Section))
    for (const TLine& line : s->Lines)
      if (line.IsEntry) values.push_back(line.Key + "=" + line.Value);
  return values;
}

bool TMemIniFile::SectionExists(const std::string& Section) const {
  std::shared_lock lock(FLock);
  return FindSection(Section) != nullptr;
}

bool TMemIniFile::ValueExists(const std::string& Section, const std::string& Ident) const {
  std::shared_lock lock(FLock);
  return FindEntry(Section, Ident) != nullptr;
}

void TMemIniFile::EraseSection(const std::string& Section) {
  std::unique_lock lock(FLock);
  const auto it = FSectionIndex.find(FoldIniName(Section));
  if (it == FSectionIndex.end()) return;
  const TSection* target = it->second;
  FSectionIndex.erase(it);
  std::erase_if(FSections, [&](const auto& s) { return s.get() == target; });
  FModified = true;
}

void TMemIniFile::DeleteKey(const std::string& Section, const std::string& Ident) {
  std::unique_lock lock(FLock);
  TSection* s = FindSection(Section);
  if (!s) return;
  const std::string folded = FoldIniName(Ident);
  if (std::erase_if(s->Lines,
                    [&](const TLine& l) { return l.IsEntry && FoldIniName(l.Key) == folded; }))
    FModified = true;
  s->Reindex();
}

void TMemIniFile::AppendLines(std::string& text, std::string_view lines) const {
  for (size_t start = 0, end; start < lines.size(); start = end + 1) {
    end = lines.find('\n', start);
    text.append(lines.substr(start, end - start)).append(FLineBreak);
  }
}

std::string TMemIniFile::Text() const {
  std::string text;
  AppendLines(text, FPreamble);
  for (const auto& s : FSections) {
    text += "[" + s->Name + "]" + FLineBreak;
    for (const TLine& line : s->Lines) {
      if (line.IsEntry)
        text += line.Key + "=" + line.Value + FLineBreak;
      else
        AppendLines(text, line.Value);
    }
  }
  return text;
}

void TMemIniFile::UpdateFile() {
  std::string text;
  {
    std::shared_lock lock(FLock);
    text = Text();
  }
  WriteFileWhole(FFileName, text);
  FModified = false;
}
