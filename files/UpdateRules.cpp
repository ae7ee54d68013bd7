#include "files/UpdateRules.h"

#include <filesystem>

#include "files/UpdateContent.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/zip/ZipFile.h"

namespace {

// Compares the digit runs starting at a[i] and b[j] as numbers and moves both
// indexes past them.
int CompareNumberRuns(const std::string& a, size_t& i, const std::string& b, size_t& j) {
  while (i < a.size() && a[i] == '0' && i + 1 < a.size() && IsAsciiDigit(a[i + 1])) ++i;
  while (j < b.size() && b[j] == '0' && j + 1 < b.size() && IsAsciiDigit(b[j + 1])) ++j;
  size_t endA = i, endB = j;
  while (endA < a.size() && IsAsciiDigit(a[endA])) ++endA;
  while (endB < b.size() && IsAsciiDigit(b[endB])) ++endB;
  int order = 0;
  if (endA - i != endB - j)
    order = endA - i < endB - j ? -1 : 1;
  else
    order = a.compare(i, endA - i, b, j, endB - j);
  i = endA;
  j = endB;
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

}  // namespace

int CompareVersions(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (IsAsciiDigit(a[i]) && IsAsciiDigit(b[j])) {
      if (const int order = CompareNumberRuns(a, i, b, j)) return order;
      continue;
    }
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < a.size()) return 1;
  if (j < b.size()) return -1;
  return 0;
}

std::vector<std::string> SplitUrlList(const std::string& list) {
  std::vector<std::string> urls;
  size_t start = 0;
  for (;;) {
    const size_t end = list.find('|', start);
    std::string item = list.substr(start, end == std::string::npos ? end : end - start);
    if (!item.empty()) urls.push_back(item);
    if (end == std::string::npos) return urls;
    start = end + 1;
  }
}

bool HasUpdateKind(const std::string& url, const std::string& extension) {
  const size_t dot = url.rfind('.');
  return url.substr(dot == std::string::npos ? 0 : dot, 4) == extension;
}

std::string DownloadFileName(const std::string& url) {
  const size_t slash = url.rfind('/');
  const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
  if (name.empty() || name == "." || name == "..")
    throw Exception("The address " + url + " names no file");
  return name;
}

const char* RequestFailureKey(const std::exception& e) {
  if (dynamic_cast<const EIdRedirectLoop*>(&e)) return "server_redirect_loop";
  if (dynamic_cast<const EIdNotPlainBody*>(&e)) return "update_not_the_file";
  return "network_connect_fail";
}

void StageDatabaseArchive(const std::string& archive, const std::string& folder,
                          TZipStaging& staging) {
  TZipFile zip;
  zip.MaxEntrySize = MaxUpdateEntrySize;
  zip.MaxTotalSize = MaxUpdateRunSize;
  zip.Open(archive);
  zip.Stage(folder, staging);
}

void PutUpdateInPlace(const std::vector<std::string>& archives,
                      const std::vector<TUpdateFile>& files, const std::string& folder) {
  TZipStaging staging;
  for (const std::string& archive : archives) StageDatabaseArchive(archive, folder, staging);
  for (const TZipStaging::TFile& entry : staging.Files())
    CheckUpdateContent(entry.Temp, entry.Target, false);
  for (const TUpdateFile& f : files) CheckUpdateContent(f.Temp, f.Target, f.Installer);
  for (const TUpdateFile& f : files) staging.Add(f.Temp, f.Target);
  staging.Commit((std::filesystem::path(folder) / VersionFileName).string());
  for (const std::string& archive : archives) std::filesystem::remove(archive);
}
