#pragma once
// A file of a held folder as it was read, and the saves of the program's own
// files into such a folder: what tells that the file at a name is still the
// one read, and the refusals those saves raise.

#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>
#include <string>

#include "platform/rtl/Streams.h"

// What lay at a name when it was looked at. A file written to, renamed over
// or replaced since has another inode, size or change time.
struct TFileStamp {
  bool Exists = false;
  bool Link = false;  // a symbolic link (when it was not followed)
  dev_t Device = 0;
  ino_t Inode = 0;
  off_t Size = 0;
  timespec Changed{};
  mode_t Mode = 0;
  nlink_t Names = 0;
  uid_t Owner = 0;
};

// What lies at Name in the open Folder; a link there followed when Follow is set.
TFileStamp FileStampIn(int Folder, const std::string& Name, bool Follow);

// Whether Now is still the file Read was: both nothing, or the same file
// with the same size and change time.
bool SameAsRead(const TFileStamp& Read, const TFileStamp& Now);

// A save refused because a symbolic link of another user lies at its name in
// the program's folder: it is not followed, and it and what it leads to stay
// as they are (the rule the system applies to links in folders with the
// sticky bit). Error code EPERM.
class ELinkNotOwned : public EFCreateError {
 public:
  ELinkNotOwned(const std::string& Target, uid_t Owner);
  uid_t Owner() const { return FOwner; }

 private:
  uid_t FOwner;
};

// A save not made because the file at its name changed after it was read
// (written, or replaced): nothing was written. Error code EAGAIN.
class EFileChanged : public EFCreateError {
 public:
  explicit EFileChanged(const std::string& Target);
};
