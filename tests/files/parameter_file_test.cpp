#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "files/ParameterFile.h"
#include "link/HardwareClass.h"
#include "pages/PageDefinition.h"
#include "pages/ParameterModel.h"
#include "tests/files/parameter_file_pages.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileKinds.h"

// The parameter text file on the page's model alone, without a window or a
// control: the export's listing and machine lines against expected files,
// and the import of a file back into the model, what it takes and what it
// refuses with which message.

namespace {

namespace fs = std::filesystem;
using namespace paramtest;
using pagetest::LangFixture;

// Every item mode that carries a value, on two groups with a box break, an
// item number equal to the item count and a piece that is no number.
const std::string kExportPage =
    "tab=2\nitem=8\nsite_enabled=1\nsite_evalue=M1|M2(*)\n"
    "tab1_group=0,-,1,2,3\ntab2_group=4,5,8,x,6,7\n"
    "item1_mode=0\nitem1_ename=Seven\nitem1_evalue=A|B(*)|C|D|E|F|G\n"
    "item2_mode=0\nitem2_ename=No choice\nitem2_evalue=X|Y\n"
    "item3_mode=0\nitem3_ename=Wide\n"
    "item3_evalue=0123456789012345678901234567890123456789(*)|b|c|d\n"
    "item4_mode=0\nitem4_ename=Chinese\nitem4_evalue=低|中(*)|高|最高\n"
    "item5_mode=7\nitem5_ename=Hidden\n"
    "item6_mode=10\nitem6_ename=Read only\n"
    "item7_mode=5\nitem7_ename=Track\nitem7_evalue=0-10/1\n"
    "item8_mode=2\nitem8_ename=Spin\nitem8_evalue=A|Custom(*)\n"
    "item8_mincustom=10\nitem8_maxcustom=80\n";

// The model of a page definition as the page's build makes it for a device
// of the given identity (a demo page: the definition's rows as planned), and
// the language file's texts in the language in force.
class ParameterFile : public ::testing::Test {
 protected:
  ParameterFile() {
    std::string pattern = (fs::temp_directory_path() / "paramfile_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    Dir = pattern;
  }
  ~ParameterFile() override { fs::remove_all(Dir); }

  void Build(const std::string& section, const std::string& common = "",
             const std::string& model = "ESC_G", const std::string& hardware = "HW1") {
    Lang = std::make_unique<LangFixture>("[common]\n" + common + "[S]\n" + section);
    VERSION def;
    TPageIcons icons;
    ReadPageDefinition(Lang->Ini.get(), {"S", "", "", ""}, def, icons);
    Model = TParameterModel(def, ClassifyPage(model, hardware), false);
    Identity = {model, hardware, "F1"};
    Chinese = false;
  }
  TParameterFileTexts Texts() const { return {Lang->Ini.get(), Chinese}; }
  TItemRow& Row(int n) {
    EXPECT_NE(Model.Row(n), nullptr) << n;
    return *Model.Row(n);
  }

  // The file the export writes, on disk as Name.
  fs::path Export(const std::string& name) {
    const fs::path path = Dir / name;
    WriteFile(path, ParameterFileText(Model, Identity, Texts()));
    return path;
  }
  TParameterImportResult Import(const fs::path& path) {
    return ImportParameterFile(Model, Identity, path.string(), Texts());
  }
  // A taken import's message; the message of a refused one with "refused: ".
  std::string Imported(const fs::path& path) {
    const TParameterImportResult result = Import(path);
    return (result.Taken ? "" : "refused: ") + result.Message;
  }

  // The text of a message of the language file, in the language in force.
  std::string Said(const std::string& key) const { return Texts().Text(key); }

  std::unique_ptr<LangFixture> Lang;
  TParameterModel Model;
  TParameterFileIdentity Identity;
  bool Chinese = false;
  fs::path Dir;
};

const fs::path kExpected = fs::path(ESCTOOL_SOURCE_DIR) / "tests/files/parameter_files";

TEST_F(ParameterFile, ExportMatchesTheExpectedFiles) {
  struct Case {
    const char* expected;
    std::string page, common;
  } cases[] = {
      {"export_page.txt", kExportPage, ""},
      {"export_plain.txt", kPlainPage, "colnumber=0\ncolwidth=-5\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    Build(c.page, c.common);
    if (c.page == kExportPage) Row(1).Index = -1;
    const std::string text = ReadFileBytes(Export(c.expected));
    EXPECT_EQ(text, ReadFileBytes(kExpected / c.expected));
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    size_t bareFeeds = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++bareFeeds;
    EXPECT_EQ(bareFeeds, 0u);
  }
}

// The header lines give the language file's texts as they stand, each
// followed directly by its part of the identity: a text ending in a colon
// gets no blank of the program's (the built-in texts carry their own).
TEST_F(ParameterFile, HeaderTextsAreFollowedDirectlyByTheIdentity) {
  const std::string page =
      "tab=1\nitem=1\ntab1_group=0\nitem1_mode=0\nitem1_ename=A\nitem1_evalue=x\n";
  struct Case {
    std::string common;
    bool chinese;
    const char* lines;
  } cases[] = {
      {"engexport_controller=Controller:\nengexport_hardware=Hardware version:\n"
       "engexport_firmware=Firmware:\n",
       false, "Controller:ESC_G\r\nHardware version:HW1\r\nFirmware:F1\r\n"},
      {"chsexport_controller=\u8c03\u901f\u5668\u578b\u53f7\uff1a\n", true,
       "\u8c03\u901f\u5668\u578b\u53f7\uff1aESC_G\r\nHardware version: HW1\r\n"},
      {"", false, "Controller: ESC_G\r\nHardware version: HW1\r\nFirmware version: F1\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    Build(page, c.common);
    Chinese = c.chinese;
    const std::string text = ReadFileBytes(Export("header.txt"));
    const size_t first = text.find("\r\n") + 2;
    EXPECT_EQ(text.substr(first, std::string(c.lines).size()), c.lines) << text;
  }
}

// The entry rows line up in a monospaced view: a cell is padded by the
// places its text takes there ("°" one, a Chinese character two), not by
// its bytes; a column width from the language file is held to 256 places.
TEST_F(ParameterFile, EntryCellsArePaddedToTheWidthTheyShow) {
  const std::string page =
      "tab=1\nitem=1\ntab1_group=0\n"
      "item1_mode=0\nitem1_ename=Temp\nitem1_evalue=30\u00b0C|\u9ad8\u6e29(*)|Z\u00fcndung|x|y\n";
  Build(page, "colwidth=12\ncolnumber=3\n");
  const std::string text = ReadFileBytes(Export("wide.txt"));
  EXPECT_NE(text.find("\r\n30\u00b0C        \u9ad8\u6e29(*)(+)  Z\u00fcndung     \r\n"
                      "x           y\r\n"),
            std::string::npos)
      << text;

  Build("tab=1\nitem=1\ntab1_group=0\nitem1_mode=0\nitem1_ename=Two\nitem1_evalue=a|b\n",
        "colwidth=2147483647\n");
  const std::string wide = ReadFileBytes(Export("widest.txt"));
  EXPECT_NE(wide.find("\r\na(+)" + std::string(252, ' ') + "b\r\n"), std::string::npos) << wide;
  EXPECT_LT(wide.size(), 1000u);
}

TEST_F(ParameterFile, NumbersIgnoreTheLocale) {
  EXPECT_EQ(FormatParameterValue(35), "35.0");
  EXPECT_EQ(FormatParameterValue(-0.04), "0.0");
  EXPECT_EQ(FormatParameterValue(12.25), "12.2");
  EXPECT_EQ(FormatParameterValue(NAN), "0.0");
  EXPECT_EQ(ParseParameterValue("33,5"), 33.5);
  EXPECT_EQ(ParseParameterValue(" 7.0 "), 7.0);
  EXPECT_EQ(ParseParameterValue("-2"), -2.0);
  for (const char* bad : {"", "abc", "1.2.3", "5x", "inf"})
    EXPECT_EQ(ParseParameterValue(bad), std::nullopt) << bad;
}

// Under a German locale the file the export writes keeps the point, and the
// refusal of an import names the limits with the comma the user reads.
TEST_F(ParameterFile, TheFileKeepsPointsAndTheRefusalNamesLimitsInTheLocale) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  Build(kDecimalPage);
  const std::string text = ReadFileBytes(Export("decimals.txt"));
  for (const char* line : {"Off                           3.0V(*)(+)", "Min:2.8\r\nMax:3.8",
                           "\r\n1t=2.8\r\n", "5.0(+)", "5.1", "Min:0.0\r\nMax:10.0"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  EXPECT_EQ(text.find("2,8"), std::string::npos) << text;
  EXPECT_EQ(text.find("3,0V"), std::string::npos) << text;

  const std::string outside =
      "Nothing was imported: a value in the file is outside what the page can hold.\n";
  const std::string offStep =
      "Nothing was imported: a value in the file lies between the steps of its item.\n";
  // A value within the limits but with more decimals than the item has, or
  // between the bar's steps, is told as off the step, not as out of range.
  const struct {
    const char* line;
    std::string message;
  } refused[] = {{"1t=4.5", outside + "Cut-off (1t=4.5): 2,8 .. 3,8, decimals: 1"},
                 {"1t=3.45", offStep + "Cut-off (1t=3.45): 2,8 .. 3,8, decimals: 1"},
                 {"2=10.25", outside + "Step (2=10.25): 0 .. 10, steps of 0,5"},
                 {"2=2.25", offStep + "Step (2=2.25): 0 .. 10, steps of 0,5"}};
  for (const auto& r : refused) {
    WriteFile(Dir / "refused.txt", std::string("[ESC_G HW1 F1]\r\n") + r.line + "\r\n");
    EXPECT_EQ(Imported(Dir / "refused.txt"), "refused: " + r.message);
  }
}

// The round trip page's values, put into the model and read from it.
class RoundTrip : public ParameterFile {
 protected:
  void Set(const TPageValues& v) {
    TModeRow& mode = Model.ModeRow();
    if (mode.Made) {
      mode.Index = v.mode;
      mode.Name = v.name;
    }
    Row(1).Index = v.combo;
    Row(2).Index = v.whole;
    Row(3).Index = v.tenths;
    Row(2).Value = SpinValue(Row(2), v.wholeValue);
    Row(3).Value = SpinValue(Row(3), v.tenthsValue);
    Row(4).Value = v.track;
    Row(5).Curve = v.curve;
    Row(6).Curve = v.samples;
  }
  TPageValues Get() {
    const TModeRow& mode = Model.ModeRow();
    return {mode.Index,   Row(1).Index, Row(2).Index, Row(3).Index,
            Row(2).Value, Row(3).Value, Row(4).Value, mode.Made ? mode.Name : std::string(),
            Row(5).Curve, Row(6).Curve};
  }
};

TEST_F(RoundTrip, EveryControlComesBackInEveryFamily) {
  const struct {
    const char *model, *hardware;
    TModelFamily family;
  } identities[] = {{"AIRPLANE", "AP40", TModelFamily::Airplane},
                    {"CAR_ESC", "VL450SD", TModelFamily::LargeCar},
                    {"Ardent_V4", "ARD80", TModelFamily::Ardent},
                    {"ESC_G60", "G60", TModelFamily::General},
                    {"", "", TModelFamily::General}};  // a demo page: no identity
  for (const auto& id : identities) {
    SCOPED_TRACE(id.model);
    ASSERT_EQ(ClassifyPage(id.model, id.hardware).Family, id.family);
    Build(kRoundTripPage, "", id.model, id.hardware);
    Set(kFirst);
    const TPageValues exported = Get();
    const fs::path path = Export("round.txt");
    Set(kSecond);
    EXPECT_EQ(Imported(path), Said("import_done") + "\n" + path.string());
    ExpectSame(Get(), exported);
    EXPECT_NEAR(Get().tenthsValue, 33.4f, 0.001);
  }
}

// A name read from a device may hold line breaks: the file keeps it on its
// line, a space for each break, so that no part of it starts a key of its
// own; the import gives the name back so and sets every item as exported.
TEST_F(RoundTrip, ANameWithLineBreaksStaysOnItsLine) {
  Build(kRoundTripPage);
  TPageValues values = kFirst;
  values.name = "ab\r\n3=0\r\n[z]";
  Set(values);
  const fs::path path = Export("name.txt");
  const std::string text = ReadFileBytes(path);
  EXPECT_NE(text.find("\r\nname=ab 3=0 [z]\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\r\n3=0\r\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\r\n[z]\r\n"), std::string::npos) << text;
  Set(kSecond);
  EXPECT_EQ(Imported(path), Said("import_done") + "\n" + path.string());
  values.name = "ab 3=0 [z]";
  ExpectSame(Get(), values);
}

TEST_F(RoundTrip, RefusedFilesChangeNothingAndSayWhy) {
  const struct {
    const char* what;
    std::string file;
    std::string message;  // the message's first line
  } cases[] = {
      {"another firmware", "[ESC_G HW1 F2]\n2=1\n", ""},
      {"no value of the page", "[ESC_G HW1 F1]\nname=x\n", "import_no_values"},
      {"no section", "2=1\n", "import_not_parameters"},
      {"random bytes", std::string("\x8F\x00\xC3(\xFF\x10=\x9B[\xEE", 11), "import_not_parameters"},
      {"empty", "", "import_empty"},
      {"blank lines", "\r\n \r\n", "import_empty"},
      {"bytes that form a section", "[\x8F\xC3(\xFF\x10]\n2=1\n", "import_not_parameters"},
      {"no file", "-", "import_unreadable"},
      {"a named pipe", "|pipe", "import_not_file"},
      {"a socket", "|socket", "import_not_file"},
      {"a link to /dev/zero", "|zero", "import_not_file"},
      {"over the limit", "|large", "import_too_large"},
  };
  Build(kRoundTripPage);
  Set(kSecond);
  const TPageValues before = Get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path path = Dir / "refused.txt";
    fs::remove(path);
    bool made = true;
    if (c.file == "|pipe") made = MakeFifo(path.string());
    if (c.file == "|socket") made = MakeSocket(path.string());
    if (c.file == "|zero") made = LinkToDevZero(path.string());
    if (c.file == "|large") made = MakeSparseFile(path.string(), kParameterFileLimit + 1);
    ASSERT_TRUE(made);
    if (c.file != "-" && c.file[0] != '|') WriteFile(path, c.file);
    std::string message = c.message.empty()
                              ? Said("importerror") + "\n" + Said("import_file_device") +
                                    " ESC_G HW1 F2\n" + Said("import_this_device") + " ESC_G HW1 F1"
                              : Said(c.message);
    if (c.file == "|large") message += "\nLargest size: 1 MB";
    EXPECT_EQ(Imported(path), "refused: " + message + "\n" + path.string());
    ExpectSame(Get(), before);
  }
  // Each case has a message of its own, in both languages.
  for (const bool chinese : {false, true}) {
    Chinese = chinese;
    std::set<std::string> texts;
    for (const char* key :
         {"importerror", "import_no_values", "import_not_parameters", "import_empty",
          "import_unreadable", "import_not_file", "import_too_large"})
      texts.insert(Said(key));
    EXPECT_EQ(texts.size(), 7u);
  }
}

TEST_F(RoundTrip, APartialFileSaysWhichItemsItSet) {
  Build(kRoundTripPage);
  Set(kFirst);
  const TPageValues first = Get();
  // Item 0 is hidden and so never written: the file is still accepted. Empty
  // values count as missing.
  WriteFile(Dir / "partial.txt",
            "listing\r\n[esc_g hw1 f1]\r\n2=\r\n3t=\r\n4=1\r\n4t=22,5\r\n5=\r\n7t=\r\n");
  Set(kSecond);
  Row(1).Index = 2;
  Row(2).Value = SpinValue(Row(2), 500);
  const TPageValues before = Get();
  EXPECT_EQ(Imported(Dir / "partial.txt"),
            Said("import_partial") + " 2 / 7: Tenths, Samples\n" + (Dir / "partial.txt").string());
  const TPageValues after = Get();
  EXPECT_EQ(after.combo, 2);
  EXPECT_EQ(after.whole, before.whole);
  EXPECT_FLOAT_EQ(after.wholeValue, 500);
  EXPECT_EQ(after.tenths, 0);
  EXPECT_FLOAT_EQ(after.tenthsValue, 22.5f);
  EXPECT_FLOAT_EQ(after.track, before.track);
  EXPECT_EQ(after.name, before.name);
  EXPECT_EQ(after.curve, before.curve);
  EXPECT_EQ(after.samples, "");
  EXPECT_NE(first.name, after.name);

  // One key alone: the message names its one item.
  WriteFile(Dir / "one.txt", "[ESC_G HW1 F1]\r\n5=3.0\r\n");
  EXPECT_EQ(Imported(Dir / "one.txt"),
            Said("import_partial") + " 1 / 7: Track\n" + (Dir / "one.txt").string());
  EXPECT_FLOAT_EQ(Row(4).Value, 3);
}

TEST_F(RoundTrip, CommaDecimalsAndAPageWithoutName) {
  Build(kRoundTripPage);
  Set(kFirst);
  std::string text = ReadFileBytes(Export("dot.txt"));
  const std::string tail = text.substr(text.find("[ESC_G HW1 F1]"));
  std::string comma = tail;
  for (char& c : comma)
    if (c == '.') c = ',';
  WriteFile(Dir / "comma.txt", comma);
  const TPageValues exported = Get();
  Set(kSecond);
  EXPECT_TRUE(Import(Dir / "comma.txt").Taken);
  ExpectSame(Get(), exported);

  std::string page = kRoundTripPage;
  page.replace(page.find("site_enabled=1"), 14, "site_enabled=0");
  Build(page);
  ASSERT_FALSE(Model.ModeRow().Made);
  Set({0, 0, 0, 0, 120, 20, 2, "", Curve('1', 256), Curve('2', 128)});
  WriteFile(Dir / "named.txt", tail);
  EXPECT_EQ(Imported(Dir / "named.txt"), Said("import_done") + "\n" + (Dir / "named.txt").string());
  EXPECT_EQ(Row(1).Index, 3);
  EXPECT_FLOAT_EQ(Row(4).Value, 7);
}

class ImportCheck : public ParameterFile {
 protected:
  void SetUp() override { Build(kRangePage); }

  // A file of the page's identity: the valid values, with the given keys
  // replaced or added.
  fs::path File(const TKeys& changes) const {
    const fs::path path = Dir / "range.txt";
    WriteFile(path, RangeFileText(changes));
    return path;
  }
  // A value with six decimals and a point, whatever the locale.
  static std::string Fixed6(float Value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 6);
    return std::string(text, end.ptr);
  }
  // Every value of the model, as text.
  std::string Page() {
    std::string page = Model.ModeRow().Name;
    for (int n : {0, 1, 2, 4}) page += " " + std::to_string(Row(n).Index);
    page += " " + Fixed6(Row(1).Value);
    page += " " + Fixed6(Row(2).Value);
    page += " " + Fixed6(Row(3).Value);
    return page + " " + Row(4).Curve;
  }
};

TEST_F(ImportCheck, AValueThePageCannotHoldRefusesTheWholeFile) {
  const std::string head =
      "Nothing was imported: a value in the file is outside what the page can hold.\n";
  const std::string offStep =
      "Nothing was imported: a value in the file lies between the steps of its item.\n";
  const std::string hex = " .. 256 bytes in hexadecimal";
  const std::string whole = "100 .. 1000, whole numbers", tenths = "1 .. 80, decimals: 1";
  const std::string track = "0 .. 10, steps of 1";
  const struct {
    std::string key, value, message;
    bool offStep = false;
  } cases[] = {
      {"1", "99", "Six (1=99): 1 .. 6"},
      {"1", "7", "Six (1=7): 1 .. 6"},
      {"1", "-2147483648", "Six (1=-2147483648): 1 .. 6"},
      {"1", "99999999999999999999", "Six (1=99999999999999999999): 1 .. 6"},
      {"1", "20,5", "Six (1=20,5): 1 .. 6"},
      {"1", "2.0", "Six (1=2.0): 1 .. 6"},
      {"1", "$3", "Six (1=$3): 1 .. 6"},
      {"1", "x", "Six (1=x): 1 .. 6"},
      {"2", "-5", "Whole (2=-5): 1 .. 2"},
      {"2t", "50", "Whole (2t=50): " + whole},
      {"2t", "500.5", "Whole (2t=500.5): " + whole, true},
      {"2t", "1e400", "Whole (2t=1e400): " + whole},
      {"2t", "five", "Whole (2t=five): " + whole},
      {"3t", "0.9", "Tenths (3t=0.9): " + tenths},
      {"3t", "12.34", "Tenths (3t=12.34): " + tenths, true},
      {"4", "11", "Track (4=11): " + track},
      {"4", "-1", "Track (4=-1): " + track},
      {"4", "1e39", "Track (4=1e39): " + track},
      {"4", "20,5", "Track (4=20,5): " + track},
      {"4", "2,5", "Track (4=2,5): " + track, true},
      {"5t", std::string(514, 'A'), "Curve (5t=AAAAAAAAAAAAAAAAAAAAAAAA...): 0" + hex},
      {"5t", "0G", "Curve (5t=0G): 0" + hex},
      {"name", std::string(3000, 'n'),
       "Name (name=nnnnnnnnnnnnnnnnnnnnnnnn...): 0 .. 15 characters"},
      {"name", "sixteen chars ok", "Name (name=sixteen chars ok): 0 .. 15 characters"},
      // A name saved in another encoding is not shown garbled.
      {"name", "\xC3\xFB\xD7\xD6", "Name (name=...): 0 .. 15 characters, UTF-8 text"},
  };
  const std::string before = Page();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key + "=" + c.value.substr(0, 30));
    EXPECT_EQ(Imported(File({{c.key, c.value}})),
              "refused: " + (c.offStep ? offStep : head) + c.message);
    EXPECT_EQ(Page(), before);
  }
}

TEST_F(ImportCheck, ValuesAtTheLimitsAreTaken) {
  const struct {
    TKeys keys;
    std::string page;
  } cases[] = {
      {{}, "fine 3 0 0 0 500.000000 25.500000 7.000000 " + std::string(512, '7')},
      {{{"name", "fifteen chars!!"},
        {"1", "6"},
        {"2", "0"},
        {"2t", "1000.0"},
        {"3t", "1,0"},
        {"4", "0"},
        {"5t", ""}},
       "fifteen chars!! 5 -1 0 0 1000.000000 1.000000 0.000000 "},
      {{{"name", "十五个字符十五个字符十五个字符"},
        {"1", "0"},
        {"2t", "100"},
        {"3t", "80.0"},
        {"4", "10.04"},
        {"5t", "0a1B"}},
       "十五个字符十五个字符十五个字符 -1 0 0 0 100.000000 80.000000 10.000000 0a1B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.page);
    const fs::path path = File(c.keys);
    EXPECT_EQ(Imported(path), Said("import_done") + "\n" + path.string());
    EXPECT_EQ(Page(), c.page);
  }
}

TEST_F(ImportCheck, TheRefusalSpeaksTheLanguageInForce) {
  Chinese = true;
  EXPECT_EQ(Imported(File({{"1", "99"}})),
            "refused: 未导入：文件中的数值超出了页面允许的范围。\n项目 1 (1=99): 1 .. 6");

  Build(kRangePage, "engimport_out_of_range=Refused.\nengimport_whole=integers\n");
  EXPECT_EQ(Imported(File({{"2t", "50"}})),
            "refused: Refused.\nWhole (2t=50): 100 .. 1000, integers");
}

}  // namespace
