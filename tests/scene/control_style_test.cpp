// Style look-up and application of controls, style sheets, the background
// control and the default sheet.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_objects.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_ani.h"
#include "scene/zr_classes.h"
#include "scene/zr_control.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene_unit.h"
#include "scene/zr_stream.h"
#include "visual_scene.h"

namespace {

// A control class of its own: its style is "TestButtonstyle", its parent's
// "Controlstyle".
class TzrTestButton : public TzrControl {
 public:
  using TzrControl::TzrControl;
  // The class name passed here is what the style name is made from, and the parent passed along is
  // where the look-up goes on when no sheet has a style of that name.
  static const TClassInfo* Class() {
    static const TClassInfo* info = TClassDecl<TzrTestButton>("TzrTestButton", TzrControl::Class());
    return info;
  }
  // The look-up goes by the class an object reports at run time, so each control class has to
  // report its own.
  const TClassInfo* ClassType() const override { return Class(); }
};

// A control class that no sheet names: it takes its parent class's style.
class TzrTestLamp : public TzrControl {
 public:
  using TzrControl::TzrControl;
  // Neither sheet has a "testlampstyle", so a control of this class can only get a style through
  // its parent, TzrControl.
  static const TClassInfo* Class() {
    static const TClassInfo* info = TClassDecl<TzrTestLamp>("TzrTestLamp", TzrControl::Class());
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
};

// Builds one rectangle as a child of the sheet's root. Inner is placed after the properties and
// before the closing "end", so it may hold more properties followed by child objects, and it has
// to bring its own line ends.
std::string RectangleText(const std::string& Name, const std::string& Color, const std::string& Inner = "") {
  return "  object TzrRectangle\r\n    ResourceName = '" + Name + "'\r\n    Fill.Color = '" +
         Color + "'\r\n" + Inner + "  end\r\n";
}

// Scene sheet: "shared", "backgroundstyle", "controlstyle", two "dup", a
// non-visual "glowstyle", a style holding a control asking for it again
// (by a case variant of its name) and one holding a control of the class it
// styles.
const std::string SceneSheet =
    "object TzrBackground\r\n" + RectangleText("shared", "#FF0000C0") +
    RectangleText("backgroundstyle", "#FFC00000") + RectangleText("controlstyle", "#FF00C000") +
    RectangleText("dup", "#FF101010") + RectangleText("dup", "#FF202020") +
    "  object TTestGlow\r\n    ResourceName = 'glowstyle'\r\n  end\r\n" +
    RectangleText("loopstyle", "#FF303030",
         "    object TzrControl\r\n      Resource = 'LoopStyle'\r\n    end\r\n") +
    RectangleText("testbuttonstyle", "#FF404040", "    object TzrTestButton\r\n    end\r\n") + "end\r\n";

// Default sheet: "shared", "controlstyle", "defonly", a visual "glowstyle".
const std::string DefaultSheet = "object TzrBackground\r\n" + RectangleText("shared", "#FFA0A0A0") +
                                 RectangleText("controlstyle", "#FFB0B0B0") + RectangleText("defonly", "#FFC0C0C0") +
                                 RectangleText("glowstyle", "#FFD0D0D0") + "end\r\n";

// Creates the object tree that the text describes. It has no owner, so the caller has to free it.
TzrObject* Parse(const std::string& Text) {
  TMemoryStream s;
  s.WriteBuffer(Text.data(), int32_t(Text.size()));
  // Writing leaves the position at the end of the stream; reading has to start from the beginning.
  s.SetPosition(0);
  return CreateObjectFromStream(nullptr, &s);
}

// The fill colour identifies which sheet entry a control received, since each entry has a colour
// of its own. The result is 0 when no style is applied or when the style is not a shape.
TzrColor StyleColor(TzrControl* C) {
  auto* shape = dynamic_cast<TzrShape*>(C->GetResourceLink());
  return shape ? shape->GetFill()->GetSolidColor() : 0;
}

class ControlStyleTest : public VisualTest {
 protected:
  static void SetUpTestSuite() {
    VisualTest::SetUpTestSuite();
    // The sheets name these classes in their text, and LookUpOrder creates controls by class name,
    // so both need the registration before any test runs.
    RegisterClass(TzrTestButton::Class());
    RegisterClass(TzrTestLamp::Class());
    RegisterAnimationClasses();
  }
  ControlStyleTest() {
    // Drops whatever default sheet an earlier test left loaded, then points DefaultStyles at a
    // small one with known colours. The fixture keeps ownership through Default.
    FreeDefaultStyles();
    Default.reset(Parse(DefaultSheet));
    DefaultStyles = Default.get();
    Sheet.GetResource()->SetText(SceneSheet);
    Scene.SetStyle(&Sheet);
  }
  ~ControlStyleTest() override {
    // The scene belongs to the base class and outlives Sheet, so it has to let go of the sheet
    // here, before the members are destroyed.
    Scene.SetStyle(nullptr);
    // Cleared before the next call so that FreeDefaultStyles does not get hold of the object that
    // Default still owns and will free.
    DefaultStyles = nullptr;
    FreeDefaultStyles();
  }
  template <class C>
  C* Make(const std::string& Resource = "") {
    auto* c = new C(&Owner);
    c->SetBounds(10, 10, 60, 40);
    // The control joins the scene before its Resource is set, because SetResource looks the style
    // up at once, even for an empty name, and outside a scene it would find the default sheet
    // only.
    Root->AddObject(c);
    c->SetResource(Resource);
    return c;
  }
  std::unique_ptr<TzrObject> Default;
  TzrResources Sheet{nullptr};
};

TEST_F(ControlStyleTest, LookUpOrder) {
  ASSERT_NE(Sheet.GetRoot(), nullptr);
  struct Case {
    const char* What;
    std::string Class;
    std::string Resource;
    TzrColor Color;
    std::string CloneName;
  };
  // The expected order is the Resource name in the scene sheet, then in the default sheet, then
  // the class name in both. The parent class name is tried in the default sheet only: TzrTestLamp
  // gets 0xFFB0B0B0 although the scene sheet has a "controlstyle" too. A non-visual hit ends the
  // search for that name, so the visual "glowstyle" of the default sheet is not used.
  const Case cases[] = {
      {"scene sheet before default", "TzrControl", "shared", 0xFF0000C0, ""},
      {"default only", "TzrControl", "defonly", 0xFFC0C0C0, ""},
      {"class-derived name, scene sheet", "TzrControl", "", 0xFF00C000, "controlstyle"},
      {"unknown Resource falls back", "TzrBackground", "nosuch", 0xFFC00000, "backgroundstyle"},
      {"parent class only in the default sheet", "TzrTestLamp", "", 0xFFB0B0B0, "controlstyle"},
      {"non-visual hit passed over", "TzrControl", "glowstyle", 0xFF00C000, "controlstyle"},
      {"first of two same-named roots", "TzrControl", "dup", 0xFF101010, ""},
  };
  for (const Case& c : cases) {
    auto* control = dynamic_cast<TzrControl*>(GetClass(c.Class)->Create(&Owner));
    Root->AddObject(control);
    control->SetResource(c.Resource);
    EXPECT_EQ(StyleColor(control), c.Color) << c.What;
    ASSERT_NE(control->GetResourceLink(), nullptr) << c.What;
    // A clone found through Resource has its name cleared, while one found through a class name
    // keeps it. CloneName therefore also tells which way the style was found.
    EXPECT_EQ(control->GetResourceLink()->GetResourceName(), c.CloneName) << c.What;
    // The clone is child 0, fills the control, is locked and not stored.
    auto* v = control->GetResourceLink()->GetVisual();
    EXPECT_EQ(control->GetChild(0), control->GetResourceLink()) << c.What;
    EXPECT_EQ(v->GetAlign(), vaContents) << c.What;
    EXPECT_TRUE(v->GetLocked()) << c.What;
    EXPECT_FALSE(v->GetStored()) << c.What;
    delete control;
  }
}

TEST_F(ControlStyleTest, NoStyleFoundOrOwnName) {
  Scene.SetStyle(nullptr);
  // With both sheets gone there is nothing to find, neither for the Resource nor for the class.
  DefaultStyles = nullptr;
  auto* bare = Make<TzrTestButton>("nosuch");
  Scene.DrawAll();
  EXPECT_EQ(bare->GetResourceLink(), nullptr);
  // A failed look-up still counts as done, otherwise each paint would search again.
  EXPECT_FALSE(bare->GetNeedResource());

  Scene.SetStyle(&Sheet);
  auto* own = new TzrControl(&Owner);
  // The control carries the very name it asks for, as it would inside a sheet. It then gets no
  // style at all, not even the "controlstyle" that the scene sheet could offer.
  own->SetResourceName("shared");
  Root->AddObject(own);
  own->SetResource("shared");
  EXPECT_EQ(own->GetResourceLink(), nullptr);
}

TEST_F(ControlStyleTest, StyleHoldingItsOwnControlEnds) {
  auto* loop = Make<TzrControl>("loopstyle");
  auto* button = Make<TzrTestButton>();
  // Styles are applied while painting, so without a stop each further paint could add another
  // level of nested controls. Several paints make such growth visible.
  for (int i = 0; i < 3; ++i) Scene.DrawAll();
  ASSERT_NE(loop->GetResourceLink(), nullptr);
  ASSERT_NE(button->GetResourceLink(), nullptr);
  EXPECT_EQ(button->GetStyleName(), "testbuttonstyle");
  // The inner controls were painted and asked, but not for their ancestors' styles.
  auto* innerLoop = dynamic_cast<TzrControl*>(loop->GetResourceLink()->GetChild(0));
  auto* innerButton = dynamic_cast<TzrControl*>(button->GetResourceLink()->GetChild(0));
  ASSERT_NE(innerLoop, nullptr);
  ASSERT_NE(innerButton, nullptr);
  // The inner loop control falls back to its class style.
  EXPECT_FALSE(innerLoop->GetNeedResource());
  EXPECT_EQ(innerLoop->GetStyleName(), "controlstyle");
  // The inner control got the plain "controlstyle" rectangle, which has no children, so the
  // nesting ends here.
  EXPECT_EQ(innerLoop->GetResourceLink()->GetChildrenCount(), 0);
  EXPECT_FALSE(innerButton->GetNeedResource());
  // The button's class style is taken; its parent's style is free for it.
  EXPECT_NE(innerButton->GetResourceLink(), nullptr);
  EXPECT_EQ(innerButton->GetStyleName(), "controlstyle");
}

TEST_F(ControlStyleTest, AppliedLazily) {
  auto* c = new TzrControl(&Owner);
  c->SetBounds(0, 0, 40, 40);
  Root->AddObject(c);
  // Joining a scene only leaves the style due; nothing is cloned until it is needed.
  EXPECT_EQ(c->GetResourceLink(), nullptr);
  Scene.DrawAll();
  EXPECT_EQ(StyleColor(c), 0xFF00C000u);  // first paint

  auto* focus = new TzrControl(&Owner);
  focus->SetCanFocused(true);
  Root->AddObject(focus);
  // Taking the focus needs the style before any paint and so applies it right away.
  Scene.SetFocused(focus);
  EXPECT_NE(focus->GetResourceLink(), nullptr);

  auto* loading = new TzrControl(&Owner);
  Root->AddObject(loading);
  loading->SetComponentState(csLoading);
  // While the control is loading, the name is only stored. Loaded does not apply it either but
  // leaves NeedResource set, and the next paint does the work.
  loading->SetResource("shared");
  EXPECT_EQ(loading->GetResourceLink(), nullptr);
  loading->Loaded();
  EXPECT_EQ(loading->GetResourceLink(), nullptr);
  EXPECT_TRUE(loading->GetNeedResource());
  Scene.DrawAll();
  EXPECT_EQ(StyleColor(loading), 0xFF0000C0u);

  // A new Resource outside loading replaces the clone at once.
  TzrObject* old = loading->GetResourceLink();
  int applied = 0;
  loading->OnApplyResource = [&](TObject*) { ++applied; };
  loading->SetResource("defonly");
  EXPECT_NE(loading->GetResourceLink(), old);
  EXPECT_EQ(StyleColor(loading), 0xFFC0C0C0u);
  EXPECT_EQ(applied, 1);
  // The former clone was removed; were it left behind, there would be two children.
  EXPECT_EQ(loading->GetChildrenCount(), 1);
}

TEST_F(ControlStyleTest, FindResourceSearchesTheClone) {
  auto* c = Make<TzrControl>("testbuttonstyle");
  // A child added directly to the control, not part of its style. FindResource has to find it as
  // well as what is inside the clone.
  auto* own = Shape("own", 0xFF000000, 0, 0, 5, 5, c);
  own->SetResourceName("text");
  EXPECT_EQ(c->FindResource("text"), own);
  auto* inner = c->FindResource("testbuttonstyle");
  EXPECT_EQ(inner, nullptr);  // step 2 clears the clone's name
  // Without a Resource the class style comes in. A clone found that way keeps its name, so this
  // time the search finds the clone itself.
  c->SetResource("");
  EXPECT_EQ(c->FindResource("controlstyle"), c->GetResourceLink());
}

TEST_F(ControlStyleTest, SheetChangesReapplyInEveryScene) {
  // A second scene that shares the sheet but has its own root and control, to see that a change
  // reaches all scenes using the sheet and not just the first.
  TTestRurev other(100, 100);
  TzrVisualObject* otherRoot = new TzrVisualObject(&Owner);
  other.AddObject(otherRoot);
  other.SetStyle(&Sheet);
  auto* a = Make<TzrControl>("shared");
  auto* b = new TzrControl(&Owner);
  otherRoot->AddObject(b);
  b->SetResource("shared");
  ASSERT_EQ(StyleColor(b), 0xFF0000C0u);

  std::string text = SceneSheet;
  // The 9 is the length of "#FF0000C0", so exactly the colour of the "shared" entry is exchanged.
  text.replace(text.find("#FF0000C0"), 9, "#FF00FFFF");
  Sheet.GetResource()->SetText(text);
  // No paint lies between the new text and these checks: the sheet makes its scenes renew the
  // styles by itself.
  EXPECT_EQ(StyleColor(a), 0xFF00FFFFu);
  EXPECT_EQ(StyleColor(b), 0xFF00FFFFu);

  // Text that is no object stream leaves no root; the scenes are still told.
  const int told = other.StyleUpdates;
  Sheet.GetResource()->SetText("object TzrBackground\r\n  Width = ");
  EXPECT_EQ(Sheet.GetRoot(), nullptr);
  EXPECT_EQ(other.StyleUpdates, told + 1);
  EXPECT_EQ(StyleColor(a), 0xFFA0A0A0u);  // now the default sheet's
  other.SetStyle(nullptr);
  delete otherRoot;
}

// A style with a disabled look of its own: its fill turns grey on the
// "Enabled" triggers, whether the control was disabled before its style was
// applied or is disabled and enabled afterwards.
TEST_F(ControlStyleTest, AStyleGivesTheDisabledStateItsLook) {
  // The animation runs from green to grey when the control is disabled and back when it is
  // enabled. Its duration is so short that the end colour can be checked straight after
  // SetEnabled, with no waiting or painting in between.
  const std::string fade =
      "    HitTest = False\r\n"
      "    object TzrColorAnimation\r\n      Duration = 0.0001\r\n"
      "      Trigger = 'Enabled=false'\r\n      TriggerInverse = 'Enabled=true'\r\n"
      "      StartValue = '#FF00C000'\r\n      StopValue = '#FF808080'\r\n"
      "      PropertyName = 'Fill.Color'\r\n    end\r\n";
  std::string text = SceneSheet;
  // The last "end" in the text closes the sheet's root, so inserting in front of it adds the new
  // style as the root's last child.
  text.insert(text.rfind("end"), RectangleText("fadingstyle", "#FF00C000", fade));
  Sheet.GetResource()->SetText(text);

  auto* before = new TzrControl(&Owner);
  // Disabled while there is no style yet, so no trigger can have run. Applying the style must
  // therefore bring it to the state the control is already in.
  before->SetEnabled(false);
  Root->AddObject(before);
  before->SetResource("fadingstyle");
  Scene.DrawAll();
  EXPECT_EQ(StyleColor(before), 0xFF808080u) << "disabled before its style came";

  auto* after = Make<TzrControl>("fadingstyle");
  Scene.DrawAll();
  // An enabled control shows the colour from the sheet; merely applying the style must not leave
  // it grey.
  EXPECT_EQ(StyleColor(after), 0xFF00C000u);
  after->SetEnabled(false);
  EXPECT_EQ(StyleColor(after), 0xFF808080u);
  after->SetEnabled(true);
  EXPECT_EQ(StyleColor(after), 0xFF00C000u);
}

// A control given its style before it joins a scene (as constructors that
// name a style do) has only the default sheet to look in; placed in a scene
// with a sheet, it takes that sheet's style at its next paint, and moved to a
// scene without one, the default sheet's again.
TEST_F(ControlStyleTest, AControlStyledOutsideASceneTakesTheScenesSheetOnceIn) {
  auto* c = new TzrControl(&Owner);
  c->SetResource("shared");
  ASSERT_EQ(StyleColor(c), 0xFFA0A0A0u);  // no scene yet: the default sheet's
  Root->AddObject(c);
  // The clone from the default sheet is still in place at this point, but it is marked as due for
  // renewal because the scene may offer another one.
  EXPECT_TRUE(c->GetNeedResource());
  Scene.DrawAll();
  EXPECT_EQ(StyleColor(c), 0xFF0000C0u);

  // A move within the scene keeps the style applied.
  auto* holder = new TzrVisualObject(&Owner);
  Root->AddObject(holder);
  holder->AddObject(c);
  EXPECT_FALSE(c->GetNeedResource());

  TTestRurev plain(100, 100);
  auto* plainRoot = new TzrVisualObject(&Owner);
  plain.AddObject(plainRoot);
  plainRoot->AddObject(c);
  // Applies the style directly instead of waiting for a paint. This scene has no sheet, so the
  // default one's colour comes back.
  c->ApplyResource();
  EXPECT_EQ(StyleColor(c), 0xFFA0A0A0u);
  // Takes the control out before its parent is deleted, so that it does not go down with it.
  plainRoot->RemoveObject(c);
  delete plainRoot;
}

TEST_F(ControlStyleTest, FileBesideTheProgramWinsOverTheBinarySheet) {
  namespace fs = std::filesystem;
  // The sheet has to lie in the program's own folder, because that is where the relative name
  // given further down is looked for.
  const fs::path beside = fs::path(ExtractProgramFolder()) / "style_test_vista.zrstyle";
  std::string text = SceneSheet;
  text.replace(text.find("#FF0000C0"), 9, "#FFFF00FF");
  // The stream is a temporary, closed at the end of this statement, so the text is complete on
  // disk before SetFileName reads it.
  std::ofstream(beside, std::ios::binary) << text;

  // The binary sheet a form would carry.
  TMemoryStream binary;
  // This copy still has the original blue "shared", while the file has it in magenta, so the
  // colour tells which of the two was used.
  Sheet.WriteResources(&binary);
  TzrResources main(nullptr);
  binary.SetPosition(0);
  main.ReadResources(&binary);
  ASSERT_NE(main.GetRoot(), nullptr);

  main.SetFileName("no_such_folder\\missing.zrstyle");
  EXPECT_NE(main.GetRoot(), nullptr);  // nothing there: the binary sheet stays
  main.SetFileName(".\\style_test_vista.zrstyle");
  // The file is removed before any control asks for a style, so it must have been read in full
  // when the name was set.
  fs::remove(beside);
  Scene.SetStyle(&main);
  auto* c = Make<TzrControl>("shared");
  EXPECT_EQ(StyleColor(c), 0xFFFF00FFu);
  // The sheet is a local here and would be destroyed while the scene still refers to it.
  Scene.SetStyle(nullptr);
}

TEST_F(ControlStyleTest, BackgroundFillHidesItsStyle) {
  Scene.Canvas->Clear(0xFFFFFFFF);
  // Four controls in a two by two grid: a background showing its style, one with a fill of its
  // own, a button whose style contains another button, and a control with a named Resource.
  auto* plain = Make<TzrBackground>();
  plain->SetBounds(10, 10, 80, 80);
  auto* filled = Make<TzrBackground>();
  filled->SetBounds(110, 10, 80, 80);
  filled->GetFill()->SetStyle(zrBrushSolid);
  filled->GetFill()->SetSolidColor(0xFF2060E0);
  auto* button = Make<TzrTestButton>();
  button->SetBounds(10, 110, 80, 80);
  auto* shared = Make<TzrControl>("shared");
  shared->SetBounds(110, 110, 80, 80);
  Scene.DrawAll();
  Scene.ExpectPictureMatchesReference("control_styles");
  EXPECT_EQ(Scene.Pixel(50, 50), 0xFFC00000u);    // backgroundstyle of the scene sheet
  EXPECT_EQ(Scene.Pixel(150, 50), 0xFF2060E0u);   // own fill, style hidden
  // Near the lower right corner of the outer button, beyond the inner one, which keeps its default
  // size and covers only the upper left part.
  EXPECT_EQ(Scene.Pixel(80, 180), 0xFF404040u);   // testbuttonstyle
  EXPECT_EQ(Scene.Pixel(50, 150), 0xFFB0B0B0u);   // its inner button: the parent class's
  EXPECT_EQ(Scene.Pixel(150, 150), 0xFF0000C0u);  // scene sheet's "shared"
  // The fill merely takes the place of the style when painting. The clone itself is not switched
  // to invisible.
  EXPECT_TRUE(filled->GetResourceLink()->GetVisual()->GetVisible());

  // Without the scene sheet the same controls have to pick up their styles from the default sheet
  // at the next paint.
  Scene.SetStyle(nullptr);
  Scene.DrawAll();
  Scene.ExpectPictureMatchesReference("control_styles_default_sheet");
  EXPECT_EQ(Scene.Pixel(150, 150), 0xFFA0A0A0u);  // default sheet's "shared"
}

TEST_F(ControlStyleTest, TransparentSceneRootHidesItsStyle) {
  for (bool transparent : {false, true}) {
    TTestRurev scene(40, 40);
    scene.Transparency = transparent;
    scene.SetStyle(&Sheet);
    auto* root = new TzrBackground(&Owner);
    root->SetBounds(0, 0, 40, 40);
    scene.AddObject(root);
    scene.DrawAll();
    ASSERT_NE(root->GetResourceLink(), nullptr);
    // The transparent scene still applies the style, as the check above shows, but does not paint
    // it for its root, so the white behind it remains.
    EXPECT_EQ(scene.Pixel(20, 20), transparent ? 0xFFFFFFFFu : 0xFFC00000u) << transparent;
    scene.SetStyle(nullptr);
  }
}

TEST_F(ControlStyleTest, BindingPassesDataAndForgetsFreedControls) {
  // Keeps the data in a plain field, so the test can see exactly what was passed and when.
  struct TDataControl : TzrControl {
    using TzrControl::TzrControl;
    Variant Data;
    Variant GetData() override { return Data; }
    void SetData(const Variant& Value) override { Data = Value; }
  };
  auto* source = new TDataControl(&Owner);
  auto* a = new TDataControl(&Owner);
  auto* b = new TDataControl(&Owner);
  source->Data = Variant(7);
  // Binding hands over the source's current data at once, which is why a already holds 7 before
  // any explicit call.
  a->SetBindingSource(source);
  b->SetBindingSource(source);
  EXPECT_EQ(a->Data.ToInt64(), 7);
  // Changing the field tells nobody. The bound controls get the new value only when
  // ToBindingObjects passes it on.
  source->Data = Variant(9);
  source->ToBindingObjects();
  EXPECT_EQ(b->Data.ToInt64(), 9);
  // Both directions of the link have to be undone on freeing: a bound control leaves the source's
  // list, and a freed source is cleared from the controls still bound to it.
  delete a;
  EXPECT_EQ(source->GetBindingObjects().size(), 1u);
  delete source;
  EXPECT_EQ(b->GetBindingSource(), nullptr);
}

TEST(ControlHelp, SettersChooseTheHelpType) {
  TzrControl c(nullptr);
  EXPECT_EQ(c.GetHelpType(), htContext);
  c.SetHelpKeyword("motor");
  EXPECT_EQ(c.GetHelpType(), htKeyword);
  c.SetHelpContext(12);
  EXPECT_EQ(c.GetHelpType(), htContext);
  // While loading, setting a keyword must not change the help type, so the order in which the
  // properties are read cannot override the type.
  c.SetComponentState(csLoading);
  c.SetHelpKeyword("esc");
  EXPECT_EQ(c.GetHelpType(), htContext);
  // The "Tzr" prefix is dropped and "style" appended, with the case of the class name left as it
  // is.
  EXPECT_EQ(TzrControl::ClassStyleName("TzrListBoxItem"), "ListBoxItemstyle");
}

TEST(DefaultStyleSheet, LoadsOnceWithoutReaderErrors) {
  // Every class the sheet names.
  InitializeScene();
  RegisterShapes();
  RegisterEffectClasses();
  RegisterStandardControls();
  // Makes sure the next call really loads the sheet, whatever earlier tests left behind. The
  // second call must then return the same object instead of loading again.
  FreeDefaultStyles();
  TzrObject* first = LoadDefaultStyles();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(LoadDefaultStyles(), first);
  auto* root = dynamic_cast<TzrBackground*>(first);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->GetWidth(), 548);
  EXPECT_EQ(root->GetHeight(), 547);
  EXPECT_EQ(root->GetFill()->GetStyle(), zrBrushSolid);
  EXPECT_EQ(root->GetFill()->GetSolidColor(), 0xFF2B2B2Bu);

  // Reads the same sheet a second time with a reader of its own, because LoadDefaultStyles gives
  // no access to reader messages. An unknown class or property in the sheet would be collected
  // here.
  std::vector<std::string> errors;
  TResourceStream stream(std::string("defaultzrstyle"));
  TzrBackground check(nullptr);
  TReader reader(&stream);
  reader.OnError = [&](const std::string& Message) {
    errors.push_back(Message);
    return true;
  };
  reader.ReadRootComponent(&check);
  // The text after << is evaluated only when the check fails, so front is not called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  FreeDefaultStyles();
}

TEST(Designer, AbstractOperationsRaise) {
  // The base class raises for everything a real designer must provide, while its list of scenes
  // works without a derived class.
  TzrDesigner d(nullptr);
  EXPECT_THROW(d.Modified(nullptr), EAbstractError);
  EXPECT_THROW(d.UniqueName(nullptr, "TzrButton"), EAbstractError);
  EXPECT_THROW(d.IsSelected(nullptr, nullptr), EAbstractError);
  EXPECT_THROW(d.SelectObject(nullptr, nullptr, {}), EAbstractError);
  TTestRurev scene(50, 50);
  d.AddScene(&scene);
  // Adding the same scene again must not list it twice, or the call below would reach it twice and
  // a single removal would leave an entry behind.
  d.AddScene(&scene);
  EXPECT_EQ(d.GetSceneCount(), 1);
  d.CallDesignSelect(nullptr);
  EXPECT_EQ(scene.Rects.size(), 1u);
  d.RemoveScene(&scene);
  EXPECT_EQ(d.GetSceneCount(), 0);
}

}  // namespace

namespace {

// The build tool puts a sheet authored as text into a form's "ResourcesBin".
TEST(StyleSheetBuild, ToolInlinesTheSheetText) {
  // The tool runs as a process of its own, so this registration is for reading the finished form
  // back in the test.
  RegisterVisualClasses();
  RegisterControlClasses();
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(::testing::TempDir()) / "esctool_sheet_build";
  fs::create_directories(folder / "styles");
  // Placed in a subfolder to match the relative name in form.txt, which has to be resolved from
  // the folder of the form and not from the one the test runs in.
  std::ofstream(folder / "styles" / "sheet.txt", std::ios::binary)
      << "object TzrBackground\r\n  object TzrBackground\r\n    ResourceName = 'panelstyle'\r\n"
         "    Fill.Color = '#FF123456'\r\n    Fill.Style = zrBrushSolid\r\n  end\r\nend\r\n";
  std::ofstream(folder / "form.txt", std::ios::binary)
      << "object SceneStyle: TzrResources\r\n  ResourcesBin = file 'styles/sheet.txt'\r\nend\r\n";
  const fs::path tool = fs::path(ESCTOOL_BINARY_DIR) / "zrstream";
  const std::string command = tool.string() + " text2bin " + (folder / "form.txt").string() + " " +
                              (folder / "form.bin").string();
  // Zero is the exit status of success. Without it there may be no form.bin, so the test ends
  // here.
  ASSERT_EQ(std::system(command.c_str()), 0);

  TFileStream in((folder / "form.bin").string(), fmOpenRead);
  TzrResources sheet(nullptr);
  TReader reader(&in);
  reader.ReadRootComponent(&sheet);
  // The root exists only if the tool turned the sheet text into the binary form that
  // "ResourcesBin" is read from.
  ASSERT_NE(sheet.GetRoot(), nullptr);
  auto* panel = dynamic_cast<TzrBackground*>(sheet.GetRoot()->FindResource("panelstyle"));
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->GetFill()->GetSolidColor(), 0xFF123456u);
  fs::remove_all(folder);
}

}  // namespace
