#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Utils.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "files/ParameterFile.h"
#include "link/HardwareClass.h"
#include "pages/frmGraph.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WriteFaults.h"

// The parameter text file: the export's listing and machine lines against
// expected files, and the import of a file back into the page's controls.

namespace {

namespace fs = std::filesystem;
using pagetest::LangFixture;

void WriteFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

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

// No mode row; a column count of 0 and a negative width.
const std::string kPlainPage =
    "tab=1\nitem=2\ntab1_group=1,0\n"
    "item1_mode=0\nitem1_ename=One\nitem1_evalue=P|Q(*)|R\n"
    "item2_mode=5\nitem2_ename=Two\nitem2_evalue=0-100/5\n";

// One item of every family of controls: combo, combo and spin box (whole and
// tenths), track bar, curve boxes, a hidden first item, and the mode row.
const std::string kRoundTripPage =
    "tab=2\nitem=7\nsite_enabled=1\nsite_evalue=M1|M2|M3(*)\n"
    "tab1_group=0,1,2,3\ntab2_group=4,5,6\n"
    "item1_mode=7\nitem1_ename=Hidden\n"
    "item2_mode=0\nitem2_ename=Combo\nitem2_evalue=A|B(*)|C|D\n"
    "item3_mode=1\nitem3_ename=Whole\nitem3_evalue=A|Custom(*)\n"
    "item3_mincustom=100\nitem3_maxcustom=1000\n"
    "item4_mode=2\nitem4_ename=Tenths\nitem4_evalue=A|Custom(*)\n"
    "item4_mincustom=100\nitem4_maxcustom=800\n"
    "item5_mode=5\nitem5_ename=Track\nitem5_evalue=0-10/1\n"
    "item6_mode=8\nitem6_ename=Curve\nitem6_evalue=Linear(*)|Custom\n"
    "item7_mode=11\nitem7_ename=Samples\nitem7_evalue=Linear(*)|Custom\n";

class ParameterFile : public ::testing::Test {
 protected:
  ParameterFile() {
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      Boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return static_cast<int>(mrOk);
    };
    std::string pattern = (fs::temp_directory_path() / "paramfile_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    Dir = pattern;
  }
  ~ParameterFile() override {
    TfrmInfo::ModalHandler = nullptr;
    FileDialogHook = nullptr;
    MessageBoxHook = nullptr;
    Form.reset();
    fs::remove_all(Dir);
  }

  void Build(const std::string& section, const std::string& common = "",
             const std::string& model = "ESC_G", const std::string& hardware = "HW1") {
    LangFixture lang("[common]\n" + common + "[S]\n" + section);
    Form = std::make_unique<TfrmInterface>(nullptr);
    Form->FLangIni = std::move(lang.Ini);
    Form->ESCSpeedController1->SetChecked(true);
    Form->Demo1->SetChecked(true);
    Form->LoadModelDefinition("S");
    Form->FModel = model;
    Form->FHardware = hardware;
    Form->FFirmware = "F1";
    Form->BuildParameterPages();
  }
  template <class T>
  T* Control(const std::string& name) const {
    T* control = dynamic_cast<T*>(Form->FindComponent(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  // Answers the next file dialog with this file, or cancels it.
  void Answer(const fs::path& path, bool choose = true) {
    FileDialogHook = [this, path, choose](TFileDialog& dialog) {
      Dialogs.push_back(&dialog);
      Filters.push_back(dialog.GetFilter() + " " + dialog.GetDefaultExt());
      if (choose) dialog.SetFileName(path.string());
      return choose;
    };
  }
  fs::path Export(const std::string& name) {
    const fs::path path = Dir / name;
    Answer(path);
    Form->Export1->Click();
    return path;
  }
  void Import(const fs::path& path) {
    Answer(path);
    Form->Import1->Click();
  }

  // The text of a message of the language file, in the language in force.
  std::string Said(const std::string& key) const { return Form->LangText(key); }

  std::unique_ptr<TfrmInterface> Form;
  std::vector<std::string> Boxes, Filters;
  std::vector<TFileDialog*> Dialogs;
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
    if (c.page == kExportPage)
      dynamic_cast<TzrComboBox*>(Form->FindComponent("cbItem1"))->SetItemIndex(-1);
    const std::string text = ReadFileBytes(Export(c.expected));
    EXPECT_EQ(text, ReadFileBytes(kExpected / c.expected));
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
    size_t bareFeeds = 0;
    for (size_t i = 0; i < text.size(); ++i)
      if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ++bareFeeds;
    EXPECT_EQ(bareFeeds, 0u);
    EXPECT_FALSE(fs::exists(Dir / (std::string(c.expected) + ".tmp")));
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

TEST_F(ParameterFile, ExportDialogCancelAndFailedSave) {
  Build(kPlainPage);
  Form->SaveDialog1->SetFilter("other");
  const fs::path path = Export("chosen.txt");
  ASSERT_EQ(Filters.size(), 1u);
  EXPECT_EQ(Filters[0], "TXT Config File|*.txt .txt");
  EXPECT_EQ(ReadFileBytes(path), Form->ParameterExportText());
  // The export confirms where the file went.
  EXPECT_EQ(Boxes, std::vector<std::string>{Said("export_done") + "\n" + path.string()});
  Boxes.clear();

  WriteFile(Dir / "kept.txt", "old");
  Answer(Dir / "kept.txt", false);
  Form->Export1->Click();
  EXPECT_EQ(ReadFileBytes(Dir / "kept.txt"), "old");
  EXPECT_TRUE(Boxes.empty());

  std::vector<std::string> errors;
  MessageBoxHook = [&](const TMessageBoxRequest& request) {
    errors.push_back(request.Text);
    return 1;
  };
  Answer(Dir / "no folder" / "x.txt");
  Form->Export1->Click();
  MessageBoxHook = nullptr;
  EXPECT_FALSE(fs::exists(Dir / "no folder"));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Boxes.empty());

  Form->FPageDef.tab = 0;
  Filters.clear();
  Export("none.txt");
  EXPECT_TRUE(Filters.empty());
  EXPECT_FALSE(fs::exists(Dir / "none.txt"));
}

// A folder the system does not let the export write to, for real: the old
// file stays whole, and the box says why in the language in force.
TEST_F(ParameterFile, FailedExportSaysWhyInTheLanguageInForce) {
  const struct {
    TWriteFault fault;
    bool chinese;
    const char* reason;
  } cases[] = {
      {TWriteFault::NoPermission, false, "There is no permission to write in this folder."},
      {TWriteFault::ReadOnly, true, "磁盘或文件夹是只读的。"},
      {TWriteFault::NoSpace, false, "There is no space left on the disk."},
      {TWriteFault::NoSpace, true, "磁盘空间已满。"},
  };
  WriteFile(Dir / "kept.txt", "old");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WriteFaultName(c.fault)) + (c.chinese ? ", Chinese" : ""));
    Build(kPlainPage);
    (c.chinese ? Form->Chinese1 : Form->English1)->SetChecked(true);
    std::vector<std::string> errors;
    MessageBoxHook = [&](const TMessageBoxRequest& request) {
      errors.push_back(request.Text);
      return 1;
    };
    TFolderWriteFault fault(Dir.string(), c.fault);
    ASSERT_TRUE(fault.Made()) << fault.Why();
    const fs::path path = Export("kept.txt");
    EXPECT_EQ(errors, std::vector<std::string>{
                          (c.chinese ? "无法保存文件：\n" : "The file could not be saved:\n") +
                          path.string() + "\n" + c.reason});
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
    MessageBoxHook = nullptr;
  }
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

// Decimals on every kind of control: list entries written out and as a
// range, a spin box in tenths and a track bar in halves.
const std::string kDecimalPage =
    "tab=1\nitem=3\ntab1_group=0,1,2\n"
    "item1_mode=2\nitem1_ename=Cut-off\nitem1_evalue=Off|3.0V(*)|3.2V|Custom\n"
    "item1_mincustom=28\nitem1_maxcustom=38\n"
    "item2_mode=5\nitem2_ename=Step\nitem2_evalue=0-10/0.5\n"
    "item3_mode=0\nitem3_ename=Range\nitem3_evalue=5.0-5.2/0.1\n";

// Under a German locale the page shows its decimals with a comma, and the
// refusal of an import names the limits so; the file the export writes keeps
// the point.
TEST_F(ParameterFile, ShownDecimalsFollowTheLocaleAndTheFileKeepsPoints) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  Build(kDecimalPage);
  TzrWideStrings* entries = Control<TzrStringComboBox>("cbItem0")->GetItems();
  ASSERT_EQ(entries->GetCount(), 4);
  EXPECT_EQ(UTF16ToUTF8(entries->Get(1)), "3,0V(*)");
  TzrWideStrings* range = Control<TzrStringComboBox>("cbItem2")->GetItems();
  ASSERT_EQ(range->GetCount(), 3);
  EXPECT_EQ(UTF16ToUTF8(range->Get(1)), "5,1");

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
    Boxes.clear();
    WriteFile(Dir / "refused.txt", std::string("[ESC_G HW1 F1]\r\n") + r.line + "\r\n");
    EXPECT_FALSE(Form->ImportParameterFile((Dir / "refused.txt").string()));
    EXPECT_EQ(Boxes, std::vector<std::string>{r.message});
  }
}

// The values the round trip sets before the export.
struct TPageValues {
  int mode, combo, whole, tenths;
  float wholeValue, tenthsValue, track;
  std::string name, curve, samples;
};

class RoundTrip : public ParameterFile {
 protected:
  void Set(const TPageValues& v) {
    if (auto* mode = dynamic_cast<TzrComboBox*>(Form->FindComponent("cbMode")))
      mode->SetItemIndex(v.mode);
    if (auto* name = dynamic_cast<TzrCustomTextBox*>(Form->FindComponent("eName")))
      name->SetText(UTF8ToUTF16(v.name));
    Control<TzrComboBox>("cbItem1")->SetItemIndex(v.combo);
    Control<TzrComboBox>("cbItem2")->SetItemIndex(v.whole);
    Control<TzrComboBox>("cbItem3")->SetItemIndex(v.tenths);
    Control<TzrSpinBox>("eItem2")->SetValue(v.wholeValue);
    Control<TzrSpinBox>("eItem3")->SetValue(v.tenthsValue);
    Control<TzrCustomTrack>("eItem4")->SetValue(v.track);
    Control<TzrCustomTextBox>("eItem5")->SetText(UTF8ToUTF16(v.curve));
    Control<TzrCustomTextBox>("eItem6")->SetText(UTF8ToUTF16(v.samples));
  }
  TPageValues Get() const {
    auto* name = dynamic_cast<TzrCustomTextBox*>(Form->FindComponent("eName"));
    return {0,
            Control<TzrComboBox>("cbItem1")->GetItemIndex(),
            Control<TzrComboBox>("cbItem2")->GetItemIndex(),
            Control<TzrComboBox>("cbItem3")->GetItemIndex(),
            Control<TzrSpinBox>("eItem2")->GetValue(),
            Control<TzrSpinBox>("eItem3")->GetValue(),
            Control<TzrCustomTrack>("eItem4")->GetValue(),
            name ? UTF16ToUTF8(name->GetText()) : std::string(),
            UTF16ToUTF8(Control<TzrCustomTextBox>("eItem5")->GetText()),
            UTF16ToUTF8(Control<TzrCustomTextBox>("eItem6")->GetText())};
  }
  static void ExpectSame(const TPageValues& a, const TPageValues& b) {
    EXPECT_EQ(a.combo, b.combo);
    EXPECT_EQ(a.whole, b.whole);
    EXPECT_EQ(a.tenths, b.tenths);
    EXPECT_FLOAT_EQ(a.wholeValue, b.wholeValue);
    EXPECT_NEAR(a.tenthsValue, b.tenthsValue, 0.051);
    EXPECT_FLOAT_EQ(a.track, b.track);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.curve, b.curve);
    EXPECT_EQ(a.samples, b.samples);
  }
  static std::string Curve(char digit, size_t bytes) { return std::string(2 * bytes, digit); }

  const TPageValues First{2, 3, 1, 1, 750, 33.36f, 7, "名字 one", Curve('A', 256), Curve('B', 128)};
  const TPageValues Second{0, 0, 0, 0, 120, 20, 2, "other", Curve('1', 256), Curve('2', 128)};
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
    Set(First);
    const TPageValues exported = Get();
    const fs::path path = Export("round.txt");
    Set(Second);
    Boxes.clear();
    Import(path);
    EXPECT_EQ(Boxes, std::vector<std::string>{Said("import_done") + "\n" + path.string()});
    ExpectSame(Get(), exported);
    EXPECT_NEAR(Get().tenthsValue, 33.4f, 0.001);
  }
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
  Set(Second);
  const TPageValues before = Get();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Boxes.clear();
    const fs::path path = Dir / "refused.txt";
    fs::remove(path);
    bool made = true;
    if (c.file == "|pipe") made = MakeFifo(path.string());
    if (c.file == "|socket") made = MakeSocket(path.string());
    if (c.file == "|zero") made = LinkToDevZero(path.string());
    if (c.file == "|large") made = MakeSparseFile(path.string(), kParameterFileLimit + 1);
    ASSERT_TRUE(made);
    if (c.file != "-" && c.file[0] != '|') WriteFile(path, c.file);
    Import(path);
    std::string message =
        c.message.empty() ? Said("importerror") + "\n" + Said("import_file_device") +
                                " ESC_G HW1 F2\n" + Said("import_this_device") + " ESC_G HW1 F1"
                          : Said(c.message);
    if (c.file == "|large") message += "\nLargest size: 1 MB";
    EXPECT_EQ(Boxes, std::vector<std::string>{message + "\n" + path.string()});
    ExpectSame(Get(), before);
  }
  // Each case has a message of its own, in both languages.
  for (const bool chinese : {false, true}) {
    (chinese ? Form->Chinese1 : Form->English1)->SetChecked(true);
    std::set<std::string> texts;
    for (const char* key : {"importerror", "import_no_values", "import_not_parameters",
                            "import_empty", "import_unreadable", "import_not_file",
                            "import_too_large"})
      texts.insert(Said(key));
    EXPECT_EQ(texts.size(), 7u);
  }
  Form->English1->SetChecked(true);
  Boxes.clear();
  Answer(Dir / "refused.txt", false);
  Form->Import1->Click();
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(RoundTrip, APartialFileSaysWhichItemsItSet) {
  Build(kRoundTripPage);
  Set(First);
  const TPageValues first = Get();
  // Item 0 is hidden and so never written: the file is still accepted. Empty
  // values count as missing.
  WriteFile(Dir / "partial.txt",
            "listing\r\n[esc_g hw1 f1]\r\n2=\r\n3t=\r\n4=1\r\n4t=22,5\r\n5=\r\n7t=\r\n");
  Set(Second);
  Control<TzrComboBox>("cbItem1")->SetItemIndex(2);
  Control<TzrSpinBox>("eItem2")->SetValue(500);
  const TPageValues before = Get();
  Boxes.clear();
  Import(Dir / "partial.txt");
  EXPECT_EQ(Boxes, std::vector<std::string>{Said("import_partial") + " 2 / 7: Tenths, Samples\n" +
                                            (Dir / "partial.txt").string()});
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
  Boxes.clear();
  Import(Dir / "one.txt");
  EXPECT_EQ(Boxes, std::vector<std::string>{Said("import_partial") + " 1 / 7: Track\n" +
                                            (Dir / "one.txt").string()});
  EXPECT_FLOAT_EQ(Control<TzrCustomTrack>("eItem4")->GetValue(), 3);
}

TEST_F(RoundTrip, CommaDecimalsAndAPageWithoutName) {
  Build(kRoundTripPage);
  Set(First);
  std::string text = ReadFileBytes(Export("dot.txt"));
  const std::string tail = text.substr(text.find("[ESC_G HW1 F1]"));
  std::string comma = tail;
  for (char& c : comma)
    if (c == '.') c = ',';
  WriteFile(Dir / "comma.txt", comma);
  const TPageValues exported = Get();
  Set(Second);
  Boxes.clear();
  Import(Dir / "comma.txt");
  EXPECT_EQ(Boxes.size(), 1u);
  ExpectSame(Get(), exported);

  std::string page = kRoundTripPage;
  page.replace(page.find("site_enabled=1"), 14, "site_enabled=0");
  Build(page);
  ASSERT_EQ(Form->FindComponent("eName"), nullptr);
  Set({0, 0, 0, 0, 120, 20, 2, "", Curve('1', 256), Curve('2', 128)});
  WriteFile(Dir / "named.txt", tail);
  Boxes.clear();
  Import(Dir / "named.txt");
  EXPECT_EQ(Boxes,
            std::vector<std::string>{Said("import_done") + "\n" + (Dir / "named.txt").string()});
  EXPECT_EQ(Control<TzrComboBox>("cbItem1")->GetItemIndex(), 3);
  EXPECT_FLOAT_EQ(Control<TzrCustomTrack>("eItem4")->GetValue(), 7);
}

// One control of every kind the import checks: a list of six entries, whole
// and tenths spin boxes, a track bar and a curve, and the name box.
const std::string kRangePage =
    "tab=1\nitem=5\nsite_enabled=1\nsite_evalue=M1|M2(*)\ntab1_group=0,1,2,3,4\n"
    "item1_mode=0\nitem1_ename=Six\nitem1_evalue=A|B|C(*)|D|E|F\n"
    "item2_mode=1\nitem2_ename=Whole\nitem2_evalue=A|Custom(*)\n"
    "item2_mincustom=100\nitem2_maxcustom=1000\n"
    "item3_mode=2\nitem3_ename=Tenths\nitem3_evalue=A|Custom(*)\n"
    "item3_mincustom=10\nitem3_maxcustom=800\n"
    "item4_mode=5\nitem4_ename=Track\nitem4_evalue=0-10/1\n"
    "item5_mode=8\nitem5_ename=Curve\nitem5_evalue=Linear(*)|Custom\n";

class ImportCheck : public ParameterFile {
 protected:
  using TKeys = std::vector<std::pair<std::string, std::string>>;

  void SetUp() override { Build(kRangePage); }

  // A file of the page's identity: the valid values, with the given keys
  // replaced or added.
  fs::path File(const TKeys& changes) const {
    TKeys keys = {{"name", "fine"}, {"1", "4"}, {"2", "1"},
                  {"2t", "500.0"},  {"3", "1"}, {"3t", "25.5"},
                  {"4", "7.0"},     {"5", "1"}, {"5t", std::string(512, '7')}};
    for (const auto& [key, value] : changes) {
      auto same =
          std::find_if(keys.begin(), keys.end(), [&](const auto& k) { return k.first == key; });
      if (same == keys.end())
        keys.emplace_back(key, value);
      else
        same->second = value;
    }
    std::string text = "[ESC_G HW1 F1]\r\n";
    for (const auto& [key, value] : keys) text += key + "=" + value + "\r\n";
    const fs::path path = Dir / "range.txt";
    WriteFile(path, text);
    return path;
  }
  // A value with six decimals and a point, whatever the locale.
  static std::string Fixed6(float Value) {
    char text[64];
    const auto end = std::to_chars(text, text + sizeof text, Value, std::chars_format::fixed, 6);
    return std::string(text, end.ptr);
  }
  // Every value of the page's controls, as text.
  std::string Page() const {
    std::string page = UTF16ToUTF8(Control<TzrCustomTextBox>("eName")->GetText());
    for (int n : {0, 1, 2, 4})
      page +=
          " " + std::to_string(Control<TzrComboBox>("cbItem" + std::to_string(n))->GetItemIndex());
    page += " " + Fixed6(Control<TzrSpinBox>("eItem1")->GetValue());
    page += " " + Fixed6(Control<TzrSpinBox>("eItem2")->GetValue());
    page += " " + Fixed6(Control<TzrCustomTrack>("eItem3")->GetValue());
    return page + " " + UTF16ToUTF8(Control<TzrCustomTextBox>("eItem4")->GetText());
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
    Boxes.clear();
    EXPECT_FALSE(Form->ImportParameterFile(File({{c.key, c.value}}).string()));
    EXPECT_EQ(Boxes, std::vector<std::string>{(c.offStep ? offStep : head) + c.message});
    EXPECT_EQ(Page(), before);
    EXPECT_FALSE(TPeer::Busy(*Form));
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
    Boxes.clear();
    EXPECT_TRUE(Form->ImportParameterFile(File(c.keys).string()));
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Page(), c.page);
  }
}

TEST_F(ImportCheck, TheRefusalSpeaksTheLanguageInForce) {
  Form->Chinese1->SetChecked(true);
  Form->ImportParameterFile(File({{"1", "99"}}).string());
  EXPECT_EQ(Boxes, std::vector<std::string>{
                       "未导入：文件中的数值超出了页面允许的范围。\n项目 1 (1=99): 1 .. 6"});

  Build(kRangePage, "engimport_out_of_range=Refused.\nengimport_whole=integers\n");
  Boxes.clear();
  Form->ImportParameterFile(File({{"2t", "50"}}).string());
  EXPECT_EQ(Boxes, std::vector<std::string>{"Refused.\nWhole (2t=50): 100 .. 1000, integers"});
}

// Runs Act; answers whether a curve editor was open while it ran (and
// cancels it).
bool EditorOpenedBy(TfrmInterface& Form, const std::function<void()>& Act) {
  struct TWatch {
    TfrmInterface* Form;
    bool Opened = false, Fired = false;
  } watch{&Form};
  g_timeout_add(
      30,
      [](gpointer p) -> gboolean {
        auto* w = static_cast<TWatch*>(p);
        w->Fired = true;
        w->Opened = TPeer::GraphForm(*w->Form) != nullptr;
        if (w->Opened) TPeer::GraphForm(*w->Form)->btnCancel->Click();
        return G_SOURCE_REMOVE;
      },
      &watch);
  Act();
  while (!watch.Fired) g_main_context_iteration(nullptr, TRUE);
  return watch.Opened;
}

TEST_F(ImportCheck, ACurveOnItsCustomEntryOpensNoEditor) {
  const std::string curve = std::string(256, '2') + std::string(256, 'C');
  EXPECT_FALSE(EditorOpenedBy(*Form, [&] {
    EXPECT_TRUE(Form->ImportParameterFile(File({{"5", "2"}, {"5t", curve}}).string()));
  }));
  EXPECT_EQ(Control<TzrComboBox>("cbItem4")->GetItemIndex(), 1);
  EXPECT_EQ(UTF16ToUTF8(Control<TzrCustomTextBox>("eItem4")->GetText()), curve);
  EXPECT_TRUE(Control<TzrCustomTextBox>("eItem4")->GetEnabled());
  EXPECT_FALSE(TPeer::Busy(*Form));
  // The user's own pick still opens it.
  Control<TzrComboBox>("cbItem4")->SetItemIndex(0);
  EXPECT_TRUE(EditorOpenedBy(*Form, [&] { Control<TzrComboBox>("cbItem4")->SetItemIndex(1); }));
}

}  // namespace
