// The about box as X shows it: the program picture centred above the centred
// version text, and still centred when it shrinks for the credits. The walk
// reads the screen, so it runs on a display no other test's window covers.

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <functional>
#include <utility>

#include "app/frmAbout.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"
#include "tests/support/WindowSystem.h"
#include "tests/walks/walk_fixture.h"

namespace {

using TInk = std::function<bool(int r, int g, int b)>;

// The leftmost and rightmost column of the scene's band of rows Top..Bottom
// that holds a pixel Ink picks, as X shows it (-1 when none).
std::pair<int, int> InkColumns(TzrCustomScene* Scene, int Top, int Bottom, const TInk& Ink) {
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

class AboutBoxWalk : public walk::TWalk {
 protected:
  ~AboutBoxWalk() override { TfrmAbout::ModalHandler = nullptr; }
};

TEST_P(AboutBoxWalk, TheLogoIsCentredAboveTheText) {
  StartWindow();
  const TInk logoBlue = [](int r, int g, int b) { return b > 120 && r < 60 && b > g + 40; };
  const TInk textInk = [](int r, int g, int b) { return r < 110 && g < 110 && b < 110; };
  std::pair<int, int> logo, text, small;
  int width = 0;
  TfrmAbout::ModalHandler = [&](TfrmAbout& box) {
    box.Show();
    WaitPlaced(box.Handle());
    pagetest::WaitDrawn(box.ControlsScene);
    width = gtk_widget_get_allocated_width(box.ControlsScene->Handle());
    logo = InkColumns(box.ControlsScene, 90, 180, logoBlue);
    text = InkColumns(box.ControlsScene, 190, 380, textInk);
    // The click waits for the shrinking and the fading to end.
    box.Button1Click(nullptr);
    WaitAnimations(box.ControlsScene);
    small = InkColumns(box.ControlsScene, 0, 100, logoBlue);
    box.Hide();
    return static_cast<int>(mrOk);
  };
  TPeer::About1Click(*Form, nullptr);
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

INSTANTIATE_TEST_SUITE_P(Language, AboutBoxWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
