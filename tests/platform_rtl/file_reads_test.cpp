// Reading files whole with a limit: only regular files are read, named pipes,
// sockets and devices are refused without waiting, and a file over the limit is
// refused before its bytes are read; the ini reader keeps no more than the
// file's entries.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/rtl/FileReads.h"
#include "platform/rtl/IniFiles.h"
#include "tests/support/FileKinds.h"

namespace {

class FileReads : public ::testing::Test {
 protected:
  FileReads() {
    std::string pattern = (std::filesystem::temp_directory_path() / "reads_XXXXXX").string();
    EXPECT_NE(mkdtemp(pattern.data()), nullptr);
    Dir = pattern;
  }
  ~FileReads() override { std::filesystem::remove_all(Dir); }
  std::string Path(const std::string& name) const { return Dir + "/" + name; }
  void Write(const std::string& name, const std::string& text) const {
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Dir;
};

TEST_F(FileReads, OnlyRegularFilesWithinTheLimitAreRead) {
  Write("ten.txt", "0123456789");
  ASSERT_TRUE(MakeFifo(Path("pipe.txt")));
  ASSERT_TRUE(MakeSocket(Path("socket.txt")));
  ASSERT_TRUE(LinkToDevZero(Path("zero.txt")));
  std::filesystem::create_directory(Path("folder.txt"));
  struct Case {
    const char* name;
    uintmax_t limit;
    TFileReadFault fault;
    const char* bytes;
  } cases[] = {
      {"ten.txt", 10, TFileReadFault::None, "0123456789"},
      {"ten.txt", 9, TFileReadFault::TooLarge, ""},
      {"missing.txt", 10, TFileReadFault::Missing, ""},
      {"folder.txt", 10, TFileReadFault::NotRegular, ""},
      {"pipe.txt", 10, TFileReadFault::NotRegular, ""},
      {"socket.txt", 10, TFileReadFault::NotRegular, ""},
      {"zero.txt", 1u << 30, TFileReadFault::NotRegular, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
    std::string bytes = "old";
    EXPECT_EQ(ReadFileLimited(Path(c.name), c.limit, bytes), c.fault);
    EXPECT_EQ(bytes, c.bytes);
    EXPECT_EQ(CheckFileKind(Path(c.name), c.limit), c.fault);
  }
}

TEST_F(FileReads, ALargeFileIsRefusedWithoutReadingIt) {
  ASSERT_TRUE(MakeSparseFile(Path("huge.txt"), uintmax_t{8} << 30));
  std::string bytes;
  const uintmax_t growth = PeakMemoryGrowth(
      [&] { EXPECT_EQ(ReadFileLimited(Path("huge.txt"), 1 << 20, bytes), TFileReadFault::TooLarge); });
  EXPECT_LT(growth, uintmax_t{16} << 20);
}

TEST(FileSizeLimit, ShowsTheLargestWholeUnit) {
  EXPECT_EQ(FileSizeLimitText(uintmax_t{64} << 20), "64 MB");
  EXPECT_EQ(FileSizeLimitText(512 * 1024), "512 KB");
  EXPECT_EQ(FileSizeLimitText(1000), "1000 bytes");
}

// An ini file that is no regular file gives an empty object that must not be
// saved over the file; a missing one may be.
TEST_F(FileReads, IniFilesThatAreNoRegularFileAreNotRead) {
  ASSERT_TRUE(MakeFifo(Path("pipe.ini")));
  ASSERT_TRUE(LinkToDevZero(Path("zero.ini")));
  Write("big.ini", "[common]\nkey=value\n");
  const TMemIniFile pipe(Path("pipe.ini")), zero(Path("zero.ini")), big(Path("big.ini"), 10),
      missing(Path("missing.ini"));
  EXPECT_EQ(pipe.ReadFault(), TFileReadFault::NotRegular);
  EXPECT_EQ(zero.ReadFault(), TFileReadFault::NotRegular);
  EXPECT_EQ(big.ReadFault(), TFileReadFault::TooLarge);
  EXPECT_EQ(missing.ReadFault(), TFileReadFault::Missing);
  for (const TMemIniFile* ini : {&pipe, &zero, &big}) {
    EXPECT_TRUE(ini->ReadSections().empty());
    EXPECT_FALSE(ini->ReadAsText());
  }
  EXPECT_TRUE(missing.ReadAsText());
}

// Blank and comment lines cost the ini reader their bytes at most, and a
// save gives them back as they were.
TEST_F(FileReads, BlankAndCommentLinesCostTheirBytesAtMost) {
  const size_t lines = 4u << 20;
  std::string text = "[setup]\ncount=1\n";
  text.reserve(text.size() + lines * 4);
  for (size_t i = 0; i < lines; ++i) text += i % 4 ? "\n" : "; a\n";
  text += "last=1\n";
  Write("blank.ini", text);
  std::string readBack;
  const uintmax_t growth = PeakMemoryGrowth([&] {
    TMemIniFile ini(Path("blank.ini"), uintmax_t{64} << 20);
    EXPECT_EQ(ini.ReadString("setup", "last", ""), "1");
    ini.WriteString("setup", "count", "2");
    ini.UpdateFile();
  });
  EXPECT_LT(growth, 8 * text.size()) << "file of " << text.size() << " bytes";
  std::ifstream in(Path("blank.ini"), std::ios::binary);
  readBack.assign(std::istreambuf_iterator<char>(in), {});
  text.replace(text.find("count=1"), 7, "count=2");
  EXPECT_EQ(readBack, text);
}

}  // namespace
