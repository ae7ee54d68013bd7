// What the main window, the information box and the progress window show,
// compared with their reference pictures and checked at sample points.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/frmHid.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_controls.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_control.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WorkArea.h"
#include "scene/zr_colors.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"
#include "scene/zr_visual.h"
#include "tests/app/window_surface.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/SceneShot.h"
#include "tests/support/Waits.h"

namespace {

class FrameGallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
};

bool Differs(TzrColor a, TzrColor b) { return a != b; }

// Compares the part of the scene's buffer that the object covers with its reference.
void ExpectSceneRectMatchesReference(TzrCustomScene* scene, TzrVisualObject* object,
                                     const std::string& name) {
  const TzrRect r = object->GetAbsoluteRect();
  TzrCanvas* c = scene->GetCanvas();
  const int x0 = int(r.Left), y0 = int(r.Top);
  const int w = std::min(int(r.Right), c->GetWidth()) - x0;
  const int h = std::min(int(r.Bottom), c->GetHeight()) - y0;
  ASSERT_GT(w, 0);
  ASSERT_GT(h, 0);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  uint8_t* data = cairo_image_surface_get_data(shot);
  const int stride = cairo_image_surface_get_stride(shot);
  for (int y = 0; y < h; ++y)
    std::memcpy(data + y * stride, c->GetBufferBits() + (y0 + y) * c->GetWidth() + x0, w * 4);
  cairo_surface_mark_dirty(shot);
  ExpectMatchesReference(name, shot);
  cairo_surface_destroy(shot);
}

// Dark text pixels (the captions are drawn near black on the light surfaces)
// inside the control's rectangle.
int InkPixels(TzrCustomScene* scene, TzrVisualObject* control) {
  const TzrRect r = control->GetAbsoluteRect();
  int ink = 0;
  for (int y = int(r.Top); y < int(r.Bottom); ++y)
    for (int x = int(r.Left); x < int(r.Right); ++x) {
      const TzrColor c = pagetest::Pixel(scene, x, y);
      if (((c >> 16) & 0xFF) < 0x70 && ((c >> 8) & 0xFF) < 0x70 && (c & 0xFF) < 0x70) ++ink;
    }
  return ink;
}

// Glyphs the default font (and its fallbacks) lacks for the text.
int UnknownGlyphs(const std::string& text) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoContext* context = pango_font_map_create_context(map);
  PangoLayout* layout = pango_layout_new(context);
  pango_layout_set_text(layout, text.c_str(), -1);
  const int unknown = pango_layout_get_unknown_glyphs_count(layout);
  g_object_unref(layout);
  g_object_unref(context);
  return unknown;
}

// The window after the language file was applied, in English and in Chinese.
TEST_F(FrameGallery, MainWindowInBothLanguages) {
  const std::filesystem::path folder =
      std::filesystem::path(ESCTOOL_BINARY_DIR) / "gallery" / "main_window_lang";
  std::filesystem::create_directories(folder);
  SetProgramFolder(folder.string() + "/");
  for (const bool chinese : {false, true}) {
    std::ofstream(folder / "lang.ini", std::ios::binary)
        << "[common]\r\nlang=" << (chinese ? "1" : "0")
        << "\r\n[DEMO_CAR]\r\nname=Demo car\r\ndemo=1\r\n";
    TfrmInterface form(nullptr);
    form.OnActivate = nullptr;  // no device search here
    TPeer::OpenLanguageFile(form);
    TPeer::LocalDatabaseVersion(form) = "2024-03-18";
    TPeer::ApplyLanguage(form);
    TPeer::ListBoxItemClick(form, TPeer::ListBoxItem1(form));
    form.Show();
    TzrCustomScene* scene = TPeer::ControlsScene(form);
    pagetest::WaitDrawn(scene);
    pagetest::ExpectWindowMatchesReference(form, chinese ? "main_window_zh" : "main_window_en");
    EXPECT_EQ(form.GetCaption(),
              chinese ? "Quenby昆比科技电调调制软件 V3.0 V1.0.0      数据库: 2024-03-18"
                      : "Quenby ESC System V3.0 V1.0.0      Database: 03-18-2024(MM-DD-YYYY)");

    const TzrColor back = kWindowSurface;
    // Both lamps dark, in the connection group at the bottom of the centre column.
    EXPECT_EQ(pagetest::Pixel(scene, 124 + 8 + 12 + 8, 524 + 26 + 8), 0xFF004A00u);
    EXPECT_EQ(pagetest::Pixel(scene, 124 + 8 + 12 + 8, 524 + 50 + 8), 0xFF004A00u);
    // The navigation column's panel ends at 124; the empty first page shows
    // the background, and so does the hidden help column.
    EXPECT_TRUE(Differs(pagetest::Pixel(scene, 60, 3), back));
    EXPECT_TRUE(Differs(pagetest::Pixel(scene, 122, 300), back));
    EXPECT_EQ(pagetest::Pixel(scene, 126, 300), back);
    EXPECT_EQ(pagetest::Pixel(scene, 300, 300), back);
    EXPECT_EQ(pagetest::Pixel(scene, 700, 300), back);
    // The connect button and the write button are drawn over the group boxes.
    const int connectX = 124 + 8 + 87 + 35, connectY = 524 + 43 + 11;
    EXPECT_TRUE(Differs(pagetest::Pixel(scene, connectX, connectY), back));
    const int writeX = 124 + 181 + 8 + 2, writeY = 524 + 22 + 13;
    EXPECT_TRUE(Differs(pagetest::Pixel(scene, writeX, writeY), back));
    // The captions drew glyphs of their language: every character has one,
    // and the labels carry ink.
    for (const char* name : {"tabLabel1", "Label2", "GroupBox1"}) {
      auto* label = dynamic_cast<TzrTextControl*>(form.FindComponent(name));
      ASSERT_NE(label, nullptr) << name;
      SCOPED_TRACE(UTF16ToUTF8(label->GetText()));
      EXPECT_EQ(UnknownGlyphs(UTF16ToUTF8(label->GetText())), 0);
      EXPECT_GT(InkPixels(scene, label), 15);
    }
    EXPECT_EQ(
        UTF16ToUTF8(dynamic_cast<TzrTextControl*>(form.FindComponent("tabLabel1"))->GetText()),
        chinese ? "关于" : "About");
  }
  SetProgramFolder("");
}

// The connection strip with the connect switch on and off: the button names
// the next press in the checked language, and off darkens the lamp and the
// write and default buttons.
TEST_F(FrameGallery, ConnectionStripWithTheSwitchOnAndOff) {
  for (const bool chinese : {false, true}) {
    TfrmInterface form(nullptr);
    form.OnActivate = nullptr;
    SetProgramFolder(std::string(ESCTOOL_BINARY_DIR) + "/");  // the shipped language file
    TPeer::OpenLanguageFile(form);
    SetProgramFolder("");
    TPeer::SetChinese(form, chinese);
    TPeer::ESCSpeedController1Click(form, nullptr);
    form.Show();
    TzrCustomScene* scene = TPeer::ControlsScene(form);
    auto* strip = dynamic_cast<TzrVisualObject*>(form.FindComponent("Panel4"));
    ASSERT_NE(strip, nullptr);
    const TzrRect lamp = TPeer::Circle1(form)->GetAbsoluteRect();
    const int lampX = int((lamp.Left + lamp.Right) / 2), lampY = int((lamp.Top + lamp.Bottom) / 2);
    const std::string language = chinese ? "zh" : "en";
    for (const bool on : {true, false}) {
      if (on) {
        // Off and on again: the text comes from the language file; the lamp
        // and the write buttons show a connection whose settings were read,
        // as the link sets them.
        TPeer::btnConnectClick(form, nullptr);
        TPeer::btnConnectClick(form, nullptr);
        TPeer::Link(form).SetLinkUp(true);
        TPeer::SettingsRead(form) = true;
        TPeer::PageDef(form).tab = 1;
        TPeer::UpdateWriteButtons(form);
      } else {
        TPeer::btnConnectClick(form, nullptr);
      }
      pagetest::WaitDrawn(scene);
      ExpectSceneRectMatchesReference(
          scene, strip, std::string("connection_strip_") + (on ? "on_" : "off_") + language);
      EXPECT_EQ(pagetest::Pixel(scene, lampX, lampY), on ? 0xFF00AA00u : 0xFF004A00u);
      EXPECT_EQ(TPeer::btnUpdate(form)->GetEnabled(), on);
    }
    form.Hide();
  }
}

TEST_F(FrameGallery, InformationBox) {
  TfrmInterface main(nullptr);
  main.OnActivate = nullptr;
  TfrmInfo box(&main);
  box.ControlsScene->SetStyle(TPeer::SceneStyle(main));
  box.Label1->SetText(u"参数已写入电调 / Settings written to the ESC");
  box.btnOk->SetText(u"Ok");
  box.SetCaption("Information");
  box.Show();
  pagetest::WaitDrawn(box.ControlsScene);
  pagetest::ExpectWindowMatchesReference(box, "information_box");
  TzrCustomScene* scene = box.ControlsScene;
  EXPECT_EQ(scene->GetWidth(), 314);
  EXPECT_EQ(scene->GetHeight(), 152);
  EXPECT_EQ(pagetest::Pixel(scene, 5, 5), kWindowSurface);
  EXPECT_TRUE(Differs(pagetest::Pixel(scene, 117 + 3, 106 + 11), kWindowSurface));  // the button
  box.Hide();
}

// A message that names a file deep in folders: the box grows with it, so that
// its first line (what is wrong) and the whole path stand above the button,
// and stays within the screen. A short message keeps the form's size.
TEST_F(FrameGallery, InformationBoxGrowsWithItsMessage) {
  TfrmInterface main(nullptr);
  main.OnActivate = nullptr;
  TfrmInfo box(&main);
  box.ControlsScene->SetStyle(TPeer::SceneStyle(main));
  box.btnOk->SetText(u"Ok");
  box.SetCaption("Information");
  box.SetMessage(u"Settings written");
  EXPECT_EQ(box.GetClientWidth(), 314);
  EXPECT_EQ(box.GetClientHeight(), 152);

  box.SetMessage(
      u"The record file is cut short.\n"
      u"Row 17 (rpm17) is missing.\n"
      u"/home/pilot/records/2026/club field day/heli 700 stretched/"
      u"analyzer_log_of_the_second_flight_2026-12-13.txt\n"
      u"Nothing was loaded: the table keeps the record it showed.\n"
      u"Save the record again from the analyzer to read it here.");
  box.Show();
  pagetest::WaitDrawn(box.ControlsScene);
  pagetest::ExpectWindowMatchesReference(box, "information_box_long");
  TzrCustomScene* scene = box.ControlsScene;
  const int w = int(scene->GetWidth()), h = int(scene->GetHeight());
  EXPECT_GT(w, 314);
  EXPECT_GT(h, 152);
  int screenW = 0, screenH = 0;
  ScreenWorkArea(screenW, screenH);
  EXPECT_LE(w, screenW);
  EXPECT_LE(h, screenH);
  // Rows of the window that hold ink: the text's lines, then the button
  // apart from them, with window surface between. The columns of the
  // button and of the focus glow around it, which the box opens with, are
  // left out: the glow is no text.
  const float buttonTop = box.btnOk->GetPosition()->GetY();
  const int buttonLeft = int(box.btnOk->GetPosition()->GetX()) - 8;
  const int buttonRight = int(box.btnOk->GetPosition()->GetX() + box.btnOk->GetWidth()) + 8;
  const auto inked = [&](int y) {
    for (int x = 20; x < w - 14; ++x) {
      if (x >= buttonLeft && x < buttonRight) continue;
      if (Differs(pagetest::Pixel(scene, x, y), kWindowSurface)) return true;
    }
    return false;
  };
  int firstInk = -1, lastTextInk = -1;
  for (int y = 0; y < int(buttonTop) - 1; ++y)
    if (inked(y)) {
      if (firstInk < 0) firstInk = y;
      lastTextInk = y;
    }
  EXPECT_GE(firstInk, 20) << "the first line is cut at the top";
  EXPECT_LT(lastTextInk, int(buttonTop) - 4) << "the text runs into the button";
  EXPECT_GE(lastTextInk - firstInk, 60) << "fewer than the message's five lines";
  EXPECT_TRUE(Differs(
      pagetest::Pixel(scene, int(box.btnOk->GetPosition()->GetX()) + 3, int(buttonTop) + 11),
      kWindowSurface));
  EXPECT_LE(buttonTop + box.btnOk->GetHeight(), h);
  box.Hide();
}

TEST_F(FrameGallery, ProgressWindow) {
  // The bar's shine moves with the clock: a virtual one holds it for the picture.
  TScopedVirtualClock clock;
  TfrmInterface main(nullptr);
  main.OnActivate = nullptr;
  TfrmProgress progress(&main);
  progress.ControlsScene->SetStyle(TPeer::SceneStyle(main));
  progress.ProgressBar1->SetMax(200);
  progress.ProgressBar1->SetValue(100);
  progress.Show();
  pagetest::WaitDrawn(progress.ControlsScene);
  pagetest::ExpectWindowMatchesReference(progress, "progress_window");
  TzrCustomScene* scene = progress.ControlsScene;
  EXPECT_EQ(scene->GetWidth(), 350);
  EXPECT_EQ(scene->GetHeight(), 91);
  // The bar is filled to its middle: left of it the indicator, right of it the track.
  const TzrColor filled = pagetest::Pixel(scene, 22 + 40, 50 + 9);
  const TzrColor empty = pagetest::Pixel(scene, 22 + 260, 50 + 9);
  EXPECT_NE(filled, empty);
  progress.Hide();
}

// The device picker with two adapters: its header and both lines show.
TEST_F(FrameGallery, DevicePicker) {
  TListBox adapters(nullptr);
  adapters.AddItem(u"USB HID 0416:5011 FS");
  adapters.AddItem(u"USB HID 0416:5011 LCD");
  TfrmHid picker(nullptr, &adapters);
  picker.BuildWidgets();  // as ShowModal builds them
  picker.Show();
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_mapped(picker.Handle()); }, 1000))
      << "the adapter picker did not come on the screen";
  ASSERT_EQ(picker.HidList->Count(), 2);
  // No reference picture: the selected line's colour follows which window the
  // window manager made active, which other tests change.
  picker.Hide();
}

}  // namespace
