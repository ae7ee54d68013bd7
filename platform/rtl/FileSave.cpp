#include "platform/rtl/FileSave.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/rtl/PartFiles.h"

namespace fs = std::filesystem;

const TReplace TReplace::Allowed{TReplace::TKind::Any};
const TReplace TReplace::Refused{TReplace::TKind::Free};

namespace {

// Reads who the file Name of Folder is (a link there is not followed);
// false when nothing lies there or it cannot be looked at (errno set).
bool ReadIdentity(int Folder, const std::string& Name, TReplace::TIdentity& identity) {
  struct statx st {};
  if (::statx(Folder, Name.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME | STATX_CTIME,
              &st) != 0)
    return false;
  const statx_timestamp made = (st.stx_mask & STATX_BTIME) ? st.stx_btime : st.stx_ctime;
  identity = {::makedev(st.stx_dev_major, st.stx_dev_minor), st.stx_ino, made.tv_sec,
              made.tv_nsec};
  return true;
}

}  // namespace

TReplace TReplace::Agreed(const std::string& target) {
  TReplace agreed(TKind::Agreed);
  agreed.FEnd = SaveTarget(target);
  agreed.FHadFile = ReadIdentity(AT_FDCWD, agreed.FEnd, agreed.FIdentity);
  return agreed;
}

EFileAppeared::EFileAppeared(const std::string& Target)
    : EFCreateError("Cannot save \"" + Target +
                        "\": a file of that name appeared after the question and was not replaced",
                    EEXIST),
      FTarget(Target) {}

EFolderGone::EFolderGone(const std::string& Target)
    : EFCreateError("Cannot save \"" + Target + "\": its folder was removed", ENOENT) {}

namespace {

[[noreturn]] void FailWrite(const std::string& target, int code) {
  throw EFCreateError("Cannot create file \"" + target + "\". " + std::strerror(code), code);
}

// What lies at Name in the open Folder (a link there is not followed).
TSaveTargetKind KindIn(int Folder, const std::string& Name) {
  struct stat st {};
  if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return TSaveTargetKind::Missing;
  return PathKindOf(st);
}

// Gives the written partial file Part of Folder the name Name where no file
// lies there; else the answer is EEXIST. 0, or the system's error number.
int RenameToFreeName(int Folder, const std::string& Part, const std::string& Name) {
  if (::renameat2(Folder, Part.c_str(), Folder, Name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second name that
  // cannot be made over a file, then the partial name goes.
  if (::linkat(Folder, Part.c_str(), Folder, Name.c_str(), 0) == 0) {
    ::unlinkat(Folder, Part.c_str(), 0);
    return 0;
  }
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // Nor links (FAT): the name is looked at last before the rename.
  struct stat st {};
  if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(Folder, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// How a save puts its partial file in place as its TReplace allows.
struct TReplaceCheck {
  // Whether the file Name of Folder is the agreed one; false with errno
  // ENOENT where nothing lies there.
  static bool IsAgreed(const TReplace& replace, int Folder, const std::string& Name) {
    TReplace::TIdentity now;
    if (!ReadIdentity(Folder, Name, now)) return false;
    errno = EEXIST;
    return now == replace.FIdentity;
  }

  // Whether the save of target must stop before it writes: its links now end
  // elsewhere than when the person was asked.
  static bool EndMoved(const TReplace& replace, const std::string& end) {
    return replace.FKind == TReplace::TKind::Agreed && end != replace.FEnd;
  }

  static bool MayReplaceAny(const TReplace& replace) {
    return replace.FKind == TReplace::TKind::Any;
  }

  // Replaces the agreed file at Name with Part by swapping the two names in
  // one step, then looks at what the swap took away: the agreed file is
  // removed, anything else (put there since the look before) is swapped
  // back. 0, EEXIST where the agreed file is not there, or the system's error
  // number; Part is gone unless keepPart is set (it then holds what lay at
  // Name and must stay).
  static int SwapForAgreed(int Folder, const std::string& Part, const std::string& Name,
                           const TReplace& replace, bool& keepPart) {
    if (::renameat2(Folder, Part.c_str(), Folder, Name.c_str(), RENAME_EXCHANGE) != 0) {
      if (errno == ENOENT) return RenameToFreeName(Folder, Part, Name);
      if (errno != EINVAL && errno != ENOSYS) return errno;
      // A file system that cannot swap names: the look just before stands.
      return ::renameat(Folder, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
    }
    if (IsAgreed(replace, Folder, Part)) {
      ::unlinkat(Folder, Part.c_str(), 0);
      return 0;
    }
    if (::renameat2(Folder, Part.c_str(), Folder, Name.c_str(), RENAME_EXCHANGE) != 0)
      keepPart = true;  // what lay at Name keeps the partial name rather than go
    return EEXIST;
  }

  // Gives the written partial file Part of Folder the name Name, replacing
  // only what replace allows. 0, EEXIST where something else lies there, or
  // the system's error number.
  static int PutInPlace(int Folder, const std::string& Part, const std::string& Name,
                        const TReplace& replace, bool& keepPart) {
    if (replace.FKind == TReplace::TKind::Any)
      return ::renameat(Folder, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
    if (replace.FKind == TReplace::TKind::Free || !replace.FHadFile)
      return RenameToFreeName(Folder, Part, Name);
    if (!IsAgreed(replace, Folder, Name)) {
      if (errno == ENOENT) return RenameToFreeName(Folder, Part, Name);
      return EEXIST;
    }
    return SwapForAgreed(Folder, Part, Name, replace, keepPart);
  }
};

namespace {

// The save of bytes to the file Name of the open Folder, as WriteFileWhole
// tells; target is the path the save was asked for and end where its links
// led, for what is told.
void WriteIn(int Folder, const std::string& Name, std::string_view bytes, const TReplace& replace,
             const std::string& target, const std::string& end) {
  RemoveStalePartFilesIn(Folder);
  std::string part;
  TFd fd = CreatePartFileIn(Folder, Name, part);
  if (!fd.Valid()) FailWrite(target, errno);
  int code = 0;
  if (!WriteFully(fd.Get(), bytes) || !FlushFile(fd.Get())) code = errno;
  // What lies there now: another program may have put something else in
  // the file's place meanwhile. A save that may replace only what was agreed
  // tells that as a file that appeared.
  const TSaveTargetKind now = KindIn(Folder, Name);
  if (code == 0 && TReplaceCheck::MayReplaceAny(replace) && now != TSaveTargetKind::File &&
      now != TSaveTargetKind::Missing) {
    ::unlinkat(Folder, part.c_str(), 0);
    throw ESaveTargetNotFile(target, end, now);
  }
  // The partial file stays open, and so locked as its writer's, until it
  // has its final name; its bytes are on the disk already.
  bool keepPart = false;
  if (code == 0) code = TReplaceCheck::PutInPlace(Folder, part, Name, replace, keepPart);
  if (code != 0 && !keepPart) ::unlinkat(Folder, part.c_str(), 0);
  fd.Reset();
  if (code == EEXIST && !TReplaceCheck::MayReplaceAny(replace)) throw EFileAppeared(target);
  if (code != 0) FailWrite(target, code);
  FlushFolder(Folder);
}

std::string FolderOfFile(const std::string& path) {
  const fs::path file(path);
  return file.has_parent_path() ? file.parent_path().string() : std::string(".");
}

}  // namespace

void WriteFileWhole(const std::string& target, std::string_view bytes, TReplace replace) {
  const std::string file = CheckedSaveTarget(target);
  if (TReplaceCheck::EndMoved(replace, file)) throw EFileAppeared(target);
  const TFd folder(::open(FolderOfFile(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) FailWrite(target, errno);
  WriteIn(folder.Get(), fs::path(file).filename().string(), bytes, replace, target, file);
}

THeldFolder::THeldFolder(const std::string& Path)
    : FFolder(::open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), FPath(Path) {}

std::string THeldFolder::PathNow() const {
  if (!Held()) return "";
  std::error_code error;
  const std::string path = fs::read_symlink("/proc/self/fd/" + std::to_string(FFolder.Get()), error);
  if (error || path.empty() || path[0] != '/' || path.ends_with(" (deleted)")) return "";
  return path;
}

void THeldFolder::WriteFileWhole(const std::string& Name, std::string_view bytes) const {
  const std::string now = PathNow();
  const std::string shown = (now.empty() ? FPath : now + "/") + Name;
  struct stat folder {};
  if (!Held() || ::fstat(FFolder.Get(), &folder) != 0 || folder.st_nlink == 0)
    throw EFolderGone(shown);
  // A link in the folder is followed as any save follows it, from the
  // folder's place now.
  struct stat st {};
  if (::fstatat(FFolder.Get(), Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode)) {
    if (now.empty()) throw EFolderGone(shown);
    ::WriteFileWhole(shown, bytes);
    return;
  }
  WriteIn(FFolder.Get(), Name, bytes, TReplace::Allowed, shown, shown);
}

int WriteErrorCode(const std::exception& e) {
  if (const auto* create = dynamic_cast<const EFCreateError*>(&e)) return create->ErrorCode();
  if (const auto* system = dynamic_cast<const std::system_error*>(&e))
    if (system->code().category() == std::generic_category() ||
        system->code().category() == std::system_category())
      return system->code().value();
  return 0;
}
