#pragma once
// Where a save lands. A save replaces a regular file or creates a new one at
// the end of the path's symbolic links (a link stays a link, its end gets the
// new bytes). Anything else at that end is no file a save may replace: a
// file renamed over a device node or a named pipe would take its place, and
// bytes written into one would go to the device or to the program reading
// the pipe. A folder, a device, a pipe, a socket and a chain of links that
// never ends are therefore refused before anything is written, and nothing
// changes. Nor does a save follow another user's link in a shared folder.

#include <string>

#include "platform/rtl/PathKinds.h"
#include "platform/rtl/Streams.h"

// A save refused because its path leads to no file: Kind is what lies at the
// end of its links (platform/rtl/PathKinds.h), LinkLoop for a chain that
// never ends, Link for a link that appeared at the end after the save looked
// there (it is not followed). Its error code is EISDIR for a folder, ELOOP
// for a loop of links and EINVAL for the others.
class ESaveTargetNotFile : public EFCreateError {
 public:
  ESaveTargetNotFile(const std::string& Target, const std::string& End, TPathKind Kind);
  TPathKind Kind() const { return FKind; }
  // The path the save was asked for.
  const std::string& Target() const { return FTarget; }
  // Where its links end: the path itself when it is no link.
  const std::string& End() const { return FEnd; }

 private:
  std::string FTarget, FEnd;
  TPathKind FKind;
};

// The file a save of target replaces: target itself, or the end of its chain
// of symbolic links when it is one. A link whose end is missing names the
// file the save creates; a chain longer than the system follows ends at the
// last link reached.
std::string SaveTarget(const std::string& target);

// The first symbolic link on the way to target (in its folders or at its end)
// that the system refuses to follow where links are protected, whether or not
// this system protects them: a link in a shared folder (world-writable with
// the sticky bit, as /tmp) that is neither this user's nor the folder owner's.
// Empty when there is none.
std::string RefusedLinkOnTheWay(const std::string& target);

// SaveTarget of target when it ends at a regular file or at nothing yet;
// raises ESaveTargetNotFile otherwise, and EFCreateError with EACCES, before
// anything is written, when another user's link in a shared folder lies on
// the way (RefusedLinkOnTheWay).
std::string CheckedSaveTarget(const std::string& target);

// The folder of path: its parent, "." for a name alone.
std::string FolderOfPath(const std::string& path);

// FolderOfPath of target, for a save that does not follow a link at the name
// itself; raises as CheckedSaveTarget when another user's link in a shared
// folder lies on the way to the folder.
std::string CheckedFolderOf(const std::string& target);
