// The update dialog's download run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/fanotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <thread>

#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "files/UpdateRules.h"
#include "app/frmUpdate.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/zip/ZipFile.h"
#include "tests/files/update_fixture.h"
#include "tests/support/EndedProcess.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileKinds.h"
#include "tests/support/StandingPump.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/ZipFixture.h"

namespace {

class UpdateDownloadTest : public UpdateFolderTest {
 protected:
  UpdateDownloadTest() : Dialog(new TfrmUpdate(nullptr)) {}
  // Runs the dialog's install button on the address list; the dialog offers
  // the versions VersionXml names by default.
  void Install(const std::string& list, bool database) {
    Dialog->Run().FDatabaseMode = database;
    Dialog->Run().FOfferedVersion = database ? "2026-12-01" : "V1.0.0";
    Dialog->Run().FUrlList = list;
    Dialog->btnInstall->Click();
  }
  // The run failed and the headline says what failed, in the caller's words
  // (and then the line after, when given): no address or error text of the
  // system.
  void ExpectFailedRun(
      std::string TUpdateFailureTexts::*what = &TUpdateFailureTexts::Download,
      const std::string& after = "") {
    ExpectFailedRunSaying(Dialog->Run().FailureTexts.*what + (after.empty() ? "" : "\n" + after));
  }
  void ExpectFailedRunSaying(const std::string& headline) {
    EXPECT_TRUE(Dialog->Run().FDownloadStarted);
    EXPECT_FALSE(Dialog->Run().FDatabaseDownloaded);
    EXPECT_FALSE(Dialog->Run().FSoftwareDownloaded);
    EXPECT_EQ(Dialog->GetModalResult(), mrNone);
    EXPECT_EQ(UTF16ToUTF8(Dialog->Label1->GetText()), headline);
    EXPECT_TRUE(Dialog->btnCancel->GetEnabled());
    EXPECT_FALSE(Dialog->btnInstall->GetEnabled());
  }
  std::unique_ptr<TfrmUpdate> Dialog;
};

TEST_F(UpdateDownloadTest, DatabaseArchiveIsUnpackedAndOtherFilesKept) {
  const std::string car = ModelDatabaseBytes("2027-01-01"),
                    boat = ModelDatabaseBytes("BOAT", "BOAT_ESC");
  const std::string archive = ZipBytes({{"car_settings.db3", car}, {"help/a.txt", "A"}});
  Server.Set("/db/update.zip", archive);
  Server.Set("/db/boat_settings.db3", boat);
  Dialog->ProgressBar1->SetMax(static_cast<float>(archive.size() + boat.size()));
  Install(Url("/db/update.zip") + "|" + Url("/db/boat_settings.db3"), true);
  EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded);
  EXPECT_FALSE(Dialog->Run().FSoftwareDownloaded);
  EXPECT_EQ(Dialog->GetModalResult(), mrOk);
  EXPECT_EQ(Files(), (std::vector<std::string>{"boat_settings.db3", "car_settings.db3", "help",
                                               "help/a.txt"}));
  EXPECT_EQ(ReadFile("car_settings.db3"), car);
  EXPECT_EQ(ReadFile("boat_settings.db3"), boat);
  // The bar counted the bytes of both downloads.
  EXPECT_EQ(Dialog->ProgressBar1->GetValue(), static_cast<float>(archive.size() + boat.size()));
  EXPECT_TRUE(Dialog->ProgressBar1->GetVisible());
  EXPECT_EQ(Server.Requests().back().Accept, "text/html, */*");
  EXPECT_TRUE(Opened.empty());
}

// Every file of the program folder with its size and a hash of its bytes;
// anything else with its kind (a pipe is never opened), and a link with what
// it names.
std::map<std::string, std::string> Snapshot(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& e : std::filesystem::recursive_directory_iterator(dir)) {
    const std::string key = std::filesystem::relative(e.path(), dir).string();
    if (e.is_symlink()) files[key + " ->"] = std::filesystem::read_symlink(e.path()).string();
    if (!e.is_regular_file()) {
      files[key] = "kind " + std::to_string(int(e.status().type()));
      continue;
    }
    std::ifstream in(e.path(), std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    files[std::filesystem::relative(e.path(), dir).string()] =
        std::to_string(bytes.size()) + "/" + std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

TEST_F(UpdateDownloadTest, DamagedDatabaseUpdateChangesNoFile) {
  const std::string next = TextBytes(300000, 2);
  const std::string one = ZipBytes({{"car_settings.db3", next}});
  const std::string two = ZipBytes({{"car_settings.db3", next}, {"esc_settings.db3", next}});
  const std::string good = ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2027-01-01")},
                                     {"help/new.txt", "N"},
                                     {"version_control.xml", VersionXml("V1.0.0")}});
  struct Case {
    const char* what;
    std::vector<std::pair<std::string, std::string>> archives;  // path, bytes
  };
  const Case cases[] = {
      {"bad checksum", {{"/db/update.zip", WithBadCrc(one, 0)}}},
      {"broken deflate data", {{"/db/update.zip", WithBrokenDeflate(one, 0)}}},
      {"second of two entries damaged", {{"/db/update.zip", WithBadCrc(two, 1)}}},
      {"good archive, then a bad one",
       {{"/db/good.zip", good}, {"/db/bad.zip", WithBrokenDeflate(one, 0)}}},
      {"entry larger than a database can be",
       {{"/db/update.zip",
         ZipBytes({{"car_settings.db3", std::string(MaxUpdateEntrySize + 1, '\0')}})}}},
      // Nothing to inflate, but a checksum no empty entry has: it would leave
      // an empty database in place.
      {"empty entry with a checksum",
       {{"/db/update.zip", WithBadCrc(ZipBytes({{"car_settings.db3", ""}}), 0)}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile("car_settings.db3", TextBytes(300000, 1));
    WriteFile("esc_settings.db3", "ESC");
    WriteFile("version_control.xml", "<old/>");
    const auto before = Snapshot(Dir);
    std::string list;
    for (const auto& [path, bytes] : c.archives) {
      Server.Set(path, bytes);
      list += (list.empty() ? "" : "|") + Url(path);
    }
    Dialog.reset(new TfrmUpdate(nullptr));
    Install(list, true);
    ExpectFailedRun(&TUpdateFailureTexts::Archive);
    EXPECT_EQ(Snapshot(Dir), before);
  }
}

// Chunks of a body as "Transfer-Encoding: chunked" frames them.
std::string Chunked(const std::string& bytes) {
  char size[32];
  std::snprintf(size, sizeof size, "%zx", bytes.size());
  return std::string(size) + "\r\n" + bytes + "\r\n0\r\n\r\n";
}

// A server or a proxy that answers with a compressed body and the
// compressed size as its length, with a part of the file or in another form
// than a whole plain body: the run is refused, no file changes or is handed
// to the desktop, and every request asked for the plain bytes.
TEST_F(UpdateDownloadTest, AnswersThatAreNotThePlainFileChangeNothing) {
  const std::string xml = VersionXml("V1.0.0", "", "2027-01-01");
  const std::string installer = InstallerBytes(".exe", std::string(3000, 'i'));
  const std::string gzXml = GzipBytes(xml), gzInstaller = GzipBytes(installer);
  const std::string gzip = "Content-Encoding: gzip\r\n";
  const struct {
    const char* what;
    const char* path;
    bool database;
    TTestHttpServer::TRoute route;
    size_t announced;  // by the HEAD request
  } cases[] = {
      {"version file compressed",
       "/db/version_control.xml",
       true,
       {.Body = gzXml, .Headers = gzip},
       gzXml.size()},
      {"installer compressed",
       "/sw/setup.exe",
       false,
       {.Body = gzInstaller, .Headers = gzip},
       gzInstaller.size()},
      {"installer compressed for the transfer",
       "/sw/setup.exe",
       false,
       {.Raw =
            "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + Chunked(gzInstaller)},
       gzInstaller.size()},
      {"a part of the version file",
       "/db/version_control.xml",
       true,
       {.Raw = "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes 0-99/" +
               std::to_string(xml.size()) + "\r\nContent-Length: 100\r\n\r\n" + xml.substr(0, 100)},
       100},
  };
  WriteFile("version_control.xml", VersionXml("V1.0.0"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(Dir);
    Server.ClearRequests();
    Server.Set(c.path, c.route);
    Dialog.reset(new TfrmUpdate(nullptr));
    Dialog->Run().FAnnouncedSizes[Url(c.path)] = int64_t(c.announced);
    Install(Url(c.path), c.database);
    ExpectFailedRun(&TUpdateFailureTexts::NotTheFile);
    EXPECT_EQ(Snapshot(Dir), before);
    EXPECT_TRUE(Opened.empty());
    for (const auto& request : Server.Requests()) {
      ASSERT_TRUE(request.Headers.count("accept-encoding"));
      EXPECT_EQ(request.Headers.at("accept-encoding"), "identity");
    }
  }
}

// A file of the right size that is not what it will be (a web page a
// network put in the server's place, a compressed or damaged file) is found
// before any file is replaced: the version file parses, a database passes its
// integrity check, an installer is one.
TEST_F(UpdateDownloadTest, FilesThatAreNotWhatTheyWillBeChangeNothing) {
  const std::string page = "<!DOCTYPE html>\n<html><body>Sign in to the network</body></html>";
  const std::string database = ModelDatabaseBytes("2027-01-01");
  const std::string cut = database.substr(0, database.size() / 2);
  const struct {
    const char* what;
    const char* path;
    bool database;
    std::string bytes;
  } cases[] = {
      {"a web page for the version file", "/db/version_control.xml", true, page},
      {"a compressed version file", "/db/update.zip", true,
       ZipBytes({{"version_control.xml", GzipBytes(VersionXml("V1.0.0"))}})},
      {"a web page for a database", "/db/car_settings.db3", true, page},
      {"an archive's database that is none", "/db/update.zip", true,
       ZipBytes({{"car_settings.db3", "NEWDB"}})},
      {"an archive's database cut short", "/db/update.zip", true,
       ZipBytes({{"car_settings.db3", cut}})},
      {"an empty database", "/db/update.zip", true, ZipBytes({{"car_settings.db3", ""}})},
      {"a web page for another file", "/db/filter.ini", true, page},
      {"a web page for the installer", "/sw/setup.exe", false, page},
      {"a compressed installer", "/sw/esctool-1.4.run", false, GzipBytes(InstallerBytes(".run"))},
      {"a Debian package that is none", "/sw/esctool_1.4_amd64.deb", false, "MZ"},
  };
  WriteFile("version_control.xml", VersionXml("V1.0.0"));
  WriteFile("car_settings.db3", ModelDatabaseBytes("2019-01-01"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(Dir);
    Server.Set(c.path, c.bytes);
    Dialog.reset(new TfrmUpdate(nullptr));
    Install(Url(c.path), c.database);
    ExpectFailedRun(&TUpdateFailureTexts::NotTheFile);
    EXPECT_EQ(Snapshot(Dir), before);
    EXPECT_TRUE(Opened.empty());
  }
}

// Another file of the right type, fetched alone or in an archive, is checked
// as the file it would replace before anything is replaced: a database of
// another product family or without what the program reads, an ini file
// without the keys the program reads or for other devices, a version file
// of another version. Nothing changes and the headline names the file; the
// files the program can use in their place are taken.
TEST_F(UpdateDownloadTest, FilesOfAnotherKindChangeNothing) {
  const std::string source = ESCTOOL_SOURCE_DIR "/resources/";
  const std::string esc = ShippedDatabaseBytes("esc"), car = ShippedDatabaseBytes("car");
  const std::string escFilter = ReadFileBytes(source + "esc_version_control.ini");
  const std::string carFilter = ReadFileBytes(source + "car_version_control.ini");
  // The esc models without the column of the firmware images.
  const std::string noImages = DatabaseBytes(
      "create table splash (key integer primary key, title text);"
      "create table controller (key integer primary key, name text, splash_key integer);"
      "create table software (key integer primary key, version text, bootloader_version text,"
      " controller_key integer);"
      "create table dbversion (name text);"
      "insert into splash values (1, 'AIRPLANE'), (2, 'Ardent_V4'), (3, 'BOAT_ESC'),"
      " (4, 'AIRPLANE_ESC'), (5, 'MOTOR_CHECKER'), (6, 'PROGRAMECARD'), (7, 'VL_DATALINK');");
  using T = TUpdateFailureTexts;
  const struct {
    const char* what;
    const char* name;
    std::string bytes;
    std::string T::*told;
  } cases[] = {
      {"the car database for the esc database", "esc_settings.db3", car, &T::WrongDatabase},
      {"a database without a column the program reads", "esc_settings.db3", noImages,
       &T::WrongDatabase},
      {"a model database naming no model", "esc_settings.db3",
       DatabaseBytes(ReadFileBytes(source + "databases/schema.sql")), &T::WrongDatabase},
      {"a binary database for the firmware filter", "esc_version_control.ini", esc, &T::WrongIni},
      {"a filter without firmware batches", "esc_version_control.ini",
       "[AIRPLANE DEMO-AP40_V1]\nversion1_1=AP_1.0.0\n", &T::WrongIni},
      {"the car filter for the esc filter", "esc_version_control.ini", carFilter, &T::WrongIni},
      {"a firmware name table naming no name", "parallel_table.ini", "[AP_1.0.0]\ntitle=A\n",
       &T::WrongIni},
      {"a language file without its common section", "lang.ini", "[AIRPLANE]\nx=1\n", &T::WrongIni},
      {"a version file of 2020", "version_control.xml", VersionXml("V1.0.0", "", "2020-06-01"),
       &T::WrongVersionFile},
      {"a version file naming no version", "version_control.xml", "<VersionControl/>",
       &T::WrongVersionFile},
  };
  WriteFile("esc_settings.db3", esc);
  WriteFile("esc_version_control.ini", escFilter);
  WriteFile("parallel_table.ini", "[AP_1.0.0]\nname=Airplane 1.0\n");
  WriteFile("lang.ini", "[common]\nlang=0\n");
  WriteFile("version_control.xml", VersionXml("V1.0.0", "", "2019-01-01"));
  for (const auto& c : cases) {
    for (const bool archived : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (archived ? " in an archive" : " alone"));
      const auto before = Snapshot(Dir);
      const std::string path = archived ? "/db/update.zip" : std::string("/db/") + c.name;
      Server.Set(path, archived ? ZipBytes({{c.name, c.bytes}}) : c.bytes);
      Dialog.reset(new TfrmUpdate(nullptr));
      Install(Url(path), true);
      ExpectFailedRun(c.told, c.name);
      EXPECT_EQ(Snapshot(Dir), before);
    }
  }
  // The next esc database (one model more), its filter and the version file
  // that names the version offered are taken, alone and in an archive.
  const std::string next = ShippedDatabaseBytes("esc", "insert into splash values (8, 'NEW');");
  for (const bool archived : {false, true}) {
    SCOPED_TRACE(archived ? "in an archive" : "alone");
    WriteFile("esc_settings.db3", esc);
    std::string list;
    if (archived) {
      Server.Set("/db/update.zip", ZipBytes({{"esc_settings.db3", next},
                                             {"esc_version_control.ini", escFilter},
                                             {"version_control.xml", VersionXml("V1.0.0")}}));
      list = Url("/db/update.zip");
    } else {
      Server.Set("/db/esc_settings.db3", next);
      Server.Set("/db/esc_version_control.ini", escFilter);
      list = Url("/db/esc_settings.db3") + "|" + Url("/db/esc_version_control.ini");
    }
    Dialog.reset(new TfrmUpdate(nullptr));
    Install(list, true);
    EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded) << UTF16ToUTF8(Dialog->Label1->GetText());
    EXPECT_EQ(ReadFile("esc_settings.db3"), next);
  }
  EXPECT_EQ(ReadFile("version_control.xml"), VersionXml("V1.0.0"));
}

// A database that is missing or cannot be read sets no family of its own:
// its name does. The car database is not the esc one, whatever lies beside
// it; nothing changes and the headline names the file. The esc database is
// taken in its place.
TEST_F(UpdateDownloadTest, AMissingOrDamagedDatabaseIsReplacedOnlyByItsOwnFamily) {
  const std::string source = ESCTOOL_SOURCE_DIR "/resources/";
  const std::string esc = ShippedDatabaseBytes("esc"), car = ShippedDatabaseBytes("car");
  const std::string escFilter = ReadFileBytes(source + "esc_version_control.ini");
  const struct {
    const char* what;
    std::function<void()> place;
  } folders[] = {
      {"missing, its version file in place",
       [&] { WriteFile("esc_version_control.ini", escFilter); }},
      {"damaged, its version file in place",
       [&] {
         WriteFile("esc_settings.db3", TextBytes(3000, 1));
         WriteFile("esc_version_control.ini", escFilter);
       }},
      {"empty, its version file in place",
       [&] {
         WriteFile("esc_settings.db3", "");
         WriteFile("esc_version_control.ini", escFilter);
       }},
      {"missing, the car database beside it", [&] { WriteFile("car_settings.db3", car); }},
      {"damaged, the car database beside it",
       [&] {
         WriteFile("esc_settings.db3", TextBytes(3000, 1));
         WriteFile("car_settings.db3", car);
       }},
  };
  for (const auto& folder : folders) {
    for (const bool archived : {false, true}) {
      SCOPED_TRACE(std::string(folder.what) + (archived ? ", in an archive" : ", alone"));
      for (const char* name : {"esc_settings.db3", "esc_version_control.ini", "car_settings.db3"})
        std::filesystem::remove(Dir + name);
      folder.place();
      const auto before = Snapshot(Dir);
      const std::string path = archived ? "/db/update.zip" : "/db/esc_settings.db3";
      Server.Set(path, archived ? ZipBytes({{"esc_settings.db3", car}}) : car);
      Dialog.reset(new TfrmUpdate(nullptr));
      Install(Url(path), true);
      ExpectFailedRun(&TUpdateFailureTexts::WrongDatabase, "esc_settings.db3");
      EXPECT_EQ(Snapshot(Dir), before);

      Server.Set(path, archived ? ZipBytes({{"esc_settings.db3", esc}}) : esc);
      Dialog.reset(new TfrmUpdate(nullptr));
      Install(Url(path), true);
      EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded) << UTF16ToUTF8(Dialog->Label1->GetText());
      EXPECT_EQ(ReadFile("esc_settings.db3"), esc);
    }
  }
}

// The family of each database follows from its name, whatever the folder
// holds: for each folder the other family's database (and one naming both
// families' models) is refused with nothing changed, and the right one is
// taken, so the update repairs the folder.
TEST_F(UpdateDownloadTest, EachDatabaseIsReplacedByItsFamilyWhateverTheFolderHolds) {
  const std::string source = ESCTOOL_SOURCE_DIR "/resources/";
  const std::string esc = ShippedDatabaseBytes("esc"), car = ShippedDatabaseBytes("car");
  const std::string both = ShippedDatabaseBytes("esc", "insert into splash values (8, 'CAR_ESC');");
  const std::string carNext = ShippedDatabaseBytes("car", "insert into splash values (2, 'NEW');");
  const std::string noModel = ShippedDatabaseBytes("car", "delete from splash;");
  const std::string escFilter = ReadFileBytes(source + "esc_version_control.ini"),
                    carFilter = ReadFileBytes(source + "car_version_control.ini");
  using TFolder = std::vector<std::pair<const char*, std::string>>;
  const struct {
    const char* what;
    const char* target;
    TFolder folder;
    std::vector<std::string> refused;
  } cases[] = {
      {"esc lone", "esc_settings.db3", {}, {car, both}},
      {"car lone", "car_settings.db3", {}, {esc, both}},
      {"esc lone, damaged", "esc_settings.db3", {{"esc_settings.db3", TextBytes(3000, 1)}}, {car}},
      {"esc mislabelled", "esc_settings.db3", {{"esc_settings.db3", car}}, {car, carNext}},
      {"car mislabelled", "car_settings.db3", {{"car_settings.db3", esc}}, {esc}},
      {"esc mislabelled beside car",
       "esc_settings.db3",
       {{"esc_settings.db3", car}, {"car_settings.db3", car}},
       {car}},
      {"esc crossed",
       "esc_settings.db3",
       {{"esc_settings.db3", car}, {"car_settings.db3", esc}},
       {car, both}},
      {"car crossed",
       "car_settings.db3",
       {{"esc_settings.db3", car}, {"car_settings.db3", esc}},
       {esc, both}},
      {"esc missing, the car version file in its place",
       "esc_settings.db3",
       {{"esc_version_control.ini", carFilter}},
       {car}},
      {"car missing, the esc version file in its place",
       "car_settings.db3",
       {{"car_version_control.ini", escFilter}},
       {esc}},
      {"esc damaged, the car version file in its place",
       "esc_settings.db3",
       {{"esc_settings.db3", ""}, {"esc_version_control.ini", carFilter}},
       {car}},
      {"esc naming both families", "esc_settings.db3", {{"esc_settings.db3", both}}, {both, car}},
      {"car naming both families", "car_settings.db3", {{"car_settings.db3", both}}, {both, esc}},
      {"esc missing, a newer car database offered",
       "esc_settings.db3",
       {{"car_settings.db3", car}},
       {carNext}},
      {"esc naming no model beside car",
       "esc_settings.db3",
       {{"esc_settings.db3", noModel}, {"car_settings.db3", car}},
       {carNext}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string target = c.target;
    const std::string& right = target == "esc_settings.db3" ? esc : car;
    std::filesystem::remove_all(Dir);
    std::filesystem::create_directory(Dir);
    for (const auto& [name, bytes] : c.folder) WriteFile(name, bytes);
    const auto before = Snapshot(Dir);
    for (size_t k = 0; k < c.refused.size(); ++k) {
      SCOPED_TRACE("refused offer " + std::to_string(k));
      Server.Set("/db/" + target, c.refused[k]);
      Dialog.reset(new TfrmUpdate(nullptr));
      Install(Url("/db/" + target), true);
      ExpectFailedRun(&TUpdateFailureTexts::WrongDatabase, target);
      EXPECT_EQ(Snapshot(Dir), before);
    }
    Server.Set("/db/" + target, right);
    Dialog.reset(new TfrmUpdate(nullptr));
    Install(Url("/db/" + target), true);
    EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded) << UTF16ToUTF8(Dialog->Label1->GetText());
    EXPECT_EQ(ReadFile(target), right);
  }
}

// A file of the program folder that is, or links to, no file (a pipe, a
// folder, a socket, a device node as root) is not replaced by an update,
// fetched alone or unpacked from an archive: the run fails before anything
// changes, its headline naming the file and what it leads to.
TEST_F(UpdateDownloadTest, AnUpdateReplacesNoPathThatLeadsToNoFile) {
  const std::string esc = ShippedDatabaseBytes("esc", "insert into splash values (8, 'NEW');");
  std::vector<TNoFileKind> kinds = {{"pipe", MakeFifo}, {"socket", MakeSocket}};
  if (geteuid() == 0) kinds.push_back({"device", MakeNullDeviceCopy});
  const std::map<std::string, std::string> told = {{"pipe", "write_target_pipe"},
                                                   {"socket", "write_target_socket"},
                                                   {"device", "write_target_device"}};
  for (const TNoFileKind& kind : kinds) {
    for (const bool archived : {false, true}) {
      SCOPED_TRACE(std::string(kind.Kind) + (archived ? ", in an archive" : ", alone"));
      std::filesystem::remove_all(Dir + "scratch");
      std::filesystem::create_directory(Dir + "scratch");
      std::filesystem::remove(Dir + "esc_settings.db3");
      ASSERT_TRUE(kind.Make(Dir + "scratch/end"));
      std::filesystem::create_symlink("scratch/end", Dir + "esc_settings.db3");
      const auto before = Snapshot(Dir);
      const std::string path = archived ? "/db/update.zip" : "/db/esc_settings.db3";
      Server.Set(path, archived ? ZipBytes({{"esc_settings.db3", esc}}) : esc);
      Dialog.reset(new TfrmUpdate(nullptr));
      Install(Url(path), true);
      ExpectFailedRunSaying(Dialog->Run().FailureTexts.Write + "\n" + Dir + "esc_settings.db3\n" +
                            TUpdateFailureTexts::EnglishText(told.at(kind.Kind).c_str()) + " " +
                            TUpdateFailureTexts::EnglishText("write_target_link") + " " + Dir +
                            "scratch/end");
      EXPECT_EQ(Snapshot(Dir), before);
      EXPECT_TRUE(std::filesystem::is_symlink(Dir + "esc_settings.db3"));
    }
  }
}

TEST_F(UpdateDownloadTest, TwoArchivesArePutInPlaceTogether) {
  WriteFile("car_settings.db3", "OLD");
  const std::string a = ModelDatabaseBytes("A"), b = ModelDatabaseBytes("B"),
                    e = ModelDatabaseBytes("E", "ESC");
  Server.Set("/db/a.zip", ZipBytes({{"car_settings.db3", a}, {"help/a.txt", "A"}}));
  Server.Set("/db/b.zip", ZipBytes({{"car_settings.db3", b}, {"esc_settings.db3", e}}));
  Install(Url("/db/a.zip") + "|" + Url("/db/b.zip"), true);
  EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded);
  EXPECT_EQ(Files(), (std::vector<std::string>{"car_settings.db3", "esc_settings.db3", "help",
                                               "help/a.txt"}));
  EXPECT_EQ(ReadFile("car_settings.db3"), b);
  EXPECT_EQ(ReadFile("esc_settings.db3"), e);
}

// Every file of a program update is an installer, whatever its type: it is
// kept and opened with the desktop's handler; only a lower-case ".exe" is
// stored under the fixed installer name.
TEST_F(UpdateDownloadTest, EveryInstallerIsKeptAndOpened) {
  const struct {
    const char* path;
    const char* file;
  } cases[] = {
      {"/sw/esctool-1.3.exe", "_setup.exe"},
      {"/sw/esctool-1.4.EXE", "esctool-1.4.EXE"},
      {"/sw/esctool-1.4.run", "esctool-1.4.run"},
      {"/sw/esctool_1.4_amd64.deb", "esctool_1.4_amd64.deb"},
      {"/sw/esctool-1.4.AppImage", "esctool-1.4.AppImage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    Opened.clear();
    std::filesystem::remove(Dir + c.file);
    Server.Set(c.path, InstallerBytes(c.path));
    Dialog.reset(new TfrmUpdate(nullptr));
    Install(Url(c.path), false);
    EXPECT_TRUE(Dialog->Run().FSoftwareDownloaded);
    EXPECT_EQ(ReadFile(c.file), InstallerBytes(c.path));
    EXPECT_EQ(Opened, std::vector<std::string>{"file://" + Dir + c.file});
  }
}

// The download arrived but the desktop cannot start the installer: the
// dialog says so (not that the download failed), the installer stays in the
// program folder for the user, and the program is not closed for it.
TEST_F(UpdateDownloadTest, InstallerThatCannotStartIsToldAndKept) {
  Server.Set("/sw/esctool-1.3.exe", "MZ13");
  Server.Set("/sw/esctool-1.3.run", InstallerBytes(".run", "RUN13"));
  ShellOpenHook = [this](const std::string& uri) {
    Opened.push_back(uri);
    return false;
  };
  for (const std::string file : {"_setup.exe", "esctool-1.3.run"}) {
    SCOPED_TRACE(file);
    Opened.clear();
    Dialog.reset(new TfrmUpdate(nullptr));
    Dialog->Run().FailureTexts.Installer = "Installer did not start.";
    Install(Url(file == "_setup.exe" ? "/sw/esctool-1.3.exe" : "/sw/esctool-1.3.run"), false);
    // The headline names the file the user can start, with its path.
    ExpectFailedRun(&TUpdateFailureTexts::Installer, Dir + file);
    EXPECT_EQ(Opened, std::vector<std::string>{"file://" + Dir + file});
    EXPECT_TRUE(std::filesystem::exists(Dir + file));
  }
  EXPECT_EQ(ReadFile("_setup.exe"), "MZ13");
  EXPECT_EQ(ReadFile("esctool-1.3.run"), InstallerBytes(".run", "RUN13"));
}

// A download is whole only with as many bytes as its server announced, by
// the HEAD answer before the run and by the answer itself. A body that ends
// with the connection before that, two sizes that differ, a cut chunked body
// or header: the run is refused and no file changes or is opened.
TEST_F(UpdateDownloadTest, DownloadsCutShortOrSizedTwoWaysChangeNothing) {
  const std::string zip = ZipBytes({{"car_settings.db3", TextBytes(20000, 3)}});
  const std::string half = "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(50, 'x');
  const std::string sized50 =
      "HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\n" + std::string(50, 'x');
  const std::string chunks =
      "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n32\r\n" + std::string(50, 'x');
  std::string TUpdateFailureTexts::*incomplete = &TUpdateFailureTexts::Incomplete;
  std::string TUpdateFailureTexts::*download = &TUpdateFailureTexts::Download;
  const struct {
    const char* what;
    const char* path;
    bool database;
    std::string raw;    // the answer to GET
    int64_t announced;  // by the HEAD request; -1: none
    std::string TUpdateFailureTexts::*text;
  } cases[] = {
      {"installer without length cut off", "/sw/setup.exe", false, half, 100, incomplete},
      {"other installer without length cut off", "/sw/setup.run", false, half, 100, incomplete},
      {"database file without length cut off", "/db/car_settings.db3", true, half, 100, incomplete},
      {"archive without length cut off", "/db/update.zip", true,
       "HTTP/1.1 200 OK\r\n\r\n" + zip.substr(0, zip.size() / 2), int64_t(zip.size()), incomplete},
      {"HEAD size differs from the GET's", "/sw/setup.exe", false, sized50, 100, incomplete},
      {"installer with no size at all", "/sw/setup.exe", false, half, -1, incomplete},
      {"chunked body cut off", "/sw/setup.exe", false, chunks, 100, download},
      {"header cut off", "/db/car_settings.db3", true, "HTTP/1.1 200 OK\r\nContent-Len", 100,
       download},
  };
  WriteFile("car_settings.db3", "OLD");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto before = Snapshot(Dir);
    Server.Set(c.path, TTestHttpServer::TRoute{.Raw = c.raw});
    Dialog.reset(new TfrmUpdate(nullptr));
    if (c.announced >= 0) Dialog->Run().FAnnouncedSizes[Url(c.path)] = c.announced;
    Install(Url(c.path), c.database);
    ExpectFailedRun(c.text);
    EXPECT_EQ(Snapshot(Dir), before);
    EXPECT_TRUE(Opened.empty());
  }
}

// Bodies that end with the connection or in chunks are taken when they hold
// what was announced, and an archive of unknown size when it unpacks whole.
TEST_F(UpdateDownloadTest, WholeBodiesWithoutLengthArrive) {
  const std::string car = ModelDatabaseBytes("2027-01-01");
  const std::string zip = ZipBytes({{"car_settings.db3", car}});
  Server.Set("/db/update.zip", TTestHttpServer::TRoute{.Raw = "HTTP/1.1 200 OK\r\n\r\n" + zip});
  Server.Set("/db/boat.ini",
             TTestHttpServer::TRoute{.Raw = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
                                            "\r\n4\r\nBOAT\r\n0\r\n\r\n"});
  Dialog->Run().FAnnouncedSizes[Url("/db/boat.ini")] = 4;
  Install(Url("/db/update.zip") + "|" + Url("/db/boat.ini"), true);
  EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded);
  EXPECT_EQ(ReadFile("car_settings.db3"), car);
  EXPECT_EQ(ReadFile("boat.ini"), "BOAT");
}

// The version file an archive brings goes in after every other file of the
// run, wherever it stands in the archive.
TEST_F(UpdateDownloadTest, VersionFileGoesInLast) {
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2027-01-01")},
                                         {"version_control.xml", VersionXml("V1.0.0")},
                                         {"help/a.txt", "A"}}));
  Server.Set("/db/boat_settings.db3", ModelDatabaseBytes("BOAT", "BOAT_ESC"));
  std::vector<std::string> renamed;
  TZipStaging::BeforeRename = [&](const std::string& target) { renamed.push_back(target); };
  Install(Url("/db/update.zip") + "|" + Url("/db/boat_settings.db3"), true);
  TZipStaging::BeforeRename = nullptr;
  EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded);
  ASSERT_EQ(renamed.size(), 4u);
  EXPECT_EQ(std::filesystem::path(renamed.back()),
            std::filesystem::path(Dir + "version_control.xml"));
  EXPECT_EQ(ReadFile("version_control.xml"), VersionXml("V1.0.0"));
}

// A program folder the system does not let the update write to, for real:
// the headline says that the update could not be saved and why, in place of
// a failed download or a damaged archive, and no file has changed.
TEST_F(UpdateDownloadTest, UnsavedUpdateSaysWhyAndChangesNothing) {
  const std::string archive = ZipBytes({{"car_settings.db3", std::string(1 << 20, '\0')}});
  Server.Set("/db/update.zip", archive);
  Server.Set("/sw/setup.exe", "MZ");
  const struct {
    TWriteFault fault;
    bool database;
  } cases[] = {
      {TWriteFault::NoPermission, false},
      {TWriteFault::ReadOnly, true},
      // The archive arrives; its database does not fit on the disk.
      {TWriteFault::NoSpace, true},
  };
  WriteFile("car_settings.db3", "OLD");
  for (const auto& c : cases) {
    SCOPED_TRACE(WriteFaultName(c.fault));
    const auto before = Snapshot(Dir);
    TFolderWriteFault fault(Dir, c.fault, archive.size() + 64 * 1024);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    Dialog.reset(new TfrmUpdate(nullptr));
    Install(Url(c.database ? "/db/update.zip" : "/sw/setup.exe"), c.database);
    ExpectFailedRun(&TUpdateFailureTexts::Write, WriteFaultReason(c.fault, false));
    EXPECT_EQ(Snapshot(Dir), before);
    EXPECT_TRUE(Opened.empty());
  }
}

TEST_F(UpdateDownloadTest, FailureOnSecondAddressLeavesNothingAndSaysSo) {
  Server.Set("/sw/setup.exe", "MZ");
  Server.Set("/sw/stall.bin", TTestHttpServer::TRoute{200, std::string(100, 'z'), "", 10});
  Install(Url("/sw/setup.exe") + "|" + Url("/sw/missing.bin"), false);
  // Told by its cause.
  ExpectFailedRunSaying("The update file is not available on the server. (HTTP 404)");
  EXPECT_TRUE(Files().empty());
  EXPECT_TRUE(Opened.empty());

  // A database run whose second address stalls mid-way: no partial file either.
  Dialog.reset(new TfrmUpdate(nullptr));
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", "NEW"}}));
  Install(Url("/db/update.zip") + "|" + Url("/sw/stall.bin"), true);
  ExpectFailedRun();
  EXPECT_TRUE(Files().empty());
}

TEST_F(UpdateDownloadTest, UnsafeArchiveIsRefusedWithNothingWritten) {
  // The program folder lies one level down, so "../x" would land in Dir.
  std::filesystem::create_directory(Dir + "prog");
  SetProgramFolder(Dir + "prog");
  for (const std::string bad : {"../x", "/x"}) {
    SCOPED_TRACE(bad);
    Dialog.reset(new TfrmUpdate(nullptr));
    Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", "NEW"}, {bad, "escaped"}}));
    Install(Url("/db/update.zip"), true);
    ExpectFailedRun(&TUpdateFailureTexts::Archive);
    EXPECT_EQ(Files(), std::vector<std::string>{"prog"});
  }
}

TEST_F(UpdateDownloadTest, AddressesNamingNoFileAreRefused) {
  for (const char* path : {"/db/", "/db/.", "/db/.."}) {
    SCOPED_TRACE(path);
    Dialog.reset(new TfrmUpdate(nullptr));
    Install(Url(path), true);
    ExpectFailedRun();
    EXPECT_TRUE(Files().empty());
  }
  EXPECT_TRUE(Server.Requests().empty());
}

TEST_F(UpdateDownloadTest, SecondPressDuringARunStartsNothing) {
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2027-01-01")}}));
  // The link may enable install again while the archive arrives.
  int presses = 0;
  TIdHTTP& http = Dialog->Run().DatabaseHttp();
  http.OnWork = [&, work = http.OnWork](TObject* s, TWorkMode m, int64_t n) {
    work(s, m, n);
    if (presses++ == 0) Dialog->btnInstall->Click();
  };
  Install(Url("/db/update.zip"), true);
  EXPECT_GT(presses, 0);
  EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded);
  EXPECT_EQ(Server.Requests().size(), 1u);
  EXPECT_EQ(Files(), std::vector<std::string>{"car_settings.db3"});
}

// The progress pumps the window messages; when they stand still longer than
// the read time-out (the X server paused), a server that keeps sending is
// not taken for a silent one and the update goes in, while one that stopped
// still ends the run, with nothing changed.
TEST_F(UpdateDownloadTest, WindowMessagesThatStandStillAreNotTheServersSilence) {
  using namespace std::chrono_literals;
  const std::string archive = ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2027-01-01")}});
  Server.Set("/db/steady.zip",
             TTestHttpServer::TRoute{
                 .Body = archive, .PaceMs = 100, .PaceBytes = archive.size() / 50 + 1});
  Server.Set("/db/stops.zip", TTestHttpServer::TRoute{.Body = archive, .StallAfter = 100});
  for (const bool stops : {true, false}) {
    SCOPED_TRACE(stops ? "the server stops" : "the server keeps sending");
    Dialog.reset(new TfrmUpdate(nullptr));
    TStandingPumpClock clock(4000ms);
    TIdHTTP& http = Dialog->Run().DatabaseHttp();
    http.OnWork = [&, work = http.OnWork](TObject* s, TWorkMode m, int64_t n) {
      clock.Armed = true;
      work(s, m, n);
    };
    const auto begin = std::chrono::steady_clock::now();
    Install(Url(stops ? "/db/stops.zip" : "/db/steady.zip"), true);
    EXPECT_TRUE(clock.Held());
    if (stops) {
      ExpectFailedRun();
      EXPECT_TRUE(Files().empty());
      EXPECT_LT(std::chrono::steady_clock::now() - begin, 4000ms + 3000ms + 1000ms + 3s);
    } else {
      EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded);
      EXPECT_EQ(Files(), std::vector<std::string>{"car_settings.db3"});
    }
  }
}

TEST_F(UpdateDownloadTest, CancelClosesWithoutDownloading) {
  Dialog->Run().FUrlList = Url("/sw/setup.exe");
  Dialog->btnCancel->Click();
  EXPECT_TRUE(Dialog->Run().FCancelled);
  EXPECT_FALSE(Dialog->Run().FDownloadStarted);
  EXPECT_EQ(Dialog->GetModalResult(), mrCancel);
  EXPECT_TRUE(Server.Requests().empty());
}

TEST_F(UpdateDownloadTest, LeftoversOfAKilledRunAreRemovedByTheNextRun) {
  const std::string dead = std::to_string(EndedProcess());
  const std::string live = std::to_string(getppid());
  std::filesystem::create_directory(Dir + "help");
  const std::vector<std::string> stale = {".esctool-" + dead + "-5-s0.part",
                                          "help/.esctool-" + dead + "-5-7.part",
                                          ".esctool-" + live + "-5-1.part"};
  // Another copy's save under way: its partial file is held open.
  std::string writing;
  TFd held = CreatePartFile(Dir + "esc_settings.db3", writing);
  ASSERT_TRUE(held.Valid());
  const std::vector<std::string> kept = {std::filesystem::path(writing).filename().string(),
                                         "esc_settings.db3.esctool-" + dead + "-0.part",
                                         ".esctool-1-99999999999999999999-a.part",
                                         "notes.part",
                                         "readme-1.part",
                                         "user.999997-1.part",
                                         "esc_settings.db3." + dead + "-0.part",
                                         "x.esctool-" + dead + "-1.partial"};
  for (const std::string& name : stale) WriteFile(name, "left");
  for (const std::string& name : kept) WriteFile(name, "kept");
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2027-01-01")}}));
  Install(Url("/db/update.zip"), true);
  EXPECT_TRUE(Dialog->Run().FDatabaseDownloaded);
  std::vector<std::string> expected = kept;
  expected.insert(expected.end(), {"car_settings.db3", "help"});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Files(), expected);
  held.Reset();
}

// Another program moves the staged download aside right as the run creates
// it and puts a link to its own file at that name (the run is held at that
// open until the link is in place): the body goes into the file the run
// created, never through the name, so the other file keeps its bytes and mode.
TEST_F(UpdateDownloadTest, TheBodyGoesIntoTheFileTheRunCreatedNotThroughItsName) {
  const int watch = fanotify_init(FAN_CLASS_CONTENT | FAN_CLOEXEC, O_RDONLY);
  if (watch < 0 && errno == EPERM) GTEST_SKIP() << "holding an open until it is answered needs root";
  ASSERT_GE(watch, 0) << std::strerror(errno);
  ASSERT_EQ(fanotify_mark(watch, FAN_MARK_ADD, FAN_OPEN_PERM | FAN_EVENT_ON_CHILD, AT_FDCWD,
                          Dir.c_str()),
            0)
      << std::strerror(errno);
  std::string elsewhere = (std::filesystem::temp_directory_path() / "other_XXXXXX").string();
  ASSERT_NE(mkdtemp(elsewhere.data()), nullptr);
  const std::string victim = elsewhere + "/notes.txt";
  std::ofstream(victim, std::ios::binary) << "PRECIOUS";
  ASSERT_EQ(chmod(victim.c_str(), 0640), 0);

  std::atomic<bool> stop{false};
  std::atomic<int> swapped{0};
  std::thread other([&] {
    while (!stop) {
      pollfd p{watch, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      alignas(fanotify_event_metadata) char buffer[4096];
      const ssize_t n = read(watch, buffer, sizeof buffer);
      auto* ev = reinterpret_cast<fanotify_event_metadata*>(buffer);
      for (ssize_t left = n; FAN_EVENT_OK(ev, left); ev = FAN_EVENT_NEXT(ev, left)) {
        char path[4096] = {};
        const std::string fd = "/proc/self/fd/" + std::to_string(ev->fd);
        if (readlink(fd.c_str(), path, sizeof path - 1) > 0 &&
            std::string(path).ends_with(".part") && swapped++ == 0) {
          if (rename(path, (Dir + "moved").c_str()) != 0 || symlink(victim.c_str(), path) != 0)
            ADD_FAILURE() << "no link put in place: " << std::strerror(errno);
        }
        fanotify_response allow{ev->fd, FAN_ALLOW};
        if (write(watch, &allow, sizeof allow) < 0) ADD_FAILURE() << std::strerror(errno);
        close(ev->fd);
      }
    }
  });
  Server.Set("/db/update.zip", ZipBytes({{"car_settings.db3", ModelDatabaseBytes("2027-01-01")}}));
  Install(Url("/db/update.zip"), true);
  stop = true;
  other.join();
  close(watch);

  EXPECT_GE(swapped.load(), 1);  // the link was in place before the body came
  struct stat st {};
  ASSERT_EQ(lstat(victim.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(st.st_nlink, 1u);
  std::ifstream in(victim, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "PRECIOUS");
  std::filesystem::remove_all(elsewhere);
}

}  // namespace
