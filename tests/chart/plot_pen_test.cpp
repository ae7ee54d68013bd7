// Chart pens, stock pens, brushes and 3D view options: defaults, change
// notification, what streams, and the device pens they turn into.

#include <gtest/gtest.h>

#include <cmath>

#include "chart/PlotGradient.h"
#include "chart/PlotPen.h"
#include "chart/PlotView3D.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"

namespace {

// A component holding one persistent of each kind, to stream them.
class TAttrHolder : public TComponent {
 public:
  explicit TAttrHolder(TComponent* AOwner = nullptr) : TComponent(AOwner) {}
  static const TClassInfo* Class() {
    // The class info is built on the first call and shared by later ones. The Prop names become
    // the prefixes, such as "Pen.Width", that the tests look for in the streamed text.
    static const TClassInfo* info =
        TClassDecl<TAttrHolder>("TAttrHolder", TComponent::Class())
            .Prop("Pen", &TAttrHolder::GetPen, &TAttrHolder::SetPen)
            .Prop("Hidden", &TAttrHolder::GetHidden, &TAttrHolder::SetHidden)
            .Prop("Dotted", &TAttrHolder::GetDotted, &TAttrHolder::SetDotted)
            .Prop("Brush", &TAttrHolder::GetBrush, &TAttrHolder::SetBrush)
            .Prop("View", &TAttrHolder::GetView, &TAttrHolder::SetView);
    return info;
  }
  const TClassInfo* ClassType() const override { return Class(); }
  // The getter is const, yet it hands out a mutable pointer to the member itself, so a change
  // through it lands in the holder directly. The holder keeps ownership.
  TPlotPen* GetPen() const { return const_cast<TPlotPen*>(&Pen); }
  // The setter copies values with Assign and does not keep V, so the caller still owns what it
  // passed in.
  void SetPen(TPlotPen* V) { Pen.Assign(V); }
  TPlotHiddenPen* GetHidden() const { return const_cast<TPlotHiddenPen*>(&Hidden); }
  void SetHidden(TPlotHiddenPen* V) { Hidden.Assign(V); }
  TDottedGrayPen* GetDotted() const { return const_cast<TDottedGrayPen*>(&Dotted); }
  void SetDotted(TDottedGrayPen* V) { Dotted.Assign(V); }
  TPlotBrush* GetBrush() const { return const_cast<TPlotBrush*>(&Brush); }
  void SetBrush(TPlotBrush* V) { Brush.Assign(V); }
  TView3DOptions* GetView() const { return const_cast<TView3DOptions*>(&View); }
  void SetView(TView3DOptions* V) { View.Assign(V); }

  TPlotPen Pen;
  TPlotHiddenPen Hidden;
  TDottedGrayPen Dotted;
  TPlotBrush Brush;
  TView3DOptions View;
};

// Writes the holder as a binary component stream and returns its text form. The writer's scope
// ends before the stream is rewound, so nothing it does on destruction can disturb the reading
// position.
std::string AttrHolderText(TAttrHolder& h) {
  TMemoryStream binary, text;
  {
    TWriter w(&binary);
    w.WriteRootComponent(&h);
  }
  binary.SetPosition(0);
  ObjectBinaryToText(&binary, &text);
  // The length is passed explicitly, because the stream's memory carries no terminator to rely on.
  return std::string(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
}

bool Has(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

TEST(PlotPen, NewPenDefaultsAndNothingStreamed) {
  TPlotPen p;
  EXPECT_TRUE(p.GetVisible());
  EXPECT_EQ(p.GetColor(), clBlack);
  EXPECT_EQ(p.GetStyle(), psSolid);
  EXPECT_EQ(p.GetWidth(), 1);
  EXPECT_EQ(p.GetEndStyle(), esRound);
  EXPECT_EQ(p.GetJoinStyle(), jsRound);
  EXPECT_FALSE(p.HasFill());

  // The hidden pen's invisibility and the dotted pen's gray and dots are their classes' own
  // defaults, so they must stay out of the stream just like the plain pen's values.
  TAttrHolder h;
  std::string s = AttrHolderText(h);
  // These are plain substring searches. "View." therefore rules out every property of the view,
  // and "Brush.Gradient" everything below the gradient.
  for (const char* name : {"Pen.Width", "Pen.EndStyle", "Pen.JoinStyle", "Pen.Visible",
                           "Hidden.Visible", "Dotted.Color", "Dotted.Style", "Brush.Color",
                           "Brush.BackColor", "Brush.Image", "Brush.Gradient", "View."})
    EXPECT_FALSE(Has(s, name)) << name << "\n" << s;
}

TEST(PlotPen, ChangedValuesStreamAndReadBack) {
  TAttrHolder h;
  h.SetName("Holder");
  h.Pen.SetWidth(3);
  h.Pen.SetEndStyle(esFlat);
  h.Pen.SetJoinStyle(jsMitter);
  h.Pen.Hide();
  h.Hidden.Show();
  // This pen starts as psDot, so psSolid, the default of a plain pen, is here a changed value that
  // has to be written.
  h.Dotted.SetStyle(psSolid);
  h.Brush.SetColor(clRed);
  h.Brush.SetHatchStyle(hsWeave);
  h.Brush.GetGradient()->SetVisible(true);
  h.Brush.GetGradient()->SetEndColor(clBlue);
  h.View.SetPerspective(40);
  h.View.SetOrthogonal(false);
  std::string s = AttrHolderText(h);
  for (const char* line : {"Pen.Width = 3", "Pen.EndStyle = esFlat", "Pen.JoinStyle = jsMitter",
                           "Pen.Visible = False", "Hidden.Visible = True",
                           "Dotted.Style = psSolid", "Brush.HatchStyle = hsWeave",
                           "View.Perspective = 40", "View.Orthogonal = False"})
    EXPECT_TRUE(Has(s, line)) << line << "\n" << s;
  // Only the name is checked, so the test does not depend on how the text form spells a colour.
  EXPECT_TRUE(Has(s, "Brush.Color")) << s;

  TMemoryStream binary;
  {
    TWriter w(&binary);
    w.WriteRootComponent(&h);
  }
  binary.SetPosition(0);
  // The second holder starts with defaults, so a match below must come from the stream: its pen
  // width is 1 before the read and 3 after it.
  TAttrHolder back;
  {
    TReader r(&binary);
    r.ReadRootComponent(&back);
  }
  EXPECT_EQ(back.Pen.GetWidth(), 3);
  EXPECT_EQ(back.Pen.GetEndStyle(), esFlat);
  EXPECT_FALSE(back.Pen.GetVisible());
  EXPECT_TRUE(back.Hidden.GetVisible());
  EXPECT_EQ(back.Brush.GetColor(), clRed);
  EXPECT_EQ(back.Brush.GetHatchStyle(), hsWeave);
  EXPECT_TRUE(back.Brush.HasGradient());
  EXPECT_EQ(back.Brush.GetGradient()->GetEndColor(), clBlue);
  EXPECT_EQ(back.View.GetPerspective(), 40);
  EXPECT_FALSE(back.View.GetOrthogonal());
}

TEST(PlotPen, StockPensAndTheirDefaults) {
  TPlotHiddenPen hidden;
  EXPECT_FALSE(hidden.GetVisible());
  // The counter must exist before the pen, because the callback already runs inside the
  // constructor.
  int calls = 0;
  TDottedGrayPen dotted([&](TObject*) { ++calls; });
  EXPECT_EQ(dotted.GetColor(), TColor(0x808080));
  EXPECT_EQ(dotted.GetStyle(), psDot);
  EXPECT_EQ(calls, 2);  // the owner hears the colour and the style
  TDarkGrayPen dark;
  EXPECT_EQ(dark.GetColor(), TColor(0x808080));
  EXPECT_EQ(dark.GetStyle(), psSolid);
}

TEST(PlotPen, SettersNotifyOnlyOnChangeAndFillReachesOwner) {
  int calls = 0;
  TPlotPen p([&](TObject*) { ++calls; });
  // Both values equal the new pen's defaults, so the setters find no change and stay quiet.
  p.SetEndStyle(esRound);
  p.SetVisible(true);
  EXPECT_EQ(calls, 0);
  // Three values that differ from the defaults give one notification each, 0 to 3.
  p.SetSmallDots(true);
  p.SetSmallSpace(2);
  p.SetJoinStyle(jsBevel);
  EXPECT_EQ(calls, 3);
  // A new pen has no fill; GetFill makes one on demand. Making it does not notify, but the change
  // of its back colour is passed on to the pen's callback, so the count goes from 3 to 4.
  p.GetFill()->SetBackColor(clBlue);
  EXPECT_EQ(calls, 4);
  p.InitEndStyle(esSquare);  // no notification, and not stored
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(p.GetEndStyle(), esSquare);
  // Null is accepted and removes the fill. HasFill asks without creating a new one, which GetFill
  // would do.
  p.SetFill(nullptr);
  EXPECT_FALSE(p.HasFill());
}

TEST(PlotPen, HalfWidth) {
  // Half the width is an integer division, so 3 gives 1 and 4 gives 2, while widths 0 and 1 give
  // 0. An invisible pen takes no room: width 4 gives 0 once it is hidden.
  struct Case {
    int width;
    bool visible;
    int half;
  } cases[] = {{0, true, 0}, {1, true, 0}, {3, true, 1}, {4, true, 2}, {4, false, 0}};
  for (const Case& c : cases) {
    TPlotPen p;
    p.SetWidth(c.width);
    p.SetVisible(c.visible);
    EXPECT_EQ(p.HalfWidth(), c.half) << c.width << " " << c.visible;
  }
}

TEST(PlotPen, AssignCopiesFieldsAndFill) {
  TPlotPen a, b;
  a.SetWidth(5);
  a.SetSmallDots(true);
  a.SetSmallSpace(4);
  a.SetEndStyle(esFlat);
  a.Hide();
  int calls = 0;
  // Attached only now, so that the count covers the copy and not the construction.
  b.OnChange = [&](TObject*) { ++calls; };
  b.Assign(&a);
  EXPECT_EQ(calls, 1);  // the fields are copied silently, the platform pen's copy tells once
  // The fill is added after the first copy, so the second Assign has to create one in a target
  // that has none.
  a.GetFill()->SetColor(clGreen);
  b.Assign(&a);
  EXPECT_EQ(b.GetWidth(), 5);
  EXPECT_TRUE(b.GetSmallDots());
  EXPECT_EQ(b.GetSmallSpace(), 4);
  EXPECT_EQ(b.GetEndStyle(), esFlat);
  EXPECT_FALSE(b.GetVisible());
  // The assertion must come before GetFill, which would create a fill by itself and blur the
  // failure.
  ASSERT_TRUE(b.HasFill());
  EXPECT_EQ(b.GetFill()->GetColor(), clGreen);
  // A source without a fill takes the target's away; otherwise the green one would survive the
  // copy.
  TPlotPen none;
  b.Assign(&none);
  EXPECT_FALSE(b.HasFill());
}

TEST(PlotBrush, DefaultsHatchesAndImage) {
  int calls = 0;
  TPlotBrush b([&](TObject*) { ++calls; });
  EXPECT_EQ(b.GetColor(), TColor(0x20000000));
  EXPECT_EQ(b.GetBackColor(), clNone);
  EXPECT_FALSE(b.HasImage());
  EXPECT_FALSE(b.IsColorStored());
  EXPECT_EQ(calls, 0);

  // This hatch has a platform counterpart, so the hatch and the platform style both change, yet
  // the owner is told only once.
  b.SetHatchStyle(hsCross);
  EXPECT_EQ(b.GetStyle(), bsCross);
  EXPECT_EQ(calls, 1);
  // GetStyle cannot tell this hatch from the one before; only GetHatchStyle can. The change is
  // still announced.
  b.SetHatchStyle(hsWeave);
  EXPECT_EQ(b.GetStyle(), bsCross);  // an extended hatch leaves the platform style
  EXPECT_EQ(calls, 2);

  b.SetImage(nullptr);  // nothing to free: no notification
  EXPECT_EQ(calls, 2);
  // Called for its side effect: the first request creates an empty picture. So HasImage turns true
  // while HasGraphic stays false.
  b.GetImage();
  EXPECT_TRUE(b.HasImage());
  EXPECT_FALSE(b.HasGraphic());
  // Clear changes the style and also drops the picture.
  b.Clear();
  EXPECT_EQ(b.GetStyle(), bsClear);
  EXPECT_FALSE(b.HasImage());
}

TEST(PlotBrush, AssignCopiesBackColorHatchAndPicture) {
  TPlotBrush a, b;
  a.SetBackColor(clYellow);
  a.SetHatchStyle(hsDiagonalCross);
  // An empty picture is enough here, since the copy has to follow HasImage and not the presence of
  // a graphic.
  a.GetImage();
  b.Assign(&a);
  EXPECT_EQ(b.GetBackColor(), clYellow);
  EXPECT_EQ(b.GetHatchStyle(), hsDiagonalCross);
  EXPECT_EQ(b.GetStyle(), bsDiagCross);
  EXPECT_TRUE(b.HasImage());
  // Copying from a brush without a picture removes the one the target had.
  TPlotBrush plain;
  b.Assign(&plain);
  EXPECT_FALSE(b.HasImage());
}

TEST(PlotBrush, AssignCopiesOrFreesTheGradient) {
  TPlotBrush a, b;
  a.GetGradient()->SetVisible(true);
  a.GetGradient()->SetEndColor(clRed);
  EXPECT_TRUE(a.HasGradient());
  b.Assign(&a);
  ASSERT_TRUE(b.HasGradient());
  EXPECT_EQ(b.GetGradient()->GetEndColor(), clRed);
  // The callback is attached after the first Assign, so it counts only the copy that frees the
  // gradient.
  int calls = 0;
  b.OnChange = [&](TObject*) { ++calls; };
  TPlotBrush plain;
  b.Assign(&plain);
  EXPECT_FALSE(b.HasGradient());
  EXPECT_EQ(calls, 1);  // only the platform brush's copy tells
  // The pen answers through its fill and that fill's gradient. With no fill the answer is false,
  // not an error.
  TPlotPen pen;
  EXPECT_FALSE(pen.IsGradientVisible());
  pen.GetFill()->GetGradient()->SetVisible(true);
  EXPECT_TRUE(pen.IsGradientVisible());
}

TEST(View3DOptions, DefaultsPerspectiveAndZoomText) {
  int repaints = 0;
  TView3DOptions v([&] { ++repaints; });
  EXPECT_TRUE(v.GetOrthogonal());
  EXPECT_EQ(v.GetOrthoAngle(), 45);
  EXPECT_EQ(v.GetRotation(), 345);
  EXPECT_EQ(v.GetElevation(), 345);
  EXPECT_EQ(v.GetPerspective(), 15);
  EXPECT_EQ(v.GetZoom(), 100);
  // Perspective has an upper limit but no lower one at this value: 150 is stored as 100, while -5
  // is kept. Each call changes the value, 15 to 100 to -5, hence two repaints.
  v.SetPerspective(150);
  EXPECT_EQ(v.GetPerspective(), 100);
  v.SetPerspective(-5);
  EXPECT_EQ(v.GetPerspective(), -5);
  EXPECT_EQ(repaints, 2);
  // The cast value is not kept: the option reads back as ztManual, and no repaint follows.
  v.SetZoomText(TCanvasZoomText(255));
  EXPECT_EQ(v.GetZoomText(), ztManual);
  EXPECT_EQ(repaints, 2);
  // A fractional angle is rounded to the nearest degree, not cut off.
  v.SetRotation(12.6);
  EXPECT_EQ(v.GetRotation(), 13);
}

TEST(View3DOptions, BackFacedAndOrthoRatio) {
  // The limits are exclusive: 100 and 269 show the back, 90 and 270 do not. An orthogonal view
  // answers false even at 180.
  struct Case {
    bool ortho;
    int rotation;
    bool back;
  } faces[] = {{false, 100, true}, {false, 90, false}, {false, 270, false},
               {false, 269, true}, {true, 180, false}};
  for (const Case& c : faces) {
    TView3DOptions v;
    v.SetOrthogonal(c.ortho);
    v.SetRotationInteger(c.rotation);
    EXPECT_EQ(v.BackFaced(), c.back) << c.ortho << " " << c.rotation;
  }
  // The orthogonal ratio follows the tangent of the angle without its sign: 0 gives 0, 45 gives 1,
  // 60 gives the root of 3, and 135 gives 1 although its tangent is -1. Without orthogonal the
  // ratio is 1, even at 60.
  struct Ratio {
    bool ortho;
    int angle;
    double ratio;
  } ratios[] = {{true, 45, 1}, {true, 135, 1}, {true, 0, 0}, {true, 60, std::sqrt(3.0)},
                {false, 60, 1}};
  for (const Ratio& r : ratios) {
    TView3DOptions v;
    v.SetOrthogonal(r.ortho);
    v.SetOrthoAngle(r.angle);
    EXPECT_NEAR(v.CalcOrthoRatio(), r.ratio, 1e-9) << r.angle;
  }
}

TEST(View3DOptions, ZoomIsAnnouncedBeforeItChangesAndOffsetsTellScrolled) {
  std::vector<std::string> log;
  TView3DOptions v([&] { log.push_back("repaint"); });
  // The handler gets the new zoom as its argument while GetZoom still returns the old one, so it
  // can compare the two. It must not read GetZoom to learn the new value.
  v.OnChangedZoom = [&](int z) { log.push_back("zoom " + std::to_string(z) + " was " +
                                               std::to_string(v.GetZoom())); };
  // The flag is true only for the horizontal offset; the vertical and the Z offset both report
  // false.
  v.OnScrolled = [&](bool h) { log.push_back(h ? "horiz" : "vert"); };
  v.SetZoomInteger(120);
  v.SetHorizInteger(5);
  v.SetVertInteger(6);
  v.SetZOffset(2);
  // Setting the same offset again adds nothing to the log. Each real offset change logs the
  // repaint first and the scroll after it.
  v.SetZOffset(2);
  EXPECT_EQ(log, (std::vector<std::string>{"zoom 120 was 100", "repaint", "repaint", "horiz",
                                           "repaint", "vert", "repaint", "vert"}));
}

TEST(View3DOptions, AssignCopiesPublishedValuesOnly) {
  TView3DOptions a;
  a.SetRotationInteger(20);
  a.SetZoomInteger(150);
  // The Z offset is the value that Assign leaves behind: it stays 0 in the copy, while the font
  // zoom set next is taken over.
  a.SetZOffset(7);
  a.SetFontZoom(150);
  int repaints = 0;
  TView3DOptions b([&] { ++repaints; });
  b.Assign(&a);
  EXPECT_EQ(b.GetRotation(), 20);
  EXPECT_EQ(b.GetZoom(), 150);
  EXPECT_EQ(b.GetFontZoom(), 150);
  EXPECT_EQ(b.GetZOffset(), 0);
  // Assign changes the values without asking for a repaint, so a caller that needs one has to
  // request it.
  EXPECT_EQ(repaints, 0);
  TPlotPen pen;
  b.Assign(&pen);  // ignored
  EXPECT_EQ(b.GetRotation(), 20);
}

// A pen's device form, drawn as a horizontal line on a white 32-bit
// bitmap: the columns that turned dark.
std::vector<int> DarkColumns(TPlotPen& plot, int x0, int x1) {
  TBitmap bmp;
  bmp.SetPixelFormat(pf32bit);
  // Row 4 is the middle of the 9 rows, which leaves room for a pen 4 pixels wide on both sides of
  // the line.
  bmp.SetSize(24, 9);
  TPen pen;
  PlotSetPlotPen(&pen, &plot, clBlack);
  gdi::HDC dc = bmp.GetCanvas()->GetHandle();
  // The previous object is kept and selected again before the pen goes out of scope, because a GDI
  // object must not be deleted while a device context still holds it.
  gdi::HGDIOBJ old = gdi::SelectObject(dc, pen.GetHandle());
  gdi::MoveToEx(dc, x0, 4, nullptr);
  // LineTo leaves out the end point, so a line from 0 to 10 covers columns 0 to 9.
  gdi::LineTo(dc, x1, 4);
  gdi::SelectObject(dc, old);
  std::vector<int> dark;
  // A pixel takes four bytes. Looking at the first one is enough, since the drawing is black on
  // white.
  for (int x = 0; x < 24; ++x)
    if (bmp.GetScanLine(4)[x * 4] < 128) dark.push_back(x);
  return dark;
}

TEST(PlotSetPlotPen, SmallDotsEveryOtherOrEveryThirdPixel) {
  TPlotPen p;
  p.SetSmallDots(true);
  EXPECT_EQ(DarkColumns(p, 0, 10), (std::vector<int>{0, 2, 4, 6, 8}));
  p.SetSmallSpace(2);
  std::vector<int> dots = DarkColumns(p, 0, 10);
  // With fewer than two dots the loop below would check nothing, so a minimum is required first.
  // Only the distance is tested, one dot and two gaps making 3; where the pattern starts is left
  // open.
  ASSERT_GE(dots.size(), 3u);
  for (size_t i = 1; i < dots.size(); ++i) EXPECT_EQ(dots[i] - dots[i - 1], 3) << i;
}

TEST(PlotSetPlotPen, WidePenIsGeometricWithCapsAndJoins) {
  TPlotPen p;
  p.SetWidth(4);
  p.SetEndStyle(esSquare);
  p.SetJoinStyle(jsBevel);
  p.SetStyle(psDash);
  TPen pen;
  PlotSetPlotPen(&pen, &p, clRed);
  EXPECT_EQ(pen.GetColor(), clRed);
  EXPECT_EQ(pen.GetWidth(), 4);
  // Reads the description back from the handle, so the test sees the pen that GDI really made and
  // not just the TPen fields.
  gdi::LOGPEN info;
  ASSERT_GT(gdi::GetObjectW(pen.GetHandle(), sizeof(info), &info), 0);
  EXPECT_EQ(info.lopnStyle, unsigned(gdi::PS_GEOMETRIC | gdi::PS_ENDCAP_SQUARE |
                                     gdi::PS_JOIN_BEVEL | gdi::PS_DASH));
  EXPECT_EQ(info.lopnWidth.x, 4);
  // A COLORREF keeps red in its lowest byte.
  EXPECT_EQ(info.lopnColor, gdi::COLORREF(0x0000FF));

  TPlotPen thin;
  // The colour argument wins over the plot pen's own, so blue becomes lime. The same TPen is used
  // again, so its width must fall from 4 back to 1.
  thin.SetColor(clBlue);
  PlotSetPlotPen(&pen, &thin, clLime);
  EXPECT_EQ(pen.GetColor(), clLime);
  EXPECT_EQ(pen.GetWidth(), 1);
  // Flat ends stop at the line's end; square ones reach past it.
  TPlotPen flat;
  // A square cap adds half the width at each end: a line starting at 5 with width 4 begins at 5 -
  // 2 = 3.
  flat.SetWidth(4);
  flat.SetEndStyle(esFlat);
  EXPECT_EQ(DarkColumns(flat, 5, 15).front(), 5);
  flat.SetEndStyle(esSquare);
  EXPECT_EQ(DarkColumns(flat, 5, 15).front(), 3);
}

}  // namespace
