#pragma once
// Saves: a file written whole, through a partial file beside it
// (platform/rtl/PartFiles.h) flushed to the disk and renamed over the old
// file, so that a failed save leaves the old file as it was.
//
// A save replaces only what it may: any file for the program's own files;
// for a file the person chose, only the file they agreed to replace when
// they were asked (held open from the question, and known by its device and
// inode, not by its name or a time) or a name that is still free. Whatever else lies at the name by
// the time the new file would take it (a file made meanwhile, another user's file put in its place,
// a link to elsewhere) stays as it is, and the save says so; so does the agreed file when it was
// written to since, and the folder when another has taken its path (moved, unmounted).
//
// The new file is written in a stage, a folder of the saver's own beside the target
// (platform/rtl/PartFiles.h), and swapped from there with what lies at the name: what it took
// away is looked at, and removed, where no other user can rename it.

#include <sys/types.h>
#include <time.h>

#include <exception>
#include <string>
#include <string_view>

#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/HeldFiles.h"
#include "platform/rtl/SaveTargets.h"

// What a save may replace at its target.
class TReplace {
 public:
  // Whatever regular file lies at the end of the target's links.
  static const TReplace Allowed;
  // Nothing: the name (at the end of the target's links) must still be free.
  static const TReplace Refused;
  // What lies at target now, as the person sees it when asked: the file at
  // the end of its links, held open from this moment, or no file there. A
  // save with it replaces that very file, or writes to the same name if it
  // is still free, and nothing else.
  static TReplace Agreed(const std::string& target);
  // What lies at the name target itself now, a link there not followed (it
  // was not there when the person chose the name), held open from this
  // moment: what a box about a file that appeared describes. A save with it
  // puts the new file in place of that very thing (a link is replaced, what
  // it leads to stays), or writes to the name if it is free again.
  static TReplace AgreedAsItLies(const std::string& target);

  // A symbolic link lies at target when the person chose the name: nothing
  // is agreed, the link is not followed, and a save with it is refused as a
  // file that appeared unless the name is free by then, so that the person
  // is told what lies there (ChoseALink) before anything is written.
  static TReplace LinkAtName();

  // Nothing agreed yet: as Refused. Holds nothing.
  TReplace() : FKind(TKind::Free) {}
  TReplace(TReplace&&) = default;
  TReplace& operator=(TReplace&&) = default;

  // Whether something lay there when the person was asked.
  bool AgreedToAFile() const { return FKind == TKind::Agreed && FHeld.Valid(); }
  // Whether the person agreed to a file, or to a name where nothing lay.
  bool AgreedToFileOrNothing() const {
    return FKind == TKind::Agreed &&
           (FHeldKind == TPathKind::File || FHeldKind == TPathKind::Missing);
  }
  // Whether it is a LinkAtName.
  bool ChoseALink() const { return FLinkChosen; }
  // Whether a save follows the links at its target to their end.
  bool FollowsLinks() const { return FFollows; }
  // What the agreement holds (Missing where nothing lay there), its owner's
  // user id, and, for a symbolic link, where its chain ended when it was
  // looked at and what lay there (Link when the chain never ends).
  TPathKind HeldKind() const { return FHeldKind; }
  uid_t HeldOwner() const { return FHeldOwner; }
  const std::string& LinkEnd() const { return FLinkEnd; }
  TPathKind LinkEndKind() const { return FLinkEndKind; }

  // Gives the written partial file Part of the stage Stage, open as Staged,
  // the name Name of Folder, replacing only what this allows. 0, EEXIST
  // where something else lies there, ESTALE where the agreed file was
  // written to since the question, or the system's error number. Nothing is
  // removed but the agreed file, once it lies in the stage.
  int PutInPlace(int Stage, const std::string& Part, int Folder, const std::string& Name,
                 int Staged) const;
  // Whether Folder (open) is the folder the agreement's file lay in when it
  // was looked at: not another one moved or mounted at its path since.
  bool FolderIs(int Folder) const;
  // Whether the held file was written to (its size or the time of its last
  // write changed) since it was looked at.
  bool HeldChanged() const;
  // Whether a save of target to End, where its links end now, must stop
  // before it writes: they ended elsewhere when the person was asked.
  bool EndMoved(const std::string& End) const { return FKind == TKind::Agreed && End != FEnd; }
  bool MayReplaceAny() const { return FKind == TKind::Any; }

 private:
  enum class TKind { Any, Free, Agreed };
  enum class TAtName { Nothing, Held, Changed, Other };
  explicit TReplace(TKind kind) : FKind(kind) {}
  void Hold(const std::string& Path);
  TAtName At(int Folder, const std::string& Name) const;
  int SwapForHeld(int Stage, const std::string& Part, int Folder, const std::string& Name,
                  int Staged) const;
  TKind FKind;
  bool FFollows = true;
  bool FLinkChosen = false;
  std::string FEnd;  // Agreed: the path whose file was held (where the links ended)
  // Agreed: the file held open since the question. While it is open its
  // inode cannot be given to another file, so its device and inode tell it
  // from any file made since, on every file system, without a clock.
  TFd FHeld;
  TFd FFolder;  // Agreed: the folder it lay in (or would have), held the same way
  off_t FHeldSize = 0;
  struct timespec FHeldWritten {};
  TPathKind FHeldKind = TPathKind::Missing;
  uid_t FHeldOwner = 0;
  std::string FLinkEnd;
  TPathKind FLinkEndKind = TPathKind::Missing;
};

// Whether a save can put a new file in place of Seen, what lies at Path
// (TReplace::AgreedAsItLies): a file, a link or nothing, but not another
// user's file or link in a shared folder with the sticky bit, which the
// system lets only its owner replace.
bool SeenReplaceable(const TReplace& Seen, const std::string& Path);

// A save refused because something other than what the person agreed to
// replace lies at its name now (a file that appeared after the question, or
// one put in the agreed file's place), or because the agreed file was
// written to since the question (Changed). Its error code is EEXIST.
class EFileAppeared : public EFCreateError {
 public:
  explicit EFileAppeared(const std::string& Target, bool Changed = false);
  const std::string& Target() const { return FTarget; }
  bool Changed() const { return FChanged; }

 private:
  std::string FTarget;
  bool FChanged;
};

// A save into a held folder that has been removed (or moved to another disk,
// which copies it and removes it): nothing was written. Error code ENOENT.
class EFolderGone : public EFCreateError {
 public:
  explicit EFolderGone(const std::string& Target);

 protected:
  EFolderGone(const std::string& Message, int Code);
};

// A save refused because the folder at its path is no longer the one the
// person chose in (it was moved or removed and another took its path, or its
// disk was unmounted): nothing was written. Error code ENOENT.
class EFolderNotChosen : public EFolderGone {
 public:
  explicit EFolderNotChosen(const std::string& Target);
};

// A failed save whose partial file, or the stage it was written in, could
// not be removed either (the disk failed or turned read-only meanwhile): it
// stays, hidden, at Left until a later save beside it removes it. The error
// code is that of the failed write.
class EPartLeft : public EFCreateError {
 public:
  EPartLeft(const std::string& Target, int Code, const std::string& Left);
  const std::string& Left() const { return FLeft; }

 private:
  std::string FLeft;
};

// Writes bytes as the whole new content of target, through a partial file
// flushed to the disk and renamed over it, the folder flushed after; the
// stale partial files of the target's folder go first. A target that is a
// symbolic link is written through the link (SaveTarget), and a replaced
// file keeps its permissions, and its owner and group where the process may
// give them. A target that leads to no file (a folder, a device, a pipe, a
// socket, a loop of links) raises ESaveTargetNotFile before anything is
// written, and again when one has taken the file's place by the time the new
// file would be renamed over it. What replace does not allow to be replaced
// stays, and the save raises EFileAppeared. On failure no partial file is
// left, the old file is unchanged, and EFCreateError is raised carrying the
// system's error number (no space left, no permission, a read-only disk...);
// EPartLeft where the disk keeps the partial file or its stage all the same.
void WriteFileWhole(const std::string& target, std::string_view bytes,
                    const TReplace& replace = TReplace::Allowed);

// A folder held open from the moment it is named: a save into it lands in
// that folder wherever it has been moved since, never in another that took
// its old path.
class THeldFolder {
 public:
  THeldFolder() = default;
  explicit THeldFolder(const std::string& Path);
  THeldFolder(THeldFolder&&) = default;
  THeldFolder& operator=(THeldFolder&&) = default;
  bool Held() const { return FFolder.Valid(); }
  // The path it was opened by, and the path it has now ("" when it has been
  // removed or cannot be told).
  const std::string& OpenedPath() const { return FPath; }
  std::string PathNow() const;
  // The path through which the file Name of the folder is read: through the
  // held folder itself, not the folder's path, so a parent folder closed to
  // this user or a mount over that path since changes nothing. "" when the
  // folder is not held.
  std::string PathWithin(const std::string& Name) const;
  // What lies at Name in the folder; a link there followed when Follow is set.
  TFileStamp Stamp(const std::string& Name, bool Follow) const;
  // From now on a save of Name (WriteFileWhole) puts its new file in place
  // only while Name still holds the file as Read describes it, looked at
  // just before the rename; else it raises EFileChanged and writes nothing.
  void ReplaceOnlyAsRead(const TFileStamp& Read) { FRead = Read, FReadKnown = true; }
  // WriteFileWhole of the file Name in the folder (which replaces any file).
  // A symbolic link at Name is followed only when it is this user's own, as
  // the system follows links in a folder with the sticky bit: another user's
  // raises ELinkNotOwned, and the link and what it leads to stay as they are.
  // A folder that was removed, or that is not held, raises EFolderGone and
  // nothing is written anywhere.
  void WriteFileWhole(const std::string& Name, std::string_view bytes) const;

 private:
  void WriteThroughLink(const std::string& Name, const std::string& Now,
                        std::string_view bytes) const;
  TFd FFolder;
  std::string FPath;
  TFileStamp FRead;
  bool FReadKnown = false;
};

// The system's error number (errno) behind a failed file write: that of an
// EFCreateError or of a std::system_error (std::filesystem's errors); 0 for
// any other exception.
int WriteErrorCode(const std::exception& e);
