/*
 * Orders version texts, takes download addresses apart, words request failures and puts a fetched
 * update run into the program folder. PutUpdateInPlace gathers unpacked archive entries and
 * fetched files in one staging, checks each against the whole run, and only then commits.
 * UpdateTargetKey gives the paths of that run one spelling, on which the lookups between its files
 * depend. UpdateFolderWriteError is a separate probe of the folder, meant to run before anything
 * is fetched.
 */
#include "files/UpdateRules.h"

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "files/UpdateContent.h"
#include "platform/net/IdHTTP.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/PartFiles.h"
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
  // With leading zeros skipped, the longer run is the larger number, and runs of equal length
  // order as text. Nothing is converted, so a run of any length cannot overflow: "010" against "9"
  // leaves "10" and "9", two digits against one, giving 1.
  if (endA - i != endB - j)
    order = endA - i < endB - j ? -1 : 1;
  else
    order = a.compare(i, endA - i, b, j, endB - j);
  // The indexes move even when the runs are equal; CompareVersions relies on this to get past
  // them.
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
    // Compared unsigned, so bytes above 127 sort after ASCII whether or not the platform's char is
    // signed.
    const auto ca = static_cast<unsigned char>(a[i]), cb = static_cast<unsigned char>(b[j]);
    if (ca != cb) return ca < cb ? -1 : 1;
    ++i;
    ++j;
  }
  // One text ran out with all before it equal: "V1.2" against "V1.2.0" gives -1.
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
  // Only four characters are compared, so ".zip?x=1" still matches ".zip", while an extension
  // longer than four, such as ".html", can never match.
  return url.substr(dot == std::string::npos ? 0 : dot, 4) == extension;
}

std::string DownloadFileName(const std::string& url) {
  const size_t slash = url.rfind('/');
  const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
  if (name.empty() || name == "." || name == "..")
    throw Exception("The address " + url + " names no file");
  return name;
}

std::string RequestFailureText(const std::exception& e, const char* MissingKey,
                               const std::function<std::string(const char* key)>& Text) {
  // Tested ahead of the server's own statuses, so a proxy's 404 is worded as a refusal by the
  // proxy and not as a missing file.
  if (const auto* proxy = dynamic_cast<const EIdProxyRefused*>(&e)) {
    const int code = proxy->ErrorCode();
    const char* key = code == 407                  ? "update_proxy_login"
                      : code >= 502 && code <= 504 ? "update_proxy_failed"
                                                   : "update_proxy_refused";
    return Text(key) + " (HTTP " + std::to_string(code) + ")\n" + Text("update_proxy_named") + " " +
           proxy->Proxy();
  }
  if (const auto* http = dynamic_cast<const EIdHTTPProtocolException*>(&e)) {
    const int code = http->ErrorCode();
    const char* key = code == 404 || code == 410 ? MissingKey
                      : code < 500               ? "update_refused"
                                                 : "update_server_error";
    return Text(key) + " (HTTP " + std::to_string(code) + ")";
  }
  if (dynamic_cast<const EIdNoSecureConnection*>(&e)) return Text("update_no_secure_connection");
  if (dynamic_cast<const EIdRedirectLoop*>(&e)) return Text("server_redirect_loop");
  if (const auto* refused = dynamic_cast<const EIdAddressRefused*>(&e))
    return Text(refused->Redirected() ? "server_redirect_refused" : "update_address_refused") +
           "\n" + refused->Target();
  if (dynamic_cast<const EIdTooLarge*>(&e)) return Text("update_answer_too_large");
  if (dynamic_cast<const EIdNotPlainBody*>(&e)) return Text("update_not_the_file");
  // Any exception of another type ends here too, whatever its cause.
  return Text("network_connect_fail");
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
                      const std::vector<TUpdateFile>& files, const std::string& folder,
                      const TUpdateOffer& offer) {
  TZipStaging staging;
  // Archives are staged before the fetched files, so for the same target the fetched file is the
  // later one and wins.
  for (const std::string& archive : archives) StageDatabaseArchive(archive, folder, staging);
  for (const TUpdateFile& f : files) staging.Add(f.Temp, f.Target);
  // Every file of the run by its target; a later one of the same name wins,
  // as it does when they are put in place.
  TUpdateRunFiles run;
  for (const TZipStaging::TFile& f : staging.Files()) run[UpdateTargetKey(f.Target)] = f.Temp;
  for (const TZipStaging::TFile& entry : staging.Files()) {
    // Staged entries carry no installer mark, so it is found again by the temporary path; an entry
    // unpacked from an archive is checked as an ordinary file.
    const bool installer = std::any_of(files.begin(), files.end(), [&](const TUpdateFile& f) {
      return f.Installer && f.Temp == entry.Temp;
    });
    // The map must be complete before the first check, since a filter file may precede its
    // database in the staging. A throw here leaves the commit undone.
    CheckUpdateContent(entry.Temp, UpdateTargetKey(entry.Target), installer, offer, run);
  }
  staging.Commit((std::filesystem::path(folder) / VersionFileName).string());
  // Reached only after the commit, so a failed run keeps its archives. A removal that fails throws
  // although the files are already in place.
  for (const std::string& archive : archives) std::filesystem::remove(archive);
}

std::string UpdateTargetKey(const std::string& target) {
  // Works on the text alone, so the target need not exist and links are not followed: "/p/./a.ini"
  // and "/p//a.ini" both become "/p/a.ini".
  return std::filesystem::path(target).lexically_normal().string();
}

int UpdateFolderWriteError(const std::string& folder, uint64_t bytes) {
  // A file made and removed again, under the name of a partial file, which
  // the next start's clean-up removes should the program end in between.
  const std::string probe = PartFileName(folder + "_update.probe");
  const TFd fd(open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  // A probe left from before gives EEXIST, which counts as writable; that file is not removed
  // here.
  if (!fd.Valid() && errno != EEXIST) return errno;
  if (fd.Valid()) unlink(probe.c_str());
  // A file system that reports no size at all (no blocks: many FUSE and
  // network file systems) tells nothing of its room, so it is not full.
  struct statvfs disk = {};
  // Widened to 64 bits before multiplying, so a large disk cannot overflow the product. 1000 free
  // blocks of 4096 bytes hold 4096000: a request for exactly that passes, one byte more gives
  // ENOSPC. If statvfs itself fails, room is not judged.
  if (statvfs(folder.c_str(), &disk) == 0 && disk.f_blocks != 0 &&
      static_cast<uint64_t>(disk.f_bavail) * disk.f_frsize < bytes)
    return ENOSPC;
  return 0;
}
