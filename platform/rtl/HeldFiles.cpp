/*
 * Stamps a name relative to an open folder and compares an earlier stamp with a later one; the two
 * exceptions give a refused save its message and errno value.
 */
#include "platform/rtl/HeldFiles.h"

#include <fcntl.h>

#include <cerrno>

TFileStamp FileStampIn(int Folder, const std::string& Name, bool Follow) {
  struct stat st {};
  TFileStamp stamp;
  // Any failure of fstatat, not only a missing name, returns the default stamp with Exists false.
  if (::fstatat(Folder, Name.c_str(), &st, Follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) return stamp;
  stamp.Exists = true;
  stamp.Link = S_ISLNK(st.st_mode);
  stamp.Device = st.st_dev;
  stamp.Inode = st.st_ino;
  stamp.Size = st.st_size;
  stamp.Changed = st.st_ctim;
  stamp.Mode = st.st_mode;
  stamp.Names = st.st_nlink;
  stamp.Owner = st.st_uid;
  return stamp;
}

bool SameAsRead(const TFileStamp& Read, const TFileStamp& Now) {
  // A file that appeared or vanished between the stamps counts as changed.
  if (!Read.Exists || !Now.Exists) return Read.Exists == Now.Exists;
  // A rewrite in place keeps device and inode, so size and change time must tell it.
  return Read.Device == Now.Device && Read.Inode == Now.Inode && Read.Size == Now.Size &&
         Read.Changed.tv_sec == Now.Changed.tv_sec && Read.Changed.tv_nsec == Now.Changed.tv_nsec;
}

ELinkNotOwned::ELinkNotOwned(const std::string& Target, uid_t Owner)
    : EFCreateError("Cannot save \"" + Target +
                        "\": a symbolic link of another user lies there and was not followed",
                    EPERM),
      FOwner(Owner) {}

EFileChanged::EFileChanged(const std::string& Target)
    : EFCreateError("Cannot save \"" + Target + "\": the file changed after it was read", EAGAIN) {}
