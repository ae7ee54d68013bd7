#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/frmGraph.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "files/ParameterFile.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/ReplaceRights.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"
#include "tests/files/parameter_file_pages.h"
#include "tests/pages/EditorWatch.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WriteFaults.h"

// The main window's export and import commands: their file dialogs, the
// messages they show, and the page's controls showing what an import set.
// What the file holds, and what an import takes or refuses, is tested on the
// page's model alone in parameter_file_test.cpp.

namespace {

namespace fs = std::filesystem;
using namespace paramtest;
using pagetest::LangFixture;

class ParameterFileCommands : public ::testing::Test {
 protected:
  ParameterFileCommands() {
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      Boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return static_cast<int>(mrOk);
    };
    std::string pattern = (fs::temp_directory_path() / "paramfile_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    Dir = pattern;
  }
  ~ParameterFileCommands() override {
    TfrmInfo::ModalHandler = nullptr;
    FileDialogHook = nullptr;
    MessageBoxHook = nullptr;
    Form.reset();
    fs::remove_all(Dir);
  }

  void Build(const std::string& section) {
    LangFixture lang("[common]\n[S]\n" + section);
    Form = std::make_unique<TfrmInterface>(nullptr);
    TPeer::LangIni(*Form) = std::move(lang.Ini);
    TPeer::MarkMode(*Form, TPeer::ESCSpeedController1(*Form));
    TPeer::SetDemo(*Form, true);
    TPeer::LoadModelDefinition(*Form, "S");
    TPeer::Identity(*Form).Model = "ESC_G";
    TPeer::Identity(*Form).Hardware = "HW1";
    TPeer::Identity(*Form).Firmware = "F1";
    TPeer::BuildParameterPages(*Form);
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
      Filters.push_back(dialog.GetFilter() + " " + dialog.GetDefaultExt());
      if (choose) dialog.SetFileName(path.string());
      return choose;
    };
  }
  fs::path Export(const std::string& name) {
    const fs::path path = Dir / name;
    Answer(path);
    TPeer::Export1(*Form)->Click();
    return path;
  }
  void Import(const fs::path& path) {
    Answer(path);
    TPeer::Import1(*Form)->Click();
  }

  // The text of a message of the language file, in the language in force.
  std::string Said(const std::string& key) const { return Form->LangText(key); }

  // The round trip page's values, put on its controls and read from them.
  void Set(const TPageValues& v) {
    Control<TzrComboBox>("cbMode")->SetItemIndex(v.mode);
    Control<TzrCustomTextBox>("eName")->SetText(UTF8ToUTF16(v.name));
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
    return {Control<TzrComboBox>("cbMode")->GetItemIndex(),
            Control<TzrComboBox>("cbItem1")->GetItemIndex(),
            Control<TzrComboBox>("cbItem2")->GetItemIndex(),
            Control<TzrComboBox>("cbItem3")->GetItemIndex(),
            Control<TzrSpinBox>("eItem2")->GetValue(),
            Control<TzrSpinBox>("eItem3")->GetValue(),
            Control<TzrCustomTrack>("eItem4")->GetValue(),
            UTF16ToUTF8(Control<TzrCustomTextBox>("eName")->GetText()),
            UTF16ToUTF8(Control<TzrCustomTextBox>("eItem5")->GetText()),
            UTF16ToUTF8(Control<TzrCustomTextBox>("eItem6")->GetText())};
  }

  std::unique_ptr<TfrmInterface> Form;
  std::vector<std::string> Boxes, Filters;
  fs::path Dir;
};

TEST_F(ParameterFileCommands, ExportDialogCancelAndFailedSave) {
  Build(kPlainPage);
  TPeer::SaveDialog1(*Form)->SetFilter("other");
  const fs::path path = Export("chosen.txt");
  ASSERT_EQ(Filters.size(), 1u);
  EXPECT_EQ(Filters[0], "TXT Config File|*.txt .txt");
  EXPECT_EQ(ReadFileBytes(path), TPeer::ParameterExportText(*Form));
  // The chosen file alone: no partial file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
  // The export confirms where the file went.
  EXPECT_EQ(Boxes, std::vector<std::string>{Said("export_done") + "\n" + path.string()});
  Boxes.clear();

  WriteFile(Dir / "kept.txt", "old");
  Answer(Dir / "kept.txt", false);
  TPeer::Export1(*Form)->Click();
  EXPECT_EQ(ReadFileBytes(Dir / "kept.txt"), "old");
  EXPECT_TRUE(Boxes.empty());

  std::vector<std::string> errors;
  MessageBoxHook = [&](const TMessageBoxRequest& request) {
    errors.push_back(request.Text);
    return 1;
  };
  Answer(Dir / "no folder" / "x.txt");
  TPeer::Export1(*Form)->Click();
  MessageBoxHook = nullptr;
  EXPECT_FALSE(fs::exists(Dir / "no folder"));
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Boxes.empty());

  TPeer::PageDef(*Form).tab = 0;
  Filters.clear();
  Export("none.txt");
  EXPECT_TRUE(Filters.empty());
  EXPECT_FALSE(fs::exists(Dir / "none.txt"));
}

// The export replaces only the file the person agreed to: another user's
// file put in its place while the export writes (as its bytes are flushed)
// stays, the person reads whose it is and chooses again; Cancel writes nothing and
// confirms nothing, Replace then replaces the file that is there now.
TEST_F(ParameterFileCommands, AFilePutAtTheNameDuringTheExportIsKeptAndAskedAbout) {
  for (const int answer : {IDCANCEL, IDYES}) {
    SCOPED_TRACE(answer);
    Build(kPlainPage);
    TPeer::SetChinese(*Form, true);
    Boxes.clear();
    WriteFile(Dir / "agreed.txt", "agreed");
    bool swapped = false;
    SetFlushCall([&](int) {
      if (!swapped) {
        swapped = true;
        fs::remove(Dir / "agreed.txt");
        WriteFile(Dir / "agreed.txt", "theirs");
        EXPECT_EQ(::chown((Dir / "agreed.txt").c_str(), 4242, 4242), 0);
      }
      return 0;
    });
    std::vector<std::string> asked;
    MessageBoxHook = [&](const TMessageBoxRequest& request) {
      asked.push_back(request.Text);
      return answer;
    };
    const fs::path path = Export("agreed.txt");
    SetFlushCall(nullptr);
    MessageBoxHook = nullptr;
    // Whose file it is is told.
    EXPECT_EQ(asked,
              std::vector<std::string>{"提问之后，该名称处出现了另一位用户（" + OwnerName(4242) +
                                       "）的文件，该文件未被替换。\n" + path.string() +
                                       "\n要替换它、另存为其他名称，还是取消？"});
    EXPECT_EQ(ReadFileBytes(path), answer == IDYES ? TPeer::ParameterExportText(*Form) : "theirs");
    EXPECT_EQ(Boxes.size(), answer == IDYES ? 1u : 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
  }
}

// A folder the system does not let the export write to, for real: the old
// file stays whole, and the box says why in the language in force.
TEST_F(ParameterFileCommands, FailedExportSaysWhyInTheLanguageInForce) {
  const struct {
    TWriteFault fault;
    bool chinese;
  } cases[] = {
      {TWriteFault::NoPermission, false},
      {TWriteFault::ReadOnly, true},
      {TWriteFault::NoSpace, false},
      {TWriteFault::NoSpace, true},
  };
  WriteFile(Dir / "kept.txt", "old");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(WriteFaultName(c.fault)) + (c.chinese ? ", Chinese" : ""));
    Build(kPlainPage);
    TPeer::SetChinese(*Form, c.chinese);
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
                          path.string() + "\n" + WriteFaultReason(c.fault, c.chinese)});
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(std::distance(fs::directory_iterator(Dir), fs::directory_iterator()), 1);
    MessageBoxHook = nullptr;
  }
}

// Under a German locale the page shows its decimals with a comma (the file
// keeps the point: parameter_file_test.cpp).
TEST_F(ParameterFileCommands, ThePageShowsItsDecimalsInTheLocale) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  Build(kDecimalPage);
  TzrWideStrings* entries = Control<TzrStringComboBox>("cbItem0")->GetItems();
  ASSERT_EQ(entries->GetCount(), 4);
  EXPECT_EQ(UTF16ToUTF8(entries->Get(1)), "3,0V(*)");
  TzrWideStrings* range = Control<TzrStringComboBox>("cbItem2")->GetItems();
  ASSERT_EQ(range->GetCount(), 3);
  EXPECT_EQ(UTF16ToUTF8(range->Get(1)), "5,1");
}

// The import command puts what the file set on the page's controls and says
// so; a refused file is said in the box and leaves every control as it was;
// a cancelled dialog says nothing.
TEST_F(ParameterFileCommands, AnImportShowsItsValuesOnThePage) {
  Build(kRoundTripPage);
  Set(kFirst);
  const TPageValues exported = Get();
  const fs::path path = Export("round.txt");
  Set(kSecond);
  Boxes.clear();
  Import(path);
  EXPECT_EQ(Boxes, std::vector<std::string>{Said("import_done") + "\n" + path.string()});
  ExpectSame(Get(), exported);
  EXPECT_NEAR(Get().tenthsValue, 33.4f, 0.001);

  Set(kSecond);
  const TPageValues before = Get();
  WriteFile(Dir / "refused.txt", "[ESC_G HW1 F1]\r\n2=9\r\n4=1\r\n5=3.0\r\n");
  Boxes.clear();
  Import(Dir / "refused.txt");
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].rfind("Nothing was imported", 0), 0u) << Boxes[0];
  ExpectSame(Get(), before);
  EXPECT_FALSE(TPeer::LinkBusy(*Form));

  Boxes.clear();
  Answer(Dir / "refused.txt", false);
  TPeer::Import1(*Form)->Click();
  EXPECT_TRUE(Boxes.empty());
}

using pagetest::EditorOpenedBy;

TEST_F(ParameterFileCommands, ACurveOnItsCustomEntryOpensNoEditor) {
  Build(kRangePage);
  const std::string curve = std::string(256, '2') + std::string(256, 'C');
  const fs::path path = Dir / "range.txt";
  WriteFile(path, RangeFileText({{"5", "2"}, {"5t", curve}}));
  EXPECT_FALSE(EditorOpenedBy(
      *Form, [&] { EXPECT_TRUE(TPeer::ImportParameterFile(*Form, path.string())); }));
  EXPECT_EQ(Control<TzrComboBox>("cbItem4")->GetItemIndex(), 1);
  EXPECT_EQ(UTF16ToUTF8(Control<TzrCustomTextBox>("eItem4")->GetText()), curve);
  EXPECT_TRUE(Control<TzrCustomTextBox>("eItem4")->GetEnabled());
  EXPECT_FALSE(TPeer::LinkBusy(*Form));
  // The user's own pick still opens it.
  Control<TzrComboBox>("cbItem4")->SetItemIndex(0);
  EXPECT_TRUE(EditorOpenedBy(*Form, [&] { Control<TzrComboBox>("cbItem4")->SetItemIndex(1); }));
}

}  // namespace
