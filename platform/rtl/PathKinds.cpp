/*
 * Sorts the mode bits of a stat record into one kind and puts a kind into words. PathKind takes
 * its record from lstat and leaves the choice to PathKindOf.
 */
#include "platform/rtl/PathKinds.h"

#include <cerrno>

TPathKind PathKindOf(const struct stat& Info) {
  if (S_ISREG(Info.st_mode)) return TPathKind::File;
  if (S_ISDIR(Info.st_mode)) return TPathKind::Folder;
  if (S_ISLNK(Info.st_mode)) return TPathKind::Link;
  if (S_ISFIFO(Info.st_mode)) return TPathKind::Pipe;
  if (S_ISSOCK(Info.st_mode)) return TPathKind::Socket;
  // Character and block devices have no test of their own: they are what the tests above leave
  // over.
  return TPathKind::Device;
}

TPathKind PathKind(const std::string& Path) {
  struct stat info {};
  // ELOOP normally comes from links in the folders on the way, as a final link is not followed.
  if (::lstat(Path.c_str(), &info) != 0)
    return errno == ELOOP ? TPathKind::LinkLoop : TPathKind::Missing;
  return PathKindOf(info);
}

const char* PathKindWords(TPathKind Kind) {
  switch (Kind) {
    case TPathKind::File:
      return "a file";
    case TPathKind::Missing:
      return "nothing";
    case TPathKind::Folder:
      return "a folder";
    case TPathKind::Device:
      return "a device";
    case TPathKind::Pipe:
      return "a named pipe";
    case TPathKind::Socket:
      return "a socket";
    case TPathKind::Link:
      return "a symbolic link";
    case TPathKind::LinkLoop:
      return "a loop of symbolic links";
  }
  return "a file";
}
