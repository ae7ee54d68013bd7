#pragma once
// The rules the update checks and the download dialog share: how versions
// compare, how an address list splits, which addresses are archives or
// installers, and what file name a download gets.

#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

#include "files/UpdateContent.h"

class TZipStaging;

// Negative when a is older than b, 0 when equal, positive when newer. Runs of
// digits compare as numbers (V1.10.0 is newer than V1.9.0, leading zeros do
// not count), other characters byte by byte; a proper prefix is older, so any
// version is newer than an empty one.
int CompareVersions(const std::string& a, const std::string& b);

// The addresses of a list separated by "|", in order, empty items left out.
std::vector<std::string> SplitUrlList(const std::string& list);

// The kind test: the text from the address's last "." on, 4 characters long
// (from its start when it has no "."), equals extension, letter case significant.
bool HasUpdateKind(const std::string& url, const std::string& extension);

// The part of the address after its last "/" (the whole address when it has
// none). Raises Exception when that part is empty, "." or "..", which name no file.
std::string DownloadFileName(const std::string& url);

// The most one entry of a database update archive may inflate to, and the
// most all archives of one download run may. A model database with its
// firmware images is a few hundred kilobytes; these leave ample room while
// an archive that inflates far beyond what it could hold is refused before
// its entry is written.
constexpr uint64_t MaxUpdateEntrySize = uint64_t(64) << 20;
constexpr uint64_t MaxUpdateRunSize = uint64_t(256) << 20;

// What the update service's answers may hold. The version file names two
// versions, readme addresses and download addresses in a few kilobytes, and
// a readme is a page of text: 1 MiB holds either many times over. A run
// fetches an installer or the model database archives, a handful of files;
// each may announce at most 1 GiB (an installer of this program is tens of
// megabytes, an archive at most what its entries may inflate to). An answer
// beyond these is refused before it is fetched or kept.
constexpr int64_t MaxVersionFileSize = int64_t(1) << 20;
constexpr size_t MaxUpdateFiles = 16;
constexpr int64_t MaxUpdateFileSize = int64_t(1) << 30;

// Why a request to the update service failed, in the words Text gives for
// the keys of the language file: the proxy server in use answered in the
// server's place ("update_proxy_login" for 407, "update_proxy_failed" for
// 502 to 504, else "update_proxy_refused"; with its status, and on a line of
// its own "update_proxy_named" and the proxy); the file is not on the server (MissingKey,
// HTTP 404 or 410) or the server refused the request ("update_refused",
// another status of 400 to 499) or failed at it ("update_server_error",
// 500 and above), each with its status; the https address gives no secure
// connection that can be trusted ("update_no_secure_connection"); the server
// sent the request round in a loop ("server_redirect_loop"), on to an address
// the program does not follow ("server_redirect_refused", the address on a
// line of its own; "update_address_refused" for such an address given), answered with more than the file can hold
// ("update_answer_too_large") or with something other than the whole plain
// file ("update_not_the_file"); else the server could not be reached
// ("network_connect_fail").
std::string RequestFailureText(const std::exception& e, const char* MissingKey,
                               const std::function<std::string(const char* key)>& Text);

// The local version file in the program folder.
constexpr char VersionFileName[] = "version_control.xml";

// A download of an update run, fetched beside its target under Temp; an
// installer is a file of a program update.
struct TUpdateFile {
  std::string Temp, Target;
  bool Installer = false;
};

// Puts a fetched update run in place in folder: unpacks the database
// archives (each checked whole first; EZipError or EFCreateError before any
// file changed), checks every file of the run, unpacked or fetched, as the
// file it will replace, against what the run offered (files/UpdateContent.h;
// EUpdateContent before any file changed), then renames their entries and
// the other files over their targets and removes the archives. The folder's
// version file goes in last, so a run stopped half-way leaves the old version
// there and the update is offered again.
void PutUpdateInPlace(const std::vector<std::string>& archives,
                      const std::vector<TUpdateFile>& files, const std::string& folder,
                      const TUpdateOffer& offer);

// The system's error number that stops an update of folder (a path ending in
// "/") before anything is fetched: a file cannot be made there (EACCES,
// EROFS...), or the disk has less free room than bytes (ENOSPC); 0 when the
// folder can take it. A file system that reports no size is not taken for a
// full one.
int UpdateFolderWriteError(const std::string& folder, uint64_t bytes);

// The one form of a target's path by which the files of a run are looked up.
std::string UpdateTargetKey(const std::string& target);

// Unpacks a downloaded database archive beside the files it replaces below
// folder, into staging, checked with the limits above. Raises EZipError for a
// damaged, unsafe or oversized archive; nothing is in place until the staging
// is committed.
void StageDatabaseArchive(const std::string& archive, const std::string& folder,
                          TZipStaging& staging);
