// The program with the desktop's large text (GDK_DPI_SCALE=1.5, set before
// the program starts). The drawn windows follow the screen scale, not the
// text size: they keep their size, and the native text the windows place at
// the height their layout gives it stays whole as X shows it, its frame closed
// all round and its text inside it: the RPM chart window's two number fields
// and the main window's status bar.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "app/frmInterface.h"
#include "app/frmSpeed.h"
#include "controls/XwSpinEdit.h"
#include "platform/vcl/ComCtrls.h"
#include "scene/zr_scene.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/WindowSystem.h"
#include "tests/walks/walk_fixture.h"

namespace {

class LargeTextWalk : public walk::TWalk {
 public:
  static void SetUpTestSuite() {
    g_setenv("GDK_DPI_SCALE", "1.5", TRUE);
    TWalk::SetUpTestSuite();
  }
};

// How many pixels of row Y, columns From to To (exclusive), are darker than
// the field's white: the frame's grey or the focus colour.
int FramePixels(GdkPixbuf* Shot, int Y, int From, int To) {
  const guchar* px = gdk_pixbuf_get_pixels(Shot);
  const int stride = gdk_pixbuf_get_rowstride(Shot), n = gdk_pixbuf_get_n_channels(Shot);
  int count = 0;
  for (int x = From; x < To; ++x) {
    const guchar* p = px + Y * stride + x * n;
    if (p[0] < 215 || p[1] < 215 || p[2] < 215) ++count;
  }
  return count;
}

TEST_P(LargeTextWalk, TheRpmWindowsNumberFieldsStayWhole) {
  // The caret stays lit, so that the picture does not hang on its blink.
  g_object_set(gtk_settings_get_default(), "gtk-cursor-blink", FALSE, nullptr);
  ASSERT_NO_FATAL_FAILURE(OpenGovernorPage());
  ASSERT_DOUBLE_EQ(gdk_screen_get_resolution(gdk_screen_get_default()), 144.0)
      << "the desktop's text size did not take";
  TfrmSpeed* window = OpenSpeedWindowBeside();
  ASSERT_NE(window, nullptr);
  GtkWidget* scene = window->ControlsScene->Handle();
  EXPECT_EQ(gtk_widget_get_allocated_width(scene), 632);
  EXPECT_EQ(gtk_widget_get_allocated_height(scene), 450);
  WaitAnimations(window->ControlsScene);
  WaitFramePainted(window->Handle());

  for (TXwSpinEdit* field : {window->editRadio, window->editPloes}) {
    SCOPED_TRACE(field->GetName());
    int x = 0, y = 0;
    ASSERT_TRUE(XScreenOrigin(field->Handle(), x, y));
    const int w = field->GetWidth(), h = field->GetHeight();
    GdkPixbuf* shot = ScreenPixels(x, y, w, h);
    ASSERT_NE(shot, nullptr);
    // The field left of its buttons: its frame's top and bottom rows.
    const int from = 2, to = w - UpDownWidth() - 4;
    EXPECT_GE(FramePixels(shot, 0, from, to), (to - from) * 9 / 10) << "the frame's top is open";
    EXPECT_GE(FramePixels(shot, h - 1, from, to), (to - from) * 9 / 10)
        << "the frame's bottom is cut off";
    g_object_unref(shot);
  }

  // The window's bottom row as X shows it: the labels, the two fields and
  // the Exit button.
  int sceneX = 0, sceneY = 0;
  ASSERT_TRUE(XScreenOrigin(scene, sceneX, sceneY));
  const int top = window->editRadio->GetTop() - 6;
  GdkPixbuf* row = ScreenPixels(sceneX, sceneY + top, 632, 450 - top);
  ASSERT_NE(row, nullptr);
  ExpectPixbufMatchesReference(
      Chinese() ? "speed_window_large_text_zh" : "speed_window_large_text_en", row);
  g_object_unref(row);
}

TEST_P(LargeTextWalk, TheMainWindowsStatusBarStaysWhole) {
  StartWindow();
  ASSERT_DOUBLE_EQ(gdk_screen_get_resolution(gdk_screen_get_default()), 144.0)
      << "the desktop's text size did not take";
  TStatusBar* bar = TPeer::StatusBar1(*Form);
  ASSERT_NE(bar, nullptr);
  ASSERT_FALSE(bar->GetPanels()->Panel(0)->GetText().empty()) << "the status bar tells nothing";
  WaitFramePainted(Form->Handle());
  int x = 0, y = 0;
  ASSERT_TRUE(XScreenOrigin(bar->Handle(), x, y));
  const int w = bar->GetWidth(), h = bar->GetHeight();
  GdkPixbuf* shot = ScreenPixels(x, y, w, h);
  ASSERT_NE(shot, nullptr);
  // The first panel's frame: its top and bottom rows.
  const int from = 2, to = bar->GetPanels()->Panel(0)->GetWidth() - 4;
  EXPECT_GE(FramePixels(shot, 0, from, to), (to - from) * 9 / 10) << "the frame's top is open";
  EXPECT_GE(FramePixels(shot, h - 1, from, to), (to - from) * 9 / 10)
      << "the frame's bottom is cut off";
  ExpectPixbufMatchesReference(Chinese() ? "status_bar_large_text_zh" : "status_bar_large_text_en",
                               shot);
  g_object_unref(shot);
}

INSTANTIATE_TEST_SUITE_P(Language, LargeTextWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
