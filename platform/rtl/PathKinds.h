#pragma once
// What lies at a path, by the type the system gives the file there: the one
// reading of a file's type for the program's saves and its locks.

#include <sys/stat.h>

#include <string>

enum class TPathKind {
  File,     // a regular file
  Missing,  // nothing, or nothing the system lets this process look at
  Folder,
  Device,  // a character or block device
  Pipe,    // a named pipe
  Socket,
  Link,      // a symbolic link (not followed)
  LinkLoop,  // a chain of symbolic links that never ends, or is longer than the system follows
};

// The kind of the file Info describes (from stat, fstat or lstat).
TPathKind PathKindOf(const struct stat& Info);

// What lies at Path itself: a link there is not followed. A path the system
// cannot look at for another reason than a loop (no permission, a file in
// place of a folder) counts as Missing.
TPathKind PathKind(const std::string& Path);

// The kind in words for standard error and exception texts ("a folder",
// "a named pipe" ...).
const char* PathKindWords(TPathKind Kind);
