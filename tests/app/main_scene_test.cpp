// The main window's scene as its form resource makes it: placed over the
// client area, its root fitted to it, and drawn.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_layouts.h"
#include "controls/zr_memo.h"
#include "controls/zr_scroll_bar.h"
#include "scene/zr_colors.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"
#include "scene/zr_visual.h"
#include "tests/app/window_surface.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/SceneShot.h"

namespace {

class MainSceneTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
};

TEST_F(MainSceneTest, TheSceneFillsTheClientAreaAndIsDrawn) {
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;  // no device search here
  ASSERT_NE(TPeer::ControlsScene(form), nullptr);
  EXPECT_EQ(form.GetClientWidth(), 797);
  EXPECT_EQ(form.GetClientHeight(), 623);
  TzoRurev* scene = TPeer::ControlsScene(form);
  EXPECT_EQ(scene->GetAlign(), alClient);
  EXPECT_EQ(scene->GetRoot(), TPeer::Backgroup(form));
  // The scene's sheet: the embedded light sheet, linked at creation.
  EXPECT_EQ(scene->GetStyle(), TPeer::SceneStyle(form));
  ASSERT_NE(TPeer::SceneStyle(form)->GetRoot(), nullptr);
  EXPECT_EQ(TPeer::SceneStyle(form)->GetRoot()->ClassName(), "TzrBackground");
  EXPECT_EQ(TPeer::SceneStyle(form)->GetFileName(), ".\\vista.zrstyle");
  form.Show();
  pagetest::WaitDrawn(scene);
  // Above the status bar.
  EXPECT_EQ(scene->GetWidth(), 797);
  EXPECT_EQ(scene->GetHeight(), 604);
  EXPECT_FLOAT_EQ(TPeer::Backgroup(form)->GetWidth(), 797);
  EXPECT_FLOAT_EQ(TPeer::Backgroup(form)->GetHeight(), 604);
  // The background shows where no control lies: the first page is empty.
  for (auto [x, y] : {std::pair{400, 300}, {796, 603}})
    EXPECT_EQ(pagetest::Pixel(scene, x, y), kWindowSurface) << x << "," << y;

  // What the window shows.
  GtkWidget* window = form.Handle();
  const int w = gtk_widget_get_allocated_width(window), h = gtk_widget_get_allocated_height(window);
  cairo_surface_t* shot = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(shot);
  gtk_widget_draw(window, cr);
  cairo_destroy(cr);
  ExpectMatchesReference("main_window_scene", shot);
  cairo_surface_flush(shot);
  const auto* px = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(shot));
  EXPECT_EQ(px[(h / 2) * (cairo_image_surface_get_stride(shot) / 4) + w / 2], kWindowSurface);
  cairo_surface_destroy(shot);
}

// The message areas take no typing, and each new message, put on top, is
// brought into view however far the user scrolled down.
TEST_F(MainSceneTest, MessageAreasAreReadOnlyAndShowTheNewestMessage) {
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  TPeer::tabLayout(form)[0]->SetVisible(false);
  TPeer::tabLayout(form)[7]->SetVisible(true);  // the device page with eMessage
  form.Show();
  pagetest::WaitDrawn(TPeer::ControlsScene(form));
  for (TzrMemo* area :
       {TPeer::eMessage(form), TPeer::zrmMessage(form), TPeer::ChannelTuning(form).sMessage}) {
    ASSERT_NE(area, nullptr);
    EXPECT_TRUE(area->GetReadOnly()) << area->GetName();
    area->SetText(u"kept");
    uint16_t key = 0;
    char16_t typed = u'x';
    area->KeyDown(key, typed, 0);
    EXPECT_EQ(area->GetText(), u"kept") << area->GetName();
    area->SetText(u"");
  }
  for (int i = 0; i < 60; ++i)
    form.ShowMessageText("message " + std::to_string(i), TMessageKind::Area);
  pagetest::WaitDrawn(TPeer::ControlsScene(form));
  TzrScrollBar* bar = TPeer::eMessage(form)->GetVScrollBar();
  ASSERT_NE(bar, nullptr);
  bar->SetValue(bar->GetMax());
  ASSERT_GT(bar->GetValue(), 0);
  form.ShowMessageText("newest", TMessageKind::Area);
  EXPECT_EQ(bar->GetValue(), 0);
  EXPECT_EQ(TPeer::eMessage(form)->Lines()->Get(0), u"newest");
}

}  // namespace
