/*
 * Keeps a chart pen, brush and font and passes their changes on to the attached framework canvas.
 * A setter on one of them fires OnChange, which reaches ChangedPen, ChangedBrush or ChangedFont
 * and from there the virtual DoChanged methods. The Assign methods hold that notification back
 * while they copy a source, then hand over once. Arcs, frames, arrows and check marks are worked
 * out here and reduced to the abstract drawing calls. Blends share Transparency and its stack, so
 * BeginBlending and EndBlending must pair up.
 */
#include "chart/PlotCanvas.h"

#include <cmath>

#include "chart/PlotBlend.h"
#include "chart/PlotCorners.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotHtml.h"
#include "chart/PlotPath.h"
#include "chart/PlotUnitRoutines.h"
#include "chart/PlotWidgets.h"

bool IsWindowsNT = true;
bool PlotCheckPenWidth = false;

TPlotCanvas::TPlotCanvas() {
  // Each callback captures this canvas, so its address must stay fixed while the three objects
  // live.
  FPen = std::make_unique<TPlotPen>([this](TObject* S) { ChangedPen(S); });
  FBrush = std::make_unique<TPlotBrush>([this](TObject* S) { ChangedBrush(S); });
  FFont = std::make_unique<TPlotFont>([this](TObject* S) { ChangedFont(S); });
}

TPlotCanvas::~TPlotCanvas() {
  FPen.reset();
  FBrush.reset();
  FFont.reset();
}

// ---------------- pen, brush and font hand-over ----------------

void TPlotCanvas::SetCanvas(TCanvas* ACanvas) { FCanvas = ACanvas; }

void TPlotCanvas::ChangedPen(TObject*) { DoChangedPen(); }
void TPlotCanvas::ChangedBrush(TObject*) { DoChangedBrush(FBrush.get()); }
void TPlotCanvas::ChangedFont(TObject*) {
  // IChangingFont is set while AssignFontSize rewrites the font in steps, so half-made states are
  // not sent on.
  if (!IChangingFont) DoChangedFont();
}

// A clear brush, or one without a back colour, makes the device background transparent. A
// patterned brush with a back colour makes it opaque, as GDI fills the gaps between hatch lines
// with that colour. A solid brush leaves the mode as it was.
void TPlotCanvas::DoChangedBrush(TPlotBrush* ABrush) {
  if (FCanvas) FCanvas->GetBrush()->Assign(ABrush);
  if (ABrush->GetBackColor() == clNone || ABrush->GetStyle() == bsClear) {
    SetBackMode(cbmTransparent);
    return;
  }
  if (ABrush->GetStyle() != bsSolid) {
    SetBackMode(cbmOpaque);
    SetBackColor(ABrush->GetBackColor());
  }
}

void TPlotCanvas::DoChangedFont() {
  if (!FFont) return;
  SetInterCharSize(FFont->GetInterCharSize());
  if (FCanvas) FCanvas->GetFont()->Assign(FFont.get());
}

// An invisible pen is handed over as style psClear and nothing more. For a visible one
// PlotSetPlotPen sets up the framework pen, provided the canvas lacks full rotation. The width
// change belongs to the other branch and concerns pens of width 1 that are not solid.
void TPlotCanvas::DoChangedPen() {
  if (!FPen->GetVisible()) {
    if (FCanvas && FCanvas->GetPen()->GetStyle() != psClear) FCanvas->GetPen()->SetStyle(psClear);
    return;
  }
  if (IsWindowsNT && !GetSupportsFullRotation()) {
    if (!FCanvas) return;
    PlotSetPlotPen(FCanvas->GetPen(), FPen.get(), FPen->GetColor());
    SetPenMode(FPen.get());
  } else if (PlotCheckPenWidth && FPen->GetStyle() != psSolid && FPen->GetWidth() == 1) {
    FPen->SetWidth(0);
  }
}

// The mix mode is set just for pens wider than 1 whose ends are not round; otherwise the device
// keeps the mode it has.
void TPlotCanvas::SetPenMode(TPlotPen* P) {
  if (P->GetWidth() > 1 && P->GetEndStyle() != esRound)
    gdi::SetROP2(GetHandle(), PenModeToRop2(P->GetMode()));
}

void TPlotCanvas::SetInterCharSize(int Value) {
  gdi::HDC dc = GetHandle();
  if (gdi::GetTextCharacterExtra(dc) != Value) gdi::SetTextCharacterExtra(dc, Value);
}

void TPlotCanvas::AssignBrush(TPlotBrush* ABrush) {
  AssignBrush(ABrush, ABrush->GetBackColor(), ABrush->GetColor());
}

// The passed colour goes into the AColor slot and so becomes the brush colour, while the source's
// own colour becomes the back colour.
void TPlotCanvas::AssignBrush(TPlotBrush* ABrush, TColor ABackColor) {
  AssignBrush(ABrush, ABackColor, ABrush->GetColor());
}

void TPlotCanvas::AssignBrushColor(TPlotBrush* ABrush, TColor AColor, TColor ABackColor) {
  AssignBrush(ABrush, AColor, ABackColor);
}

// Assign has to come before the colour setters, or it would overwrite them. With OnChange muted
// the framework brush gets one hand-over, the direct call at the end, instead of one per setter. A
// monochrome canvas uses white, and a clear brush keeps the colour copied from its source.
void TPlotCanvas::AssignBrush(TPlotBrush* ABrush, TColor AColor, TColor ABackColor) {
  TNotifyEvent saved = FBrush->OnChange;
  FBrush->OnChange = nullptr;
  if (GetMonochrome()) AColor = clWhite;
  FBrush->Assign(ABrush);
  if (ABrush->GetStyle() != bsClear) FBrush->SetColor(AColor);
  FBrush->SetBackColor(ABackColor);
  FBrush->OnChange = saved;
  DoChangedBrush(FBrush.get());
}

void TPlotCanvas::AssignVisiblePen(TPlotPen* APen) {
  AssignVisiblePenColor(APen, APen->GetColor());
}

// A visible source is copied whole and then recoloured, black on a monochrome canvas. An invisible
// one changes just the style to psClear, so FPen keeps its width, colour and visible flag.
void TPlotCanvas::AssignVisiblePenColor(TPlotPen* APen, TColor AColor) {
  TNotifyEvent saved = FPen->OnChange;
  FPen->OnChange = nullptr;
  if (APen->GetVisible()) {
    FPen->Assign(APen);
    FPen->SetColor(GetMonochrome() ? clBlack : AColor);
  } else if (FPen->GetStyle() != psClear) {
    FPen->SetStyle(psClear);
  }
  FPen->OnChange = saved;
  DoChangedPen();
}

void TPlotCanvas::AssignFont(TPlotFont* AFont) { AssignFontSize(AFont, AFont->GetSizeFloat()); }

void TPlotCanvas::AssignFontSize(TPlotFont* AFont, float ASize) {
  // FFontZoom is a percentage: size 10 at zoom 150 becomes 15. The scaled size goes into FFont and
  // not back to the source.
  if (IZoomText && FFontZoom != 100) ASize = float(ASize * FFontZoom * 0.01);
  IChangingFont = true;
  FFont->Assign(AFont);
  FFont->SetSizeFloat(ASize);
  if (GetMonochrome()) FFont->SetColor(clBlack);
  IChangingFont = false;
  DoChangedFont();
}

void TPlotCanvas::ResetState() {
  FPen->SetColor(clBlack);
  FPen->SetWidth(1);
  FPen->SetStyle(psSolid);
  FBrush->SetColor(clWhite);
  FBrush->SetStyle(bsSolid);
  if (FBrush->HasImage()) FBrush->GetImage()->SetGraphic(nullptr);
  FFont->SetColor(clBlack);
  FFont->SetStyle(0);
  FFont->SetCharset(1);
  FFont->SetName(GetDefaultFontName);
  FFont->SetSize(GetDefaultFontSize);
  GetGradient()->InitDefaults();
  SetBackColor(clWhite);
  // Set explicitly because a solid brush does not change the background mode on its own.
  SetBackMode(cbmTransparent);
  SetTextAlign(0);
}

// The result includes a visible shadow or emboss, since TextHeight goes through TextSize.
int TPlotCanvas::GetFontHeight() { return TextHeight(std::string("W")); }

TPlotGradient* TPlotCanvas::GetGradient() { return FBrush->GetGradient(); }

bool TPlotCanvas::IsGradientVisible() {
  return FBrush->GetStyle() != bsClear && FBrush->HasGradient();
}

TColor TPlotCanvas::SystemColor(TColor AColor) {
  if (AColor == clNone) return clBlack;
  uint32_t c = uint32_t(AColor);
  // System colour indexes, 0xFF000000 to 0xFF00001E, are looked up as real colours. Comparing the
  // unsigned bits keeps the set top byte from counting as a sign.
  if (c >= 0xFF000000u && c <= 0xFF00001Eu) return TColor(ColorToRGB(AColor));
  return AColor;
}

uint8_t TPlotCanvas::ColorAlpha(TColor AColor) { return uint8_t(uint32_t(AColor) >> 24); }

// Replaces the top byte: colour 0x00123456 with alpha 0x80 gives 0x80123456, from which ColorAlpha
// reads 0x80 back.
TColor TPlotCanvas::ColorFrom(TColor AColor, uint8_t Alpha) {
  return TColor((uint32_t(AColor) & 0xFFFFFFu) | (uint32_t(Alpha) << 24));
}

void TPlotCanvas::InternalDark(TColor Value, uint8_t Quantity) {
  TColor c = ApplyDark(Value, Quantity);
  if (FBrush->GetStyle() == bsSolid) {
    FBrush->SetColor(c);
    // Set directly as well, so the framework brush gets the colour even while OnChange is muted.
    if (FCanvas) FCanvas->GetBrush()->SetColor(c);
  } else {
    SetBackColor(c);
  }
}

// ---------------- text ----------------

void TPlotCanvas::TextOut(int X, int Y, const std::string& Text, bool AllowHtml) {
  if (AllowHtml)
    HtmlTextOut(this, X, Y, Text);
  else
    TextOut(X, Y, Text);
}

TSize TPlotCanvas::TextExtent(const std::u16string& St) {
  gdi::SIZE size{};
  // The raw handle may have another font selected, which would give the wrong size.
  if (FCanvas) gdi::SelectObject(GetHandle(), FCanvas->GetFont()->GetHandle());
  gdi::GetTextExtentPoint32W(GetHandle(), reinterpret_cast<const gdi::WCHAR*>(St.c_str()),
                             int(St.size()), &size);
  return TSize{size.cx, size.cy};
}

namespace {

// The text's size widened by the visible shadow and emboss; measuring
// never makes either.
TPointF WidenByEffects(TPlotFont* Font, TSize Size) {
  TPointF result{float(Size.cx), float(Size.cy)};
  // A shadow to the left or upwards takes as much room as one to the right or down, hence the
  // absolute values: 40 by 12 with a shadow of 3 and -2 becomes 43 by 14.
  auto widen = [&](TPlotShadow* Effect) {
    if (!Effect->GetVisible()) return;
    result.x += float(std::abs(Effect->GetHorizSize()));
    result.y += float(std::abs(Effect->GetVertSize()));
  };
  if (Font->HasShadow()) widen(Font->GetShadow());
  if (Font->HasEmboss()) widen(Font->GetEmboss());
  return result;
}

}  // namespace

TPointF TPlotCanvas::TextSize(const std::string& St) {
  // Measured on the device, as the framework canvas's own measuring would
  // also select its brush and reset the background mode.
  TSize size = FCanvas ? TextExtent(UTF8ToUTF16(St)) : TSize{};
  return WidenByEffects(FFont.get(), size);
}

TPointF TPlotCanvas::TextSize(const std::u16string& St) {
  return WidenByEffects(FFont.get(), TextExtent(St));
}

int TPlotCanvas::TextWidth(const std::string& St) { return int(TextSize(St).x); }
int TPlotCanvas::TextHeight(const std::string& St) { return int(TextSize(St).y); }
int TPlotCanvas::TextWidth(const std::u16string& St) { return int(TextSize(St).x); }
int TPlotCanvas::TextHeight(const std::u16string& St) { return int(TextSize(St).y); }

// ---------------- lines, arcs and frames ----------------

void TPlotCanvas::LineTo(TPointF P) { LineTo(PlotRound(P.x), PlotRound(P.y)); }
void TPlotCanvas::MoveTo(TPointF P) { MoveTo(PlotRound(P.x), PlotRound(P.y)); }

void TPlotCanvas::Line(int X0, int Y0, int X1, int Y1) {
  MoveTo(X0, Y0);
  LineTo(X1, Y1);
}

void TPlotCanvas::DoHorizLine(int X0, int X1, int Y) {
  MoveTo(X0, Y);
  LineTo(X1, Y);
}

void TPlotCanvas::DoVertLine(int X, int Y0, int Y1) {
  MoveTo(X, Y0);
  LineTo(X, Y1);
}

void TPlotCanvas::Curve(std::span<const TPoint> Points, float, bool Closed, float) {
  if (Closed)
    Polygon(Points);
  else
    Polyline(Points);
}

// Turns the angles into points on the ellipse and calls the device arc. In the box 0, 0, 100, 50
// the angles 0 and 90 give (100, 25) and (50, 0). Y is subtracted because device Y grows
// downwards. The smaller angle becomes the start, so swapping the two arguments draws the same
// arc.
void TPlotCanvas::Arc(int Left, int Top, int Right, int Bottom, float StartAngle, float EndAngle) {
  int a = (Right - Left) / 2, b = (Bottom - Top) / 2;
  int cx = Left + a, cy = Top + b;
  auto at = [&](double Angle) {
    double r = Angle * PlotPiStep;
    return TPoint{PlotRound(a * std::cos(r)) + cx, cy - PlotRound(b * std::sin(r))};
  };
  TPoint p1 = at(std::min(StartAngle, EndAngle));
  TPoint p2 = at(std::max(StartAngle, EndAngle));
  Arc(Left, Top, Right, Bottom, p1.X, p1.Y, p2.X, p2.Y);
}

// Gives the angles of the rays from the box's centre to the two points, with negative results
// moved up by a full turn. In the box 0, 0, 100, 50 the point (50, 0) gives 90. Unequal axes are
// not corrected for, and a point on the centre gives 0.
void TPlotCanvas::CalcArcAngles(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4,
                                float& StartAngle, float& EndAngle) {
  float cx = (X1 + X2) * 0.5f, cy = (Y1 + Y2) * 0.5f;
  auto angle = [&](int X, int Y) {
    double a = std::atan2(cy - Y, X - cx);
    if (a < 0) a += 2 * M_PI;
    return float(a * 57.29577951308232);
  };
  StartAngle = angle(X3, Y3);
  EndAngle = angle(X4, Y4);
}

// Draws Width nested one-pixel frames and leaves Rect as the area inside them: 0, 0, 10, 10 with
// Width 2 ends as 2, 2, 8, 8. Right and Bottom are lowered first because they lie just outside the
// rectangle, and raised again at the end. The pen stays changed afterwards.
void TPlotCanvas::Frame3D(TRect& Rect, TColor TopColor, TColor BottomColor, int Width) {
  TNotifyEvent saved = FPen->OnChange;
  FPen->OnChange = nullptr;
  FPen->SetWidth(1);
  FPen->SetStyle(psSolid);
  FPen->GetFill()->GetGradient()->SetVisible(false);
  // The notification must be back before the loop, as the colour changes there reach the framework
  // pen through it.
  FPen->OnChange = saved;
  DoChangedPen();
  Rect.Bottom--;
  Rect.Right--;
  for (int i = 0; i < Width; i++) {
    int L = Rect.Left, T = Rect.Top, R = Rect.Right, B = Rect.Bottom;
    FPen->SetColor(TopColor);
    TPoint top[] = {{L, B}, {L, T}, {R, T}};
    Polyline(top);
    FPen->SetColor(BottomColor);
    // The last point lies at L - 1 because GDI leaves out the end point of a line.
    TPoint bottom[] = {{R, T}, {R, B}, {L - 1, B}};
    Polyline(bottom);
    Rect = TRect{L + 1, T + 1, R - 1, B - 1};
  }
  Rect.Bottom++;
  Rect.Right++;
}

void TPlotCanvas::RoundRect(const TRect& R, int X, int Y, TPlotCorners* ACorners) {
  if (!ACorners) {
    RoundRect(R.Left, R.Top, R.Right, R.Bottom, X, Y);
    return;
  }
  std::unique_ptr<TPlotBasePath> path(ACorners->GetPath(this, R, X, Y));
  path->Draw(this);
}

// ---------------- arrows and polygons ----------------

TPointArray TPlotCanvas::GetArrowPoints(float ArrowPercent, TPoint FromPoint, TPoint ToPoint,
                                        int ArrowWidth, int ArrowHeight) {
  // Works in a frame turned so that the arrow runs along X, then turns the points back. From (0,
  // 0) to (100, 0) with width 20, height 30 and 50 percent, the shaft reaches 5 to each side, the
  // head starts at X 70 and its barbs reach 10 to each side. Points 3 and 5 are the barbs and 4
  // the tip; Arrow relies on that order. Coinciding ends give an empty array.
  double dx = ToPoint.X - FromPoint.X, dy = FromPoint.Y - ToPoint.Y;
  double L = PlotDistance(dx, dy);
  if (L <= 0) return {};
  // The head can't be longer than the arrow itself.
  double H = std::min<double>(ArrowHeight, PlotRound(L));
  double cs = dx / L, sn = dy / L;
  auto forwardX = [&](TPoint P) { return P.X * cs - P.Y * sn; };
  auto forwardY = [&](TPoint P) { return P.X * sn + P.Y * cs; };
  auto back = [&](double X, double Y) {
    return TPoint{PlotRound(X * cs + Y * sn), PlotRound(-X * sn + Y * cs)};
  };
  double tx = forwardX(ToPoint), ty = forwardY(ToPoint), fx = forwardX(FromPoint);
  double w = ArrowWidth * 0.5, h = ArrowWidth * ArrowPercent * 0.005;
  return {back(fx, ty + h), back(fx, ty - h),     back(tx - H, ty - h), back(tx - H, ty - w),
          ToPoint,          back(tx - H, ty + w), back(tx - H, ty + h)};
}

void TPlotCanvas::Arrow(bool Filled, double ArrowPercent, TPoint FromPoint, TPoint ToPoint,
                        int ArrowWidth, int ArrowHeight) {
  TPointArray p = GetArrowPoints(float(ArrowPercent), FromPoint, ToPoint, ArrowWidth, ArrowHeight);
  if (p.empty()) return;
  if (Filled) {
    Polygon(p);
    return;
  }
  Line(FromPoint, ToPoint);
  // Continues from the tip, where Line has left the pen position.
  LineTo(p[5]);
  Line(ToPoint, p[3]);
}

namespace {

// Follows the turn at each corner and stops once both directions have occurred. Straight or
// repeated points turn neither way and are ignored, so points that all lie on one line yield
// false.
template <class P>
bool ConvexWalk(const std::vector<P>& Points) {
  size_t n = Points.size();
  if (n < 3) return false;
  int flags = 0;
  for (size_t i = 0; i < n; i++) {
    const P& a = Points[i];
    const P& b = Points[(i + 1) % n];
    const P& c = Points[(i + 2) % n];
    auto cross = (c.y - b.y) * (b.x - a.x) - (c.x - b.x) * (b.y - a.y);
    if (cross < 0) flags |= 1;
    if (cross > 0) flags |= 2;
    if (flags == 3) return false;
  }
  return flags != 0;
}

struct IntPoint {
  int x, y;
};

}  // namespace

bool TPlotCanvas::IsConvexPolygon(const TPointArray& P) {
  std::vector<IntPoint> points;
  points.reserve(P.size());
  for (const TPoint& p : P) points.push_back({p.X, p.Y});
  return ConvexWalk(points);
}

bool TPlotCanvas::IsConvexPolygon(const TPointFloatArray& P) { return ConvexWalk(P); }

// ---------------- blending ----------------

void TPlotCanvas::PushTransp() { ITranspStack.push_back(Transparency); }

void TPlotCanvas::PopTransp() {
  if (ITranspStack.empty()) return;
  Transparency = ITranspStack.back();
  ITranspStack.pop_back();
}

// Opacities multiply: 50 inside an open blend of 50 gives 100 - 25 = 75. The old value is pushed
// first for EndBlending to restore, and EndBlending also deletes the returned object.
TPlotBlend* TPlotCanvas::BeginBlending(const TRect& R, TPlotTransparency T) {
  PushTransp();
  Transparency = TPlotTransparency(100 - PlotRound((100 - Transparency) * (100 - T) * 0.01));
  return new TPlotBlend(this, R);
}

void TPlotCanvas::EndBlending(TPlotBlend* Blend) {
  if (Blend) {
    // Must run before PopTransp, while Transparency still holds the combined value. A null blend
    // skips this but still pops its level.
    Blend->DoBlend(Transparency);
    delete Blend;
  }
  PopTransp();
}

// ---------------- paths and check boxes ----------------

TPlotBasePath* TPlotCanvas::CreatePath(const TPointFloatArray*, const TPathPointTypes*) {
  return new TPlotPath(this);
}

void TPlotCanvas::DrawCheckBox(int x, int y, bool Checked, TColor ABackColor, bool CheckBox) {
  PlotDrawCheckBox(x, y, FCanvas, Checked, ABackColor, CheckBox);
}

// Draws a bevelled box or, without CheckBox, a round button. It changes this canvas's own pen and
// brush and does not restore them.
void TPlotCanvas::InternalDrawCheck(int x, int y, bool Checked, TColor ABackColor, bool CheckBox) {
  FPen->SetStyle(psSolid);
  FPen->SetWidth(1);
  FPen->SetColor(clGray);
  FPen->SetVisible(true);
  FBrush->SetStyle(bsSolid);
  FBrush->SetColor(clWhite);
  GetGradient()->SetVisible(false);
  auto strokes = [&](TColor Color, std::initializer_list<TPoint> Points) {
    FPen->SetColor(Color);
    Polyline(std::vector<TPoint>(Points));
  };
  if (CheckBox) {
    strokes(clGray, {{x + 11, y}, {x, y}, {x, y + 12}});
    // On a white background a white edge would vanish, so silver is used.
    strokes(ABackColor == clWhite ? clSilver : clWhite,
            {{x, y + 12}, {x + 12, y + 12}, {x + 12, y - 1}});
    strokes(clBlack, {{x + 10, y + 1}, {x + 1, y + 1}, {x + 1, y + 11}});
    FPen->SetStyle(psClear);
    Rectangle(x + 2, y + 2, x + 12, y + 12);
  } else {
    Ellipse(x, y, x + 12, y + 12);
  }
  if (!Checked) return;
  FPen->SetStyle(psSolid);
  FPen->SetColor(clBlack);
  if (!CheckBox) {
    FBrush->SetColor(clBlack);
    Ellipse(x + 3, y + 3, x + 9, y + 9);
    return;
  }
  // The tick is made of seven upright strokes three pixels high: three stepping down to the right,
  // then four stepping up.
  for (int i = 1; i <= 3; i++) Line(x + 2 + i, y + 4 + i, x + 2 + i, y + 7 + i);
  for (int i = 1; i <= 4; i++) Line(x + 5 + i, y + 7 - i, x + 5 + i, y + 10 - i);
}
