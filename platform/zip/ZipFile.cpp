#include "platform/zip/ZipFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>
#include <utility>

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/SaveTargets.h"
#include "platform/rtl/Streams.h"

namespace fs = std::filesystem;

namespace {

std::string MiB(uint64_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MiB"; }

}  // namespace

// --- TZipStaging ---

std::function<void(const std::string& target)> TZipStaging::BeforeRename;

void TZipStaging::Commit(const std::string& last) {
  // A target the staging itself made a folder of (an archive naming "x" and
  // "x/y") cannot be replaced: refused before anything is renamed.
  for (const TFile& f : FFiles) {
    std::error_code ec;
    if (fs::is_directory(f.Target, ec))
      throw EZipError("Cannot replace " + f.Target + ": it is a folder");
  }
  // Nor is a target that something other than a file has taken the place of
  // since it was staged.
  for (const TFile& f : FFiles) CheckedSaveTarget(f.Target);
  if (!last.empty()) {
    const fs::path lastTarget = fs::path(last).lexically_normal();
    std::stable_partition(FFiles.begin(), FFiles.end(), [&](const TFile& f) {
      return fs::path(f.Target).lexically_normal() != lastTarget;
    });
  }
  for (size_t done = 0; done < FFiles.size(); ++done) {
    const TFile& f = FFiles[done];
    if (BeforeRename) BeforeRename(f.Target);
    if (std::rename(f.Temp.c_str(), f.Target.c_str()) == 0) continue;
    const int code = errno;
    const std::string target = f.Target;
    FFiles.erase(FFiles.begin(), FFiles.begin() + std::ptrdiff_t(done));
    throw EFCreateError("Cannot replace the file " + target + ": " + std::strerror(code), code);
  }
  // The new names last once their folders are on the disk.
  std::set<fs::path> folders;
  for (const TFile& f : FFiles)
    if (folders.insert(fs::path(f.Target).parent_path()).second) FlushFolderOf(f.Target);
  FFiles.clear();
  FFolders.clear();
  FTotal = 0;
  ReleaseHolds();
}

void TZipStaging::ReleaseHolds() { FHolds.clear(); }

void TZipStaging::Add(const std::string& temp, const std::string& target) {
  FFiles.push_back({temp, target});
  CheckedSaveTarget(target);
}

void TZipStaging::Discard() {
  std::error_code ec;
  for (const TFile& f : FFiles) fs::remove(f.Temp, ec);
  // Inner folders first; a folder that holds something else stays.
  for (auto i = FFolders.rbegin(); i != FFolders.rend(); ++i) fs::remove(*i, ec);
  FFiles.clear();
  FFolders.clear();
  FTotal = 0;
  ReleaseHolds();
}

namespace {

// Makes the missing folders of path, outer ones first, and records them in
// folders so that a discarded staging removes them again.
void MakeFolders(const fs::path& path, std::vector<std::string>& folders) {
  fs::path current;
  for (const fs::path& part : path) {
    current /= part;
    if (current.empty() || part == "/") continue;
    std::error_code ec;
    if (fs::is_directory(current, ec)) continue;
    if (fs::create_directory(current, ec) && !ec) {
      folders.push_back(current.string());
      continue;
    }
    // A file of the folder in the way: the archive does not fit the folder.
    if (!ec || ec.value() == EEXIST || ec.value() == ENOTDIR)
      throw EZipError("Cannot create the folder " + current.string() + ": a file is in the way");
    throw EFCreateError("Cannot create the folder " + current.string() + ": " + ec.message(),
                        ec.value());
  }
}

}  // namespace

// --- TZipFile ---

// The largest archive opened: an update of the program and its databases
// takes some megabytes.
constexpr uintmax_t kZipFileLimit = uintmax_t{256} << 20;

void TZipFile::Open(const std::string& fileName) {
  Close();
  // Only a regular file is opened: the library would wait on a pipe.
  switch (CheckFileKind(fileName, kZipFileLimit)) {
    case TFileReadFault::None:
      break;
    case TFileReadFault::NotRegular:
      throw EZipError(fileName + ": not a regular file");
    case TFileReadFault::TooLarge:
      throw EZipError(fileName + ": larger than " + FileSizeLimitText(kZipFileLimit));
    default:
      throw EZipError(fileName + ": cannot be read");
  }
  int error = 0;
  FZip = zip_open(fileName.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (!FZip) {
    zip_error_t z;
    zip_error_init_with_code(&z, error);
    const std::string text = zip_error_strerror(&z);
    zip_error_fini(&z);
    throw EZipError(fileName + ": " + text);
  }
  FFileName = fileName;
}

void TZipFile::Close() {
  if (FZip) zip_discard(FZip);
  FZip = nullptr;
}

std::vector<std::string> TZipFile::Entries() const {
  std::vector<std::string> names;
  if (!FZip) return names;
  const zip_int64_t count = zip_get_num_entries(FZip, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(FZip, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    names.push_back(name ? name : "");
  }
  return names;
}

bool TZipFile::IsSafeEntryName(const std::string& name) {
  if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
  if (name.size() >= 2 && name[1] == ':') return false;  // a drive name such as "C:"
  size_t start = 0;
  for (;;) {
    const size_t end = name.find_first_of("/\\", start);
    const std::string part = name.substr(start, end == std::string::npos ? end : end - start);
    if (part == "..") return false;
    if (end == std::string::npos) return true;
    start = end + 1;
  }
}

void TZipFile::ExtractAll(const std::string& folder) const {
  TZipStaging staging;
  Stage(folder, staging);
  staging.Commit();
}

void TZipFile::Stage(const std::string& folder, TZipStaging& staging) const {
  if (!FZip) throw EZipError("No archive is open");
  const std::vector<std::string> names = Entries();
  CheckEntries(names, staging.FTotal);
  for (size_t i = 0; i < names.size(); ++i)
    StageEntry(static_cast<long long>(i), names[i], folder, staging);
}

// Every field of each entry that the unpack goes by, before anything is
// written: its name, its stored size and checksum (a folder's entry holds no
// bytes, so both are 0), and the sizes against the limits. What libzip
// refuses itself (an encrypted entry, an unknown packing method) fails when
// the entry is opened.
void TZipFile::CheckEntries(const std::vector<std::string>& names, uint64_t stagedBefore) const {
  uint64_t total = stagedBefore;
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& name = names[i];
    const std::string entry = FFileName + ": the entry \"" + name + "\"";
    if (!IsSafeEntryName(name)) throw EZipError(entry + " lies outside the folder");
    constexpr zip_uint64_t kNeeded = ZIP_STAT_SIZE | ZIP_STAT_CRC;
    zip_stat_t st;
    if (zip_stat_index(FZip, i, 0, &st) != 0 || (st.valid & kNeeded) != kNeeded)
      throw EZipError(entry + " has no size or checksum");
    if (IsFolderEntry(name) && (st.size != 0 || st.crc != 0))
      throw EZipError(entry + " names a folder but holds bytes");
    if (st.size > MaxEntrySize) throw EZipError(entry + " is larger than " + MiB(MaxEntrySize));
    total += st.size;
    if (total < st.size || total > MaxTotalSize)
      throw EZipError(FFileName + ": the entries are larger than " + MiB(MaxTotalSize) + " in all");
  }
}

bool TZipFile::IsFolderEntry(const std::string& name) {
  return !name.empty() && (name.back() == '/' || name.back() == '\\');
}

void TZipFile::StageEntry(long long index, const std::string& name, const std::string& folder,
                          TZipStaging& staging) const {
  std::string relative = name;
  for (char& c : relative)
    if (c == '\\') c = '/';
  const fs::path target = fs::path(folder) / relative;
  if (IsFolderEntry(name)) {
    // Read all the same: a folder's entry whose data holds bytes, whatever
    // its sizes say, contradicts itself.
    Unpack(index, name, -1, staging);
    MakeFolders(target, staging.FFolders);
    return;
  }
  MakeFolders(target.parent_path(), staging.FFolders);
  // A file the user linked elsewhere is replaced at the link's end.
  const std::string file = CheckedSaveTarget(target.string());
  std::string temp;
  TFd fd(CreatePartFile(file, temp));
  if (!fd.Valid()) throw EFCreateError("Cannot create a file beside " + file, errno);
  staging.FFiles.push_back({temp, file});
  Unpack(index, name, fd.Get(), staging);
  if (!FlushFile(fd.Get())) throw EFCreateError("Cannot write the file " + temp, errno);
  // Kept open, so that the staged file stays locked as its writer's until it
  // is put in place or removed: no other process's clean-up takes it.
  staging.FHolds.push_back(std::move(fd));
}

// Inflates the entry into fd (a folder's into nothing: it holds no bytes),
// counting bytes against its stored size and the limits, and checks them
// against the stored checksum. libzip checks the
// checksum of some entries too, but not of one stored with no bytes: every
// entry is checked here, an empty one included.
void TZipFile::Unpack(long long index, const std::string& name, int fd,
                      TZipStaging& staging) const {
  const zip_uint64_t i = static_cast<zip_uint64_t>(index);
  zip_stat_t st;
  if (zip_stat_index(FZip, i, 0, &st) != 0)
    throw EZipError(FFileName + ": cannot read the entry \"" + name + "\"");
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> entry(zip_fopen_index(FZip, i, 0),
                                                           &zip_fclose);
  if (!entry)
    throw EZipError(FFileName + ": cannot read the entry \"" + name + "\": " + zip_strerror(FZip));
  uint64_t written = 0;
  uLong crc = crc32(0, nullptr, 0);
  char buffer[65536];
  for (;;) {
    const zip_int64_t n = zip_fread(entry.get(), buffer, sizeof(buffer));
    if (n < 0)
      throw EZipError(FFileName + ": the entry \"" + name + "\" is damaged (" +
                      zip_file_strerror(entry.get()) + ")");
    if (n == 0) break;
    written += uint64_t(n);
    staging.FTotal += uint64_t(n);
    if (written > st.size || written > MaxEntrySize || staging.FTotal > MaxTotalSize)
      throw EZipError(FFileName + ": the entry \"" + name + "\" inflates past its size");
    crc = crc32(crc, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n));
    if (fd >= 0 && !WriteFully(fd, std::string_view(buffer, size_t(n))))
      throw EFCreateError("Cannot write a file for " + name, errno);
  }
  if (written != st.size)
    throw EZipError(FFileName + ": the entry \"" + name + "\" is shorter than its size");
  if (crc != st.crc)
    throw EZipError(FFileName + ": the entry \"" + name + "\" does not match its checksum");
}
