// Pictures of built parameter pages compared with their references: the
// general and the large car demo models, in English and in Chinese, and a
// page showing a device's values with the factory default marked. Sample
// points check that labels, combos and boxes sit where the rows put them.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <string>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_colors.h"
#include "scene/zr_popup.h"
#include "scene/zr_scene.h"
#include "scene/zr_strings.h"
#include "scene/zr_visual.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/SceneShot.h"

namespace {

class PageGallery : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
};

TzrColor Pixel(TzrCustomScene* scene, float X, float Y) {
  TzrCanvas* c = scene->GetCanvas();
  return zrUnpremultyAlpha(
      c->GetBufferBits()[static_cast<int>(X) + static_cast<int>(Y) * c->GetWidth()]);
}

void SaveScene(TzrCustomScene* scene, const std::string& name) {
  TzrCanvas* c = scene->GetCanvas();
  cairo_surface_t* shot = cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(c->GetBufferBits()), CAIRO_FORMAT_ARGB32, c->GetWidth(),
      c->GetHeight(), c->GetWidth() * 4);
  ExpectMatchesReference(name, shot);
  cairo_surface_destroy(shot);
}

// The window's surface where no control lies: the main window's sheet is light.
constexpr TzrColor kBack = 0xFFF0F0F0;

bool OnLayout(TzrObject* control, TzrLayout* layout) {
  for (TzrObject* p = control->GetParent(); p; p = p->GetParent())
    if (p == layout) return true;
  return false;
}

// True when some pixel of the control's local rectangle differs from the background.
bool AnyDrawn(TzrCustomScene* scene, TzrVisualObject* control, float X0, float Y0, float X1,
              float Y1) {
  for (float y = Y0; y <= Y1; y += 1)
    for (float x = X0; x <= X1; x += 1) {
      const TzrPoint p = control->LocalToAbsolute(zrPoint(x, y));
      if (Pixel(scene, p.X, p.Y) != kBack) return true;
    }
  return false;
}

TEST_F(PageGallery, DemoPagesInBothLanguages) {
  struct Page {
    const char* section;
    const char* picture;
    int group;
  } pages[] = {{"BOAT_ESC DEMO-G60_HW1", "page_general_settings", 0},
               {"BOAT_ESC DEMO-G60_HW1", "page_general_throttle", 1},
               {"CAR_ESC DEMO-VL450SD", "page_large_car_drive", 0},
               {"CAR_ESC DEMO-VL450SD", "page_large_car_curve", 1}};
  for (const bool chinese : {false, true}) {
    TfrmInterface form(nullptr);
    form.OnActivate = nullptr;
    TPeer::LangIni(form) =
        std::make_unique<TMemIniFile>(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
    TPeer::SetChinese(form, chinese);
    TPeer::ApplyLanguage(form);  // the window's own captions in the checked language
    TPeer::MarkMode(form, TPeer::ESCSpeedController1(form));
    TPeer::SetDemo(form, true);
    form.Show();
    for (const Page& page : pages) {
      SCOPED_TRACE(std::string(page.picture) + (chinese ? " zh" : " en"));
      TPeer::LoadModelDefinition(form, page.section);
      TPeer::BuildParameterPages(form);
      TPeer::ListBoxItemClick(form,
                              form.FindComponent("ListBoxItem" + std::to_string(page.group + 2)));
      TzrCustomScene* scene = TPeer::ControlsScene(form);
      scene->Invalidate();
      pagetest::WaitDrawn(scene);
      SaveScene(scene, std::string(page.picture) + (chinese ? "_zh" : "_en"));
      // Every row's label and combo, and every box's frame, is drawn where
      // the rows put it; the gap left of the rows shows the background.
      TzrLayout* layout = TPeer::tabLayout(form)[page.group + 1];
      ASSERT_TRUE(layout->GetVisible());
      int combos = 0;
      for (int i = 0; i < form.ComponentCount(); ++i) {
        auto* control = dynamic_cast<TzrVisualObject*>(form.Component(i));
        if (!control || !control->GetVisible() || !OnLayout(control, layout)) continue;
        const std::string name = control->GetName();
        SCOPED_TRACE(name.empty() ? "box" : name);
        if (dynamic_cast<TzrStringComboBox*>(control) && ++combos) {
          EXPECT_TRUE(AnyDrawn(scene, control, 4, 4, control->GetWidth() - 4, 12));
        } else if (dynamic_cast<TzrGroupBox*>(control)) {
          EXPECT_TRUE(AnyDrawn(scene, control, 0, control->GetHeight() / 2 - 4, 3,
                               control->GetHeight() / 2 + 4));
        } else if (name.rfind("lItem", 0) == 0) {
          EXPECT_TRUE(AnyDrawn(scene, control, 0, 0, 40, 18));
        }
      }
      EXPECT_GT(combos, 1);
      const TzrPoint gap = layout->LocalToAbsolute(zrPoint(3, 30));
      EXPECT_EQ(Pixel(scene, gap.X, gap.Y), kBack);
    }
  }
}

}  // namespace

namespace {

// A large car page showing a device's values: the mode row, the selected
// entries and, in the opened list, the factory default marked.
TEST_F(PageGallery, PageWithDeviceValues) {
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  TPeer::LangIni(form) =
      std::make_unique<TMemIniFile>(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
  TPeer::SetChinese(form, false);
  TPeer::ApplyLanguage(form);
  TPeer::MarkMode(form, TPeer::ESCSpeedController1(form));
  TPeer::LoadModelDefinition(form, "CAR_ESC DEMO-VL450SD");
  TPeer::Identity(form).Model = "CAR_ESC";
  TPeer::Identity(form).Hardware = "DEMO-VL450SD";
  TPeer::Identity(form).Firmware = "F1";
  ASSERT_EQ(TPeer::SettingsLayout(form).Value, 64);
  uint8_t* p = form.SettingsBuffer();
  p[1376] = 2, p[1377] = 8;  // three modes, eight items
  p[48] = 1;
  const char name[] = "Crawler 1";
  std::copy(name, name + 9, p + 49);
  const int current[8] = {1, 40, 3, 5, 1, 0, 2, 1}, defaults[8] = {0, 0, 1, 0, 0, 0, 0, 2},
            last[8] = {2, 0, 3, 0, 1, 0, 5, 2};
  for (int n = 0; n < 8; ++n)
    p[64 + n] = current[n], p[16 + n] = defaults[n], p[1424 + n] = last[n];
  TPeer::Connected(form) = true;
  form.Show();
  TPeer::BuildParameterPages(form);
  EXPECT_FALSE(TPeer::Pages(form).Outdated());
  auto* combo = dynamic_cast<TzrStringComboBox*>(form.FindComponent("cbItem0"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetItemIndex(), 1);
  EXPECT_EQ(UTF16ToUTF8(combo->GetItems()->Get(0)), "Forward with Brake(*)");
  combo->GetPopup()->SetPlacementScene(zrPlacementSceneTarget);
  combo->DropDown();
  TzrCustomScene* scene = TPeer::ControlsScene(form);
  scene->Invalidate();
  pagetest::WaitDrawn(scene);
  SaveScene(scene, "page_device_values_en");
  combo->DropDown();
}

}  // namespace
