/*
 * Checks that shape objects survive being written to a stream and read back, in the text form and
 * in the binary form. Small helpers wrap a memory stream around the save and load methods and turn
 * the result into a string, so that two objects can be compared by their text. The main test walks
 * a table of classes: it makes an object by class name, changes it, saves it, loads the result
 * into new objects and compares their texts. Further tests cover what is left out of the text, how
 * bad values are passed over, and which names can be created.
 */
#include <functional>
#include <memory>

#include "platform/rtl/Classes.h"
#include "scene/zr_classes.h"
#include "controls/zr_objects_blur.h"
#include "tests/support/PublishedRoundTrip.h"
#include "shapes_fixture.h"

namespace {

// Rewinds before reading, because writing leaves the position at the end; the whole stream is
// returned wherever it stood. An empty stream gives an empty string without a read.
std::string Bytes(TStream& S) {
  std::string bytes(size_t(S.GetSize()), '\0');
  S.SetPosition(0);
  if (!bytes.empty()) S.ReadBuffer(bytes.data(), int32_t(bytes.size()));
  return bytes;
}

std::string TextOf(TzrObject* Node) {
  TMemoryStream text;
  Node->SaveToStream(&text);
  return Bytes(text);
}

// The result may hold zero bytes, so it must stay a std::string with its length and not pass
// through a C string.
std::string BinaryOf(TzrObject* Node) {
  TMemoryStream bin;
  Node->SaveToBinStream(&bin);
  return Bytes(bin);
}

void LoadText(TzrObject* Node, const std::string& Text) {
  TMemoryStream in;
  in.WriteBuffer(Text.data(), int32_t(Text.size()));
  // The write has moved the position to the end; without going back to 0 the loader would find
  // nothing to read.
  in.SetPosition(0);
  Node->LoadFromStream(&in);
}

void LoadBinary(TzrObject* Node, const std::string& Bytes) {
  TMemoryStream in;
  in.WriteBuffer(Bytes.data(), int32_t(Bytes.size()));
  in.SetPosition(0);
  Node->LoadFromBinStream(&in);
}

bool Contains(const std::string& Text, const std::string& Part) {
  return Text.find(Part) != std::string::npos;
}

// Every class, with values other than its defaults, reads back what it wrote
// in both stream forms.
TEST_F(ShapesTest, EveryShapeClassRoundTripsThroughBothStreamForms) {
  // One row of the table. Set receives the base pointer and casts it without a check, so the cast
  // inside must fit the class named in Class. Written lists fragments that the text must contain,
  // not the whole text.
  struct Case {
    const char* Class;
    std::function<void(TzrObject*)> Set;
    std::vector<std::string> Written;
  };
  const std::vector<Case> cases = {
      {"TzrLine",
       [](TzrObject* o) { static_cast<TzrLine*>(o)->SetLineType(zrLineVertical); },
       {"LineType = zrLineVertical"}},
      {"TzrRectangle",
       [](TzrObject* o) {
         auto* r = static_cast<TzrRectangle*>(o);
         // 3.5 is exact in binary floating point, as are 0.75 and 1.5 further down, so the written
         // digits can be compared literally.
         r->SetxRadius(3.5f);
         // Corner sets are bit masks with one bit per enum value. This one holds two corners and
         // is written as their names in brackets.
         r->SetCorners(1 << zrCornerTopLeft | 1 << zrCornerBottomRight);
         r->SetCornerType(zrCornerInnerLine);
         r->SetStrokeThickness(2);
         r->GetFill()->SetColor("#FF102030");
       },
       {"xRadius = 3.5", "Corners = [zrCornerTopLeft, zrCornerBottomRight]",
        "CornerType = zrCornerInnerLine", "StrokeThickness = 2", "#FF102030"}},
      {"TzrSidesRectangle",
       [](TzrObject* o) { static_cast<TzrRectangle*>(o)->SetSides(0); },
       {"Sides = []"}},
      {"TzrRoundRect",
       [](TzrObject* o) { static_cast<TzrRoundRect*>(o)->SetCorners(0); },
       {"Corners = []"}},
      {"TzrBlurRectangle",
       [](TzrObject* o) {
         auto* r = static_cast<TzrBlurRectangle*>(o);
         r->SetSoftness(0.75f);
         r->SetxRadius(6);
         r->SetCorners(1 << zrCornerTopRight);
       },
       {"Softness = 0.75", "xRadius = 6", "Corners = [zrCornerTopRight]"}},
      {"TzrBlurRoundRect",
       [](TzrObject* o) {
         auto* r = static_cast<TzrBlurRoundRect*>(o);
         r->SetSoftness(1.5f);
         r->SetCorners(1 << zrCornerBottomLeft);
         r->GetStroke()->SetStyle(zrBrushSolid);
       },
       {"Softness = 1.5", "Corners = [zrCornerBottomLeft]", "Stroke.Style = zrBrushSolid"}},
      {"TzrEllipse",
       [](TzrObject* o) { static_cast<TzrShape*>(o)->SetStrokeDash(zrDashDot); },
       {"StrokeDash = zrDashDot"}},
      {"TzrCircle",
       [](TzrObject* o) { static_cast<TzrShape*>(o)->SetStrokeCap(zrCapRound); },
       {"StrokeCap = zrCapRound"}},
      {"TzrArc",
       [](TzrObject* o) { static_cast<TzrArc*>(o)->SetStartAngle(30); },
       {"StartAngle = 30", "EndAngle = -90"}},
      {"TzrPie", [](TzrObject* o) { static_cast<TzrPie*>(o)->SetEndAngle(45); }, {"EndAngle = 45"}},
      {"TzrText",
       [](TzrObject* o) {
         auto* t = static_cast<TzrText*>(o);
         // The caption is not among the Written fragments; it takes part through the comparison of
         // the complete texts after loading.
         t->SetText(u"电调 ESC");
         t->SetWordWrap(false);
         t->SetHorzTextAlign(zrTextAlignFar);
         t->GetFont()->SetSize(14);
       },
       {"WordWrap = False", "HorzTextAlign = zrTextAlignFar", "Font.Size = 14"}},
      {"TzrPath",
       [](TzrObject* o) {
         auto* p = static_cast<TzrPath*>(o);
         p->GetPathData()->SetPathString("M 0,0 L 10,0 L 5,8 Z");
         p->SetWrapMode(zrPathTile);
       },
       {"WrapMode = zrPathTile", "Path"}},
      {"TzrImage",
       [](TzrObject* o) {
         auto* i = static_cast<TzrImage*>(o);
         i->SetWrapMode(zrImageTile);
         // Four different margins, so that two sides swapped between writing and reading would
         // change the text.
         i->GetBitmapMargins()->SetRect(zrRect(1, 2, 3, 4));
         i->SetDisableInterpolation(true);
       },
       {"WrapMode = zrImageTile", "DisableInterpolation = True", "BitmapMargins"}},
      {"TzrPaintBox",
       [](TzrObject* o) { static_cast<TzrVisualObject*>(o)->SetWidth(12); },
       {"Width = 12"}},
      {"TzrScrollArrowLeft",
       [](TzrObject* o) { static_cast<TzrVisualObject*>(o)->SetWidth(12); },
       {"Width = 12"}},
      {"TzrScrollArrowRight",
       [](TzrObject* o) { static_cast<TzrVisualObject*>(o)->SetWidth(12); },
       {"Width = 12"}},
      {"TzrCalloutRectangle",
       [](TzrObject* o) {
         auto* c = static_cast<TzrCalloutRectangle*>(o);
         c->SetCalloutPosition(zrCalloutRight);
         c->SetCalloutOffset(-5);
         // Clears one bit from the full set. A full set is not written at all, so a partial one is
         // needed to get a Sides line, here with the three remaining names.
         c->SetSides(AllSides & ~(1 << zrSideBottom));
       },
       {"CalloutPosition = zrCalloutRight", "CalloutOffset = -5", "CalloutWidth = 23",
        "Sides = [zrSideTop, zrSideLeft, zrSideRight]"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Class);
    std::unique_ptr<TzrObject> original = FreshObject(c.Class);
    // Stops the test here, since Set would dereference the null pointer of a class that could not
    // be created.
    ASSERT_NE(original, nullptr);
    c.Set(original.get());
    const std::string text = TextOf(original.get());
    for (const std::string& part : c.Written) EXPECT_TRUE(Contains(text, part)) << text;
    // The carriage return ends the match at the value, so that a thickness such as 1.5 or 10 is
    // not mistaken for 1.
    EXPECT_FALSE(Contains(text, "StrokeThickness = 1\r")) << "1 is not written";

    // A new object for each form, so that nothing set on the original or by the other load can
    // hide a value that was not read.
    std::unique_ptr<TzrObject> fromText = FreshObject(c.Class);
    LoadText(fromText.get(), text);
    EXPECT_EQ(TextOf(fromText.get()), text);
    std::unique_ptr<TzrObject> fromBinary = FreshObject(c.Class);
    LoadBinary(fromBinary.get(), BinaryOf(original.get()));
    // The binary copy is compared through its text too, which makes one string the measure for
    // both forms and spares a comparison of binary layouts.
    EXPECT_EQ(TextOf(fromBinary.get()), text);
  }
}

TEST_F(ShapesTest, FullSetsAndDefaultThicknessAreNotWritten) {
  TzrSidesRectangle r(nullptr);
  const std::string text = TextOf(&r);
  EXPECT_FALSE(Contains(text, "Sides =")) << text;
  EXPECT_FALSE(Contains(text, "Corners =")) << text;
  EXPECT_FALSE(Contains(text, "StrokeThickness")) << text;
  TzrSidesRectangle back(nullptr);
  // Moves Sides away from the full set first. The text has no Sides line, so a load that reset
  // absent properties would bring the full set back and be noticed.
  back.SetSides(0);
  LoadText(&back, text);
  EXPECT_EQ(back.GetSides(), 0) << "absent means unchanged";
  LoadText(&back, "object TzrSidesRectangle\r\n  Sides = []\r\nend");
  EXPECT_EQ(back.GetSides(), 0);
}

TEST_F(ShapesTest, AStyleFragmentWithABadValueLosesOnlyThatValue) {
  TzrRectangle r(nullptr);
  // Good and bad lines are mixed on purpose: an unknown enum name, a word where a number belongs
  // and a set with an unknown member stand between valid values.
  LoadText(&r,
           "object TzrRectangle\r\n"
           "  xRadius = 4\r\n"
           "  CornerType = zrCornerNowhere\r\n"
           "  yRadius = 'wide'\r\n"
           "  Sides = [zrSideTop, zrSideMiddle]\r\n"
           "  Fill.Color = '#FF00AA00'\r\n"
           "  StrokeThickness = 3\r\n"
           "end");
  EXPECT_EQ(r.GetxRadius(), 4);
  // The rejected name and the rejected number leave the round corner type and the radius of 0 in
  // place.
  EXPECT_EQ(r.GetCornerType(), zrCornerRound);
  EXPECT_EQ(r.GetyRadius(), 0);
  EXPECT_EQ(r.GetFill()->GetColor(), "#FF00AA00");
  // This line follows the bad ones in the text, so a thickness of 3 shows that reading went on
  // after them.
  EXPECT_EQ(r.GetStrokeThickness(), 3);
}

TEST_F(ShapesTest, ShapesAreRegisteredUnderShapes) {
  for (const char* name :
       {"TzrLine", "TzrRectangle", "TzrSidesRectangle", "TzrBlurRectangle", "TzrRoundRect",
        "TzrBlurRoundRect", "TzrEllipse", "TzrCircle",
        "TzrArc", "TzrPie", "TzrText", "TzrPath", "TzrImage", "TzrPaintBox", "TzrScrollArrowLeft",
        "TzrScrollArrowRight", "TzrCalloutRectangle"}) {
    std::unique_ptr<TzrObject> made = FreshObject(name);
    ASSERT_NE(made, nullptr) << name;
    // Creation alone would also succeed if a name were registered for another class; the class
    // name of the result rules that out.
    EXPECT_EQ(made->ClassName(), name);
  }
}

}  // namespace
