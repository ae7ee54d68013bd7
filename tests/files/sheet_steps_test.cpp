// The setup sheet's steps with neither the window nor the report header
// dialog: a host and a header view of the test's own and a language file in
// a folder of the test's own. What the steps did is read from outside: the
// sheet file written, the language file on disk, and what the host was asked
// to show.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/DialogChoice.h"
#include "files/HeaderView.h"
#include "files/SceneCapture.h"
#include "files/SetupSheet.h"
#include "lang/LangCommon.h"
#include "link/HardwareClass.h"
#include "pages/ParameterModel.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/JpegImage.h"
#include "scene/zr_bitmap.h"

namespace {

// What a header box was given and how it was answered, kept beyond the
// box's life.
struct THeaderSeen {
  THeaderTexts Texts;
  bool Made = false, Shown = false;
};

// The header box as the sheet sees it: it notes the texts it was given and
// gives the answer and choices the test set.
class THeaderOfTest : public THeaderView {
 public:
  THeaderOfTest(THeaderSeen& seen, bool confirmed, const THeaderChoices& chosen)
      : FSeen(seen), FConfirmed(confirmed), FChosen(chosen) {
    FSeen.Made = true;
  }
  void SetStyle(TzrResources*) override {}
  TzrImage* Logo() override { return nullptr; }
  void Fill(const THeaderTexts& texts) override { FSeen.Texts = texts; }
  bool Confirm() override {
    FSeen.Shown = true;
    return FConfirmed;
  }
  THeaderChoices Choices() const override { return FChosen; }
  TJPEGImage& Picture() override {
    TzrBitmap panel(749, 248);
    FPicture = JpegOfBitmap(panel);
    return *FPicture;
  }
  float PictureWidth() const override { return 749; }
  float PictureHeight() const override { return 248; }


 private:
  THeaderSeen& FSeen;
  bool FConfirmed;
  THeaderChoices FChosen;
  std::unique_ptr<TJPEGImage> FPicture;
};

// The window as the sheet sees it: a page without groups of its own (so no
// picture of the window's scene), a device whose sheet starts with the
// header, and the language file of the test's folder.
class TSheetHostOfTest : public TSetupSheetHost {
 public:
  explicit TSheetHostOfTest(const std::string& langFile) : Lang(langFile) {}
  std::string LangText(const std::string& Base) const override {
    return LangFileText(&Lang, Chinese, Base);
  }
  std::string LangText(const std::string& Base, const std::string& Default) const override {
    return LangFileText(&Lang, Chinese, Base, Default);
  }
  bool IsChinese() const override { return Chinese; }
  TMemIniFile& SheetSettings() override { return Lang; }
  void SaveLanguageFile(const char*) override { Lang.UpdateFile(); }
  std::unique_ptr<THeaderView> NewHeaderView() override {
    return std::make_unique<THeaderOfTest>(Header, Confirmed, Chosen);
  }
  TzrResources* SheetStyle() const override { return nullptr; }
  void LoadPicture(TzrImage*, const std::string& name) override { Logo = name; }
  TzrCustomScene& SheetScene() override { throw std::logic_error("no scene without groups"); }
  TzrVisualObject* SheetVisual(const std::string&) override { return nullptr; }
  void ShowNavigationPage(int, int) override {}
  std::unique_ptr<TzrBitmap> CaptureCurveEditor(int, int, bool) override { return nullptr; }
  const TParameterModel& SheetPageModel() const override { return Model; }
  int SheetGroupCount() const override { return 1; }
  THardwareClass SheetHardwareClass() const override {
    THardwareClass page;
    page.SheetHeader = true;
    return page;
  }
  std::string SheetFirmware() const override { return "V2.5"; }
  TFileChoice& SaveFileChoice() override { return SaveChoice; }
  void ShowMessageText(const std::string& text, TMessageKind) override {
    Messages.push_back(text);
  }
  void ShowWriteFailure(const std::string& headlineKey, const std::string&,
                        const std::exception&) override {
    Messages.push_back(headlineKey);
  }
  void ShowActionFailure(const std::exception& e, const char*) override {
    Messages.push_back(e.what());
  }

  TMemIniFile Lang;
  TSaveDialog Save{nullptr};
  TDialogChoice SaveChoice{Save};
  TParameterModel Model;
  bool Chinese = false;
  bool Confirmed = true;
  THeaderChoices Chosen;
  THeaderSeen Header;  // what the last header box made was given
  std::string Logo;
  std::vector<std::string> Messages;
};

class SheetStepsTest : public ::testing::Test {
 protected:
  SheetStepsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "sheet_XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
    Dir = pattern + "/";
    FileDialogHook = [this](TFileDialog& dialog) {
      dialog.SetFileName(Dir + "sheet.pdf");
      return true;
    };
  }
  ~SheetStepsTest() override {
    FileDialogHook = nullptr;
    std::filesystem::remove_all(Dir);
  }
  void WriteLang(const std::string& text) const {
    std::ofstream(Dir + "lang.ini", std::ios::binary) << text;
  }
  std::string Read(const std::string& name) const {
    std::ifstream in(Dir + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Dir + name); }

  std::string Dir;
};

// The kept choices of a language file: the traction row's third entry, and
// a controller index past its shortened list.
const char* const kKeptChoices =
    "[common]\n"
    "engexport_event=RACE:\n"
    "chsexport_event=赛事：\n"
    "engexport_traction_items=LOW|MED|HIGH\n"
    "chsexport_traction_items=低|中|高\n"
    "export_traction_index=2\n"
    "engexport_ecs_items=X|Y\n"
    "chsexport_ecs_items=甲|乙\n"
    "export_ecs_index=5\n";

TEST_F(SheetStepsTest, TheHeaderIsFilledFromTheLanguageFileInForce) {
  const struct {
    const char* name;
    bool chinese;
    std::u16string event, traction, ecs;
  } cases[] = {
      {"English", false, u"RACE:", u"HIGH", u"X"},
      {"Chinese", true, u"赛事：", u"高", u"甲"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteLang(kKeptChoices);
    TSheetHostOfTest host(Dir + "lang.ini");
    host.Chinese = c.chinese;
    host.Confirmed = false;
    TSetupSheet(host).Print();
    ASSERT_TRUE(host.Header.Made);
    const THeaderTexts& t = host.Header.Texts;
    EXPECT_EQ(t.Event, c.event);
    EXPECT_EQ(t.Rows[1].Items.at(size_t(t.Rows[1].Index)), c.traction);
    // A kept index past the list picks its first entry.
    EXPECT_EQ(t.EcsList.Index, 0);
    EXPECT_EQ(t.EcsList.Items.at(0), c.ecs);
    EXPECT_EQ(t.DriverValue, u"sheet");
    EXPECT_EQ(t.VersionValue, u"V2.5");
    EXPECT_EQ(host.Logo, "pdflogo.jpg");
  }
}

// Confirmed, the sheet is written where the save dialog said, and the
// choices that changed are kept in the language file on disk; cancelled,
// nothing is written at all.
TEST_F(SheetStepsTest, AConfirmedHeaderMakesTheSheetAndKeepsItsChoices) {
  for (const bool confirmed : {true, false}) {
    SCOPED_TRACE(confirmed ? "confirmed" : "cancelled");
    std::filesystem::remove(Dir + "sheet.pdf");
    WriteLang(kKeptChoices);
    TSheetHostOfTest host(Dir + "lang.ini");
    host.Confirmed = confirmed;
    host.Chosen.Rows[1] = 0;
    host.Chosen.Ecs = 1;
    TSetupSheet(host).Print();
    EXPECT_TRUE(host.Header.Shown);
    TMemIniFile onDisk(Dir + "lang.ini");
    if (!confirmed) {
      EXPECT_FALSE(Exists("sheet.pdf"));
      EXPECT_EQ(Read("lang.ini"), kKeptChoices);
      EXPECT_TRUE(host.Messages.empty());
      continue;
    }
    EXPECT_EQ(Read("sheet.pdf").substr(0, 5), "%PDF-");
    EXPECT_NE(Read("sheet.pdf").find("/header"), std::string::npos);
    EXPECT_EQ(onDisk.ReadString("common", "export_traction_index", ""), "0");
    EXPECT_EQ(onDisk.ReadString("common", "export_ecs_index", ""), "1");
    EXPECT_EQ(onDisk.ReadString("common", "engexport_event", ""), "RACE:");
    EXPECT_EQ(host.Messages,
              std::vector<std::string>{host.LangText("print_done") + "\n" + Dir + "sheet.pdf"});
  }
}

}  // namespace
