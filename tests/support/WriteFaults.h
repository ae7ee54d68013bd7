#pragma once
// Folders in which writes fail as they fail on a user's machine, made for
// real even when the tests run as root (whom file permissions do not stop):
//
// - NoPermission: the folder loses its write permission, and the calling
//   thread the capability that lets root write anyway (CAP_DAC_OVERRIDE):
//   creating a file there fails with EACCES.
// - ReadOnly: the folder is bound onto itself read-only: EROFS.
// - NoSpace: a small file system (tmpfs) holding a copy of the folder's
//   files takes its place, filled up to LeaveFree bytes: a write that needs
//   more fails with ENOSPC. What is written there while the fault holds is
//   dropped with it.
// - OtherOwner: the folder becomes a shared one with the sticky bit (mode
//   1777), it and the files it holds now belong to another user, and the
//   calling thread loses the capability that lets root act as any file's
//   owner (CAP_FOWNER): new files go in, but a file renamed over one of the
//   other user's fails with EPERM.
// - SizeUnknown: no write fails, but the file system reports no size (a
//   ramfs holding a copy of the folder's files takes its place: no blocks,
//   none free, as many FUSE and network file systems report).
//
// The mounts live in a mount namespace of the calling thread alone, so
// nothing outside the test process sees them and they end with it. Every
// fault holds for the calling thread only (the test's thread, which is the
// GUI thread that writes the files) and ends when the object is destroyed.

#include <cstddef>
#include <string>

enum class TWriteFault { NoPermission, ReadOnly, NoSpace, OtherOwner, SizeUnknown };

// "no permission", "read-only", "no space", "another owner", "no size
// reported": for test traces.
const char* WriteFaultName(TWriteFault Fault);

// The reason a failed save gives for a fault of a real folder, as the user
// reads it (English or Chinese): no permission, read-only or no space.
std::string WriteFaultReason(TWriteFault Fault, bool Chinese);

class TFolderWriteFault {
 public:
  TFolderWriteFault(const std::string& Folder, TWriteFault Fault, size_t LeaveFree = 0);
  ~TFolderWriteFault();
  TFolderWriteFault(const TFolderWriteFault&) = delete;
  TFolderWriteFault& operator=(const TFolderWriteFault&) = delete;

  // False when the fault could not be made (the process may not mount or
  // change its capabilities); Why() says what failed.
  bool Made() const { return FWhy.empty(); }
  const std::string& Why() const { return FWhy; }

 private:
  void MakeNoPermission();
  void MakeOtherOwner();
  static void GiveBack(const std::string& Folder);
  bool EnterOwnMountSpace();
  void MakeReadOnly();
  void MakeNoSpace(size_t LeaveFree);
  void MakeSizeUnknown();
  bool MountCopy(const char* Type, const std::string& Options);
  void Fail(const std::string& what);

  std::string FFolder;
  TWriteFault FFault;
  std::string FWhy;
  unsigned FOldMode = 0;
  bool FCapabilityDropped = false;  // CAP_DAC_OVERRIDE, or CAP_FOWNER for OtherOwner
  int FOldMountSpace = -1;          // the thread's mount namespace before
  bool FMounted = false;            // a mount over FFolder
  std::string FSpaceFolder;         // the file system of NoSpace or SizeUnknown, mounted there
};
