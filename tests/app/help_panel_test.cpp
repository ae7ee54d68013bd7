// The help column of the main window over a help folder of its own: texts,
// pictures, text files and web pages, and the codes that choose the text.

#include <cairo.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_panels.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_position.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"

namespace {

namespace fs = std::filesystem;

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A 2 x 1 PNG picture.
void WritePng(const fs::path& path) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
  cairo_surface_write_to_png(surface, path.c_str());
  cairo_surface_destroy(surface);
}

class HelpPanel : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "eschelpXXXXXX").string();
    Folder = mkdtemp(pattern.data());
    Help = Folder / "help";
    fs::create_directories(Help);
    WritePng(Help / "pic.png");
    WriteFile(Help / "notes.txt", "caf\xE9\r\nline 2\r\n");
    WriteFile(Help / "guide_[E].HTM", "\xEF\xBB\xBF<p>guide</p>");
    WriteFile(Help / "m_M1_H_2.html", "<p>model page</p>");
    WriteFile(Folder / "x.html", "<p>outside</p>");
    WriteFile(
        Folder / "lang.ini",
        "[common]\r\nengsetting_suggestion=Write ESC\r\nchssetting_suggestion=\xE5\x86\x99\r\n"
        "engcalc_help=calc\r\nengupgrade_firmware_help=fw\r\n"
        "englcd_upgrade_firmware_help=lcd fw\r\nchsThLow=\xE4\xBD\x8E\r\n");
    SetProgramFolder(Folder.string() + "/");
    Form = std::make_unique<TfrmInterface>(nullptr);
    TPeer::OpenLanguageFile(*Form);
  }
  void TearDown() override {
    Form.reset();
    SetProgramFolder("");
    fs::remove_all(Folder);
  }
  // Shows item 0 whose English help is the text.
  void ShowItemHelp(const std::string& text) {
    TPeer::PageDef(*Form).items[0].ehelp = text;
    TPeer::ShowHelpPanel(*Form, 0);
  }
  TzrLayout* Layout() const { return dynamic_cast<TzrLayout*>(Form->FindComponent("helpLayout")); }
  // The label's text, "<none>" without a label.
  std::string LabelText() const {
    for (int k = 0; k < Layout()->GetChildrenCount(); ++k)
      if (auto* label = dynamic_cast<TzrLabel*>(Layout()->GetChild(k)))
        return UTF16ToUTF8(label->GetText());
    return "<none>";
  }
  TzrImage* Picture() const {
    for (int k = 0; k < Layout()->GetChildrenCount(); ++k)
      if (auto* image = dynamic_cast<TzrImage*>(Layout()->GetChild(k))) return image;
    return nullptr;
  }
  fs::path Folder, Help;
  std::unique_ptr<TfrmInterface> Form;
};

TEST_F(HelpPanel, PlainTextIsShownAsItStands) {
  ShowItemHelp("notes.txt");
  EXPECT_EQ(LabelText(), "notes.txt");
  EXPECT_EQ(Picture(), nullptr);
  ASSERT_NE(Layout(), nullptr);
  EXPECT_EQ(Layout()->GetParent(), TPeer::Panel2(*Form));
  EXPECT_EQ(Layout()->GetOwner(), Form.get());
  EXPECT_FLOAT_EQ(Layout()->GetPosition()->GetX(), 20);
  EXPECT_FLOAT_EQ(Layout()->GetPosition()->GetY(), 8);
  EXPECT_FLOAT_EQ(Layout()->GetWidth(), TPeer::Panel2(*Form)->GetWidth() - 20);
  EXPECT_FLOAT_EQ(Layout()->GetHeight(), TPeer::Panel2(*Form)->GetHeight() - 16);
}

TEST_F(HelpPanel, APictureAndATextFileFillOneLayout) {
  ShowItemHelp("pic.png;;notes.txt");
  TzrImage* picture = Picture();
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->GetBitmap()->GetWidth(), 2);
  EXPECT_EQ(picture->GetWrapMode(), zrImageStretch);
  EXPECT_FLOAT_EQ(Layout()->GetPosition()->GetX(), 14);
  EXPECT_FLOAT_EQ(Layout()->GetPosition()->GetY(), 3);
  EXPECT_FLOAT_EQ(Layout()->GetWidth(), TPeer::Panel2(*Form)->GetWidth() - 17);
  EXPECT_FLOAT_EQ(picture->GetWidth(), Layout()->GetWidth());
  EXPECT_FLOAT_EQ(picture->GetHeight(), Layout()->GetHeight());
  EXPECT_EQ(LabelText(), "caf\xC3\xA9\nline 2\n");  // Windows-1252 without a mark
  EXPECT_EQ(TPeer::web(*Form)->GetLeft(), 1800);
}

TEST_F(HelpPanel, ABrokenPictureShowsNothing) {
  WriteFile(Help / "bad.png", "not a picture");
  ShowItemHelp("bad.png;;");
  ASSERT_NE(Picture(), nullptr);
  EXPECT_TRUE(Picture()->GetBitmap()->IsEmpty());
  EXPECT_EQ(LabelText(), "<none>");
}

TEST_F(HelpPanel, AWebPageOpensWithTheDeviceTextsInItsName) {
  TPeer::Identity(*Form).Model = "M1";
  TPeer::Identity(*Form).Hardware = "H/2";  // "/" may not reach the path
  // The view stands where the help callout stood, over the help column.
  const int callout = static_cast<int>(TPeer::Panel2(*Form)->GetAbsoluteRect().Left);
  ASSERT_GE(callout, static_cast<int>(TPeer::Panel6(*Form)->GetAbsoluteRect().Left));
  ShowItemHelp("m_[E]_[H].html;;");
  EXPECT_EQ(TPeer::web(*Form)->LocationURL(), FilePathToUrl((Help / "m_M1_H_2.html").string()));
  EXPECT_EQ(TPeer::web(*Form)->GetLeft(), callout);
  EXPECT_EQ(LabelText(), "<none>");
  // The next call takes the view out of sight again.
  TPeer::ShowHelpPanel(*Form, -1);
  EXPECT_EQ(TPeer::web(*Form)->GetLeft(), 1800);
}

// The web view is narrower than the help column's callout panel: while it is
// in view, the column beside it shows the bare column, not a strip of the
// panel; once it goes, the panel is back. Read from the scene's pixels.
TEST_F(HelpPanel, NoStripOfTheCalloutPanelShowsBesideTheWebView) {
  Form->OnActivate = nullptr;  // no device search here
  TComponent entry(nullptr);
  entry.SetTag(9);  // the calculator page, with the help column
  TPeer::ListBoxItemClick(*Form, &entry);
  Form->Show();
  // Pixels across the callout's columns that differ from the bare column at
  // its right edge, row by row: the panel's own pixels while it shows.
  const auto callout = TPeer::Panel2(*Form)->GetAbsoluteRect();
  auto panelPixels = [&] {
    pagetest::WaitAnimations(TPeer::ControlsScene(*Form));
    const int right = TPeer::ControlsScene(*Form)->GetCanvas()->GetWidth() - 2;
    int count = 0;
    for (int y = 20; y < 580; y += 4)
      for (int x = static_cast<int>(callout.Left); x < static_cast<int>(callout.Right); ++x)
        count += pagetest::Pixel(TPeer::ControlsScene(*Form), x, y) !=
                 pagetest::Pixel(TPeer::ControlsScene(*Form), right, y);
    return count;
  };
  EXPECT_GT(panelPixels(), 1000) << "the panel shows while the view is out of sight";
  TPeer::Identity(*Form).Model = "M1";
  TPeer::Identity(*Form).Hardware = "H/2";
  ShowItemHelp("m_[E]_[H].html;;");
  ASSERT_EQ(TPeer::web(*Form)->GetLeft(), static_cast<int>(callout.Left));
  EXPECT_EQ(panelPixels(), 0);
  TPeer::ShowHelpPanel(*Form, -1);
  EXPECT_GT(panelPixels(), 1000);
  Form->Hide();
}

TEST_F(HelpPanel, PartsThatAreNoPageOrPicture) {
  struct {
    const char* Name;
    std::string Text, Shown;
  } const cases[] = {
      {"capitals are read as text, placeholders kept", "guide_[E].HTM;;", "<p>guide</p>\n"},
      {"a trailing ;; adds no part", "notes.txt;;", "caf\xC3\xA9\nline 2\n"},
      {"parts follow one another", "notes.txt;;notes.txt",
       "caf\xC3\xA9\nline 2\ncaf\xC3\xA9\nline 2\n"},
      {"a missing file shows its path", "none.png;;", (Folder / "help" / "none.png").string()},
      {"a model key cannot leave the folder", "[E].html;;",
       (Folder / "help" / ".._x.html").string()},
      {"nor can a part", "../x.html;;", (Folder / "help" / "../x.html").string()},
  };
  for (const auto& c : cases) {
    TPeer::Identity(*Form).Model = "../x";
    ShowItemHelp(c.Text);
    EXPECT_EQ(LabelText(), c.Shown) << c.Name;
    EXPECT_EQ(TPeer::web(*Form)->GetLeft(), 1800) << c.Name;
    EXPECT_EQ(TPeer::web(*Form)->LocationURL(), "") << c.Name;
  }
}

TEST_F(HelpPanel, CodesChooseTheText) {
  TPeer::PageDef(*Form).items[39].ehelp = "last item";
  TPeer::PageDef(*Form).items[5].chelp = "\xE4\xB8\xAD";
  struct {
    int Code;
    bool Chinese, Lcd;
    const char* Shown;
  } const cases[] = {
      {39, false, false, "last item"},    {5, true, false, "\xE4\xB8\xAD"},
      {99, false, false, "<none>"},  // no site help
      {102, false, false, "fw"},          {102, false, true, "lcd fw"},
      {103, false, false, "<none>"},  // no text in the file: empty default
      {104, false, false, "calc"},        {105, false, false, "Write ESC"},
      {105, true, false, "\xE5\x86\x99"}, {40, false, false, "<none>"},
      {106, false, false, "<none>"},
  };
  for (const auto& c : cases) {
    TPeer::SetChinese(*Form, c.Chinese);
    TPeer::MarkMode(*Form,
                    c.Lcd ? TPeer::LCDProgramCard1(*Form) : TPeer::ESCSpeedController1(*Form));
    TPeer::ShowHelpPanel(*Form, c.Code);
    EXPECT_EQ(LabelText(), c.Shown) << c.Code;
  }
}

TEST_F(HelpPanel, BelowZeroLeavesAnEmptyLayout) {
  ShowItemHelp("pic.png;;notes.txt");
  TPeer::ShowHelpPanel(*Form, -1);
  ASSERT_NE(Layout(), nullptr);
  EXPECT_EQ(Layout()->GetChildrenCount(), 0);
  EXPECT_EQ(TPeer::web(*Form)->GetLeft(), 1800);
  // Exactly one layout of that name stays in the panel.
  int layouts = 0;
  for (int k = 0; k < TPeer::Panel2(*Form)->GetChildrenCount(); ++k)
    if (TPeer::Panel2(*Form)->GetChild(k)->GetName() == "helpLayout") ++layouts;
  EXPECT_EQ(layouts, 1);
}

TEST_F(HelpPanel, TheGovernorPageShowsItsTopicAndTipInTheMenuLanguage) {
  TPeer::Identity(*Form).Model = "Ardent_V4";
  TPeer::SetDemo(*Form, true);
  TPeer::SetChinese(*Form, true);
  TComponent entry(nullptr);
  entry.SetTag(3);
  TPeer::ListBoxItemClick(*Form, &entry);
  EXPECT_EQ(LabelText(), "\xE5\x86\x99");
  EXPECT_EQ(UTF16ToUTF8(TPeer::Governor(*Form).lblTips->GetText()), "\xE4\xBD\x8E");
  entry.SetTag(1);
  TPeer::ListBoxItemClick(*Form, &entry);
  EXPECT_EQ(LabelText(), "<none>");
}

}  // namespace
