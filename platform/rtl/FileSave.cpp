#include "platform/rtl/FileSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/rtl/FileWrites.h"
#include "platform/rtl/PartFiles.h"

namespace fs = std::filesystem;

const TReplace TReplace::Allowed{TReplace::TKind::Any};
const TReplace TReplace::Refused{TReplace::TKind::Free};

namespace {

// Whether the file Name of Folder (a link there not followed) is the one fd
// holds open: the same device and inode.
bool NameHolds(int Folder, const std::string& Name, int fd) {
  struct stat named {
  }, held{};
  return ::fstatat(Folder, Name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
         ::fstat(fd, &held) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

// Removes the name Name of Folder only while it holds the file fd holds
// open: a name that another program has given to something else since (a
// rename in a shared folder) stays with what it holds.
void RemoveIfHolds(int Folder, const std::string& Name, int fd) {
  if (NameHolds(Folder, Name, fd)) ::unlinkat(Folder, Name.c_str(), 0);
}

// Removes the save's partial file Part, open as Staged, that did not get
// its final name: at Part, or at the name another program's rename gave it
// since, whose file then lies at Part. That file gets its name back (the
// two are swapped again) rather than stay under a partial name, which a
// later clean-up would take. No other name goes.
void RemoveStaged(int Folder, const std::string& Part, int Staged) {
  struct stat own {};
  if (NameHolds(Folder, Part, Staged) || ::fstat(Staged, &own) != 0 || own.st_nlink == 0) {
    RemoveIfHolds(Folder, Part, Staged);
    return;
  }
  DIR* list = ::fdopendir(::openat(Folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!list) return;
  while (const dirent* entry = ::readdir(list)) {
    if (entry->d_ino != own.st_ino || !NameHolds(Folder, entry->d_name, Staged)) continue;
    (void)::renameat2(Folder, Part.c_str(), Folder, entry->d_name, RENAME_EXCHANGE);
    RemoveIfHolds(Folder, Part, Staged);
    break;
  }
  ::closedir(list);
}

[[noreturn]] void FailWrite(const std::string& target, int code) {
  throw EFCreateError("Cannot create file \"" + target + "\". " + std::strerror(code), code);
}

// What lies at Name in the open Folder (a link there is not followed).
TPathKind KindIn(int Folder, const std::string& Name) {
  struct stat st {};
  if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return TPathKind::Missing;
  return PathKindOf(st);
}

// Gives the written partial file Part of Folder, open as Staged, the name
// Name where no file lies there; else the answer is EEXIST. 0, or the
// system's error number.
int RenameToFreeName(int Folder, const std::string& Part, const std::string& Name, int Staged) {
  if (::renameat2(Folder, Part.c_str(), Folder, Name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second name that
  // cannot be made over a file, then the partial name goes.
  if (::linkat(Folder, Part.c_str(), Folder, Name.c_str(), 0) == 0) {
    RemoveIfHolds(Folder, Part, Staged);
    return 0;
  }
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // Nor links (FAT): the name is looked at last before the rename.
  struct stat st {};
  if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(Folder, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
}

}  // namespace

// Holds what lies at Path (a link there not followed) open without reading
// it, as the agreement's file, and notes what it is.
void TReplace::Hold(const std::string& Path) {
  FEnd = Path;
  FHeld.Reset(::open(Path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!FHeld.Valid() || ::fstat(FHeld.Get(), &st) != 0) {
    FHeld.Reset();
    return;
  }
  FHeldKind = PathKindOf(st);
  FHeldOwner = st.st_uid;
}

TReplace TReplace::Agreed(const std::string& target) {
  TReplace agreed(TKind::Agreed);
  agreed.Hold(SaveTarget(target));
  return agreed;
}

TReplace TReplace::AgreedAsItLies(const std::string& target) {
  TReplace agreed(TKind::Agreed);
  agreed.FFollows = false;
  agreed.Hold(target);
  if (agreed.FHeldKind == TPathKind::Link) {
    agreed.FLinkEnd = SaveTarget(target);
    agreed.FLinkEndKind = PathKind(agreed.FLinkEnd);
  }
  return agreed;
}

TReplace::TAtName TReplace::At(int Folder, const std::string& Name) const {
  struct stat st {};
  if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return TAtName::Nothing;
  return NameHolds(Folder, Name, FHeld.Get()) ? TAtName::Held : TAtName::Other;
}

// Replaces the held file at Name with Part by swapping the two names in one
// step, then looks at what the swap took away: the held file goes, anything
// else (put there since the look before) is swapped back. What is answered is
// what Name then holds.
int TReplace::SwapForHeld(int Folder, const std::string& Part, const std::string& Name,
                          int Staged) const {
  if (::renameat2(Folder, Part.c_str(), Folder, Name.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno == ENOENT) return RenameToFreeName(Folder, Part, Name, Staged);
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system that cannot swap names: the look just before stands.
    return ::renameat(Folder, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
  }
  if (NameHolds(Folder, Part, FHeld.Get())) {
    RemoveIfHolds(Folder, Part, FHeld.Get());
    return 0;
  }
  (void)::renameat2(Folder, Part.c_str(), Folder, Name.c_str(), RENAME_EXCHANGE);
  return NameHolds(Folder, Name, Staged) ? 0 : EEXIST;
}

int TReplace::PutInPlace(int Folder, const std::string& Part, const std::string& Name,
                         int Staged) const {
  if (FKind == TKind::Any)
    return ::renameat(Folder, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
  if (FKind == TKind::Free || !FHeld.Valid()) return RenameToFreeName(Folder, Part, Name, Staged);
  switch (At(Folder, Name)) {
    case TAtName::Nothing:
      return RenameToFreeName(Folder, Part, Name, Staged);
    case TAtName::Other:
      return EEXIST;
    case TAtName::Held:
      break;
  }
  return SwapForHeld(Folder, Part, Name, Staged);
}

EFileAppeared::EFileAppeared(const std::string& Target)
    : EFCreateError("Cannot save \"" + Target +
                        "\": a file of that name appeared after the question and was not replaced",
                    EEXIST),
      FTarget(Target) {}

EFolderGone::EFolderGone(const std::string& Target)
    : EFCreateError("Cannot save \"" + Target + "\": its folder was removed", ENOENT) {}

namespace {

// The save of bytes to the file Name of the open Folder, as WriteFileWhole
// tells; target is the path the save was asked for and end where its links
// led, for what is told.
// Where Ready is given, the written file is put in place only when it
// answers true just before the rename.
void WriteIn(int Folder, const std::string& Name, std::string_view bytes, const TReplace& replace,
             const std::string& target, const std::string& end,
             const std::function<bool()>& Ready = nullptr) {
  RemoveStalePartFilesIn(Folder);
  std::string part;
  // The new file takes the rights of the file it replaces; a link replaced
  // itself (not followed) lends it none of the file it leads to.
  const bool link = !replace.FollowsLinks() && KindIn(Folder, Name) == TPathKind::Link;
  TFd fd = CreatePartFileIn(Folder, link ? std::string() : Name, part);
  if (!fd.Valid()) FailWrite(target, errno);
  int code = 0;
  if (!WriteFully(fd.Get(), bytes) || !FlushFile(fd.Get())) code = errno;
  // What lies there now: another program may have put something else in
  // the file's place meanwhile. A save that may replace only what was agreed
  // tells that as a file that appeared.
  const TPathKind now = KindIn(Folder, Name);
  if (code == 0 && replace.MayReplaceAny() && now != TPathKind::File && now != TPathKind::Missing) {
    RemoveStaged(Folder, part, fd.Get());
    throw ESaveTargetNotFile(target, end, now);
  }
  // The partial file stays open, and so locked as its writer's, until it
  // has its final name; its bytes are on the disk already. Where it did not
  // get it, its name goes only while it still holds it.
  if (code == 0 && Ready && !Ready()) code = EAGAIN;
  if (code == 0) code = replace.PutInPlace(Folder, part, Name, fd.Get());
  if (code != 0) RemoveStaged(Folder, part, fd.Get());
  fd.Reset();
  if (code == EEXIST && !replace.MayReplaceAny()) throw EFileAppeared(target);
  if (code != 0) FailWrite(target, code);
  FlushFolder(Folder);
}

}  // namespace

void WriteFileWhole(const std::string& target, std::string_view bytes, const TReplace& replace) {
  // A save that does not follow a link at its name still follows those of
  // its folders, as any path does.
  std::string file = target;
  if (replace.FollowsLinks())
    file = CheckedSaveTarget(target);
  else
    CheckedFolderOf(target);
  if (replace.EndMoved(file)) throw EFileAppeared(target);
  const TFd folder(::open(FolderOfPath(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) FailWrite(target, errno);
  WriteIn(folder.Get(), fs::path(file).filename().string(), bytes, replace, target, file);
}

THeldFolder::THeldFolder(const std::string& Path)
    : FFolder(::open(Path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)), FPath(Path) {}

std::string THeldFolder::PathNow() const {
  if (!Held()) return "";
  std::error_code error;
  const std::string path =
      fs::read_symlink("/proc/self/fd/" + std::to_string(FFolder.Get()), error);
  if (error || path.empty() || path[0] != '/' || path.ends_with(" (deleted)")) return "";
  return path;
}

std::string THeldFolder::PathWithin(const std::string& Name) const {
  return Held() ? "/proc/self/fd/" + std::to_string(FFolder.Get()) + "/" + Name : "";
}

TFileStamp THeldFolder::Stamp(const std::string& Name, bool Follow) const {
  return Held() ? FileStampIn(FFolder.Get(), Name, Follow) : TFileStamp{};
}

void THeldFolder::WriteFileWhole(const std::string& Name, std::string_view bytes) const {
  const std::string now = PathNow();
  const std::string shown = (now.empty() ? FPath : now + "/") + Name;
  struct stat folder {};
  if (!Held() || ::fstat(FFolder.Get(), &folder) != 0 || folder.st_nlink == 0)
    throw EFolderGone(shown);
  if (Stamp(Name, false).Link) {
    if (now.empty()) throw EFolderGone(shown);
    WriteThroughLink(Name, now, bytes);
    return;
  }
  bool changed = false;
  const auto unchanged = [&] {
    changed = FReadKnown && !SameAsRead(FRead, Stamp(Name, false));
    return !changed;
  };
  try {
    WriteIn(FFolder.Get(), Name, bytes, TReplace::Allowed, shown, shown, unchanged);
  } catch (const EFCreateError&) {
    if (changed) throw EFileChanged(shown);
    throw;
  }
}

// A link of this user at Name is followed from the folder's place now, to
// where this very link leads (read from the link looked at, not from what
// lies at the name by then). Another user's stays as it is.
void THeldFolder::WriteThroughLink(const std::string& Name, const std::string& Now,
                                   std::string_view bytes) const {
  const std::string shown = Now + "/" + Name;
  const TFd link(::openat(FFolder.Get(), Name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!link.Valid() || ::fstat(link.Get(), &st) != 0) FailWrite(shown, errno);
  if (!S_ISLNK(st.st_mode)) throw EFileChanged(shown);
  if (st.st_uid != ::geteuid()) throw ELinkNotOwned(shown, st.st_uid);
  std::string end(PATH_MAX, '\0');
  const ssize_t length = ::readlinkat(link.Get(), "", end.data(), end.size());
  if (length <= 0) FailWrite(shown, length < 0 ? errno : ENOENT);
  end.resize(static_cast<size_t>(length));
  if (end[0] != '/') end = Now + "/" + end;
  if (FReadKnown && !SameAsRead(FRead, Stamp(Name, true))) throw EFileChanged(shown);
  ::WriteFileWhole(end, bytes);
}

int WriteErrorCode(const std::exception& e) {
  if (const auto* create = dynamic_cast<const EFCreateError*>(&e)) return create->ErrorCode();
  if (const auto* system = dynamic_cast<const std::system_error*>(&e))
    if (system->code().category() == std::generic_category() ||
        system->code().category() == std::system_category())
      return system->code().value();
  return 0;
}
