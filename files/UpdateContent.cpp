#include "files/UpdateContent.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>

#include "files/UpdateRules.h"
#include "lang/LangCommon.h"
#include "pages/ModelDatabase.h"
#include "pages/ModelFamilies.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/IniFiles.h"
#include "platform/xml/XMLDoc.h"

namespace fs = std::filesystem;

namespace {

// What is wrong with a file; an empty Why when nothing is.
struct TProblem {
  TUpdateContentFault Fault = TUpdateContentFault::NotTheFile;
  std::string Why;
};

TProblem NotTheFile(const std::string& why) { return {TUpdateContentFault::NotTheFile, why}; }

// The columns of a model database the program reads: the selection (splash,
// dbversion), the firmware list (software, controller, splash) and the
// upgrade (software's version and firmware image).
const char* const kModelDatabaseReads[] = {
    "select key, title from splash",
    "select key, name, splash_key from controller",
    "select key, version, bootloader, bootloader_version, controller_key from software",
    "select name from dbversion",
};

// The start of a file, enough to tell its type.
std::string Head(const std::string& path) {
  std::string bytes(512, '\0');
  std::ifstream in(path, std::ios::binary);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

// A web page: markup that opens an HTML document, after a byte order mark
// and blanks.
bool IsWebPage(const std::string& head) {
  size_t at = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  while (at < head.size() &&
         (head[at] == ' ' || head[at] == '\t' || head[at] == '\r' || head[at] == '\n'))
    ++at;
  for (const char* start : {"<!doctype html", "<html", "<head", "<body"})
    if (AsciiStartsText(std::string_view(head).substr(at), start)) return true;
  return false;
}

bool IsCompressed(const std::string& head) { return head.starts_with("\x1F\x8B"); }

bool IsElf(const std::string& head) { return head.starts_with("\177ELF"); }

// What an installer of the type named must be.
TProblem InstallerProblem(const std::string& name, const std::string& head) {
  if (IsWebPage(head)) return NotTheFile("is a web page");
  if (IsCompressed(head)) return NotTheFile("is compressed");
  if (AsciiEndsText(name, ".exe") && !head.starts_with("MZ"))
    return NotTheFile("is not a Windows program");
  if (AsciiEndsText(name, ".deb") && !head.starts_with("!<arch>\n"))
    return NotTheFile("is not a Debian package");
  if (AsciiEndsText(name, ".AppImage") && !IsElf(head)) return NotTheFile("is not a program");
  if (AsciiEndsText(name, ".run") && !IsElf(head) && !head.starts_with("#!"))
    return NotTheFile("is neither a program nor a script");
  return {};
}

// A web page or compressed bytes where the name promises neither.
TProblem PlainFileProblem(const std::string& name, const std::string& head) {
  if (IsWebPage(head) && !AsciiEndsText(name, ".html") && !AsciiEndsText(name, ".htm"))
    return NotTheFile("is a web page");
  if (IsCompressed(head) && !AsciiEndsText(name, ".gz") && !AsciiEndsText(name, ".tgz"))
    return NotTheFile("is compressed");
  return {};
}

// The models a model database names (its table splash) as the program's
// reader reads them; nothing when it cannot be read so.
std::optional<std::set<std::string>> ReadModels(const std::string& path, TModelDatabaseOpen open) {
  TModelDatabase db(path, open);
  if (!db.Prepare("select title from splash")) return std::nullopt;
  std::set<std::string> models;
  while (db.Step()) models.insert(db.Column(0));
  if (!db.Done()) return std::nullopt;
  return models;
}

// A whole database with what the program reads from a model database.
TProblem DatabaseShapeProblem(const std::string& path) {
  std::error_code ec;
  const uintmax_t size = fs::file_size(path, ec);
  if (ec) return NotTheFile("cannot be read");
  if (size == 0) return NotTheFile("is empty");
  TModelDatabase db(path, TModelDatabaseOpen::NotInPlace);
  if (!db.IsOpen()) return NotTheFile("cannot be opened as a database");
  if (!db.Prepare("PRAGMA integrity_check")) return NotTheFile("is not a database");
  if (!db.Step()) return NotTheFile("is not a whole database");
  if (db.Column(0) != "ok") return NotTheFile("fails the database's integrity check");
  for (const char* read : kModelDatabaseReads)
    if (!db.Prepare(read))
      return {TUpdateContentFault::WrongDatabase,
              "lacks a table or column the program reads (" + std::string(read) + ")"};
  return {};
}

// The models of the database at path in place (a regular file), as the
// program reads it; nothing when there is none or it cannot be read.
std::optional<std::set<std::string>> ModelsInPlace(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  return ReadModels(path, TModelDatabaseOpen::InPlace);
}

// The models of the database at path as it will be after the run: the one
// the run brings, else the one in place.
std::optional<std::set<std::string>> ModelsAfterRun(const std::string& path,
                                                    const TUpdateRunFiles& run) {
  const auto brought = run.find(path);
  if (brought != run.end()) return ReadModels(brought->second, TModelDatabaseOpen::NotInPlace);
  return ModelsInPlace(path);
}

// Whether the section "<model> <hardware>" is for one of the models.
bool NamesModel(const std::string& section, const std::set<std::string>& models) {
  for (const std::string& model : models)
    if (section.size() > model.size() && section[model.size()] == ' ' &&
        AsciiStartsText(section, model))
      return true;
  return false;
}

TProblem OtherDevices(const std::string& why) {
  return {TUpdateContentFault::WrongDatabase, "is for other devices: " + why};
}

// The family of the database a new one replaces at target follows from the
// target's name and the models the program places in each database
// (pages/ModelFamilies.h), never from what else lies in the folder: a
// database for "esc_settings.db3" that names a model of "car_settings.db3"
// is of the other family. The database in place keeps its own models: the new
// one must name each of them, except a model that belongs in another
// database (a file of the other family in its place binds nothing), so the
// right database always repairs the folder.
TProblem FamilyProblem(const std::set<std::string>& models, const std::string& target) {
  const std::string name = fs::path(target).filename().string();
  const auto elsewhere = [&name](const std::string& model) {
    const std::string home = HomeDatabaseOf(model);
    return IsFamilyDatabase(name) && !home.empty() && home != name;
  };
  for (const std::string& model : models)
    if (elsewhere(model))
      return OtherDevices("its model " + model + " belongs in " + HomeDatabaseOf(model));
  if (const auto replaced = ModelsInPlace(target))
    for (const std::string& model : *replaced)
      if (!elsewhere(model) && !models.count(model))
        return OtherDevices("it does not name the model " + model +
                            " that the database it replaces names");
  return {};
}

TProblem DatabaseProblem(const std::string& path, const std::string& target) {
  if (TProblem shape = DatabaseShapeProblem(path); !shape.Why.empty()) return shape;
  const auto models = ReadModels(path, TModelDatabaseOpen::NotInPlace);
  if (!models) return {TUpdateContentFault::WrongDatabase, "cannot be read as a model database"};
  if (models->empty()) return {TUpdateContentFault::WrongDatabase, "names no model"};
  return FamilyProblem(*models, target);
}

// The database a filter file belongs to, as it will be after the run.
std::optional<std::set<std::string>> FilterDatabaseModels(const std::string& target,
                                                          const TUpdateRunFiles& run) {
  const std::string ending = "version_control.ini";
  return ModelsAfterRun(target.substr(0, target.size() - ending.size()) + "settings.db3", run);
}

// A section with the keys the firmware list reads: a batch count of at least
// one and, for each batch, its version count and every version it counts.
// The keys present bound the counts, as they bound the reading.
bool HoldsFirmwareBatches(const TMemIniFile& ini, const std::string& section) {
  size_t left = ini.ReadSection(section).size();
  const int batches = ini.ReadInteger(section, "batch", 0);
  if (batches < 1 || static_cast<size_t>(batches) > left) return false;
  for (int b = 1; b <= batches; ++b) {
    const std::string number = std::to_string(b);
    const int versions = ini.ReadInteger(section, "versionnum" + number, -1);
    if (versions < 0 || static_cast<size_t>(versions) > left) return false;
    left -= static_cast<size_t>(versions);
    for (int i = 1; i <= versions; ++i)
      if (!ini.ValueExists(section, "version" + number + "_" + std::to_string(i))) return false;
  }
  return true;
}

TProblem FilterProblem(const TMemIniFile& ini, const std::string& target,
                       const TUpdateRunFiles& run) {
  const auto models = FilterDatabaseModels(target, run);
  bool batches = false;
  for (const std::string& section : ini.ReadSections()) {
    if (!HoldsFirmwareBatches(ini, section)) continue;
    batches = true;
    if (!models || NamesModel(section, *models)) return {};
  }
  return {TUpdateContentFault::WrongIni,
          batches ? "holds no firmware batches for a model of its database"
                  : "holds no firmware batches"};
}

bool HoldsDisplayName(const TMemIniFile& ini) {
  for (const std::string& section : ini.ReadSections())
    if (ini.ValueExists(section, "name")) return true;
  return false;
}

// An ini file read as the program reads it, with the keys it reads there.
TProblem IniProblem(const std::string& path, const std::string& target, const std::string& name,
                    const TUpdateRunFiles& run) {
  const bool filter = AsciiEndsText(name, "_version_control.ini");
  const bool table = name == kFirmwareNameTable, language = name == LangFileName;
  const uintmax_t limit = filter     ? kFilterFileLimit
                          : table    ? kFirmwareNameTableLimit
                          : language ? LangFileLimit
                                     : kIniFileLimit;
  const TMemIniFile ini(path, limit);
  if (ini.ReadFault() != TFileReadFault::None || !ini.ReadAsText())
    return {TUpdateContentFault::WrongIni, "is not an ini file the program can read"};
  if (filter) return FilterProblem(ini, target, run);
  if (table && !HoldsDisplayName(ini))
    return {TUpdateContentFault::WrongIni, "names no firmware display name"};
  if (language && !ini.SectionExists(LangCommonSection))
    return {TUpdateContentFault::WrongIni, "has no section common"};
  return {};
}

// A version file that names both versions and the one the run offered.
TProblem VersionFileProblem(const std::string& path, const TUpdateOffer& offer) {
  TXMLDocument xml;
  try {
    xml.LoadFromFile(path);
  } catch (const EXMLDocError&) {
    return NotTheFile("is not a version file");
  }
  const TXmlNodeList root = xml.DocumentElement().ChildNodes();
  const auto version = [&](const std::string& part) {
    return root.FindNode(part).ChildNodes().FindNode("Version").Text();
  };
  for (const char* part : {"Software", "Database"})
    if (version(part).empty())
      return {TUpdateContentFault::WrongVersionFile, std::string("names no ") + part + " version"};
  const std::string named = version(offer.Part);
  if (offer.Version.empty() || CompareVersions(named, offer.Version) != 0)
    return {TUpdateContentFault::WrongVersionFile, "names the " + offer.Part + " version " + named +
                                                       ", not the version " + offer.Version +
                                                       " offered"};
  return {};
}

TProblem KindProblem(const std::string& path, const std::string& target, const std::string& name,
                     const TUpdateOffer& offer, const TUpdateRunFiles& run) {
  if (name == VersionFileName) return VersionFileProblem(path, offer);
  if (AsciiEndsText(name, ".db3")) return DatabaseProblem(path, target);
  if (AsciiEndsText(name, ".ini")) return IniProblem(path, target, name, run);
  return {};
}

}  // namespace

void CheckUpdateContent(const std::string& Path, const std::string& Target, bool Installer,
                        const TUpdateOffer& Offer, const TUpdateRunFiles& Run) {
  const std::string name = fs::path(Target).filename().string();
  const std::string head = Head(Path);
  TProblem problem = Installer ? InstallerProblem(name, head) : PlainFileProblem(name, head);
  if (!Installer && problem.Why.empty()) problem = KindProblem(Path, Target, name, Offer, Run);
  if (!problem.Why.empty()) throw EUpdateContent(problem.Fault, name, problem.Why);
}
