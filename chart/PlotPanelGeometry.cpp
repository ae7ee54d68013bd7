// The chart panel's geometry: margins and the chart rectangle, bevels and
// border, the font zoom on resize, the rounded window, and text measuring.

#include <algorithm>
#include <cmath>

#include "chart/PlotCanvas3D.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotHtml.h"
#include "chart/PlotPanel.h"

namespace {

// Moves each edge inwards by D in place; a rectangle smaller than twice D comes out inverted, so
// callers limit D where that matters.
void Shrink(TRect& R, int D) { R.Left += D, R.Top += D, R.Right -= D, R.Bottom -= D; }

}  // namespace

// ---------------- margins ----------------

int TCustomPlotPanel::GetMargin(int Index) const {
  // Index runs 0 left, 1 top, 2 right, and any other value means bottom. SetMargin uses the same
  // numbering.
  switch (Index) {
    case 0:
      return FMargins.Left;
    case 1:
      return FMargins.Top;
    case 2:
      return FMargins.Right;
    default:
      return FMargins.Bottom;
  }
}

void TCustomPlotPanel::SetMargin(int Index, int Value) {
  switch (Index) {
    case 0:
      SetIntegerProperty(FMargins.Left, Value);
      break;
    case 1:
      SetIntegerProperty(FMargins.Top, Value);
      break;
    case 2:
      SetIntegerProperty(FMargins.Right, Value);
      break;
    default:
      SetIntegerProperty(FMargins.Bottom, Value);
      break;
  }
}

void TCustomPlotPanel::SetMarginUnits(TPlotUnits Value) {
  if (Value == FMarginUnits) return;
  FMarginUnits = Value;
  Invalidate();
}

int TCustomPlotPanel::BorderSize() {
  // Sums what lies between the panel edge and the chart: a border width of 2, one bevel of width 1
  // and a visible border pen of width 3 give 6.
  int result = GetBorderWidth();
  if (GetBevelInner() != bvNone) result += GetBevelWidth();
  if (GetBevelOuter() != bvNone) result += GetBevelWidth();
  if (FBorder->GetVisible()) result += FBorder->GetWidth();
  return result;
}

// Derives ChartRect afresh from ChartBounds, so calling it again does not add the margins twice.
// Nothing here stops the edges from crossing; ReCalcWidthHeight deals with that.
void TCustomPlotPanel::ApplyMargins() {
  int w = ChartBounds.Width(), h = ChartBounds.Height(), b = BorderSize();
  int l = FMargins.Left, t = FMargins.Top, r = FMargins.Right, bo = FMargins.Bottom;
  if (FMarginUnits == muPercent) {
    // Percentages are of the matching dimension and truncate: 3 percent of a width of 250 is 7
    // pixels.
    l = l * w / 100, r = r * w / 100;
    t = t * h / 100, bo = bo * h / 100;
  }
  ChartRect = TRect{ChartBounds.Left + l + b, ChartBounds.Top + t + b, ChartBounds.Right - b - r,
                    ChartBounds.Bottom - b - bo};
  if (FShadow->GetVisible()) {
    int sh = FShadow->GetHorizSize(), sv = FShadow->GetVertSize();
    // Space is taken on the side where the shadow falls: a size of 4 moves Right in by 4, while -4
    // moves Left in by 4.
    if (sh < 1)
      ChartRect.Left -= sh;
    else
      ChartRect.Right -= sh;
    if (sv < 1)
      ChartRect.Top -= sv;
    else
      ChartRect.Bottom -= sv;
  }
  if (FEmboss->GetVisible()) {
    int eh = FEmboss->GetHorizSize(), ev = FEmboss->GetVertSize();
    // An emboss takes the opposite side: a size of 4 moves Left in by 4, and -4 moves Right in by
    // 4.
    if (eh < 1)
      ChartRect.Right += eh;
    else
      ChartRect.Left += eh;
    if (ev < 1)
      ChartRect.Bottom += ev;
    else
      ChartRect.Top += ev;
  }
}

void TCustomPlotPanel::ReCalcWidthHeight() {
  ChartRect.Left = std::max(ChartRect.Left, ChartBounds.Left);
  ChartRect.Top = std::max(ChartRect.Top, ChartBounds.Top);
  // Left and Top are raised first because that can push them past the far edges. A crossed axis
  // becomes one pixel, so Left 50 with Right 30 gives Right 51, and the width and centre below do
  // not come out negative or reversed.
  if (ChartRect.Right < ChartRect.Left) ChartRect.Right = ChartRect.Left + 1;
  if (ChartRect.Bottom < ChartRect.Top) ChartRect.Bottom = ChartRect.Top + 1;
  ChartWidth = ChartRect.Width();
  ChartHeight = ChartRect.Height();
  ChartXCenter = (ChartRect.Left + ChartRect.Right) / 2;
  ChartYCenter = (ChartRect.Top + ChartRect.Bottom) / 2;
}

void TCustomPlotPanel::SetChartRect(const TRect& Value) {
  FCustomChartRect = true;
  ChartRect = Value;
  Invalidate();
}

void TCustomPlotPanel::SetCustomChartRect(bool Value) {
  FCustomChartRect = Value;
  // The cached rectangle is emptied whichever way the flag is set, so an old one is not reused.
  ICachedChartRect = TRect{};
}

// ---------------- bevels and border ----------------

int FixBorderWidth(TPlotPen* Border, TRect& R) {
  // Small dots leave R untouched and report 1.
  if (Border->GetSmallDots()) return 1;
  int d = Border->GetWidth() - 1;
  if (d <= 0) return d;
  // Moves R in so that a thick pen, centred on its path, stays within the panel, with the odd
  // pixel going to the left and top. A width of 4 gives d = 3: Left and Top move by 2, Right and
  // Bottom by 1, and 1 is returned. Width 1 returns 0 and changes nothing.
  R.Left += d / 2 + d % 2, R.Top += d / 2 + d % 2;
  R.Right -= d / 2, R.Bottom -= d / 2;
  return d / 2;
}

void DrawBevel(TPlotCanvas* ACanvas, TBevelCut Bevel, TRect& R, int Width, int Round) {
  if (Bevel == bvNone) return;
  // At most half of the shorter side, so the frame cannot cross itself: in a 10 by 6 rectangle a
  // width of 5 becomes 3.
  Width = std::min({Width, R.Width() / 2, R.Height() / 2});
  const TColor light = TColor(0xFFFFFF), dark = TColor(0xA0A0A0);
  if (Round > 0) {
    ACanvas->GetPen()->SetColor(Bevel == bvLowered ? dark : light);
    ACanvas->GetBrush()->SetStyle(bsClear);
    // A rounded bevel is a single outline, yet R moves in by Width + 1 altogether, so that the
    // next bevel nests inside it.
    Shrink(R, 1);
    ACanvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, Round, Round);
    Shrink(R, Width);
    return;
  }
  // The first colour is for the top and left sides and the second for the bottom and right, so
  // swapping them turns raised into lowered.
  ACanvas->Frame3D(R, Bevel == bvLowered ? dark : light, Bevel == bvRaised ? dark : light, Width);
}

void TCustomPlotPanel::DrawPanelBevels(TRect Rect) {
  if (Printing && !PrintPlotPanel) return;
  if (GetBevelOuter() == bvNone && GetBevelInner() == bvNone && GetBorderWidth() == 0) return;
  TPlotPen* pen = InternalCanvas->GetPen();
  // The canvas pen still carries the settings of earlier drawing, such as the border's, so it is
  // reset to a plain solid line.
  pen->SetSmallDots(false);
  pen->SetStyle(psSolid);
  pen->SetWidth(1);
  pen->SetMode(pmCopy);
  pen->SetVisible(true);
  InternalCanvas->FrontPlaneBegin();
  if (FBorder->GetVisible()) {
    int d = FixBorderWidth(FBorder.get(), Rect);
    // Steps past the border line itself. With a width of 4, FixBorderWidth returns 1 and d becomes
    // 2, which puts Left 4 pixels in and Right 3; with a width of 1 d is 1.
    if (!FBorder->GetSmallDots()) d++;
    Shrink(Rect, d);
  }
  DrawBevel(InternalCanvas, GetBevelOuter(), Rect, GetBevelWidth(), FBorderRound);
  if (GetBorderWidth() > 0) {
    // Both frame colours are the panel's, so the border width reads as a flat band between the two
    // bevels.
    TColor c = PanelColor(GetColor());
    InternalCanvas->Frame3D(Rect, c, c, GetBorderWidth());
  }
  DrawBevel(InternalCanvas, GetBevelInner(), Rect, GetBevelWidth(), FBorderRound);
  InternalCanvas->FrontPlaneEnd();
}

TBorderStyle TCustomPlotPanel::GetBorderStyle() {
  return FBorder->GetVisible() ? bsSingle : bsNone;
}

void TCustomPlotPanel::SetBorderStyle(TBorderStyle Value) {
  FBorder->SetVisible(Value == bsSingle);
}

// ---------------- size, shape, view ----------------

void TCustomPlotPanel::Resize() {
  if (!IsLoading()) {
    if (FBorderRound > 0) SetControlRounded();
    // Needs a starting size above zero, as both sides are divided by it.
    if (FView3DOptions && FView3DOptions->GetZoomText() == ztAuto && InitialSize.X > 0 &&
        InitialSize.Y > 0) {
      int dx = PlotRound((GetWidth() - InitialSize.X) * 100.0 / InitialSize.X);
      int dy = PlotRound((GetHeight() - InitialSize.Y) * 100.0 / InitialSize.Y);
      // The side that grew more, or shrank less, decides: from 400x200 to 600x250 gives 50 and 25,
      // so a zoom of 150; to 200x150 gives -50 and -25, so 75.
      FView3DOptions->SetFontZoom(std::max(dx, dy) + 100);
    }
  }
  TCustomPanelNoCaption::Resize();
}

void TCustomPlotPanel::ChangeScale(int M, int D) {
  if (M == D || D == 0) return;
  // Multiplying before dividing keeps the fraction: 300 at 3/2 gives 450.
  SetBounds(GetLeft() * M / D, GetTop() * M / D, GetWidth() * M / D, GetHeight() * M / D);
  InternalCanvas->SetFontZoom(InternalCanvas->GetFontZoom() * M / D);
  FView3DOptions->SetFontZoom(PlotRound(InternalCanvas->GetFontZoom()));
}

void TCustomPlotPanel::SetBorderRound(int Value) {
  if (Value == FBorderRound) return;
  FBorderRound = Value;
  // While loading the value is just stored.
  if (!IsLoading()) SetControlRounded();
  Invalidate();
}

void TCustomPlotPanel::SetControlRounded() {
  // Resize also calls this, so the flag stops a nested call if setting the region resizes the
  // window. Without a parent window there is no region to set.
  if (IRounding || !HasParentWindow()) return;
  IRounding = true;
  SetRoundRegion(FBorderRound);
  IRounding = false;
}

void TCustomPlotPanel::SetView3D(bool Value) {
  if (Value == FView3D) return;
  SetBooleanProperty(FView3D, Value);
  // Sent after the field has changed, so listeners read the new value.
  BroadcastPlotEventClass(&PlotEventOf<TPlotView3DEvent>);
}

bool TCustomPlotPanel::CanClip() {
  // A 3D view on a canvas with full rotation rules clipping out. Otherwise the screen may clip,
  // and printing and metafiling each need their own switch; when both are on, either switch is
  // enough.
  if (InternalCanvas->GetSupportsFullRotation() && FView3D) return false;
  bool metafiling = InternalCanvas->GetMetafiling();
  if (!Printing && !metafiling) return true;
  if (Printing && PlotClipWhenPrinting) return true;
  return metafiling && PlotClipWhenMetafiling;
}

bool TCustomPlotPanel::IsScreenHighColor() {
  return InternalCanvas->GetSupportsFullRotation() ||
         PlotBitsperPixel(InternalCanvas->GetHandle()) > 14;
}

bool TCustomPlotPanel::GetBufferedDisplay() { return InternalCanvas->GetUseBuffer(); }
void TCustomPlotPanel::SetBufferedDisplay(bool Value) { InternalCanvas->SetUseBuffer(Value); }
bool TCustomPlotPanel::GetMonochrome() { return InternalCanvas->GetMonochrome(); }
void TCustomPlotPanel::SetMonochrome(bool Value) { InternalCanvas->SetMonochrome(Value); }

// ---------------- text ----------------

int TCustomPlotPanel::LinesOfText(const std::string& Text) {
  // Empty text counts as one line here, whereas MultiLineTextSize reports none.
  if (Text.find(PlotLineSeparator) == std::string::npos) return 1;
  return int(PlotTextLines(Text).size());
}

TPoint TCustomPlotPanel::MultiLineTextSize(const std::string& Text, TTextFormat Format,
                                           int& NumLines) {
  NumLines = 0;
  TPoint result;
  if (Text.empty()) return result;
  const std::vector<std::string> lines = PlotTextLines(Text);
  // Plain lines share the height of one letter, so three lines are three times that; HTML lines
  // are measured one by one because their heights can differ. The width is that of the widest
  // line.
  int lineHeight = Format == ttfHtml ? 0 : InternalCanvas->TextHeight(std::string("W"));
  for (const std::string& line : lines) {
    if (Format == ttfHtml) {
      TSize size = HtmlTextExtent(InternalCanvas, line);
      result.X = std::max(result.X, size.cx);
      result.Y += size.cy;
    } else {
      result.X = std::max(result.X, InternalCanvas->TextWidth(line));
      result.Y += lineHeight;
    }
  }
  NumLines = int(lines.size());
  return result;
}

int TCustomPlotPanel::MultiLineTextWidth(const std::string& Text, int& NumLines,
                                         TTextFormat Format) {
  return MultiLineTextSize(Text, Format, NumLines).X;
}

void TCustomPlotPanel::TryAssignFont(TPlotFont* Font) {
  InternalCanvas->AssignFont(Font->GetDefault() ? GetDefaultFont() : Font);
}

void TCustomPlotPanel::PrepareFont3D(TPlotFont* Font) {
  if (!FView3D) {
    TryAssignFont(Font);
    return;
  }
  InternalCanvas->AssignFont3D(Font->GetDefault() ? GetDefaultFont() : Font);
}

void TCustomPlotPanel::SetBrushCanvas(TColor AColor, TPlotBrush* ABrush, TColor ABackColor) {
  // A pattern in two equal colours would be invisible, so its foreground becomes black, or white
  // on a black background.
  if (ABrush->GetStyle() != bsSolid && AColor == ABackColor)
    AColor = ABackColor == clBlack ? clWhite : clBlack;
  InternalCanvas->AssignBrush(ABrush, AColor, ABackColor);
}

TPlotFont* TCustomPlotPanel::GetDefaultFont() {
  // A theme's font takes precedence over the panel's own, which is made on first use.
  if (Theme) return Theme->GetDefaultFont();
  if (!FGlobalFont)
    FGlobalFont = std::make_unique<TPlotFont>([this](TObject* S) { CanvasChanged(S); });
  return FGlobalFont.get();
}

void TCustomPlotPanel::SetDefaultFont(TPlotFont* Value) {
  if (Value == nullptr) {
    FGlobalFont.reset();
    return;
  }
  GetDefaultFont()->Assign(Value);
}

TFilterItems* TCustomPlotPanel::GetFilters() {
  // The picture is made on first use to hold the filter list, whose changes repaint through
  // CanvasChanged.
  if (!FGlobalPicture) {
    FGlobalPicture = std::make_unique<TPlotPicture>();
    FGlobalPicture->GetFilters()->OnChange = [this](TObject* S) { CanvasChanged(S); };
  }
  return FGlobalPicture->GetFilters();
}
