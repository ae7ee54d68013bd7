#include "platform/rtl/FileSave.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <system_error>

#include "platform/rtl/FileWrites.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/ReplaceRights.h"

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
// open. Used in the save's own stage, where no other user renames.
void RemoveIfHolds(int Folder, const std::string& Name, int fd) {
  if (NameHolds(Folder, Name, fd)) ::unlinkat(Folder, Name.c_str(), 0);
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

// Gives the written partial file Part of Stage the name Name of Folder where
// no file lies there; else the answer is EEXIST. 0, or the system's error
// number.
int RenameToFreeName(int Stage, const std::string& Part, int Folder, const std::string& Name) {
  if (::renameat2(Stage, Part.c_str(), Folder, Name.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // A file system that cannot rename without replacing: a second name that
  // cannot be made over a file, then the partial name goes.
  if (::linkat(Stage, Part.c_str(), Folder, Name.c_str(), 0) == 0) {
    ::unlinkat(Stage, Part.c_str(), 0);
    return 0;
  }
  if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return errno;
  // Nor links (FAT): the name is looked at last before the rename.
  struct stat st {};
  if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0) return EEXIST;
  return ::renameat(Stage, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
}

// Whether the file system of the open Stage swaps two names in one step:
// tried on two names of its own, which no other user can take meanwhile.
bool SwapsNames(int Stage) {
  static const char* const kNames[] = {"swap.a", "swap.b"};
  for (const char* name : kNames)
    if (::mkdirat(Stage, name, 0700) != 0 && errno != EEXIST) return false;
  const bool swaps = ::renameat2(Stage, kNames[0], Stage, kNames[1], RENAME_EXCHANGE) == 0;
  for (const char* name : kNames) ::unlinkat(Stage, name, AT_REMOVEDIR);
  return swaps;
}

// How long a file of another that a swap took into the stage is given its
// name back before the save gives up on it: the other program may keep the
// stage itself at that name for a while, and may not even run meanwhile.
constexpr auto kSwapBackWait = std::chrono::seconds(5);

// Gives way to the other program that put the stage at the name, so that it
// moves it on: first by yielding, then by sleeping.
void GiveWay(int Tries) {
  if (Tries < 100)
    ::sched_yield();
  else
    ::usleep(1000);
}

}  // namespace

// Holds what lies at Path (a link there not followed) open without reading
// it, as the agreement's file, and notes what it is; holds its folder too.
void TReplace::Hold(const std::string& Path) {
  FEnd = Path;
  FFolder.Reset(::open(FolderOfPath(Path).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  FHeld.Reset(::open(Path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (!FHeld.Valid() || ::fstat(FHeld.Get(), &st) != 0) {
    FHeld.Reset();
    return;
  }
  FHeldKind = PathKindOf(st);
  FHeldOwner = st.st_uid;
  FHeldSize = st.st_size;
  FHeldWritten = st.st_mtim;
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

TReplace TReplace::LinkAtName() {
  TReplace link(TKind::Free);
  link.FFollows = false;
  link.FLinkChosen = true;
  return link;
}

bool TReplace::HeldChanged() const {
  struct stat st {};
  if (!FHeld.Valid() || ::fstat(FHeld.Get(), &st) != 0) return false;
  return st.st_size != FHeldSize || st.st_mtim.tv_sec != FHeldWritten.tv_sec ||
         st.st_mtim.tv_nsec != FHeldWritten.tv_nsec;
}

bool TReplace::FolderIs(int Folder) const {
  if (FKind != TKind::Agreed || !FFolder.Valid()) return true;
  struct stat held {
  }, now{};
  return ::fstat(FFolder.Get(), &held) == 0 && ::fstat(Folder, &now) == 0 &&
         held.st_dev == now.st_dev && held.st_ino == now.st_ino;
}

TReplace::TAtName TReplace::At(int Folder, const std::string& Name) const {
  struct stat st {};
  if (::fstatat(Folder, Name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) return TAtName::Nothing;
  if (!NameHolds(Folder, Name, FHeld.Get())) return TAtName::Other;
  return HeldChanged() ? TAtName::Changed : TAtName::Held;
}

// Replaces the held file at Name of Folder with Part of the stage by
// swapping the two names in one step. What the swap took away then lies in
// the stage, where no other user can rename it, and is looked at there: the
// held file goes; anything else (put at the name since the look before) is
// given its name back by the same swap, which brings back what lies at the
// name by then, until the held file or the new one is in the stage. Answers
// 0 when the held file was replaced, EEXIST when the new file came back.
int TReplace::SwapForHeld(int Stage, const std::string& Part, int Folder, const std::string& Name,
                          int Staged) const {
  if (::renameat2(Stage, Part.c_str(), Folder, Name.c_str(), RENAME_EXCHANGE) != 0) {
    if (errno == ENOENT) return RenameToFreeName(Stage, Part, Folder, Name);
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // The name holds the stage itself now (another's rename put it there),
    // or the file system cannot swap names: then the look just before
    // stands, the held file still lying there.
    if (SwapsNames(Stage) || At(Folder, Name) != TAtName::Held) return EEXIST;
    return ::renameat(Stage, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
  }
  const auto since = std::chrono::steady_clock::now();
  for (int tries = 0; std::chrono::steady_clock::now() - since < kSwapBackWait;) {
    if (NameHolds(Stage, Part, Staged)) return EEXIST;
    if (NameHolds(Stage, Part, FHeld.Get()) && !HeldChanged()) {
      ::unlinkat(Stage, Part.c_str(), 0);
      return 0;
    }
    // Another's file, or the agreed file written to meanwhile: back to the name.
    if (::renameat2(Stage, Part.c_str(), Folder, Name.c_str(), RENAME_EXCHANGE) == 0) continue;
    if (::renameat2(Stage, Part.c_str(), Folder, Name.c_str(), RENAME_NOREPLACE) == 0)
      return EEXIST;
    // The name holds the stage itself now: the other program moves it on.
    GiveWay(++tries);
  }
  // Another's file that never got its name back leaves the stage all the
  // same, for a free name beside it where its owner finds it: the stage is
  // the saver's alone, and whatever it holds is out of its owner's reach.
  if (NameHolds(Stage, Part, Staged)) return EEXIST;
  const std::string kept = Name + ".kept";
  if (::renameat2(Stage, Part.c_str(), Folder, kept.c_str(), RENAME_NOREPLACE) != 0)
    ::renameat2(Stage, Part.c_str(), Folder, (Part + ".kept").c_str(), RENAME_NOREPLACE);
  return EEXIST;
}

int TReplace::PutInPlace(int Stage, const std::string& Part, int Folder, const std::string& Name,
                         int Staged) const {
  if (FKind == TKind::Any)
    return ::renameat(Stage, Part.c_str(), Folder, Name.c_str()) == 0 ? 0 : errno;
  if (FKind == TKind::Free || !FHeld.Valid()) return RenameToFreeName(Stage, Part, Folder, Name);
  switch (At(Folder, Name)) {
    case TAtName::Nothing:
      return RenameToFreeName(Stage, Part, Folder, Name);
    case TAtName::Other:
      return EEXIST;
    case TAtName::Changed:
      return ESTALE;
    case TAtName::Held:
      break;
  }
  const int code = SwapForHeld(Stage, Part, Folder, Name, Staged);
  return code == EEXIST && HeldChanged() ? ESTALE : code;
}

EFileAppeared::EFileAppeared(const std::string& Target, bool Changed)
    : EFCreateError("Cannot save \"" + Target +
                        (Changed ? "\": the file was changed after the question and was not replaced"
                                 : "\": a file of that name appeared after the question and was "
                                   "not replaced"),
                    EEXIST),
      FTarget(Target),
      FChanged(Changed) {}

EFolderGone::EFolderGone(const std::string& Target)
    : EFCreateError("Cannot save \"" + Target + "\": its folder was removed", ENOENT) {}

EFolderGone::EFolderGone(const std::string& Message, int Code) : EFCreateError(Message, Code) {}

EFolderNotChosen::EFolderNotChosen(const std::string& Target)
    : EFolderGone("Cannot save \"" + Target +
                      "\": the folder at its path is no longer the one chosen (moved, removed or "
                      "unmounted since)",
                  ENOENT) {}

EPartLeft::EPartLeft(const std::string& Target, int Code, const std::string& Left)
    : EFCreateError("Cannot create file \"" + Target + "\". " + std::strerror(Code) +
                        ". A partial file that could not be removed is left at \"" + Left + "\"",
                    Code),
      FLeft(Left) {}

namespace {

// A folder of the saver's own beside the target (OpenStageIn), removed when
// the save ends: by its name only while the name still holds it (another
// user may rename it in a shared folder; a leftover is removed later).
class TStage {
 public:
  explicit TStage(int Folder) : FFolder(Folder), FFd(OpenStageIn(Folder, FName)) {}
  ~TStage() { Remove(); }
  TStage(const TStage&) = delete;
  TStage& operator=(const TStage&) = delete;
  bool Valid() const { return FFd.Valid(); }
  int Get() const { return FFd.Get(); }
  const std::string& Name() const { return FName; }
  // Removes the stage; false when it still lies at its name.
  bool Remove() const {
    if (!FFd.Valid() || !NameHolds(FFolder, FName, FFd.Get())) return true;
    return ::unlinkat(FFolder, FName.c_str(), AT_REMOVEDIR) == 0 ||
           !NameHolds(FFolder, FName, FFd.Get());
  }

 private:
  int FFolder;
  std::string FName;
  TFd FFd;
};

// The save of bytes to the file Name of the open Folder, as WriteFileWhole
// tells; target is the path the save was asked for and end where its links
// led, for what is told. The partial file is written in a stage of the
// saver's own and goes from there to its name. Where Ready is given, the
// written file is put in place only when it answers true just before that.
void WriteIn(int Folder, const std::string& Name, std::string_view bytes, const TReplace& replace,
             const std::string& target, const std::string& end,
             const std::function<bool()>& Ready = nullptr) {
  RemoveStalePartFilesIn(Folder);
  const TStage stage(Folder);
  if (!stage.Valid()) FailWrite(target, errno);
  std::string part;
  // The new file takes the rights of the file it replaces; a link replaced
  // itself (not followed) lends it none of the file it leads to.
  const bool link = !replace.FollowsLinks() && KindIn(Folder, Name) == TPathKind::Link;
  TFd fd = CreatePartFileIn(stage.Get(), Folder, link ? std::string() : Name, part);
  if (!fd.Valid()) FailWrite(target, errno);
  int code = 0;
  if (!WriteFully(fd.Get(), bytes) || !FlushFile(fd.Get())) code = errno;
  // What lies there now: another program may have put something else in
  // the file's place meanwhile. A save that may replace only what was agreed
  // tells that as a file that appeared.
  const TPathKind now = KindIn(Folder, Name);
  if (code == 0 && replace.MayReplaceAny() && now != TPathKind::File && now != TPathKind::Missing) {
    RemoveIfHolds(stage.Get(), part, fd.Get());
    throw ESaveTargetNotFile(target, end, now);
  }
  // The partial file stays open, and so locked as its writer's, until it
  // has its final name; its bytes are on the disk already.
  if (code == 0 && Ready && !Ready()) code = EAGAIN;
  if (code == 0) code = replace.PutInPlace(stage.Get(), part, Folder, Name, fd.Get());
  if (code != 0) RemoveIfHolds(stage.Get(), part, fd.Get());
  const bool partLeft = code != 0 && NameHolds(stage.Get(), part, fd.Get());
  fd.Reset();
  if ((code == EEXIST || code == ESTALE) && !replace.MayReplaceAny())
    throw EFileAppeared(target, code == ESTALE);
  if (code == 0) {
    FlushFolder(Folder);
    return;
  }
  // A disk that failed or turned read-only keeps what the save made on it:
  // the message says where.
  const std::string left = FolderOfPath(end) + "/" + stage.Name();
  if (partLeft) throw EPartLeft(target, code, left + "/" + part);
  if (!stage.Remove()) throw EPartLeft(target, code, left);
  FailWrite(target, code);
}

}  // namespace

void WriteFileWhole(const std::string& target, std::string_view bytes, const TReplace& replace) {
  // A save that does not follow a link at its name still follows those of
  // its folders, as any path does.
  std::string file = target;
  try {
    if (replace.FollowsLinks())
      file = CheckedSaveTarget(target);
    else
      CheckedFolderOf(target);
  } catch (const ESaveTargetNotFile&) {
    // What lies there now is no file, where the person agreed to replace a
    // file or to write a free name: something else appeared there.
    if (replace.AgreedToFileOrNothing()) throw EFileAppeared(target);
    throw;
  }
  if (replace.EndMoved(file)) throw EFileAppeared(target);
  const TFd folder(::open(FolderOfPath(file).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder.Valid()) FailWrite(target, errno);
  // The folder at the path now is the one the person chose in, not one put
  // or mounted in its place since.
  if (!replace.FolderIs(folder.Get())) throw EFolderNotChosen(target);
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

bool SeenReplaceable(const TReplace& Seen, const std::string& Path) {
  const TPathKind kind = Seen.HeldKind();
  if (kind == TPathKind::Missing) return true;
  if (kind != TPathKind::File && kind != TPathKind::Link) return false;
  return ReplaceFault(Path) != TReplaceFault::OtherOwner;
}

int WriteErrorCode(const std::exception& e) {
  if (const auto* create = dynamic_cast<const EFCreateError*>(&e)) return create->ErrorCode();
  if (const auto* system = dynamic_cast<const std::system_error*>(&e))
    if (system->code().category() == std::generic_category() ||
        system->code().category() == std::system_category())
      return system->code().value();
  return 0;
}
