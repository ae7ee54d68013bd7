#pragma once
// What a downloaded update file must hold before it replaces a file of the
// program folder. A network may put a web page in the server's place, a
// server or proxy may send a file compressed, and a file may arrive damaged
// while its size is right: every file is checked as what it will be.
//
// - The version file parses and names the program's and the database's version.
// - A model database (".db3") is a database that passes SQLite's integrity check.
// - An installer (every file of a program update) is not a web page nor
//   compressed, and one of a known type starts as that type does: an ".exe"
//   with "MZ", a ".deb" as a Debian package, an ".AppImage" as an ELF
//   program, a ".run" as a script or an ELF program.
// - Any other file is not a web page unless its name is one's (".html",
//   ".htm"), and not compressed unless its name says so (".gz", ".tgz").
// (A database archive is checked by unpacking it: platform/zip.)

#include <string>

#include "platform/rtl/SysUtils.h"

// The file is not what its name says it is.
class EUpdateContent : public Exception {
 public:
  using Exception::Exception;
};

// Checks the file at path, fetched or unpacked for target (the file it will
// replace); installer is set for the files of a program update. Raises
// EUpdateContent, naming target and what is wrong.
void CheckUpdateContent(const std::string& path, const std::string& target, bool installer);
