/*
 * Reads an ini file once, at construction, into a set of section names and a map of values, and
 * answers later lookups from memory. Stored and requested names pass through the same
 * normalization, so a lookup matches whatever letter case or slashes it uses. When the file cannot
 * be read both containers stay empty, and reads give the caller's default. The system version is
 * independent of this: it is parsed from the release text of uname.
 */
#include "platform/rtl/UserSettings.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/rtl/FileReads.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/TrimText.h"

namespace {

// "/Software//Vendor\Chart\" -> "software\vendor\chart"
std::string NormalizeKey(const std::string& key) {
  // Leading and repeated separators are skipped as they come, so at most one trailing separator is
  // left to drop. Only A to Z change case; other bytes, UTF-8 included, stay as they are.
  std::string out;
  for (char c : TrimBlanks(key)) {
    if (c == '/') c = '\\';
    if (c == '\\' && (out.empty() || out.back() == '\\')) continue;
    out += (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
  }
  if (!out.empty() && out.back() == '\\') out.pop_back();
  return out;
}

// The line feed keeps key and name apart: no stored half can hold one, since lines end there.
std::string ValueId(const std::string& key, const std::string& name) {
  return NormalizeKey(key) + '\n' + NormalizeKey(name);
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  const passwd* entry = getpwuid(getuid());
  return entry && entry->pw_dir ? entry->pw_dir : "";
}

int LeadingNumber(const std::string& text, size_t& i) {
  // Stops once the value reaches 100000, so the result stays below 1000000 and cannot overflow; i
  // is left at the first character not taken.
  int value = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9' && value < 100000) {
    value = value * 10 + (text[i++] - '0');
  }
  return value;
}

}  // namespace

TUserSettings::TUserSettings() { Load(DefaultFileName()); }

TUserSettings::TUserSettings(const std::string& fileName) { Load(fileName); }

std::string TUserSettings::DefaultFileName() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // Only an absolute folder counts; otherwise the default applies.
  const std::string folder =
      config && config[0] == '/' ? std::string(config) : HomeFolder() + "/.config";
  return folder + "/esctool/settings.ini";
}

void TUserSettings::Load(const std::string& fileName) {
  std::string bytes;
  if (ReadFileLimited(fileName, kUserSettingsLimit, bytes) != TFileReadFault::None) return;
  // Lines end at CR, LF or CR LF, as for the ini writer that writes the file.
  TIniLines lines(bytes);
  TIniLine read;
  std::string section;
  while (lines.Next(read)) {
    const std::string line = TrimBlanks(std::string(read.Text));
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    if (line.front() == '[' && line.back() == ']') {
      section = NormalizeKey(line.substr(1, line.size() - 2));
      // Recorded even when no option follows, so KeyExists finds an empty section.
      FKeys.insert(section);
      continue;
    }
    // The first "=" splits the line, so "a=b=c" is the name "a" with the value "b=c".
    const size_t at = line.find('=');
    if (at == std::string::npos) continue;  // not an option line
    // The first of duplicate names wins.
    FValues.emplace(ValueId(section, line.substr(0, at)), TrimBlanks(line.substr(at + 1)));
  }
}

bool TUserSettings::KeyExists(const std::string& key) const {
  return FKeys.count(NormalizeKey(key)) > 0;
}

bool TUserSettings::ValueExists(const std::string& key, const std::string& name) const {
  return FValues.count(ValueId(key, name)) > 0;
}

std::string TUserSettings::ReadString(const std::string& key, const std::string& name,
                                      const std::string& defaultValue) const {
  const auto it = FValues.find(ValueId(key, name));
  return it == FValues.end() ? defaultValue : it->second;
}

int TUserSettings::ReadInteger(const std::string& key, const std::string& name,
                               int defaultValue) const {
  return StrToIntDef(ReadString(key, name, ""), defaultValue);
}

TOSVersion GetOSVersion() {
  TOSVersion version;
  utsname info{};
  if (uname(&info) != 0) return version;
  version.Name = std::string(info.sysname) + " " + info.release;
  const std::string release = info.release;
  size_t i = 0;
  // For "6.1.0-18-amd64", Major takes 6 and stops at the dot, ++i steps over it before Minor reads
  // 1, and Build stops at "-" with 0.
  version.Major = LeadingNumber(release, i);
  if (i < release.size() && release[i] == '.') version.Minor = LeadingNumber(release, ++i);
  if (i < release.size() && release[i] == '.') version.Build = LeadingNumber(release, ++i);
  return version;
}
