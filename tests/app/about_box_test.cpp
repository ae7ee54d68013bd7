// The about box: its texts from the language file, its web links, and the
// credits animation on the virtual clock; pictures of it in the gallery.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/LangCommon.h"
#include "app/frmAbout.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/XwTimer.h"
#include "controls/zr_controls.h"
#include "controls/zr_layouts.h"
#include "controls/zr_objects_text.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ShellOpen.h"
#include "platform/vcl/Timers.h"
#include "scene/zr_ani.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_scene.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/SceneShot.h"
#include "tests/support/WindowSystem.h"

namespace {

namespace fs = std::filesystem;

std::string Text(const TzrText* t) { return UTF16ToUTF8(t->GetText()); }
std::string Text(const TzrTextControl* t) { return UTF16ToUTF8(t->GetText()); }

class AboutBoxTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
  AboutBoxTest() {
    Form = std::make_unique<TfrmInterface>(nullptr);
    Form->OnActivate = nullptr;
    Form->Timer1->SetOnTimer(nullptr);
  }
  ~AboutBoxTest() override {
    TfrmAbout::ModalHandler = nullptr;
    ShellOpenHook = nullptr;
    SetProgramFolder("");
  }
  void SetChinese(bool chinese) {
    Form->Chinese1->SetChecked(chinese);
    Form->English1->SetChecked(!chinese);
  }
  std::unique_ptr<TfrmInterface> Form;
};

TEST_F(AboutBoxTest, TextsComeFromTheLanguageOfTheMenu) {
  // A language file without the about keys: empty texts, built-in captions.
  std::string pattern = (fs::temp_directory_path() / "escaboutXXXXXX").string();
  const fs::path folder = mkdtemp(pattern.data());
  SetProgramFolder(folder.string() + "/");
  Form->OpenLanguageFile();
  struct TSeen {
    std::string caption, text1, text2, text3, button1, button2;
  } seen;
  TfrmAbout::ModalHandler = [&](TfrmAbout& box) {
    seen = {box.GetCaption(), Text(box.Text1),   Text(box.Text2),
            Text(box.Text3),  Text(box.Button1), Text(box.Button2)};
    EXPECT_EQ(Text(box.textList), "");
    return static_cast<int>(mrOk);
  };
  for (const bool chinese : {false, true}) {
    SetChinese(chinese);
    Form->About1Click(nullptr);
    EXPECT_EQ(seen.caption, chinese ? "关于" : "About");
    for (const std::string& t : {seen.text1, seen.text2, seen.text3, seen.button1, seen.button2})
      EXPECT_EQ(t, "");
  }
  // With the keys, those of the checked language; the menu entry opens the box.
  Form->FLangIni->WriteString(LangCommonSection, "engAbout_label2", "http://127.0.0.1/");
  Form->FLangIni->WriteString(LangCommonSection, "chsAbout_btnok", "确定");
  Form->FLangIni->WriteString(LangCommonSection, "engAbout_btnok", "OK");
  SetChinese(false);
  dynamic_cast<TMenuItem*>(Form->FindComponent("About1"))->Click();
  EXPECT_EQ(seen.text2, "http://127.0.0.1/");
  EXPECT_EQ(seen.button2, "OK");
  SetChinese(true);
  Form->About1Click(nullptr);
  EXPECT_EQ(seen.text2, "");
  EXPECT_EQ(seen.button2, "确定");
  fs::remove_all(folder);
}

TEST_F(AboutBoxTest, OnlyHttpTextsOpen) {
  std::vector<std::string> opened;
  ShellOpenHook = [&](const std::string& uri) {
    opened.push_back(uri);
    return true;
  };
  TfrmAbout box(Form.get());
  const struct {
    std::u16string text;
    bool opens;
  } cases[] = {
      {u"http://www.example.com/esc", true},
      {u"https://www.example.com/", false},
      {u"www.example.com", false},
      {u"Version 1.0", false},
      {u" http://x/", false},
      {u"", false},
  };
  for (const auto& c : cases) {
    for (TzrText* text : {box.Text2, box.Text3}) {
      opened.clear();
      text->SetText(c.text);
      if (text == box.Text2)
        box.Text2Click(text);
      else
        box.Text3Click(text);
      EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << UTF16ToUTF8(c.text);
      if (c.opens && !opened.empty()) {
        EXPECT_EQ(opened[0], UTF16ToUTF8(c.text));
      }
    }
  }
}

TEST_F(AboutBoxTest, CreditsShrinkFadeAndScrollWithoutEnd) {
  TScopedVirtualClock clock;
  TfrmAbout box(Form.get());
  const float top = box.AniLayout->GetPosition()->GetY();
  const float height = box.AniLayout->GetHeight();
  box.Button1Click(box.Button1);
  EXPECT_FLOAT_EQ(box.LogoImage->GetScale()->GetX(), 0.5f);
  EXPECT_FLOAT_EQ(box.LogoImage->GetScale()->GetY(), 0.5f);
  EXPECT_FALSE(box.FirstLayout->GetVisible());
  EXPECT_FLOAT_EQ(box.FirstLayout->GetOpacity(), 0);
  EXPECT_TRUE(box.AniLayout->GetVisible());
  EXPECT_FLOAT_EQ(box.AniLayout->GetOpacity(), 1);
  ASSERT_TRUE(box.CreditsTimer->GetEnabled());

  box.CreditsTimerTimer(box.CreditsTimer);
  EXPECT_FALSE(box.CreditsTimer->GetEnabled());
  EXPECT_TRUE(box.Slide->GetRunning());
  // Up by its own height in 60 s: half way after 30 s, and over again after 60.
  const float way = -height - top;
  // The scene's animation timer ticks every 33 ms.
  const auto run = [&](int ms) {
    for (int t = 0; t < ms; t += 33) clock->Advance(33);
  };
  run(30000);
  EXPECT_NEAR(box.AniLayout->GetPosition()->GetY(), top + way / 2, 5);
  run(45000);
  EXPECT_TRUE(box.Slide->GetRunning());
  EXPECT_NEAR(box.AniLayout->GetPosition()->GetY(), top + way / 4, 5);
  box.Slide->Stop();
}

TEST_F(AboutBoxTest, PictureIsBuiltInAndCloseClosesTheBox) {
  TfrmAbout box(Form.get());
  // The program picture is built into the form.
  EXPECT_EQ(box.LogoImage->GetBitmap()->GetWidth(), 221);
  EXPECT_EQ(box.LogoImage->GetBitmap()->GetHeight(), 216);
  box.Show();
  ASSERT_TRUE(box.GetVisible());
  box.Button2->Click();
  EXPECT_FALSE(box.GetVisible());
}

// Pumps the real main loop for a while.
void Pump(int ms) {
  for (int t = 0; t < ms; t += 5) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(5000);
  }
}

// Where X shows the ink of the box's scene in a band of rows: the leftmost
// and rightmost column holding a pixel that Ink picks (-1 when none).
std::pair<int, int> InkColumns(TzrCustomScene* Scene, int Top, int Bottom,
                               const std::function<bool(int r, int g, int b)>& Ink) {
  int x = 0, y = 0;
  if (!XScreenOrigin(Scene->Handle(), x, y)) return {-1, -1};
  const int width = gtk_widget_get_allocated_width(Scene->Handle());
  GdkPixbuf* shot = ScreenPixels(x, y + Top, width, Bottom - Top);
  if (!shot) return {-1, -1};
  const guchar* px = gdk_pixbuf_get_pixels(shot);
  const int stride = gdk_pixbuf_get_rowstride(shot), n = gdk_pixbuf_get_n_channels(shot);
  int left = -1, right = -1;
  for (int row = 0; row < Bottom - Top; ++row)
    for (int col = 0; col < width; ++col) {
      const guchar* p = px + row * stride + col * n;
      if (!Ink(p[0], p[1], p[2])) continue;
      if (left < 0 || col < left) left = col;
      right = std::max(right, col);
    }
  g_object_unref(shot);
  return {left, right};
}

// The program picture stands centred above the centred version text, as X
// shows the box, and stays centred when it shrinks for the credits.
TEST_F(AboutBoxTest, TheLogoIsCentredAboveTheText) {
  SetProgramFolder(std::string(ESCTOOL_BINARY_DIR) + "/");  // the shipped language file
  Form->OpenLanguageFile();
  SetChinese(false);
  const auto logoBlue = [](int r, int g, int b) { return b > 120 && r < 60 && b > g + 40; };
  const auto textInk = [](int r, int g, int b) { return r < 110 && g < 110 && b < 110; };
  std::pair<int, int> logo, text, small;
  int width = 0;
  TfrmAbout::ModalHandler = [&](TfrmAbout& box) {
    TScopedVirtualClock clock;
    const auto run = [&](int ms) {
      for (int t = 0; t < ms; t += 33) {
        clock->Advance(33);
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
      }
      Pump(100);
      pagetest::WaitDrawn(box.ControlsScene);
    };
    box.Show();
    run(300);
    width = gtk_widget_get_allocated_width(box.ControlsScene->Handle());
    logo = InkColumns(box.ControlsScene, 90, 180, logoBlue);
    text = InkColumns(box.ControlsScene, 190, 380, textInk);
    box.Button1Click(box.Button1);
    run(600);
    small = InkColumns(box.ControlsScene, 0, 100, logoBlue);
    box.Hide();
    return static_cast<int>(mrOk);
  };
  Form->About1Click(nullptr);
  ASSERT_GT(width, 0);
  ASSERT_GE(logo.first, 0) << "no logo on screen";
  ASSERT_GE(text.first, 0) << "no text on screen";
  const double middle = (width - 1) / 2.0;
  EXPECT_NEAR((logo.first + logo.second) / 2.0, middle, 2) << logo.first << ".." << logo.second;
  EXPECT_NEAR((text.first + text.second) / 2.0, middle, 3) << text.first << ".." << text.second;
  ASSERT_GE(small.first, 0) << "no shrunk logo on screen";
  EXPECT_LT(small.second - small.first, logo.second - logo.first);
  EXPECT_NEAR((small.first + small.second) / 2.0, middle, 2) << small.first << ".." << small.second;
}

TEST_F(AboutBoxTest, GalleryBeforeAndDuringTheCredits) {
  SetProgramFolder(std::string(ESCTOOL_BINARY_DIR) + "/");  // the shipped language file
  Form->OpenLanguageFile();
  for (const bool chinese : {false, true}) {
    SetChinese(chinese);
    const std::string language = chinese ? "zh" : "en";
    TfrmAbout* shown = nullptr;
    TfrmAbout::ModalHandler = [&](TfrmAbout& box) {
      // The credits move with the clock: a virtual one puts them at the
      // same place in every run.
      TScopedVirtualClock clock;
      const auto run = [&](int ms) {
        for (int t = 0; t < ms; t += 33) {
          clock->Advance(33);
          while (g_main_context_iteration(nullptr, FALSE)) {
          }
        }
        Pump(100);
      };
      shown = &box;
      box.Show();
      run(300);
      pagetest::ExpectWindowMatchesReference(box, "about_box_" + language);
      box.Button1Click(box.Button1);
      box.CreditsTimerTimer(box.CreditsTimer);
      run(3000);
      pagetest::ExpectWindowMatchesReference(box, "about_box_credits_" + language);
      EXPECT_LT(box.AniLayout->GetPosition()->GetY(), 225 - 40);
      box.Slide->Stop();
      box.Hide();
      return static_cast<int>(mrOk);
    };
    Form->About1Click(nullptr);
    EXPECT_NE(shown, nullptr);
  }
}

}  // namespace
