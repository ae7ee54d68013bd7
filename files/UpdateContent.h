#pragma once
// What a downloaded update file must hold before it replaces a file of the
// program folder. A network may put a web page in the server's place, a
// server or proxy may send a file compressed or another file of the right
// length, and a file may arrive damaged while its size is right: every file,
// fetched alone or unpacked from an archive, is checked as the file it will
// replace, by what the program reads from such a file.
//
// - The version file parses and names the program's and the database's
//   version, and the version the run offered under the part it offered
//   ("Database" or "Software"): a version file of another year is refused.
// - A model database (".db3") is read by the program's own reader
//   (TModelDatabase, opened without writing beside it): it passes SQLite's
//   integrity check, holds every table and column the program reads (the
//   selection, the firmware list and the upgrade), and names at least one
//   model. Its family follows from the file it replaces: a database for
//   "esc_settings.db3" or "car_settings.db3" names no model that the program
//   places in the other (pages/ModelFamilies.h), whatever else lies in the
//   folder, and it names every model of the database it replaces but those
//   that belong in the other (a file of the other family in its place binds
//   nothing), so a device the program knew stays known and the right
//   database always repairs the folder.
// - A firmware filter file ("*_version_control.ini") reads as ini text and
//   holds the keys the firmware list and the version gate read: a section
//   "<model> <hardware>" whose "batch" counts at least one batch, each with
//   its "versionnum<b>" and the "version<b>_<i>" keys it counts, for a model
//   of its database (the one the run brings, else the one in place).
// - The firmware name table ("parallel_table.ini") reads as ini text with a
//   display name ("name") in a section; the language file ("lang.ini") has
//   its section "common"; any other ".ini" reads as ini text.
// - An installer (every file of a program update) is not a web page nor
//   compressed, and one of a known type starts as that type does: an ".exe"
//   with "MZ", a ".deb" as a Debian package, an ".AppImage" as an ELF
//   program, a ".run" as a script or an ELF program.
// - Any other file is not a web page unless its name is one's (".html",
//   ".htm"), and not compressed unless its name says so (".gz", ".tgz").
// (A database archive is checked by unpacking it: platform/zip.)

#include <map>
#include <string>

#include "platform/rtl/SysUtils.h"

// What is wrong with a file: not the file at all (a web page, compressed,
// damaged, not of its type), or a file of the right type that the program
// cannot use in its place (a database, an ini file, a version file).
enum class TUpdateContentFault { NotTheFile, WrongDatabase, WrongIni, WrongVersionFile };

// The file is not what its name says it is.
class EUpdateContent : public Exception {
 public:
  EUpdateContent(TUpdateContentFault Fault, const std::string& FileName, const std::string& Why)
      : Exception("The update's " + FileName + " " + Why), FFault(Fault), FFileName(FileName) {}
  TUpdateContentFault Fault() const { return FFault; }
  // The name of the file it would replace.
  const std::string& FileName() const { return FFileName; }

 private:
  TUpdateContentFault FFault;
  std::string FFileName;
};

// What a run offered: the part of the version file ("Database" or
// "Software") and the version named there.
struct TUpdateOffer {
  std::string Part;
  std::string Version;
};

// The files of a run before they are in place: where each lies, by the path
// of the file it replaces (in the form the run names it).
using TUpdateRunFiles = std::map<std::string, std::string>;

// Checks the file at Path, fetched or unpacked for Target (the file it will
// replace); Installer is set for the files of a program update. Run holds
// every file of the run, so that a filter file is checked against the
// database the run brings beside it. Raises EUpdateContent, naming the file
// and what is wrong.
void CheckUpdateContent(const std::string& Path, const std::string& Target, bool Installer,
                        const TUpdateOffer& Offer, const TUpdateRunFiles& Run);
