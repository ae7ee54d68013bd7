// The shared libraries the program is linked with (the NEEDED entries of its
// dynamic section, as readelf shows them) against the packages that
// scripts/packages.txt installs: each library's Debian package (dpkg -S) must
// be one of them or a package they depend on, so that a machine set up from
// the list can run the program. WebKit, which the program loads with its
// first web view, must come with the list too.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"

namespace {

const char kProgram[] = ESCTOOL_BINARY_DIR "/esctool";
const char kPackageList[] = ESCTOOL_SOURCE_DIR "/scripts/packages.txt";

// The names after "Shared library: [" in readelf's NEEDED lines.
std::vector<std::string> NeededLibraries(const std::string& Program) {
  const TRun run = RunCommand("readelf -d '" + Program + "'");
  std::vector<std::string> names;
  if (run.Status != 0) return names;
  std::istringstream lines(run.Output);
  for (std::string line; std::getline(lines, line);) {
    const size_t open = line.find("Shared library: [");
    if (line.find("(NEEDED)") == std::string::npos || open == std::string::npos) continue;
    const size_t start = open + 17;
    names.push_back(line.substr(start, line.find(']', start) - start));
  }
  return names;
}

// Where the loader finds each library of the program (ldd).
std::map<std::string, std::string> LoadedFrom(const std::string& Program) {
  const TRun run = RunCommand("ldd '" + Program + "'");
  std::map<std::string, std::string> paths;
  std::istringstream lines(run.Output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string name, arrow, path;
    if (words >> name >> arrow >> path && arrow == "=>") paths[name] = path;
  }
  return paths;
}

// The package whose files hold the library the loader takes (without its
// architecture); the library's folder name tells it from other
// architectures' copies.
std::string PackageOfLibrary(const std::string& Library, const std::string& Path) {
  const size_t slash = Path.rfind('/');
  const size_t folder = slash == std::string::npos ? slash : Path.rfind('/', slash - 1);
  const std::string pattern = folder == std::string::npos
                                  ? "*/" + Library
                                  : "*" + Path.substr(folder, slash - folder) + "/" + Library;
  const TRun run = RunCommand("dpkg -S '" + pattern + "'");
  if (run.Status != 0) return {};
  return run.Output.substr(0, run.Output.find_first_of(":,"));
}

std::vector<std::string> ListedPackages(const std::string& ListFile) {
  std::ifstream list(ListFile);
  std::vector<std::string> names;
  for (std::string line; std::getline(list, line);)
    if (!line.empty() && line[0] != '#') names.push_back(line);
  return names;
}

// The names a dependency field lists: every alternative, without versions
// or architecture qualifiers.
std::vector<std::string> DependencyNames(const std::string& Field) {
  std::vector<std::string> names;
  std::string name;
  bool inVersion = false;
  for (const char c : Field + ",") {
    if (c == '(') inVersion = true;
    if (inVersion) {
      inVersion = c != ')';
      continue;
    }
    if (c == ',' || c == '|') {
      if (!name.empty()) names.push_back(name.substr(0, name.find(':')));
      name.clear();
    } else if (c != ' ') {
      name += c;
    }
  }
  return names;
}

// The installed packages the listed ones bring in: the listed packages and,
// over and over, what they depend on (a virtual name stands for the
// packages that provide it).
std::set<std::string> InstalledWith(const std::vector<std::string>& Listed) {
  const TRun run = RunCommand(
      "dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}|${Depends}, "
      "${Pre-Depends}\\n'");
  std::map<std::string, std::vector<std::string>> depends, providers;
  std::istringstream lines(run.Output);
  for (std::string line; std::getline(lines, line);) {
    std::vector<std::string> fields;
    std::istringstream parts(line);
    for (std::string part; std::getline(parts, part, '|');) fields.push_back(part);
    if (fields.size() != 4 || fields[0].rfind("ii", 0) != 0) continue;
    depends[fields[1]] = DependencyNames(fields[3]);
    for (const std::string& virtualName : DependencyNames(fields[2]))
      providers[virtualName].push_back(fields[1]);
  }
  std::set<std::string> reached;
  std::vector<std::string> todo = Listed;
  while (!todo.empty()) {
    const std::string name = todo.back();
    todo.pop_back();
    if (!reached.insert(name).second) continue;
    for (const std::string& d : depends[name]) todo.push_back(d);
    for (const std::string& p : providers[name]) todo.push_back(p);
  }
  return reached;
}

// The program's libraries whose packages the list does not bring in, each
// with its package.
std::vector<std::string> LibrariesNotInstalledBy(const std::vector<std::string>& Listed) {
  const std::set<std::string> installed = InstalledWith(Listed);
  std::vector<std::string> missing;
  const std::map<std::string, std::string> paths = LoadedFrom(kProgram);
  for (const std::string& library : NeededLibraries(kProgram)) {
    const auto path = paths.find(library);
    const std::string package =
        PackageOfLibrary(library, path == paths.end() ? std::string() : path->second);
    if (package.empty() || !installed.count(package))
      missing.push_back(library + " (" + package + ")");
  }
  return missing;
}

bool PackageToolsThere() { return RunCommand("dpkg-query --version").Status == 0; }

TEST(ProgramLibraries, TheProgramNamesTheLibrariesItCalls) {
  const std::vector<std::string> needed = NeededLibraries(kProgram);
  ASSERT_FALSE(needed.empty()) << "readelf read no dynamic section of " << kProgram;
  for (const char* library :
       {"libsqlite3.so.0", "libcurl.so.4", "libzip.so.4", "libtomcrypt.so.1", "libgtk-3.so.0"})
    EXPECT_NE(std::find(needed.begin(), needed.end(), library), needed.end()) << library;
  // WebKit is loaded with the first web view, not at start.
  EXPECT_EQ(std::find(needed.begin(), needed.end(), "libwebkit2gtk-4.1.so.0"), needed.end());
}

TEST(ProgramLibraries, EveryLibraryIsInstalledByThePackageList) {
  if (!PackageToolsThere()) GTEST_SKIP() << "not a Debian system";
  const std::vector<std::string> listed = ListedPackages(kPackageList);
  ASSERT_FALSE(listed.empty());
  for (const std::string& library : LibrariesNotInstalledBy(listed))
    ADD_FAILURE() << library << " is needed by the program, but no package of " << kPackageList
                  << " installs it";

  // WebKit, loaded with the first web view, comes with the list too.
  const std::set<std::string> installed = InstalledWith(listed);
  EXPECT_TRUE(installed.count(PackageOfLibrary("libwebkit2gtk-4.1.so.0", "")))
      << "libwebkit2gtk-4.1-0";

  // A list that lacks the development package of one library misses it.
  std::vector<std::string> shorter = listed;
  std::erase(shorter, "libtomcrypt-dev");
  const std::vector<std::string> missing = LibrariesNotInstalledBy(shorter);
  EXPECT_NE(std::find(missing.begin(), missing.end(), "libtomcrypt.so.1 (libtomcrypt1)"),
            missing.end());
}

}  // namespace
