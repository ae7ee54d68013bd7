// A curve editor opened from its item, as the report captures it, written
// to the gallery in English and Chinese.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>
#include <vector>

#include "app/frmGraph.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_text_box.h"
#include "pages/CurveSegment.h"
#include "pages/Utils.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_scene.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"

namespace {

class CurveItemGallery : public ::testing::TestWithParam<bool> {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
  }
};

// Runs once per language: the item's box is filled with a known curve, the item is clicked, and
// the editor's window is compared with that language's reference picture.
TEST_P(CurveItemGallery, EditorOpenedFromItsItem) {
  // The picture is the same in every locale: its scales are drawn with ".".
  const TPointLocale point;
  const bool chinese = GetParam();
  pagetest::LangFixture lang(
      "[common]\nengbtn_Init=Init\nchsbtn_Init=初始化\nengbtn_Ok=Ok\nchsbtn_Ok=确定\n"
      "engbtn_Cancel=Cancel\nchsbtn_Cancel=取消\n");
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  // The form takes over the INI object, while lang still owns the folder; being declared first,
  // lang outlives the form.
  TPeer::LangIni(form) = std::move(lang.Ini);
  TPeer::SetChinese(form, chinese);
  VERSION& def = TPeer::PageDef(form);
  def.tab = 1;
  def.item = def.max = 1;
  def.tabs[0].group = "0";
  ITEM& item = def.items[0];
  item.mode = imCurve256;
  item.evalue = item.cvalue = "Linear|Custom";
  item.maxnode = 16;
  item.edetail = "Throttle curve: drag a node with the left button, remove it with the right.";
  item.cdetail = "油门曲线：左键拖动节点，右键删除节点。";
  TPeer::BuildParameterPages(form);
  // Three straight pieces: the editor opens with four nodes.
  std::vector<int> points(256, 0);
  // With position 0 at 0, the curve rises by 4 a step to 200, stays flat up to 150, then climbs 55
  // over the last 105 positions. FillSegment is given positions only, so the end values must be in
  // the array before it runs.
  points[50] = 200;
  points[150] = 200;
  points[255] = 255;
  FillSegment(points.data(), 0, 50);
  FillSegment(points.data(), 50, 150);
  FillSegment(points.data(), 150, 255);
  std::vector<uint8_t> bytes(points.begin(), points.end());
  auto* box = dynamic_cast<TzrTextBox*>(form.FindComponent("eItem0"));
  ASSERT_NE(box, nullptr);
  box->SetText(UTF8ToUTF16(BytesToHex(bytes.data(), bytes.size())));
  // In capture mode itemClick returns with the editor still open instead of waiting for a button,
  // so it can be inspected and drawn below.
  TPeer::ReportCapture(form) = true;
  TPeer::itemClick(form, box);
  TfrmGraph* editor = TPeer::GraphForm(form);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->FNodeCount, 4);
  // The picture is taken only after animations have settled; a frame caught midway would not match
  // the reference.
  pagetest::WaitAnimations(editor->ControlsScene);
  pagetest::ExpectWindowMatchesReference(*editor,
                                         chinese ? "curve_item_editor_zh" : "curve_item_editor_en");
  // Nothing closed this editor, so the test deletes it and clears the form's pointer, which would
  // otherwise dangle when the form is destroyed.
  delete editor;
  TPeer::GraphForm(form) = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Language, CurveItemGallery, ::testing::Bool());

}  // namespace
