#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/HeapFigures.h"

namespace {

class IniFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "ini_test_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    FPath = FDir + "/lang.ini";
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }

  void WriteFile(const std::string& text) const { std::ofstream(FPath, std::ios::binary) << text; }
  std::string ReadFile() const {
    std::ifstream in(FPath, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }

  std::string FDir;
  std::string FPath;
};

TEST_F(IniFileTest, ChineseValuesRoundTripWithoutByteOrderMark) {
  {
    TMemIniFile ini(FPath);  // no file yet: empty
    EXPECT_TRUE(ini.ReadSections().empty());
    ini.WriteString("common", "chsTitle", "电调设置工具");
    ini.WriteInteger("common", "aboutimage_x", -16);
    ini.WriteBool("common", "lang", false);
    ini.WriteFloat("common", "ratio", 0.1);
    ini.WriteString("型号 V1", "名称", " 带 空格 ");
    ini.UpdateFile();
  }
  const std::string saved = ReadFile();
  EXPECT_NE(saved.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(saved.find("lang=0"), std::string::npos);
  EXPECT_NE(saved.find("ratio=0.1"), std::string::npos);

  TMemIniFile again(FPath);
  EXPECT_EQ(again.ReadString("common", "chsTitle", ""), "电调设置工具");
  EXPECT_EQ(again.ReadInteger("common", "aboutimage_x", 0), -16);
  EXPECT_FALSE(again.ReadBool("common", "lang", true));
  EXPECT_DOUBLE_EQ(again.ReadFloat("common", "ratio", 0), 0.1);
  // Values are trimmed when read back from the file.
  EXPECT_EQ(again.ReadString("型号 V1", "名称", ""), "带 空格");
}

TEST_F(IniFileTest, LeadingMarkIsSkippedAndNotWrittenBack) {
  WriteFile("\xEF\xBB\xBF[common]\r\nkey=值\r\n");
  TMemIniFile ini(FPath);
  EXPECT_EQ(ini.ReadSections(), std::vector<std::string>{"common"});
  EXPECT_EQ(ini.ReadString("common", "key", ""), "值");
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(), "[common]\r\nkey=值\r\n");  // CR LF kept, mark gone
}

TEST_F(IniFileTest, NamesCompareWithoutCaseAndOrderIsKept) {
  WriteFile("[COMMON]\nEsc_Option = 0\nb=2\na=1\n[Ünïcode]\nk=v\n[zeta]\n");
  TMemIniFile ini(FPath);
  EXPECT_FALSE(ini.ReadBool("common", "esc_option", true));
  EXPECT_TRUE(ini.ValueExists("Common", "ESC_OPTION"));
  EXPECT_TRUE(ini.SectionExists("ünÏcode"));
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"COMMON", "Ünïcode", "zeta"}));
  EXPECT_EQ(ini.ReadSection("common"), (std::vector<std::string>{"Esc_Option", "b", "a"}));
  EXPECT_EQ(ini.ReadSectionValues("common"),
            (std::vector<std::string>{"Esc_Option=0", "b=2", "a=1"}));

  // Writing an existing key in another case replaces it in place.
  ini.WriteString("Common", "B", "20");
  ini.WriteString("common", "c", "3");
  EXPECT_EQ(ini.ReadSectionValues("common"),
            (std::vector<std::string>{"Esc_Option=0", "b=20", "a=1", "c=3"}));
  ini.DeleteKey("COMMON", "A");
  EXPECT_FALSE(ini.ValueExists("common", "a"));
  ini.EraseSection("ÜNÏCODE");
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"COMMON", "zeta"}));
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(), "[COMMON]\nEsc_Option = 0\nb=20\nc=3\n[zeta]\n");

  // Keys written into a section before others leave the keys of the
  // sections after it where they are, and so do an erase and a delete.
  std::string text;
  for (int n = 0; n < 40; ++n) {
    text += "[s" + std::to_string(n) + "]\n; note\n";
    for (int k = 0; k < 30; ++k)
      text += "k" + std::to_string(k) + "=" + std::to_string(n * 100 + k) + "\n";
  }
  WriteFile(text);
  TMemIniFile many(FPath);
  for (int k = 0; k < 50; ++k) many.WriteInteger("s1", "new" + std::to_string(k), k);
  many.EraseSection("s7");
  many.DeleteKey("s3", "k4");
  many.WriteString("s7", "back", "1");  // an erased section comes back at the end
  many.UpdateFile();
  const auto check = [](const TMemIniFile& read) {
    for (int n = 0; n < 40; ++n)
      for (int k = 0; k < 30; ++k)
        if (n != 7 && !(n == 3 && k == 4)) {
          ASSERT_EQ(read.ReadInteger("S" + std::to_string(n), "K" + std::to_string(k), -1),
                    n * 100 + k);
        }
    EXPECT_FALSE(read.ValueExists("s3", "k4"));
    EXPECT_EQ(read.ReadSection("s1").size(), 80u);
    EXPECT_EQ(read.ReadInteger("s1", "new49", -1), 49);
    EXPECT_EQ(read.ReadSections().back(), "s7");
    EXPECT_EQ(read.ReadSectionValues("s7"), std::vector<std::string>{"back=1"});
  };
  check(many);
  check(TMemIniFile(FPath));
  EXPECT_NE(ReadFile().find("[s2]\n; note\nk0=200\n"), std::string::npos);
}

TEST_F(IniFileTest, TypedReadsFollowTheFileRules) {
  WriteFile(
      "[s]\n"
      "hex=0x20\nHEX2=$1f\nspaced =  20  \nneg=-7\nword=true\nempty=\nbig=99999999999\n"
      "two=a=b\nfloat=1.5\nfloatcomma=1,5\nexp=2e3\nnan=nan\nhexonly=0x\n"
      "hexmin=-$80000000\nhexall=-$FFFFFFFF\nmin=-2147483648\n");
  TMemIniFile ini(FPath);
  const int lowest = std::numeric_limits<int>::min();
  const struct {
    const char* key;
    int expected;
  } ints[] = {{"hex", 32},     {"hex2", 31},       {"spaced", 20}, {"neg", -7},  {"word", 5},
              {"empty", 5},    {"big", 5},         {"missing", 5}, {"float", 5}, {"hexonly", 5},
              {"min", lowest}, {"hexmin", lowest}, {"hexall", 1}};
  for (const auto& c : ints) EXPECT_EQ(ini.ReadInteger("s", c.key, 5), c.expected) << c.key;

  EXPECT_TRUE(ini.ReadBool("s", "neg", false));  // any non-zero number is true
  EXPECT_TRUE(ini.ReadBool("s", "word", true));  // "true" is no number: the default
  EXPECT_FALSE(ini.ReadBool("s", "word", false));
  EXPECT_TRUE(ini.ReadBool("s", "empty", true));

  EXPECT_EQ(ini.ReadString("s", "two", ""), "a=b");  // split at the first "="
  EXPECT_EQ(ini.ReadString("s", "empty", "dflt"), "");
  EXPECT_EQ(ini.ReadString("s", "missing", "dflt"), "dflt");

  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "float", 0), 1.5);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "floatcomma", -1), -1);  // "," is never a separator
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "exp", 0), 2000);
  EXPECT_DOUBLE_EQ(ini.ReadFloat("s", "nan", 9), 9);
}

TEST_F(IniFileTest, BadInputLoadsAndKeepsEveryGoodLine) {
  const struct {
    const char* name;
    std::string text;
    std::string section, key, expected;
  } cases[] = {
      {"mark", "\xEF\xBB\xBF[a]\nk=v\n", "a", "k", "v"},
      {"duplicate key: first wins", "[a]\nk=1\nk=2\n", "a", "k", "1"},
      {"duplicate section continues the first", "[a]\nx=1\n[b]\n[A]\nk=v\n", "a", "k", "v"},
      {"line without =", "[a]\njunk line\nk=v\n", "a", "k", "v"},
      {"invalid UTF-8", "[a]\nbad=\xFF\xFE\xC3\nk=v\n", "a", "k", "v"},
      {"invalid UTF-8 kept byte for byte", "[a]\nbad=\xFF\xC3\n", "a", "bad", "\xFF\xC3"},
      {"lone CR line ends", "[a]\rk=v\r", "a", "k", "v"},
      {"no final line end", "[a]\nk=v", "a", "k", "v"},
      {"lines before the first section", "k=lost\n[a]\nk=v\n", "a", "k", "v"},
      {"comment", "[a]\n;k=c\nk=v\n", "a", "k", "v"},
      {"empty key name", "[a]\n=x\nk=v\n", "a", "k", "v"},
      {"NUL byte in a value", std::string("[a]\nz=1") + '\0' + " 2\nk=v\n", "a", "k", "v"},
      {"unclosed header", "[a]\n[b\nk=v\n", "a", "k", "v"},
  };
  for (const auto& c : cases) {
    WriteFile(c.text);
    TMemIniFile ini(FPath);
    EXPECT_EQ(ini.ReadString(c.section, c.key, "<missing>"), c.expected) << c.name;
  }
}

TEST_F(IniFileTest, LinesThatAreNoEntryAreWrittenBack) {
  WriteFile("; header comment\n[a]\njunk line\n; note\nk = v\n\n[b]\nx=1\n[A]\ny=2\n");
  TMemIniFile ini(FPath);
  EXPECT_FALSE(ini.ValueExists("a", "junk line"));
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(), "; header comment\n[a]\njunk line\n; note\nk = v\n\n[b]\nx=1\n[A]\ny=2\n");
}

// A save after one change writes every other line as the file held it: its
// blanks, a section named twice in both places, the line ends of the file.
// A key changed in the second place of a section stays there; a key new to
// the section goes after its last key, wherever that stands.
TEST_F(IniFileTest, ASaveKeepsEveryLineItDidNotChange) {
  const struct {
    const char* name;
    std::string before;
    std::function<void(TMemIniFile&)> change;
    std::string after;
  } cases[] = {
      {"blanks and comments", "  ; note  \n[s]\n b = 2 \n\ta=1\t\n  [t]  \n x = 1\n",
       [](TMemIniFile& ini) { ini.WriteInteger("t", "x", 5); },
       "  ; note  \n[s]\n b = 2 \n\ta=1\t\n  [t]  \nx=5\n"},
      {"a section named twice", "[a]\nx=1\n[b]\ny=2\n[A]\n z = 3\n; end\n",
       [](TMemIniFile& ini) { ini.WriteInteger("a", "z", 4); },
       "[a]\nx=1\n[b]\ny=2\n[A]\nz=4\n; end\n"},
      {"the first key of the second place", "[a]\nx=1\n[A]\nz=3\n",
       [](TMemIniFile& ini) { ini.WriteInteger("a", "z", 4); }, "[a]\nx=1\n[A]\nz=4\n"},
      {"a new key after the last", "[a]\nx=1\n[b]\n[A]\nz=3\n; end\n",
       [](TMemIniFile& ini) { ini.WriteInteger("a", "new", 7); },
       "[a]\nx=1\n[b]\n[A]\nz=3\nnew=7\n; end\n"},
      {"an erased section named twice", "[a]\nx=1\n[b]\ny=2\n[A]\nz=3\n",
       [](TMemIniFile& ini) { ini.EraseSection("a"); }, "[b]\ny=2\n"},
      {"CR LF", "[s]\r\n  a = 1 \r\n; c \r\nb=2\r\n[s]\r\n c=3\r\n",
       [](TMemIniFile& ini) { ini.WriteInteger("s", "b", 9); },
       "[s]\r\n  a = 1 \r\n; c \r\nb=9\r\n[s]\r\n c=3\r\n"},
      {"CR alone", "[s]\r  a = 1 \r; c \rb=2\r[s]\r c=3\r",
       [](TMemIniFile& ini) { ini.WriteInteger("s", "c", 9); },
       "[s]\r  a = 1 \r; c \rb=2\r[s]\rc=9\r"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.before);
    TMemIniFile ini(FPath);
    c.change(ini);
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(), c.after);
  }
}

// Nothing is stored that a save could not write as it reads back: a key
// that would read as a section header, a comment or another key, and a
// section name that would read as another one. The file keeps what it held.
// The file is edited by hand while an object holds the copy it read: what the
// object changed is put into the file as it is on disk then, and every other
// line stays as the person left it (comments, order, keys the object never
// knew). Where both changed one key, the object's value is saved; a key
// written back to its value as read is no change. After the save the object's
// changes count from there: a second save writes only what changed since.
TEST_F(IniFileTest, ChangesGoIntoTheFileAsItIsNow) {
  WriteFile(
      "[common]\r\nlang=1\r\ncacl1=2300\r\ncacl2=153\r\nold=x\r\n[gone]\r\na=1\r\n"
      "[kept]\r\nb=2\r\n");
  TMemIniFile ini(FPath);
  ini.WriteString("common", "lang", "0");     // changed here and by hand
  ini.WriteString("common", "cacl1", "999");  // changed here, and back
  ini.WriteString("common", "cacl1", "2300");
  ini.WriteString("common", "new", "n");  // new here
  ini.DeleteKey("common", "old");
  ini.EraseSection("gone");
  // An editor's save: a new file renamed over the old one, other line ends.
  const std::string edited = FDir + "/lang.ini.new";
  std::ofstream(edited, std::ios::binary)
      << "; a note\n[Kept]\nb=3\nmine=4\n[common]\nCACL2=160\nlang=2\ncacl1=2400\nold=y\n"
         "[gone]\na=1\nhand=5\n";
  std::filesystem::rename(edited, FPath);

  TMemIniFile now(FPath);
  ini.PutChangesInto(now);
  now.UpdateFile();
  ini.ChangesSaved();
  EXPECT_FALSE(ini.Modified());
  EXPECT_EQ(ReadFile(),
            "; a note\n[Kept]\nb=3\nmine=4\n[common]\nCACL2=160\nlang=0\ncacl1=2400\nnew=n\n");

  // The next change alone goes into the file as it is then.
  WriteFile("[common]\nlang=1\ncacl1=1\n");
  ini.WriteString("common", "cacl2", "7");
  TMemIniFile later(FPath);
  ini.PutChangesInto(later);
  later.UpdateFile();
  EXPECT_EQ(ReadFile(), "[common]\nlang=1\ncacl1=1\ncacl2=7\n");
  EXPECT_EQ(ini.ReadString("common", "lang", ""), "0");  // the object's own values stay

  // Saved itself, an object counts its changes from what it saved.
  TMemIniFile whole(FPath);
  whole.WriteString("common", "lang", "5");
  whole.UpdateFile();
  EXPECT_FALSE(whole.Modified());
  WriteFile("[common]\nlang=6\n");
  TMemIniFile after(FPath);
  whole.PutChangesInto(after);
  EXPECT_FALSE(after.Modified());
}

TEST_F(IniFileTest, AnEntryThatWouldReadBackAsSomethingElseIsRefused) {
  WriteFile("[s]\n[k=v\n");
  const struct {
    const char *Section, *Key, *Value;
  } refused[] = {
      {"s", "[k", "[s]"},  {"s", "[k", "w]"}, {"s", "[x", "[s]"}, {"s", ";k", "v"},
      {"s", "a=b", "v"},   {"s", " k", "v"},  {"s", "", "v"},     {"s", "k\nx", "v"},
      {"t\n[u", "k", "v"}, {" t", "k", "v"},
  };
  TMemIniFile ini(FPath);
  for (const auto& c : refused)
    EXPECT_THROW(ini.WriteString(c.Section, c.Key, c.Value), Exception)
        << c.Key << " " << c.Section;
  EXPECT_FALSE(ini.Modified());
  EXPECT_EQ(ini.ReadString("s", "[k", ""), "v");
  ini.WriteString("s", "[k", "w");
  ini.WriteString("s", "k", "[s]");
  ini.UpdateFile();
  EXPECT_EQ(ReadFile(), "[s]\n[k=w\nk=[s]\n");
  TMemIniFile again(FPath);
  EXPECT_EQ(again.ReadString("s", "[k", ""), "w");
  EXPECT_EQ(again.ReadString("s", "k", ""), "[s]");
}

// A key new to its section goes after the section's last key: the blank
// lines and comments after it lead into the next section and stay with it,
// and every other byte of the file stays as it was.
TEST_F(IniFileTest, AnAddedKeyGoesBeforeTheCommentsThatLeadIntoTheNextSection) {
  const struct {
    const char* name;
    std::string before, section, after;
  } cases[] = {
      {"comment block before the next section",
       "; head\n\n[common]\nlang=1\nold=2\n\n; the models\n; follow\n[M]\nname=x\n", "common",
       "; head\n\n[common]\nlang=1\nold=2\nnew=7\n\n; the models\n; follow\n[M]\nname=x\n"},
      {"a comment between keys stays", "[common]\na=1\n; about b\nb=2\n; lead\n[M]\n", "common",
       "[common]\na=1\n; about b\nb=2\nnew=7\n; lead\n[M]\n"},
      {"CR LF", "[common]\r\na=1\r\n\r\n; lead\r\n[M]\r\nk=v\r\n", "common",
       "[common]\r\na=1\r\nnew=7\r\n\r\n; lead\r\n[M]\r\nk=v\r\n"},
      {"CR alone", "[common]\ra=1\r\r; lead\r[M]\rk=v\r", "common",
       "[common]\ra=1\rnew=7\r\r; lead\r[M]\rk=v\r"},
      {"the last section's closing comment", "[M]\nk=v\n\n; end of the file\n", "M",
       "[M]\nk=v\nnew=7\n\n; end of the file\n"},
      {"a section without keys: under its header", "[E]\n; lead\n[M]\nk=v\n", "E",
       "[E]\nnew=7\n; lead\n[M]\nk=v\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(c.before);
    TMemIniFile ini(FPath);
    ini.WriteInteger(c.section, "new", 7);
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(), c.after);
    EXPECT_EQ(TMemIniFile(FPath).ReadInteger(c.section, "new", 0), 7);
  }
}

// A changed key is saved with the line end the loaded file used, whichever
// of the three the reader takes; a file without any gets LF.
TEST_F(IniFileTest, AChangedKeyKeepsTheFilesLineEnds) {
  for (const std::string brk : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(brk == "\r" ? "CR" : brk == "\n" ? "LF" : "CR LF");
    WriteFile("[s]" + brk + "a=1" + brk + "b=2" + brk);
    TMemIniFile ini(FPath);
    ini.WriteInteger("s", "a", 5);
    ini.UpdateFile();
    EXPECT_EQ(ReadFile(), "[s]" + brk + "a=5" + brk + "b=2" + brk);
  }
  WriteFile("");
  TMemIniFile empty(FPath);
  empty.WriteInteger("s", "a", 5);
  empty.UpdateFile();
  EXPECT_EQ(ReadFile(), "[s]\na=5\n");
}

// A value can never start a line, a key or a section of its own: each line
// break and other control character in it is written as a space, and what
// is stored is what the file gives back. The lines of a file written before
// read as they did, and a save leaves them as they were.
TEST_F(IniFileTest, AValueWithLineBreaksStaysOnItsLine) {
  WriteFile("[common]\r\nold=C:\\path\\n \"quoted\" a=b\tc\r\ncacl1=2300\r\n");
  TMemIniFile ini(FPath);
  const struct {
    const char* Key;
    std::string Value, Stored;
  } cases[] = {
      {"name", "abc\r\n5=2\r\ndef", "abc 5=2 def"},
      {"section", "x\n[common]\ncacl1=9", "x [common] cacl1=9"},
      {"lone CR", "a\rb", "a b"},
      {"NUL and others",
       std::string("a\0b\x0B"
                   "c\x1F"
                   "d\x7F"
                   "e",
                   9),
       "a b c d e"},
      {"next line and separators",
       "a\xC2\x85"
       "b\xE2\x80\xA8"
       "c\xE2\x80\xA9"
       "d",
       "a b c d"},
      {"ends", "\r\n  3.5 \t\r\n", "3.5"},
      {"plain", "电调 [1]=\\n", "电调 [1]=\\n"},
  };
  for (const auto& c : cases) ini.WriteString("common", c.Key, c.Value);
  ini.UpdateFile();

  const std::string saved = ReadFile();
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 10) << saved;
  EXPECT_NE(saved.find("old=C:\\path\\n \"quoted\" a=b\tc\r\n"), std::string::npos) << saved;
  TMemIniFile again(FPath);
  EXPECT_EQ(again.ReadSections(), std::vector<std::string>{"common"});
  std::vector<std::string> keys = {"old", "cacl1"};
  for (const auto& c : cases) {
    EXPECT_EQ(ini.ReadString("common", c.Key, "<missing>"), c.Stored) << c.Key;
    EXPECT_EQ(again.ReadString("common", c.Key, "<missing>"), c.Stored) << c.Key;
    keys.push_back(c.Key);
  }
  EXPECT_EQ(again.ReadSection("common"), keys);
  EXPECT_EQ(again.ReadString("common", "cacl1", ""), "2300");
  EXPECT_EQ(again.ReadString("common", "old", ""), "C:\\path\\n \"quoted\" a=b\tc");
}

TEST_F(IniFileTest, SaveToAnUnwritableFolderRaises) {
  TMemIniFile ini(FDir + "/missing/lang.ini");
  ini.WriteString("a", "k", "v");
  EXPECT_THROW(ini.UpdateFile(), EStreamError);
}

TEST_F(IniFileTest, ConcurrentReadersSeeTheSameValues) {
  std::string text = "[common]\n";
  for (int i = 0; i < 200; ++i) text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  WriteFile(text);
  const TMemIniFile ini(FPath);
  auto reader = [&](int* failures) {
    for (int round = 0; round < 50; ++round)
      for (int i = 0; i < 200; ++i)
        if (ini.ReadInteger("COMMON", "KEY" + std::to_string(i), -1) != i) ++*failures;
  };
  int failures1 = 0, failures2 = 0;
  std::thread worker(reader, &failures1);
  reader(&failures2);
  worker.join();
  EXPECT_EQ(failures1 + failures2, 0);
}

// A file another editor saved in another encoding, read as the language file
// is: every name and value reads, each byte of a line that is not UTF-8 as
// U+FFFD (also where two GBK bytes make a UTF-8 character by chance), so a
// list keeps its entries ("|" is ASCII in every encoding) and no text is
// missing; a line that is UTF-8 stays. The file is never taken for text that
// a save may replace. Read as other files are, every byte stays.
TEST_F(IniFileTest, TextsOfAnotherEncodingAreDecodedWithReplacementCharacters) {
  std::string text =
      "[common]\nchsTitle=\xB5\xE7\xB5\xF7\nengTitle=ESC\nlang=1\n"
      "[\xC9t\xE9]\nname=x\n[model]\nname=\xC0 propos\ncname=\xE7\xB1\xBB\n"
      "chelp=\xD6\xA7\xB3\xD6\n"
      "cvalue=\xB9\xD8|100\xA1\xE6|1";
  text += '\0';
  text += "\n";
  WriteFile(text);
  const TMemIniFile decoded(FPath, kIniFileLimit, TIniTexts::Decoded), raw(FPath);
  EXPECT_FALSE(decoded.ReadAsText());
  EXPECT_EQ(decoded.ReadFault(), TFileReadFault::None);
  EXPECT_EQ(decoded.ReadString("common", "chsTitle", "built-in"), "\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(decoded.ReadString("common", "engTitle", "built-in"), "ESC");
  EXPECT_TRUE(decoded.ReadBool("common", "lang", false));
  EXPECT_EQ(decoded.ReadString("model", "name", ""), "\uFFFD propos");
  EXPECT_EQ(decoded.ReadString("model", "cname", ""), "类");
  EXPECT_EQ(decoded.ReadString("model", "chelp", ""), "\uFFFD\uFFFD\uFFFD\uFFFD");
  EXPECT_EQ(decoded.ReadString("model", "cvalue", ""), "\uFFFD\uFFFD|100\uFFFD\uFFFD|1\uFFFD");
  EXPECT_EQ(decoded.ReadSections(), (std::vector<std::string>{"common", "\uFFFDt\uFFFD", "model"}));
  EXPECT_EQ(decoded.ReadString("\uFFFDt\uFFFD", "name", ""), "x");
  EXPECT_EQ(decoded.ReadSection("model").size(), 4u);
  EXPECT_EQ(raw.ReadString("common", "chsTitle", ""), "\xB5\xE7\xB5\xF7");
  EXPECT_EQ(raw.ReadSections().size(), 3u);
  EXPECT_FALSE(raw.ReadAsText());
}

// Only the lines that are not UTF-8 are decoded, whatever ends the lines:
// CR alone, LF or CR LF, the breaks the reader takes. A Chinese text on a
// line of its own stays whole beside a line of another encoding.
TEST_F(IniFileTest, OnlyTheLineThatIsNotUtf8IsDecodedWhateverEndsTheLines) {
  for (const std::string brk : {"\n", "\r", "\r\n"}) {
    SCOPED_TRACE(brk == "\r" ? "CR" : brk == "\n" ? "LF" : "CR LF");
    WriteFile("[common]" + brk + "chsTitle=电调" + brk + "bad=\xB5\xE7" + brk + "chsExit=退出" +
              brk + "[model]" + brk + "cname=类" + brk);
    const TMemIniFile decoded(FPath, kIniFileLimit, TIniTexts::Decoded);
    EXPECT_FALSE(decoded.ReadAsText());
    EXPECT_EQ(decoded.ReadString("common", "chsTitle", ""), "电调");
    EXPECT_EQ(decoded.ReadString("common", "bad", ""), "\uFFFD\uFFFD");
    EXPECT_EQ(decoded.ReadString("common", "chsExit", ""), "退出");
    EXPECT_EQ(decoded.ReadString("model", "cname", ""), "类");
  }
}

// The reader's memory, counted by the allocator, is a small multiple of the
// file whatever the file holds: one key written over and over, many keys,
// many sections, long values, lines that are no entry. Each file takes about
// 2 MB; the object is kept while its memory is counted, then read.
TEST_F(IniFileTest, MemoryIsASmallMultipleOfTheFile) {
  const size_t size = 2u << 20;
  const auto fill = [](std::string head, const std::function<std::string(size_t)>& line) {
    for (size_t i = 0; head.size() < size; ++i) head += line(i);
    return head;
  };
  const auto name = [](size_t i) {  // short distinct names: "0", "1", ..., "a0", ...
    std::string text;
    do text += char('a' + i % 26), i /= 26;
    while (i);
    return text;
  };
  const struct {
    const char* Shape;
    std::string Text;
    std::string Section, Key;  // a key that must still be found
  } files[] = {
      {"one key over and over", fill("[s]\n", [](size_t) { return "k=\n"; }), "s", "k"},
      {"distinct keys", fill("[s]\n", [&](size_t i) { return name(i) + "=\n"; }), "s", "bb"},
      {"distinct sections", fill("", [&](size_t i) { return "[" + name(i) + "]\n"; }), "", ""},
      {"a key in each section", fill("", [&](size_t i) { return "[" + name(i) + "]\nk=1\n"; }),
       "zz", "k"},
      {"entries between comments", fill("[s]\n", [&](size_t i) { return name(i) + "=\n;\n"; }), "s",
       "bb"},
      {"long values",
       fill("[s]\n", [&](size_t i) { return name(i) + "=" + std::string(200, 'v') + "\n"; }), "s",
       "c"},
      {"CR LF line ends", fill("[s]\r\n", [&](size_t i) { return name(i) + "=1\r\n"; }), "s", "b"},
  };
  for (const auto& file : files) {
    WriteFile(file.Text);
    std::unique_ptr<TMemIniFile> ini;
    const THeapFigures heap =
        MeasureHeap([&] { ini = std::make_unique<TMemIniFile>(FPath, uintmax_t{8} << 20); });
    if (!heap.Available) {
      GTEST_SKIP() << "the allocator's figures come from the address sanitizer";
    }
    const double bytes = static_cast<double>(file.Text.size());
    EXPECT_LE(heap.Peak / bytes, 6.0) << file.Shape << ": the most memory at once while loading";
    EXPECT_LE(heap.Held / bytes, 5.0) << file.Shape << ": the memory the object keeps";
    if (!file.Key.empty()) {
      EXPECT_TRUE(ini->ValueExists(file.Section, file.Key)) << file.Shape;
    }
  }
}

}  // namespace
