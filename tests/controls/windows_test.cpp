// Close button, window frames, status bar and the default style sheet's
// window classes.

#include "controls/zr_drop_target.h"
#include "controls/zr_objects.h"
#include "controls_fixture.h"
#include "platform/rtl/Streams.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_classes.h"
#include "scene/zr_control.h"
#include "scene/zr_resources.h"
#include "scene/zr_stream.h"

namespace {

// Form hosts the inherited Scene, and Log collects what reached the form and the handlers. Tests
// compare the whole vector, so the order of the entries counts as well as their presence. A test
// that checks several situations clears Log between them.
class WindowsTest : public ControlsTest {
 protected:
  // The scene becomes a component of the form before a test makes any control. The OnClose handler
  // only appends "close" and leaves the TCloseAction as it was given, so a close is seen as a log
  // entry.
  WindowsTest() {
    Form.InsertComponent(&Scene);
    Form.OnClose = [this](TObject*, TCloseAction&) { Log.push_back("close"); };
  }
  // Form is a member of this class and dies before the members of the base. A VCL owner frees the
  // components it still holds, so the scene has to leave the form first or Form's destructor would
  // reach for it.
  ~WindowsTest() override { Form.RemoveComponent(&Scene); }
  // Finds a named element of the control's style and answers its visual. The answer is null when
  // the control has no such resource, which is also the case while no style is applied; hence the
  // tests call Show before they ask for a part.
  TzrVisualObject* Part(TzrControl* C, const char* Name) {
    TzrObject* part = C->FindResource(Name);
    return part ? part->GetVisual() : nullptr;
  }
  TForm Form{nullptr};
  std::vector<std::string> Log;
};

// The press lands on the button and the release far off at (300, 300), yet both entries are
// expected. The comparison also fixes their order: the form closes first, and OnClick runs after
// it.
TEST_F(WindowsTest, CloseButtonClosesOnAReleaseAnywhereThenClicks) {
  auto* close = Make<TzrCloseButton>(10, 10);
  EXPECT_FALSE(close->GetCanFocused());
  close->OnClick = [this](TObject*) { Log.push_back("click"); };
  Press(close, 5, 5);
  Release(close, 300, 300);
  EXPECT_EQ(Log, (std::vector<std::string>{"close", "click"}));
  Log.clear();
  // With CloseForm off the same press and release must still run OnClick, so the flag governs the
  // closing alone. The log was cleared above, otherwise the earlier "close" would still be in it.
  close->SetCloseForm(false);
  Press(close, 5, 5);
  Release(close, 5, 5);
  EXPECT_EQ(Log, (std::vector<std::string>{"click"}));
  Log.clear();
  // The right button goes straight to the control's mouse methods. It must leave the log empty,
  // which rules out the click as well as the close.
  close->MouseDown(mbRight, ssRight, 5, 5);
  close->MouseUp(mbRight, 0, 5, 5);
  EXPECT_TRUE(Log.empty()) << "only the left button closes";
}

// The handler is set before Show, when the style's close button cannot yet be looked up. The
// window therefore has to carry the choice over to the button once the style is there.
TEST_F(WindowsTest, OnCloseClickReplacesClosing) {
  auto* window = Make<TzrHudWindow>(0, 0);
  window->OnCloseClick = [this](TObject*) { Log.push_back("handler"); };
  Show();
  auto* close = dynamic_cast<TzrCloseButton*>(window->FindResource("close"));
  ASSERT_NE(close, nullptr);
  // CloseForm being off is what keeps "close" out of the log below: with it on, a button closes
  // the form before it clicks.
  EXPECT_FALSE(close->GetCloseForm());
  Press(close, 3, 3);
  Release(close, 3, 3);
  EXPECT_EQ(Log, (std::vector<std::string>{"handler"}));
}

// Each property is set on the window after Show and read back from a style part, so a setter has
// to reach the parts that already exist, and not merely store a value for the next time a style is
// applied.
TEST_F(WindowsTest, HudWindowDrivesCaptionStrokeAndCloseButton) {
  auto* window = Make<TzrHudWindow>(0, 0);
  Show();
  window->SetStrokeThickness(3);
  TzrVisualObject* caption = Part(window, "caption");
  auto* stroke = dynamic_cast<TzrShape*>(Part(window, "stroke"));
  ASSERT_NE(caption, nullptr);
  ASSERT_NE(stroke, nullptr);
  // The caption's height includes the stroke: 23 less the top padding of 3 and the bottom padding
  // of 0 leaves 20 for its content.
  EXPECT_EQ(caption->GetHeight(), 23);
  const TzrRect padding = caption->GetPadding()->GetRect();
  EXPECT_EQ(padding.Left, 3);
  EXPECT_EQ(padding.Top, 3);
  EXPECT_EQ(padding.Right, 3);
  // The thickness pads three sides of the caption only; the bottom has to stay 0.
  EXPECT_EQ(padding.Bottom, 0);
  EXPECT_EQ(stroke->GetStrokeThickness(), 3);
  // The stroke shape receives the thickness twice, as its pen width and as a margin.
  EXPECT_EQ(stroke->GetMargins()->GetRect().Right, 3);
  // Changing the thickness must not disturb the stroke's colour. The value is alpha, red, green,
  // blue: black at alpha 0x5B, which is 91 of 255.
  EXPECT_EQ(stroke->GetStroke()->GetSolidColor(), 0x5B000000u);

  // A colour with four different bytes shows up a swapped or dropped channel: alpha 0xEA, red
  // 0x10, green 0x30, blue 0x50. It is read back from the "back" part and not from the window.
  TzrBrush fill(zrBrushSolid, 0xEA103050);
  window->SetFill(&fill);
  auto* back = dynamic_cast<TzrShape*>(Part(window, "back"));
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->GetFill()->GetSolidColor(), 0xEA103050u);

  // The window's own alignment value turns into an ordinary alignment of the button part:
  // zrButtonAlignRight is seen there as vaRight.
  window->SetButtonAlign(zrButtonAlignRight);
  EXPECT_EQ(Part(window, "close")->GetAlign(), vaRight);
  // Hiding the caption takes the title text and the close button with it. DesignHide has to be set
  // along with Visible being cleared, so both flags are checked on each of the three parts.
  window->SetShowCaption(false);
  for (const char* name : {"caption", "text", "close"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(Part(window, name)->GetVisible());
    EXPECT_TRUE(Part(window, name)->GetDesignHide());
  }
}

// The switch is thrown after Show, on a grip that is already visible, so the setter has to act on
// the applied style without waiting for another Show.
TEST_F(WindowsTest, ShowSizeGripHidesTheGripAtOnce) {
  auto* bar = Make<TzrStatusBar>(0, 0);
  // Alignment and height are checked before Show, so they must hold without it.
  EXPECT_EQ(bar->GetAlign(), vaBottom);
  EXPECT_EQ(bar->GetHeight(), 22);
  Show();
  TzrVisualObject* grip = Part(bar, "sizegrip");
  ASSERT_NE(grip, nullptr);
  // The part is recognised by the interface it implements and not by a concrete class; the cast
  // gives null for a visual that lacks IzrSizeGrip.
  EXPECT_NE(dynamic_cast<IzrSizeGrip*>(grip), nullptr);
  EXPECT_TRUE(grip->GetVisible());
  EXPECT_TRUE(grip->GetHitTest()) << "the pointer must reach the grip";
  EXPECT_FALSE(grip->GetLocked());
  bar->SetShowSizeGrip(false);
  // The grip is looked up again, so the check holds whether the setter changes the part in place
  // or puts another one there.
  grip = Part(bar, "sizegrip");
  ASSERT_NE(grip, nullptr);
  EXPECT_FALSE(grip->GetVisible());

  // The HUD window has the same switch under the same part name, and a like one for its close
  // button. Hiding the grip comes first, so each check follows the setter it belongs to.
  auto* window = Make<TzrHudWindow>(0, 0);
  Show();
  window->SetShowSizeGrip(false);
  EXPECT_FALSE(Part(window, "sizegrip")->GetVisible());
  window->SetShowCloseButton(false);
  EXPECT_FALSE(Part(window, "close")->GetVisible());
}

// Reads the whole sheet through a TReader of its own, so that reading errors and the order of the
// roots can be seen directly and not by way of a control that uses a style.
TEST(StyleSheet, DefaultSheetReadsCleanlyWithItsStylesInOrder) {
  // A plain TEST has no fixture, so the suite set-up that TEST_F would run for ControlsTest is
  // called by hand.
  ControlsTest::SetUpTestSuite();
  FreeDefaultStyles();
  std::vector<std::string> errors;
  TResourceStream stream(std::string("defaultzrstyle"));
  TzrBackground sheet(nullptr);
  TReader reader(&stream);
  // Messages are gathered and not checked on the spot, so the handler itself never ends the test;
  // the expectation after the read judges them together.
  reader.OnError = [&](const std::string& Message) {
    errors.push_back(Message);
    return true;
  };
  reader.ReadRootComponent(&sheet);
  // The streamed part of a gtest expectation is evaluated only when it fails, so front() is never
  // called on an empty vector.
  EXPECT_TRUE(errors.empty()) << errors.front();
  std::vector<std::string> names;
  // Only the direct children of the sheet are listed. Elements nested inside a style do not
  // appear, even if they have resource names too.
  for (int i = 0; i < sheet.GetChildrenCount(); ++i)
    names.push_back(sheet.GetChild(i)->GetResourceName());
  // The two roots named "droptargetstyle": look-ups find the first.
  const std::vector<std::string> wanted = {"thumbbarstyle",
                                           "scrollbarvtrackstyle",
                                           "scrollbarhtrackstyle",
                                           "scrollbarleftbutton",
                                           "scrollbarrightbutton",
                                           "scrollbartopbutton",
                                           "scrollbarbottombutton",
                                           "hthumbstyle",
                                           "vthumbstyle",
                                           "trackstyle",
                                           "trackbarstyle",
                                           "scrollbarstyle",
                                           "smallscrollbarhtrackstyle",
                                           "smallscrollbarvtrackstyle",
                                           "smallscrollbarstyle",
                                           "scrollboxstyle",
                                           "framedscrollboxstyle",
                                           "messagepopupstyle",
                                           "toolbuttonstyle",
                                           "toolpathbuttonstyle",
                                           "backgroundstyle",
                                           "panelstyle",
                                           "calloutpanelstyle",
                                           "statusbarstyle",
                                           "toolbarstyle",
                                           "expandercheckboxstyle",
                                           "expanderstyle",
                                           "groupboxstyle",
                                           "imagecontrolstyle",
                                           "buttonstyle",
                                           "popupbuttonstyle",
                                           "roundbuttonstyle",
                                           "circlebuttonstyle",
                                           "colorbuttonstyle",
                                           "cornerbuttonstyle",
                                           "bitmapbuttonstyle",
                                           "pathbuttonstyle",
                                           "speedbuttonstyle",
                                           "anglebuttonstyle",
                                           "splitterstyle",
                                           "textboxstyle",
                                           "roundtextboxstyle",
                                           "transparentbuttonstyle",
                                           "transparentcirclebuttonstyle",
                                           "spinboxstyle",
                                           "textboxclearbtnstyle",
                                           "popupboxstyle",
                                           "memostyle",
                                           "numberboxstyle",
                                           "labelstyle",
                                           "valuelabelstyle",
                                           "listboxstyle",
                                           "transparentlistboxstyle",
                                           "listboxitemstyle",
                                           "imagelistboxitemstyle",
                                           "tabitemstyle",
                                           "checkboxstyle",
                                           "pathcheckboxstyle",
                                           "radiobuttonstyle",
                                           "progressbarstyle",
                                           "sizegripstyle",
                                           "combolistboxstyle",
                                           "comboboxstyle",
                                           "combotextboxstyle",
                                           "combopopupstyle",
                                           "CloseButtonStyle",
                                           "expanderbuttonstyle",
                                           "treeviewstyle",
                                           "treeviewitemstyle",
                                           "treeviewexpanderbuttonstyle",
                                           "tabcontrolstyle",
                                           "droptargetstyle",
                                           "hudtrackbarstyle",
                                           "hudnumberboxstyle",
                                           "hudtextboxstyle",
                                           "hudroundtextboxstyle",
                                           "hudspinboxstyle",
                                           "hudmemostyle",
                                           "hudscrollbarstyle",
                                           "hudwindowstyle",
                                           "hudSizeGripStyle",
                                           "hudCloseButtonStyle",
                                           "hudlabelstyle",
                                           "hudbuttonstyle",
                                           "hudroundbuttonstyle",
                                           "hudcirclebuttonstyle",
                                           "hudcornerbuttonstyle",
                                           "hudcheckboxstyle",
                                           "hudradiobuttonstyle",
                                           "hudgroupboxstyle",
                                           "hudpopupboxstyle",
                                           "hudanglebuttonstyle",
                                           "hudthumbbarstyle",
                                           "hudscrollbarvtrackstyle",
                                           "hudscrollbarhtrackstyle",
                                           "hudscrollbarleftbutton",
                                           "hudscrollbarrightbutton",
                                           "hudscrollbartopbutton",
                                           "hudscrollbarbottombutton",
                                           "grad",
                                           "hudhthumbstyle",
                                           "hudvthumbstyle",
                                           "hudcomboboxstyle",
                                           "hudcombotextboxstyle",
                                           "hudcombolistboxstyle",
                                           "hudcombopopupstyle",
                                           "hudtrackstyle",
                                           "hudtabcontrolstyle",
                                           "hudtabitemstyle",
                                           "hudstatusbarstyle",
                                           "hudpanelstyle",
                                           "hudlistboxstyle",
                                           "hudlistboxitemstyle",
                                           "droptargetstyle",
                                           "iconconfirmation",
                                           "iconinformation",
                                           "iconwarning",
                                           "iconerror",
                                           "iphonebuttonstyle",
                                           "textcellstyle",
                                           "checkcellstyle",
                                           "progresscellstyle",
                                           "popupcellstyle",
                                           "imagecellstyle",
                                           "headeritemstyle",
                                           "gridstyle"};
  // Comparing whole vectors catches a style that is missing, added, renamed or moved. Letter case
  // counts: "CloseButtonStyle" and "hudSizeGripStyle" are spelt as they stand in the sheet. A new
  // root in the sheet needs its name here at the same position.
  EXPECT_EQ(names, wanted);
}

// Of the default sheet's two roots named "droptargetstyle" (the second in
// the HUD's colours) a drop target takes the first: light dashes and text.
TEST_F(WindowsTest, ADropTargetTakesTheFirstOfItsTwoStyles) {
  // Starts from freshly read styles, whatever earlier tests in the same process did with them.
  FreeDefaultStyles();
  auto* target = Make<TzrDropTarget>(0, 0);
  Show();
  // The count is tested first so that child 0 is not asked of an empty control. No child and a
  // child of another type both end as null, and the assertion below stops the test for either.
  auto* frame = dynamic_cast<TzrShape*>(target->GetChildrenCount() ? target->GetChild(0) : nullptr);
  ASSERT_NE(frame, nullptr) << "no style applied";
  EXPECT_EQ(frame->GetResourceName(), "droptargetstyle");
  // Both droptargetstyle roots carry the same resource name, so the name alone cannot tell which
  // was taken. The colour does: an opaque light grey for the dashes here and for the text below.
  EXPECT_EQ(frame->GetStroke()->GetColor(), "#FFE8E8E8");
  auto* text = dynamic_cast<TzrShape*>(target->FindResource("text"));
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetFill()->GetColor(), "#FFE8E8E8");
}

// Streaming creates objects by looking up their class name, so a class for which GetClass answers
// null cannot be named in a style sheet. Base classes and plain windows belong to that group; the
// second list holds classes that must be found.
TEST(StyleSheet, BaseAndPlainWindowClassesAreNotRegistered) {
  ControlsTest::SetUpTestSuite();
  for (const char* name : {"TzrTextControl", "TzrCustomButton", "TzrWindow", "TzrLayerWindow"})
    EXPECT_EQ(GetClass(name), nullptr) << name;
  for (const char* name : {"TzrHudWindow", "TzrLabel", "TzrPopupBox", "TzrSelectionItem",
                           "TzrExpanderButton", "TzrHudSizeGrip", "TzrCloseButton"})
    EXPECT_NE(GetClass(name), nullptr) << name;
}

}  // namespace
