// The main window's own style sheet: a light sheet whose roots its scene
// finds before the dark default sheet's, given to the windows it opens.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "controls/SceneForms.h"
#include "controls/zr_effects.h"
#include "controls/zr_header.h"
#include "controls/zr_objects.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_ani.h"
#include "scene/zr_resource_objects.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"
#include "scene/zr_stream_strict.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"

namespace {

class MainSheet : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    InitializeCanvasGdiPlus();
    Application->Initialize();
    RegisterSceneFormClasses();
  }
};

std::string Lower(std::string Text) {
  std::transform(Text.begin(), Text.end(), Text.begin(),
                 [](unsigned char c) { return char(std::tolower(c)); });
  return Text;
}

std::vector<std::string> RootNames(TzrObject* Root) {
  std::vector<std::string> names;
  for (int i = 0; i < Root->GetChildrenCount(); ++i)
    names.push_back(Root->GetChild(i)->GetResourceName());
  return names;
}

// The sheet as authored is read strictly (every class registered, every
// property known); its roots are visual and named once each, and the form
// carries exactly this sheet.
TEST_F(MainSheet, EveryRootLoadsAndIsNamedOnce) {
  std::ifstream file(ESCTOOL_SOURCE_DIR "/resources/forms/frmInterfaceStyle.txt", std::ios::binary);
  ASSERT_TRUE(file);
  std::stringstream text;
  text << file.rdbuf();
  TMemoryStream in;
  in.WriteBuffer(text.str().data(), int32_t(text.str().size()));
  in.SetPosition(0);
  std::unique_ptr<TComponent> read;
  ASSERT_NO_THROW(read = ReadObjectTextStrict(&in));
  auto* root = dynamic_cast<TzrBackground*>(read.get());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetChildrenCount(), 77);
  std::set<std::string> seen;
  for (int i = 0; i < root->GetChildrenCount(); ++i) {
    TzrObject* style = root->GetChild(i);
    SCOPED_TRACE(style->GetResourceName());
    EXPECT_TRUE(style->GetIsVisual());
    EXPECT_FALSE(style->GetResourceName().empty());
    EXPECT_TRUE(seen.insert(Lower(style->GetResourceName())).second) << "named twice";
  }
  // The styles the main window's controls and the windows given its sheet look up.
  for (const char* name :
       {"backgroundstyle",     "panelstyle",      "calloutpanelstyle", "labelstyle",
        "labelstyle2",         "valuelabelstyle", "groupboxstyle",     "buttonstyle",
        "roundbuttonstyle",    "comboboxstyle",   "combolistboxstyle", "combotextboxstyle",
        "combopopupstyle",     "listboxstyle",    "listboxitemstyle",  "checkboxstyle",
        "radiobuttonstyle",    "trackbarstyle",   "thumbbarstyle",     "scrollbarstyle",
        "smallscrollbarstyle", "textboxstyle",    "numberboxstyle",    "spinboxstyle",
        "memostyle",           "gridstyle",       "headeritemstyle",   "textcellstyle",
        "progressbarstyle",    "tabcontrolstyle", "tabitemstyle"})
    EXPECT_TRUE(seen.count(name)) << name;

  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  ASSERT_NE(TPeer::SceneStyle(form)->GetRoot(), nullptr);
  EXPECT_EQ(RootNames(TPeer::SceneStyle(form)->GetRoot()), RootNames(root));
}

std::string CloneStreamBytes(TzrObject* Node) {
  TMemoryStream binary;
  Node->IntSaveToBinStream(&binary);
  return std::string(static_cast<const char*>(binary.Memory()), size_t(binary.GetSize()));
}

// Where two streams first differ, and their sizes.
std::string FirstDifference(const std::string& A, const std::string& B) {
  size_t at = 0;
  while (at < A.size() && at < B.size() && A[at] == B[at]) ++at;
  return "sizes " + std::to_string(A.size()) + " and " + std::to_string(B.size()) +
         ", first difference at " + std::to_string(at) + " after \"" +
         A.substr(at < 40 ? 0 : at - 40, std::min<size_t>(at, 40)) + "\"";
}

// A clone streams as its original does: every style root of the main
// window's sheet and of the default sheet. The main window's scene root
// names its controls, which a clone does not: its clone streams as the
// clone's own clone.
TEST_F(MainSheet, ClonesStreamAsTheirOriginals) {
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  std::vector<TzrObject*> roots;
  for (TzrObject* sheet : {TPeer::SceneStyle(form)->GetRoot(), LoadDefaultStyles()}) {
    ASSERT_NE(sheet, nullptr);
    for (int i = 0; i < sheet->GetChildrenCount(); ++i) roots.push_back(sheet->GetChild(i));
  }
  EXPECT_GE(roots.size(), 77u + 126u);
  std::unique_ptr<TzrObject> sceneClone(TPeer::ControlsScene(form)->GetRoot()->Clone(nullptr));
  ASSERT_TRUE(sceneClone);
  roots.push_back(sceneClone.get());
  for (TzrObject* root : roots) {
    SCOPED_TRACE(root->GetResourceName() + " " + root->ClassName());
    std::unique_ptr<TzrObject> clone(root->Clone(nullptr));
    ASSERT_TRUE(clone);
    const std::string cloned = CloneStreamBytes(clone.get());
    const std::string original = CloneStreamBytes(root);
    EXPECT_TRUE(cloned == original) << FirstDifference(cloned, original);
  }
}

TzrShape* ShapePart(TzrObject* Style, const std::string& Name) {
  return dynamic_cast<TzrShape*>(Style ? Style->FindResource(Name) : nullptr);
}

TzrColor BrushPart(TzrObject* Style, const std::string& Name) {
  auto* brush = dynamic_cast<TzrBrushObject*>(Style ? Style->FindResource(Name) : nullptr);
  return brush ? brush->GetBrush()->GetSolidColor() : 0;
}

std::string GlowOf(TzrObject* Style) {
  for (int i = 0; Style && i < Style->GetChildrenCount(); ++i)
    if (auto* glow = dynamic_cast<TzrGlowEffect*>(Style->GetChild(i)))
      return glow->GetTrigger() == "IsFocused=true" ? glow->GetGlowColor() : "";
  return "";
}

TzrRect PaddingOf(TzrObject* Part) {
  auto* visual = dynamic_cast<TzrVisualObject*>(Part);
  return visual ? visual->GetPadding()->GetRect() : TzrRect{-1, -1, -1, -1};
}

void ExpectRect(const TzrRect& R, float L, float T, float Rt, float B) {
  EXPECT_EQ(R.Left, L);
  EXPECT_EQ(R.Top, T);
  EXPECT_EQ(R.Right, Rt);
  EXPECT_EQ(R.Bottom, B);
}

// The light values the main window's text boxes, memos, number and spin
// boxes, grids, buttons, tracks and progress bars are given.
TEST_F(MainSheet, StylesCarryTheLightLook) {
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  TzrObject* sheet = TPeer::SceneStyle(form)->GetRoot();
  ASSERT_NE(sheet, nullptr);
  const auto style = [&](const std::string& Name) {
    TzrObject* s = sheet->FindResource(Name);
    EXPECT_NE(s, nullptr) << Name;
    return s;
  };

  // Text boxes and memos: near-white, a grey frame, black text, blue selection and glow.
  for (const char* name : {"textboxstyle", "memostyle"}) {
    SCOPED_TRACE(name);
    TzrObject* box = style(name);
    TzrShape* back = ShapePart(box, "background");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetFill()->GetSolidColor(), 0xFFFEFEFEu);
    EXPECT_EQ(back->GetStroke()->GetSolidColor(), 0xFFC0C0C0u);
    EXPECT_EQ(BrushPart(box, "foreground"), 0xFF000000u);
    EXPECT_EQ(BrushPart(box, "selection"), 0x802A8ADFu);
    EXPECT_EQ(GlowOf(box), "#82005ACC");
  }
  // The text box's frame turns light blue in 0.2 s under the pointer and back.
  TzrShape* frame = ShapePart(style("textboxstyle"), "background");
  std::vector<std::string> hover;
  for (int i = 0; i < frame->GetChildrenCount(); ++i)
    if (auto* a = dynamic_cast<TzrColorAnimation*>(frame->GetChild(i))) {
      EXPECT_FLOAT_EQ(a->GetDuration(), 0.2f);
      EXPECT_EQ(a->GetPropertyName(), "Stroke.Color");
      hover.push_back(a->GetTrigger() + " " + a->GetStopValue());
    }
  EXPECT_EQ(hover, (std::vector<std::string>{"IsMouseOver = true #FFA5D9FF",
                                             "IsMouseOver = false #FFC0C0C0"}));
  ExpectRect(PaddingOf(style("textboxstyle")->FindResource("content")), 4, 4, 4, 4);

  // Number and spin boxes: 91 x 24; the spin box's buttons 20 x 20 with dark arrows.
  for (const char* name : {"numberboxstyle", "spinboxstyle", "buttonstyle", "roundbuttonstyle"}) {
    auto* box = dynamic_cast<TzrVisualObject*>(style(name));
    ASSERT_NE(box, nullptr) << name;
    EXPECT_EQ(box->GetWidth(), 91) << name;
    EXPECT_EQ(box->GetHeight(), 24) << name;
  }
  TzrObject* spin = style("spinboxstyle");
  ExpectRect(PaddingOf(spin->FindResource("content")), 23, 4, 23, 4);
  for (const char* name : {"minusbutton", "plusbutton"}) {
    SCOPED_TRACE(name);
    auto* button = dynamic_cast<TzrVisualObject*>(spin->FindResource(name));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetWidth(), 20);
    EXPECT_EQ(button->GetHeight(), 20);
    ASSERT_EQ(button->GetChildrenCount(), 1);
    auto* arrow = dynamic_cast<TzrShape*>(button->GetChild(0));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->GetFill()->GetSolidColor(), 0xFF101010u);
  }

  // The grid: blue stripes, grey lines and frame on a pale blue, a header
  // ruled below only, blue selection, a white focus frame.
  TzrObject* grid = style("gridstyle");
  EXPECT_EQ(BrushPart(grid, "AlternatingRowBackground"), 0x202A8ADFu);
  EXPECT_EQ(BrushPart(grid, "LineFill"), 0xFF8E8E8Eu);
  TzrShape* gridBack = ShapePart(grid, "background");
  ASSERT_NE(gridBack, nullptr);
  EXPECT_EQ(gridBack->GetFill()->GetSolidColor(), 0xFFE6EDF7u);
  EXPECT_EQ(gridBack->GetStroke()->GetSolidColor(), 0xFF8E8E8Eu);
  auto* header = dynamic_cast<TzrHeader*>(grid->FindResource("header"));
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetSides(), TzrSides(1u << zrSideBottom));
  EXPECT_EQ(ShapePart(grid, "selection")->GetFill()->GetSolidColor(), 0x802A8ADFu);
  TzrShape* focus = ShapePart(grid, "focus");
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->GetStroke()->GetSolidColor(), 0xFFFFFFFFu);
  ExpectRect(PaddingOf(focus), 0, 1, 0, 1);

  // The track bar's 4-pixel bar and the progress bar's size.
  ExpectRect(PaddingOf(style("trackbarstyle")->FindResource("background")), 4, 5, 4, 5);
  auto* progress = dynamic_cast<TzrVisualObject*>(style("progressbarstyle"));
  ASSERT_NE(progress, nullptr);
  EXPECT_EQ(progress->GetWidth(), 72);
  EXPECT_EQ(progress->GetHeight(), 61);
}

// Where both sheets have a root, the main window's scene takes its own: a
// text box there is drawn near-white; the same box without the sheet takes
// the default sheet's dark grey.
TEST_F(MainSheet, TheMainWindowsSheetComesBeforeTheDefaultSheet) {
  TfrmInterface form(nullptr);
  form.OnActivate = nullptr;
  form.Show();
  TComponent entry(nullptr);
  entry.SetTag(9);  // the speed calculator's page
  TPeer::ListBoxItemClick(form, &entry);
  TzrCustomScene* scene = TPeer::ControlsScene(form);
  pagetest::WaitAnimations(scene);
  TzrCustomTextBox* box = TPeer::Calculator(form).CalcBox(1);
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(box->GetVisible());
  // Inside the frame, right of the left-aligned number.
  const TzrRect r = box->GetAbsoluteRect();
  const int x = int(r.Right) - 4, y = int(r.Bottom) - 4;
  EXPECT_EQ(pagetest::Pixel(scene, x, y), 0xFFFEFEFEu);

  scene->SetStyle(nullptr);
  pagetest::WaitAnimations(scene);
  EXPECT_EQ(pagetest::Pixel(scene, x, y), 0xFF333333u);
  scene->SetStyle(TPeer::SceneStyle(form));
  pagetest::WaitAnimations(scene);
  EXPECT_EQ(pagetest::Pixel(scene, x, y), 0xFFFEFEFEu);
}

}  // namespace
