// What lies at the place of a lock when the program cannot use it there.

#include "app/LockPlace.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

std::string WhatLiesAtLockPlace(const std::string& Path, int Errno) {
  struct stat st {};
  if (::lstat(Path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "a folder";
    if (S_ISLNK(st.st_mode)) return "a symbolic link";
    if (!S_ISREG(st.st_mode)) return "something that is not a file";
    if (st.st_uid != ::geteuid() && (Errno == EACCES || Errno == EPERM))
      return "a file of another user";
  }
  const char* name = Errno > 0 ? strerrorname_np(Errno) : nullptr;
  return std::string("what the system does not let the program open (") + (name ? name : "?") + ")";
}
