// The chart font: default font, fractional size, sub-objects, copying and
// what streams.

#include <gtest/gtest.h>

#include <functional>

#include "chart/PlotFont.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"

namespace {

// Exercises the chart font's defaults, fractional size, optional sub-objects and change notices. A
// small component holds the font by value and publishes it as "Font", so a test can write it to a
// binary stream, turn that into text and search the text for property lines. The same binary
// stream, rewound, is then read into a second holder to check the round trip. The notification
// tests use a bare font whose callback counts calls.
class TFontHolder : public TComponent {
 public:
  explicit TFontHolder(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  static const TClassInfo* Class() {
    static const TClassInfo* info = TClassDecl<TFontHolder>("TFontHolder", TComponent::Class())
                                        .Prop("Font", &TFontHolder::GetFont, &TFontHolder::SetFont);
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
  // The getter is const but the property needs a font that can be changed, hence the cast. The
  // pointer leads to the member itself, so it is valid only as long as the holder.
  TPlotFont* GetFont() const { return const_cast<TPlotFont*>(&Font); }
  // Copies the content of V into the member and keeps no pointer, so the caller still owns V.
  void SetFont(TPlotFont* V) { Font.Assign(V); }
  TPlotFont Font;
};

// Leaves the binary stream at position 0 so that the caller can read the component back from it.
// The stream should come in empty, since the conversion starts at its beginning.
std::string FontHolderText(TFontHolder& h, TMemoryStream& binary) {
  TMemoryStream text;
  {
    TWriter w(&binary);
    w.WriteRootComponent(&h);
  }
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  binary.SetPosition(0);
  // The text is taken by pointer and length, so it needs no terminating zero.
  return std::string(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
}

TEST(PlotFont, DefaultsAndNothingStreamed) {
  TFontHolder h;
  EXPECT_EQ(h.Font.GetName(), "Arial");
  EXPECT_EQ(h.Font.GetSize(), 8);
  EXPECT_EQ(h.Font.GetColor(), clBlack);
  EXPECT_EQ(h.Font.GetPlotQuality(), TPlotFontQuality::fqDefault);
  TMemoryStream binary;
  std::string s = FontHolderText(h, binary);
  // A name such as "Font.Shadow" is also the start of its sub-properties' lines, so its absence
  // covers "Font.Shadow.HorizSize" too.
  for (const char* name : {"Font.Height", "Font.Name", "Font.Color", "Font.SizeFloat",
                           "Font.Shadow", "Font.Emboss", "Font.OutLine", "Font.Style"})
    EXPECT_EQ(s.find(name), std::string::npos) << name << "\n" << s;
}

TEST(PlotFont, FractionalSizeStreamsAndReadsBack) {
  TFontHolder h;
  h.Font.SetSizeFloat(8.5f);
  // The whole size stays 8 while the fraction is kept apart; a reader of GetSize alone does not
  // see the half.
  EXPECT_EQ(h.Font.GetSize(), 8);
  EXPECT_FLOAT_EQ(h.Font.GetSizeFloat(), 8.5f);
  h.Font.SetInterCharSize(2);
  // One size sets both directions: the text is checked for the horizontal one, the font read back
  // for the vertical one.
  h.Font.GetShadow()->SetSize(3);
  h.Font.InitStyle(FontStyleBit(fsBold));
  TMemoryStream binary;
  std::string s = FontHolderText(h, binary);
  EXPECT_NE(s.find("Font.SizeFloat = 8.5"), std::string::npos) << s;
  EXPECT_NE(s.find("Font.Shadow.HorizSize = 3"), std::string::npos) << s;
  EXPECT_EQ(s.find("Font.Style"), std::string::npos) << s;  // the owner's default style
  TFontHolder back;
  {
    // Reading works without a rewind here because FontHolderText left the stream at its start.
    TReader r(&binary);
    r.ReadRootComponent(&back);
  }
  EXPECT_FLOAT_EQ(back.Font.GetSizeFloat(), 8.5f);
  EXPECT_EQ(back.Font.GetInterCharSize(), 2);
  EXPECT_EQ(back.Font.GetShadow()->GetVertSize(), 3);
}

TEST(PlotFont, AssignFollowsTheSourcesSubObjects) {
  TPlotFont a, b;
  b.GetShadow()->SetSize(4);
  b.GetOutLine()->Show();
  b.SetDepth(2);
  a.Assign(&b);
  // HasShadow has to be asked before GetShadow, which makes a shadow on demand and so would hide
  // one that was not copied.
  ASSERT_TRUE(a.HasShadow());
  EXPECT_EQ(a.GetShadow()->GetHorizSize(), 4);
  EXPECT_TRUE(a.GetOutLine()->GetVisible());
  EXPECT_EQ(a.GetDepth(), 2);
  TPlotFont plain;
  // A source without sub-objects takes them away from the target, rather than leaving the old ones
  // in place.
  a.Assign(&plain);
  EXPECT_FALSE(a.HasShadow());
  EXPECT_FALSE(a.HasOutLine());
}

TEST(PlotFont, ChangesReachTheOwnerThroughBrushAndShadow) {
  int calls = 0;
  TPlotFont f([&](TObject*) { ++calls; });
  EXPECT_EQ(calls, 0);
  f.GetBrush()->SetBackColor(clRed);
  f.GetShadow()->SetColor(clBlue);
  f.SetDepth(1);
  EXPECT_EQ(calls, 3);
  // InitColor changes the colour, and the brush with it, but does not tell the owner: the count
  // stays at 3.
  f.InitColor(clGreen);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(f.GetColor(), clGreen);
  EXPECT_EQ(f.GetBrush()->GetColor(), clGreen);
}

// Every change of the font is told to its owner, so that what shows it
// repaints: a size within one pixel height (8 to 8.5, which the framework
// font's height keeps), and a sub-object taken away. Setting what the font
// already has tells nothing.
TEST(PlotFont, EveryRealChangeIsToldAlsoWithinOnePixelHeight) {
  struct TCase {
    const char* Change;
    std::function<void(TPlotFont&)> Before, Do;
    int Calls;
  };
  const auto none = [](TPlotFont&) {};
  const TCase cases[] = {
      {"8 to 8.5", none, [](TPlotFont& f) { f.SetSizeFloat(8.5f); }, 1},
      {"8.5 to 8.75", [](TPlotFont& f) { f.SetSizeFloat(8.5f); },
       [](TPlotFont& f) { f.SetSizeFloat(8.75f); }, 1},
      {"8.5 to 8", [](TPlotFont& f) { f.SetSizeFloat(8.5f); },
       [](TPlotFont& f) { f.SetSizeFloat(8); }, 1},
      {"8 to 9.5", none, [](TPlotFont& f) { f.SetSizeFloat(9.5f); }, 1},
      {"8.5 to 8.5", [](TPlotFont& f) { f.SetSizeFloat(8.5f); },
       [](TPlotFont& f) { f.SetSizeFloat(8.5f); }, 0},
      {"shadow removed", [](TPlotFont& f) { f.GetShadow()->SetSize(2); },
       [](TPlotFont& f) { f.SetShadow(nullptr); }, 1},
      {"outline removed", [](TPlotFont& f) { f.GetOutLine()->Show(); },
       [](TPlotFont& f) { f.SetOutLine(nullptr); }, 1},
      {"emboss removed", [](TPlotFont& f) { f.GetEmboss(); },
       [](TPlotFont& f) { f.SetEmboss(nullptr); }, 1},
      {"no shadow to remove", none, [](TPlotFont& f) { f.SetShadow(nullptr); }, 0},
  };
  for (const TCase& c : cases) {
    int calls = 0;
    TPlotFont f([&](TObject*) { ++calls; });
    c.Before(f);
    // The preparation may itself notify, so the count starts again and only the change under test
    // is measured.
    calls = 0;
    c.Do(f);
    EXPECT_EQ(calls, c.Calls) << c.Change;
  }
}

}  // namespace
