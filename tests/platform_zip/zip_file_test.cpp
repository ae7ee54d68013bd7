// Reading and extracting ZIP archives, and refusing unsafe ones.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "platform/rtl/PartFiles.h"
#include "platform/zip/ZipFile.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/ZipFixture.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are. A missing file reads as "", the same as an empty one,
// so a test that cares about the difference must check for existence itself.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Gives each test a temporary folder of its own, removed with its content afterwards. Out is only
// named here, not created, so a test can tell whether an extraction made it.
class ZipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zip_XXXXXX").string();
    // mkdtemp replaces the X's in the buffer it is given, so it needs a writable string, and
    // pattern holds the real path only after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
    Out = Dir / "out";
  }
  void TearDown() override { fs::remove_all(Dir); }
  fs::path Dir, Out;
};

TEST_F(ZipFileTest, ListsAndExtractsWithFolders) {
  const std::string archive = (Dir / "a.zip").string();
  // No entry names the folder "sub/deep", so the extraction has to create it for x.txt.
  WriteZip(archive, {{"car_settings.db3", "DB"}, {"sub/", ""}, {"sub/deep/x.txt", "数据"}});
  TZipFile zip;
  zip.Open(archive);
  EXPECT_EQ(zip.Entries(),
            (std::vector<std::string>{"car_settings.db3", "sub/", "sub/deep/x.txt"}));
  zip.ExtractAll(Out.string());
  EXPECT_EQ(ReadFile(Out / "car_settings.db3"), "DB");
  EXPECT_EQ(ReadFile(Out / "sub/deep/x.txt"), "数据");
}

TEST_F(ZipFileTest, UnsafeNamesRefuseTheWholeArchive) {
  for (const std::string bad : {"../x", "/x", "a/../../x", "..\\x", "C:/x", "a/.."}) {
    SCOPED_TRACE(bad);
    const std::string archive = (Dir / "bad.zip").string();
    // The harmless first.db3 comes first: if names were checked entry by entry while writing, it
    // would already lie in Out when the bad name is met.
    WriteZip(archive, {{"first.db3", "1"}, {bad, "escaped"}});
    TZipFile zip;
    zip.Open(archive);
    EXPECT_THROW(zip.ExtractAll(Out.string()), EZipError);
    EXPECT_FALSE(fs::exists(Out));
    // Out is Dir/out, so both "../x" and "a/../../x" would land at Dir/x if they were followed.
    EXPECT_FALSE(fs::exists(Dir / "x"));
  }
  // Dots are refused only where a whole path component is "..". Longer names that contain them, a
  // component of three dots and a single "." all pass.
  for (const std::string good : {"a..b", "..a", "x/.../y", "a/./b"})
    EXPECT_TRUE(TZipFile::IsSafeEntryName(good)) << good;
}

// The files below a folder with their sizes and a hash of their bytes (short
// enough to print), to compare before and after.
std::map<std::string, std::string> Snapshot(const fs::path& folder) {
  std::map<std::string, std::string> files;
  // A missing folder gives the same empty map as an empty one.
  if (!fs::exists(folder)) return files;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    const std::string bytes = e.is_directory() ? "" : ReadFile(e);
    // Keys are paths relative to the folder, and folders are listed too, so a stray empty folder
    // also shows up as a difference.
    files[fs::relative(e.path(), folder).string()] =
        e.is_directory()
            ? "<folder>"
            : std::to_string(bytes.size()) + "/" + std::to_string(std::hash<std::string>()(bytes));
  }
  return files;
}

TEST_F(ZipFileTest, DamagedArchivesChangeNoFile) {
  // The two seeds give different contents of equal length, so a replaced live file is noticed by
  // its hash even though its size stays the same.
  const std::string live = TextBytes(300000, 1), next = TextBytes(300000, 2);
  const std::string one = ZipBytes({{"car_settings.db3", next}});
  const std::string two = ZipBytes({{"car_settings.db3", next}, {"sub/boat_settings.db3", next}});
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The helpers' index counts entries from 0. Damage in entry 1 behind a sound entry 0 checks that
  // nothing is put in place until the entries after it have been read as well.
  const Case cases[] = {
      {"bad checksum", WithBadCrc(one, 0)},
      {"broken deflate data", WithBrokenDeflate(one, 0)},
      {"second of two entries damaged", WithBadCrc(two, 1)},
      {"second of two entries broken", WithBrokenDeflate(two, 1)},
      {"stored size too small", WithStoredSize(one, 0, 1000)},
      {"stored size too large", WithStoredSize(one, 0, 400000)},
      {"a name both file and folder",
       ZipBytes({{"car_settings.db3", next}, {"x", "file"}, {"x/y", "deep"}})},
      // No bytes to inflate, but a checksum that no empty entry has.
      {"empty entry with a checksum", WithBadCrc(ZipBytes({{"car_settings.db3", ""}}), 0)},
      {"empty second entry with a checksum",
       WithBadCrc(ZipBytes({{"sub/boat_settings.db3", next}, {"car_settings.db3", ""}}), 1)},
      {"a folder's entry holding bytes", ZipBytes({{"car_settings.db3", next}, {"sub/", "data"}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the same two live files, so what one case leaves behind cannot hide or
    // cause a difference in the next.
    fs::remove_all(Out);
    fs::create_directories(Out / "sub");
    std::ofstream(Out / "car_settings.db3", std::ios::binary) << live;
    std::ofstream(Out / "sub/boat_settings.db3", std::ios::binary) << "BOAT";
    const auto before = Snapshot(Out);
    const std::string archive = (Dir / "a.zip").string();
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << c.bytes;
    TZipFile zip;
    // Opening and extracting share the try block because the damage may be noticed at either step;
    // both must report it as EZipError.
    try {
      zip.Open(archive);
      zip.ExtractAll(Out.string());
      ADD_FAILURE() << "the archive was taken";
    } catch (const EZipError& e) {
      // The message has to contain a path below the test's folder, so a user can tell which file
      // the error is about.
      EXPECT_NE(std::string(e.what()).find(Dir.string()), std::string::npos) << e.what();
    }
    // The comparison covers the whole folder, so leftover temporary files or new folders fail it
    // just as changed databases do.
    EXPECT_EQ(Snapshot(Out), before);
  }
}

TEST_F(ZipFileTest, SizeLimitsRefuseBeforeWriting) {
  // The stored sizes are checked before anything is written, and inflated
  // bytes are counted too, so an entry whose stored size lies stops at it.
  const std::string archive = (Dir / "a.zip").string();
  struct Case {
    const char* what;
    std::string bytes;
    uint64_t maxEntry, maxTotal;
    bool taken;
  };
  // Two entries of 1000 bytes make 2000 in total, so the first case sits exactly on both limits,
  // which are inclusive, and the next two are each one byte short. In the last case entry 1 claims
  // 10 bytes, and 1000 + 10 fits both limits. Its real 1000 bytes would fit them too, so only the
  // comparison with its own stored size can refuse it.
  const std::string two = ZipBytes({{"a", std::string(1000, 'a')}, {"b", std::string(1000, 'b')}});
  const Case cases[] = {
      {"entries at the limits", two, 1000, 2000, true},
      {"an entry over its limit", two, 999, 2000, false},
      {"all entries over the total", two, 1000, 1999, false},
      {"stored size within, inflated past", WithStoredSize(two, 1, 10), 1000, 2000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(Out);
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << c.bytes;
    TZipFile zip;
    zip.MaxEntrySize = c.maxEntry;
    zip.MaxTotalSize = c.maxTotal;
    zip.Open(archive);
    if (c.taken) {
      zip.ExtractAll(Out.string());
      EXPECT_EQ(ReadFile(Out / "b"), std::string(1000, 'b'));
    } else {
      EXPECT_THROW(zip.ExtractAll(Out.string()), EZipError);
      EXPECT_FALSE(fs::exists(Out));  // nor the folder it would have made
    }
  }
}

TEST_F(ZipFileTest, ArchivesStagedTogetherArePutInPlaceTogether) {
  const std::string good = (Dir / "good.zip").string(), bad = (Dir / "bad.zip").string();
  WriteZip(good, {{"car_settings.db3", "NEW"}, {"help/new.txt", "N"}});
  std::ofstream(bad, std::ios::binary)
      << WithBadCrc(ZipBytes({{"esc_settings.db3", TextBytes(5000, 3)}}), 0);
  fs::create_directories(Out);
  std::ofstream(Out / "car_settings.db3") << "OLD";
  {
    // One staging collects the files of several archives. The block ends its life without a
    // Commit, which has to discard what the first archive staged although that archive was sound.
    TZipStaging staging;
    TZipFile first, second;
    first.Open(good);
    first.Stage(Out.string(), staging);
    second.Open(bad);
    EXPECT_THROW(second.Stage(Out.string(), staging), EZipError);
    EXPECT_EQ(ReadFile(Out / "car_settings.db3"), "OLD");
  }  // the staging is dropped without Commit
  // Only the old file may be left: neither the staged files nor the "help" folder of the first
  // archive remain. The "3/" is the length of "OLD".
  EXPECT_EQ(Snapshot(Out),
            (std::map<std::string, std::string>{
                {"car_settings.db3", "3/" + std::to_string(std::hash<std::string>()("OLD"))}}));

  // Both good: nothing moves until Commit; a later entry of the same name wins.
  WriteZip(bad, {{"car_settings.db3", "NEWER"}});
  TZipStaging staging;
  TZipFile first, second;
  first.Open(good);
  first.Stage(Out.string(), staging);
  second.Open(bad);
  second.Stage(Out.string(), staging);
  EXPECT_EQ(ReadFile(Out / "car_settings.db3"), "OLD");
  staging.Commit();
  EXPECT_EQ(ReadFile(Out / "car_settings.db3"), "NEWER");
  EXPECT_EQ(ReadFile(Out / "help/new.txt"), "N");
  // The three are car_settings.db3, the folder "help" and help/new.txt, so no staged file is left
  // over.
  EXPECT_EQ(Snapshot(Out).size(), 3u);
}

TEST_F(ZipFileTest, ReplacedFilesKeepTheirModeAndNewOnesFollowTheUmask) {
  const std::string archive = (Dir / "a.zip").string();
  WriteZip(archive, {{"old.db3", "NEW"}, {"new.db3", "NEW"}});
  fs::create_directories(Out);
  std::ofstream(Out / "old.db3") << "OLD";
  fs::permissions(Out / "old.db3", fs::perms(0604));
  // The umask belongs to the whole process, so it is put back right after the extraction. With 027
  // a new file gets 0666 less the mask, which is 0640. The old file's 0604 would shrink to 0600 if
  // the mask were applied to it, so keeping 0604 shows that its mode was carried over.
  const mode_t saved = umask(027);
  TZipFile zip;
  zip.Open(archive);
  zip.ExtractAll(Out.string());
  umask(saved);
  EXPECT_EQ(fs::status(Out / "old.db3").permissions(), fs::perms(0604));
  EXPECT_EQ(fs::status(Out / "new.db3").permissions(), fs::perms(0640));
  EXPECT_EQ(ReadFile(Out / "old.db3"), "NEW");
}

// A database the user linked to another folder is replaced at the link's end,
// and the link stays.
TEST_F(ZipFileTest, AnEntryOverASymbolicLinkReplacesTheLinksEnd) {
  const std::string archive = (Dir / "a.zip").string();
  WriteZip(archive, {{"car_settings.db3", "NEW"}});
  fs::create_directories(Out);
  fs::create_directories(Dir / "kept");
  std::ofstream(Dir / "kept/car.db3") << "OLD";
  // The link's target is relative and counts from the folder that holds the link, Out, so it leads
  // to Dir/kept/car.db3. Resolving it from the working directory would miss the file.
  fs::create_symlink("../kept/car.db3", Out / "car_settings.db3");
  TZipFile zip;
  zip.Open(archive);
  zip.ExtractAll(Out.string());
  // Renaming a new file onto the link itself would turn it into a regular file and leave the kept
  // database old.
  EXPECT_TRUE(fs::is_symlink(Out / "car_settings.db3"));
  EXPECT_EQ(ReadFile(Dir / "kept/car.db3"), "NEW");
}

// An update's staged files wait for their Commit while a copy in another pid
// namespace cleans the folder: the staging holds them as their writer, so
// that copy's clean-up leaves them, and the Commit puts them in place.
TEST_F(ZipFileTest, StagedFilesOutlastACleanUpInAnotherPidNamespace) {
  const std::string archive = (Dir / "update.zip").string();
  WriteZip(archive, {{"car_settings.db3", "NEW"}, {"help/new.txt", "N"}});
  fs::create_directories(Out);
  std::ofstream(Out / "car_settings.db3") << "OLD";
  TZipStaging staging;
  TZipFile zip;
  zip.Open(archive);
  zip.Stage(Out.string(), staging);
  TRunOptions options;
  // The single shard makes the child run its one filtered test even when this process runs as one
  // shard of many.
  options.Environment = {"ESCTOOL_CLEAN_FOLDER=" + Out.string(), "GTEST_TOTAL_SHARDS=1",
                         "GTEST_SHARD_INDEX=0"};
  // The child is this same test binary, its path resolved here before the new namespace exists.
  // --fork makes it a process inside the new pid namespace, and --mount-proc gives it a /proc that
  // lists only that namespace, so this process cannot be found there by its pid.
  TProcessRun cleaner(
      {"/usr/bin/unshare", "--pid", "--fork", "--mount", "--mount-proc",
       fs::read_symlink("/proc/self/exe").string(), "--gtest_also_run_disabled_tests",
       "--gtest_filter=ZipFileChild.DISABLED_CleansTheFolder"},
      options, "zip_clean_up");
  const int status = cleaner.End(std::chrono::seconds(120));
  // A system may forbid new namespaces. unshare puts its own name before its messages, which tells
  // that refusal from a failure of the clean-up, and the test is then skipped.
  if (status == 125 || cleaner.Errors().find("unshare:") != std::string::npos)
    GTEST_SKIP() << "no pid namespace: " << cleaner.Errors();
  EXPECT_EQ(status, 0) << cleaner.Errors();
  staging.Commit();
  EXPECT_EQ(ReadFile(Out / "car_settings.db3"), "NEW");
  EXPECT_EQ(ReadFile(Out / "help/new.txt"), "N");
  EXPECT_EQ(Snapshot(Out).size(), 3u);  // the folder "help" too
}

// The clean-up of StagedFilesOutlastACleanUpInAnotherPidNamespace, in the
// namespace: it finds nothing to remove.
TEST(ZipFileChild, DISABLED_CleansTheFolder) {
  // The folder comes from the variable set by the parent test, so this test has to be started by
  // that one; the DISABLED_ prefix keeps it out of ordinary runs.
  EXPECT_EQ(RemoveStalePartFiles(std::getenv("ESCTOOL_CLEAN_FOLDER"), true), 0);
}

TEST_F(ZipFileTest, NotAnArchive) {
  std::ofstream(Dir / "text.zip") << "this is no archive";
  TZipFile zip;
  EXPECT_THROW(zip.Open((Dir / "text.zip").string()), EZipError);
  EXPECT_THROW(zip.Open((Dir / "missing.zip").string()), EZipError);
  // After failed opens the object holds no archive, and extracting then raises instead of quietly
  // doing nothing.
  EXPECT_THROW(zip.ExtractAll(Out.string()), EZipError);
}

}  // namespace
