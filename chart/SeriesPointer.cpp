// The series pointer: its formatting, one marker drawn through the chart
// canvas in 2D or 3D, the hit test of each style, margins and depths, and
// the marker as a legend symbol.

#include "chart/SeriesPointer.h"

#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/ChartSeries.h"
#include "chart/PlotBlend.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "chart/PlotHover.h"
#include "chart/PlotRoutines.h"
#include "chart/PlotUnitRoutines.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// A null series, or a series whose chart is not a TCustomPlotPanel, gives null, so callers must be
// ready for a pointer without a panel.
TCustomPlotPanel* PanelOf(TChartSeries* Series) {
  return Series ? dynamic_cast<TCustomPlotPanel*>(Series->GetParentChart()) : nullptr;
}

// The six corners of the hexagon in R centred at (X, Y).
std::vector<TPoint> HexagonPoints(const TRect& R, int X, int Y, int V) {
  // The corners run clockwise on screen from the top one. V is half the marker's height, so each
  // vertical side spans half of the full height: with Y = 10 and V = 4 the sides run from 8 to 12
  // inside a box from 6 to 14. The division drops the fraction for an odd V.
  return {{X, R.Top},    {R.Right, Y - V / 2}, {R.Right, Y + V / 2},
          {X, R.Bottom}, {R.Left, Y + V / 2},  {R.Left, Y - V / 2}};
}

const TEnumInfo& SizeUnitsInfo() {
  // A function-local static is built on the first call, so Class() can use it regardless of the
  // order in which global objects are initialised.
  static const TEnumInfo info("TPointerSizeUnits", {"suPixels", "suAxis"});
  return info;
}

}  // namespace

const TEnumInfo& SeriesPointerStyleInfo() {
  static const TEnumInfo info(
      "TSeriesPointerStyle",
      {"psRectangle", "psCircle", "psTriangle", "psDownTriangle", "psCross", "psDiagCross",
       "psStar", "psDiamond", "psSmallDot", "psNothing", "psLeftTriangle", "psRightTriangle",
       "psHexagon", "psVisual", "psDonut", "psArrow"});
  return info;
}

const TClassInfo* TSeriesPointer::Class() {
  using S = TSeriesPointer;
  // The description is built once and shared by later calls. Default and Stored qualify the Prop
  // or Enum just before them, so a property must be moved together with the line that follows it.
  static const TClassInfo* info =
      TClassDecl<S>("TSeriesPointer", TPlotCustomShapeBrushPen::Class())
          .Prop("Brush", &S::GetBrush, &S::SetBrush)
          .Prop("Dark3D", &S::GetDark3D, &S::SetDark3D)
          .Default(1)
          .Prop("DarkPen", &S::GetDarkPen, &S::SetDarkPen)
          .Default(0)
          .Prop("Depth", &S::GetDepth, &S::SetDepth)
          .Default(0)
          .Prop("Draw3D", &S::GetDraw3D, &S::SetDraw3D)
          .Default(1)
          .Prop("Emboss", &S::EmbossProp, &S::SetEmboss)
          .Stored(&S::HasEmboss)
          .Prop("FullGradient", &S::GetFullGradient, &S::SetFullGradient)
          .Stored(&S::IsFullGradientStored)
          .Prop("Gradient", &S::GetGradient, &S::SetGradient)
          .Prop("HorizSize", &S::GetHorizSize, &S::SetHorizSize)
          .Default(4)
          .Prop("InflateMargins", &S::GetInflateMargins, &S::SetInflateMargins)
          .Stored(&S::AlwaysStored)
          .Prop("Pen", &S::GetPen, &S::SetPen)
          .Prop("Picture", &S::PictureProp, &S::SetPicture)
          .Stored(&S::HasPicture)
          .Prop("Shadow", &S::ShadowProp, &S::SetShadow)
          .Stored(&S::HasShadow)
          .Enum("SizeUnits", &S::GetSizeUnits, &S::SetSizeUnits, SizeUnitsInfo())
          .Default(suPixels)
          .Enum("Style", &S::GetStyle, &S::SetStyle, SeriesPointerStyleInfo())
          .Stored(&S::AlwaysStored)
          .Prop("Transparency", &S::GetTransparency, &S::SetTransparency)
          .Default(0)
          .Prop("VertSize", &S::GetVertSize, &S::SetVertSize)
          .Default(4)
          .Prop("Visible", &S::GetVisible, &S::SetVisible)
          .Stored(&S::IsVisibleStored)
          .Prop("Selected", &S::SelectedProp, &S::SetSelected)
          .Stored(&S::HasSelected);
  return info;
}

TSeriesPointer::TSeriesPointer(TChartSeries* AOwner) : FSeries(AOwner) {
  // Without an owner no panel is set here. Draw and Prepare then do nothing until there is a
  // parent, and the depth getters fall back to Z.
  if (AOwner) SetParent(PanelOf(AOwner));
}

TSeriesPointer::~TSeriesPointer() = default;

void TSeriesPointer::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TSeriesPointer*>(Source);
  // The plain fields are copied directly, while the emboss, picture and shadow go through their
  // setters, which copy the contents. The two pointers therefore do not share these objects, and a
  // part missing in the source is dropped here too.
  if (s) {
    FDark3D = s->FDark3D;
    FDepth = s->FDepth;
    FDraw3D = s->FDraw3D;
    FDarkPen = s->FDarkPen;
    FFullGradient = s->FFullGradient;
    FHorizSize = s->FHorizSize;
    FInflate = s->FInflate;
    SetEmboss(s->FEmboss.get());
    SetPicture(s->FPicture.get());
    SetShadow(s->FShadow.get());
    FSizeFloat = s->FSizeFloat;
    FSizeUnits = s->FSizeUnits;
    FStyle = s->FStyle;
    FTransparency = s->FTransparency;
    FVertSize = s->FVertSize;
  }
  // This runs even when the cast above fails, so a source that is not a series pointer is still
  // handed to the base class.
  TPlotCustomShapeBrushPen::Assign(Source);
}

// ---------------- optional parts ----------------

TPlotEmboss* TSeriesPointer::GetEmboss() const {
  // The emboss is made on first request, even through a const pointer, so the result is not null
  // but the call itself creates the object. Code that just wants to know whether one exists should
  // not ask this way.
  if (!FEmboss) {
    auto* self = const_cast<TSeriesPointer*>(this);
    FEmboss = std::make_unique<TPlotEmboss>(self->Changed());
    FEmboss->InitValues(false, FEmboss->GetColor(), 3);
  }
  return FEmboss.get();
}

void TSeriesPointer::SetEmboss(TPlotEmboss* Value) {
  // Null frees the emboss. Any other value is copied into the pointer's own object, made first if
  // needed, so the caller keeps ownership of Value.
  if (Value == nullptr)
    FEmboss.reset();
  else
    GetEmboss()->Assign(Value);
}

TPlotShadow* TSeriesPointer::GetShadow() const {
  // Made on demand like the emboss, with this pointer's Changed() result passed on to the new
  // object.
  if (!FShadow) {
    auto* self = const_cast<TSeriesPointer*>(this);
    FShadow = std::make_unique<TPlotShadow>(self->Changed());
    FShadow->InitValues(false, FShadow->GetColor(), 3);
  }
  return FShadow.get();
}

void TSeriesPointer::SetShadow(TPlotShadow* Value) {
  if (Value == nullptr)
    FShadow.reset();
  else
    GetShadow()->Assign(Value);
}

TPlotPicture* TSeriesPointer::GetPicture() const {
  if (!FPicture) {
    auto* self = const_cast<TSeriesPointer*>(this);
    FPicture = std::make_unique<TPlotPicture>();
    // The handler captures the raw pointer. That holds because the picture belongs to this pointer
    // and goes away with it.
    FPicture->OnChange = [self](TObject*) { self->Repaint(); };
  }
  return FPicture.get();
}

void TSeriesPointer::SetPicture(TPlotPicture* Value) {
  if (Value == nullptr)
    FPicture.reset();
  else
    GetPicture()->Assign(Value);
}

TPlotSelected* TSeriesPointer::GetSelected() const {
  // The new object is tied to this pointer by its address, so it must not be handed over to
  // another one; SetSelected copies the contents instead.
  if (!FSelected) FSelected = std::make_unique<TPlotSelected>(const_cast<TSeriesPointer*>(this));
  return FSelected.get();
}

void TSeriesPointer::SetSelected(TPlotSelected* Value) {
  if (Value == nullptr)
    FSelected.reset();
  else
    GetSelected()->Assign(Value);
}

// ---------------- sizes and depths ----------------

void TSeriesPointer::CalcSize(int& H, int& V) const {
  // Zero FSizeFloat means "not set": the two integer sizes are returned as they are, whatever the
  // units. Any other value overrides both and makes the marker equally wide and high, so 2.6 in
  // pixels gives H = V = 3.
  if (FSizeFloat == 0) {
    H = FHorizSize;
    V = FVertSize;
    return;
  }
  // Axis units need a series with a vertical axis. Without one the size is taken as pixels.
  if (FSizeUnits == suAxis && FSeries && FSeries->GetVertAxisInUse())
    H = FSeries->GetVertAxisInUse()->CalcSizeValue(FSizeFloat);
  else
    H = PlotRound(FSizeFloat);
  V = H;
}

int TSeriesPointer::GetStartZ() const {
  if (!FSeries) return Z;
  // A set depth reaches FDepth to each side of the series' middle, so the marker is twice that
  // deep: MiddleZ 20 and FDepth 5 give 15 here and 25 from GetEndZ. Zero takes the series' own
  // extent.
  return FDepth != 0 ? FSeries->MiddleZ - FDepth : FSeries->StartZ;
}

int TSeriesPointer::GetMiddleZ() const { return FSeries ? FSeries->MiddleZ : Z; }

int TSeriesPointer::GetEndZ() const {
  if (!FSeries) return Z;
  return FDepth != 0 ? FSeries->MiddleZ + FDepth : FSeries->EndZ;
}

void TSeriesPointer::CalcHorizMargins(int& LeftMargin, int& RightMargin) const {
  // A hidden pointer, or one that must not inflate, leaves the caller's margins untouched.
  // Otherwise they can grow but not shrink, so several contributors can be run one after another
  // on the same variables.
  if (!GetVisible() || !FInflate) return;
  // Half the pen sticks out beyond the marker. With FHorizSize 4 and a pen of width 3 the extra is
  // 3 / 2 + 1 = 2, so each margin becomes at least 6.
  const int extra = FPen->GetVisible() ? FPen->GetWidth() / 2 + 1 : 1;
  LeftMargin = std::max(LeftMargin, FHorizSize + extra);
  RightMargin = std::max(RightMargin, FHorizSize + extra);
}

void TSeriesPointer::CalcVerticalMargins(int& TopMargin, int& BottomMargin) const {
  if (!GetVisible() || !FInflate) return;
  // With a visible pen this adds half its width without the further pixel of the horizontal case:
  // size 4 and pen width 3 ask for 5.
  const int extra = FPen->GetVisible() ? FPen->GetWidth() / 2 : 1;
  TopMargin = std::max(TopMargin, FVertSize + extra);
  BottomMargin = std::max(BottomMargin, FVertSize + extra);
}

// ---------------- canvas ----------------

void TSeriesPointer::PrepareCanvas(TCanvas3D* ACanvas, TColor ColorValue) {
  // The sign of FDarkPen picks the border colour: positive darkens the point's colour, negative
  // brightens it, and zero uses the pen's colour, or the point's when the pen has clDefault. The
  // casts keep the low eight bits, so magnitudes above 255 do not pass through unchanged.
  if (FPen->GetVisible()) {
    TColor c;
    if (FDarkPen > 0)
      c = ApplyDark(ColorValue, uint8_t(FDarkPen));
    else if (FDarkPen < 0)
      c = ApplyBright(ColorValue, uint8_t(-FDarkPen));
    else
      c = FPen->GetColor() == clDefault ? ColorValue : FPen->GetColor();
    // A derived colour comes from the point, so the pen's own alpha is put back to keep the
    // border's transparency.
    if (FDarkPen != 0) c = TPlotCanvas::ColorFrom(c, TPlotCanvas::ColorAlpha(FPen->GetColor()));
    ACanvas->AssignVisiblePenColor(FPen.get(), c);
  } else if (ACanvas->GetPen()->GetVisible()) {
    // The canvas pen may still be visible from earlier drawing. Clearing it keeps the marker from
    // getting a border it should not have.
    ACanvas->GetPen()->SetStyle(psClear);
  }
  TColor brush = FBrush->GetColor();
  // With clDefault a solid brush takes the point's colour, while any other style takes the brush's
  // back colour.
  if (brush == clDefault)
    brush = FBrush->GetStyle() != bsSolid ? FBrush->GetBackColor() : ColorValue;
  ACanvas->AssignBrush(FBrush.get(), brush, ColorValue);
}

void TSeriesPointer::Prepare() {
  // This sets up the pen and brush from the pointer's own colour. Draw and DrawPointer do not do
  // it themselves, so the canvas must be prepared before they are called.
  if (FParent) PrepareCanvas(FParent->GetCanvas(), GetColor());
}

void TSeriesPointer::Draw(int X, int Y) { Draw(X, Y, GetColor(), FStyle); }

void TSeriesPointer::Draw(int X, int Y, TColor AColor, TSeriesPointerStyle AStyle) {
  if (!FParent) return;
  TChartAxis* axis = FSeries ? FSeries->GetVertAxisInUse() : nullptr;
  // Axis units fall back to rounded pixels when the series or its vertical axis is missing.
  auto convert = [&](double Value) {
    return FSizeUnits == suAxis && axis ? axis->CalcSizeValue(Value) : PlotRound(Value);
  };
  int h, v;
  // FSizeFloat wins over the integer sizes when set. In axis units both integer sizes go through
  // the vertical axis, so width and height are measured on the same scale.
  if (FSizeFloat != 0) {
    h = v = convert(FSizeFloat);
  } else if (FSizeUnits == suAxis && axis) {
    h = axis->CalcSizeValue(FHorizSize);
    v = axis->CalcSizeValue(FVertSize);
  } else {
    h = FHorizSize;
    v = FVertSize;
  }
  DrawPointer(FParent->GetCanvas(), FParent->GetView3D(), X, Y, h, v, AColor, AStyle);
}

void TSeriesPointer::DrawEffect(TCanvas3D* ACanvas, TPlotShadow* Effect, TSeriesPointerStyle AStyle,
                                const TRect& R, int ZPos, int px, int py, int tmpHoriz,
                                int tmpVert) {
  // The shape test below lets through just the five styles that the switch can draw; the others
  // get neither shadow nor emboss.
  if (!Effect->ShouldDraw()) return;
  if (AStyle != psRectangle && AStyle != psCircle && AStyle != psDonut && AStyle != psHexagon &&
      AStyle != psArrow)
    return;
  Effect->ZPosition = ZPos;
  // The effect draws with the same canvas brush and pen that were prepared for the marker. Their
  // colour and styles are saved here and put back at the end, or the marker would come out in the
  // effect's formatting.
  TPlotBrush* b = ACanvas->GetBrush();
  const TColor color = b->GetColor();
  const TBrushStyle style = b->GetStyle();
  const TPenStyle penStyle = ACanvas->GetPen()->GetStyle();
  switch (AStyle) {
    case psRectangle:
      Effect->Draw(ACanvas, R, 0, 0);
      break;
    case psCircle:
      Effect->DrawEllipse(ACanvas, R, 0, 0, 360);
      break;
    case psDonut:
      Effect->DrawEllipse(ACanvas, R, 50, 0, 360);
      break;
    case psHexagon:
      Effect->Draw(ACanvas, HexagonPoints(R, px, py, tmpVert));
      break;
    default: {
      // The arrow runs from top to bottom along the centre with the same end points and sizes as
      // in DrawShape, so the effect matches the marker.
      TPointArray p = ACanvas->GetArrowPoints(50, TPoint{px, R.Top}, TPoint{px, R.Bottom}, tmpHoriz,
                                              tmpVert, ZPos);
      Effect->Draw(ACanvas, std::span<const TPoint>(p.data(), p.size()));
    }
  }
  b->SetColor(color);
  b->SetStyle(style);
  ACanvas->GetPen()->SetStyle(penStyle);
}

void TSeriesPointer::DrawPointer(TCanvas3D* ACanvas, bool Is3D, int px, int py, int tmpHoriz,
                                 int tmpVert, TColor ColorValue, TSeriesPointerStyle AStyle) {
  // The sizes are half extents. Without FCenterPixel the left and top edges move in by one pixel:
  // px = 10 and tmpHoriz = 4 give 7 to 14 instead of 6 to 14. As the flat rectangle is drawn to
  // R.Right + 1, it is 8 wide rather than 9.
  const TRect R{FCenterPixel ? px - tmpHoriz : px + 1 - tmpHoriz,
                FCenterPixel ? py - tmpVert : py + 1 - tmpVert, px + tmpHoriz, py + tmpVert};
  const int z = GetStartZ();
  // Both effects come before the blending and the shape, so they lie beneath the marker and
  // outside its transparency. The getters make a missing part, so neither argument is null.
  DrawEffect(ACanvas, GetShadow(), AStyle, R, z, px, py, tmpHoriz, tmpVert);
  DrawEffect(ACanvas, GetEmboss(), AStyle, R, z, px, py, tmpHoriz, tmpVert);

  TPlotBlend* blend = nullptr;
  if (FTransparency != 0) {
    TRect b = PlotZeroRect;
    // The bounds are worked out just for a canvas without alpha support; otherwise the zero
    // rectangle is passed. The extra pixel covers the right and bottom edges.
    if (!ACanvas->GetSupportsAlpha()) {
      b = TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1};
      // In an orthogonal view the cube's back face is shifted right and up, so the area grows by
      // the depth: Z from 0 to 10 adds 10 on the right and 10 above.
      if (Is3D && AStyle == psRectangle && FDraw3D && ACanvas->GetIsOrthogonal()) {
        b.Right += GetEndZ() - z;
        b.Top -= GetEndZ() - z;
      }
      b = ACanvas->RectFromRectZ(b, z);
    }
    blend = ACanvas->BeginBlending(b, FTransparency);
  }
  // Unless FFullGradient is set, the gradient ends in the point's colour. AutoRepaint is switched
  // off meanwhile so that changing the colour during drawing cannot ask for another repaint, and
  // then gets its previous value back.
  if (FBrush->HasGradient() && !FFullGradient) {
    const bool saved = FParent ? FParent->AutoRepaint : false;
    if (FParent) FParent->AutoRepaint = false;
    FBrush->GetGradient()->SetEndColor(ColorValue);
    // The canvas has a gradient of its own, so changing the brush's gradient alone would not be
    // enough.
    if (ACanvas->IsGradientVisible()) ACanvas->GetGradient()->SetEndColor(ColorValue);
    if (FParent) FParent->AutoRepaint = saved;
  }
  DrawShape(ACanvas, Is3D, R, z, px, py, tmpHoriz, tmpVert, AStyle);
  // The picture goes over the shape but still inside the blending, so it shares the marker's
  // transparency. Every BeginBlending must be matched by the EndBlending below.
  DrawPicture(ACanvas, Is3D, R, z, AStyle);
  if (FTransparency != 0) ACanvas->EndBlending(blend);
}

void TSeriesPointer::DrawShape(TCanvas3D* C, bool Is3D, const TRect& R, int ZPos, int X, int Y,
                               int H, int V, TSeriesPointerStyle AStyle) {
  // The points are taken by value because in 3D they are overwritten with their projected
  // positions at ZPos.
  auto polygon = [&](std::vector<TPoint> P) {
    if (Is3D)
      for (TPoint& p : P) p = C->Calculate3DPosition(p, ZPos);
    C->Polygon(P);
  };
  auto cross = [&] {
    if (Is3D) {
      C->VertLine3D(X, R.Top, R.Bottom + 1, ZPos);
      C->HorizLine3D(R.Left, R.Right + 1, Y, ZPos);
    } else {
      C->DoVertLine(X, R.Top, R.Bottom + 1);
      C->DoHorizLine(R.Left, R.Right + 1, Y);
    }
  };
  auto diagCross = [&] {
    if (Is3D) {
      // Each stroke ends one pixel past the box in its own direction: the first at Right + 1, the
      // second at Left - 1.
      C->LineWithZ(R.Left, R.Top, R.Right + 1, R.Bottom + 1, ZPos);
      C->LineWithZ(R.Right, R.Top, R.Left - 1, R.Bottom + 1, ZPos);
    } else {
      C->Line(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
      C->Line(R.Right, R.Top, R.Left - 1, R.Bottom + 1);
    }
  };
  switch (AStyle) {
    case psRectangle:
      // In 3D, FDraw3D chooses between a cube reaching from ZPos to GetEndZ() and a flat rectangle
      // at ZPos.
      if (!Is3D)
        C->Rectangle(R.Left, R.Top, R.Right + 1, R.Bottom + 1);
      else if (FDraw3D)
        C->Cube(R.Left, R.Right, R.Top, R.Bottom, ZPos, GetEndZ(), FDark3D, 0);
      else
        C->RectangleWithZ(TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1}, ZPos);
      break;
    case psCircle:
      // The sphere needs a canvas with full rotation. Any other 3D canvas gets a flat ellipse at
      // the front depth.
      if (!Is3D)
        C->Ellipse(R.Left, R.Top, R.Right, R.Bottom);
      else if (FDraw3D && C->GetSupportsFullRotation())
        C->Sphere(X, Y, GetMiddleZ(), FSizeFloat != 0 ? FSizeFloat : H);
      else
        C->EllipseWithZ(R.Left, R.Top, R.Right, R.Bottom, ZPos);
      break;
    case psTriangle:
    case psDownTriangle: {
      // Negating V turns the triangle over with the same code. For Y = 10 and V = 4 the base is at
      // 14 and the tip at 6; the down triangle has its base at 6 and its tip at 14.
      const int v = AStyle == psTriangle ? V : -V;
      if (Is3D && FDraw3D)
        C->Pyramid(true, R.Left, Y - v, R.Right, Y + v, ZPos, GetEndZ(), FDark3D);
      else
        polygon({{R.Left, Y + v}, {R.Right, Y + v}, {X, Y - v}});
      break;
    }
    case psCross:
      cross();
      break;
    case psDiagCross:
      diagCross();
      break;
    case psStar:
      cross();
      diagCross();
      break;
    case psDiamond:
      polygon({{R.Left, Y}, {X, R.Top}, {R.Right, Y}, {X, R.Bottom}});
      break;
    case psSmallDot:
      if (Is3D)
        C->SetPixel3D(X, Y, GetMiddleZ(), C->GetBrush()->GetColor());
      else
        C->SetPixel(X, Y, C->GetBrush()->GetColor());
      break;
    case psLeftTriangle:
      polygon({{R.Left, Y}, {R.Right, R.Bottom}, {R.Right, R.Top}});
      break;
    case psRightTriangle:
      polygon({{R.Right, Y}, {R.Left, R.Bottom}, {R.Left, R.Top}});
      break;
    case psHexagon:
      polygon(HexagonPoints(R, X, Y, V));
      break;
    case psDonut:
      if (!Is3D) {
        C->Donut(X, Y, H, V, 0, 360, 50);
      } else if (C->GetIsOrthogonal()) {
        // An orthogonal view needs just the centre projected, as the ring keeps its size. Other 3D
        // views fall through to a plain ellipse without the hole.
        const TPoint p = C->Calculate3DPosition(X, Y, ZPos);
        C->Donut(p.X, p.Y, H, V, 0, 360, 50);
      } else {
        C->EllipseWithZ(R.Left, R.Top, R.Right, R.Bottom, ZPos);
      }
      break;
    case psArrow:
      // A clear brush gives an unfilled arrow.
      C->Arrow(C->GetBrush()->GetStyle() != bsClear, TPoint{X, R.Top}, TPoint{X, R.Bottom}, H, V,
               ZPos);
      break;
    // No shape is drawn for these two styles, but DrawPicture still runs afterwards and can show a
    // picture.
    case psNothing:
    case psVisual:
      break;
  }
}

void TSeriesPointer::DrawPicture(TCanvas3D* C, bool Is3D, const TRect& R, int ZPos,
                                 TSeriesPointerStyle AStyle) {
  // The field is tested directly, since GetPicture() would create an empty picture at every
  // drawing.
  if (!FPicture || !FPicture->Valid()) return;
  TGraphic* g = FPicture->Filtered();
  if (g == nullptr) return;
  // Outside the orthogonal view the canvas places the picture at its depth itself, and the
  // circular clipping below is not applied.
  if (Is3D && !C->GetIsOrthogonal()) {
    C->StretchDraw(R, g, ZPos, cpZ);
    return;
  }
  const TRect r = Is3D ? C->CalcRect3D(R, ZPos) : R;
  // A circle cuts the picture to its outline. The clip must be removed under the same condition,
  // or later drawing would be cut too.
  if (AStyle == psCircle) C->ClipEllipse(r, false);
  C->StretchDraw(r, g);
  if (AStyle == psCircle) C->UnClipRectangle();
}

// ---------------- hit test ----------------

bool TSeriesPointer::Clicked(TSeriesPointerStyle AStyle, TPoint P, int X, int Y) const {
  const TRect R = RectFromCenter(X, Y, FHorizSize, FVertSize);
  const int cx = (R.Left + R.Right) / 2, cy = (R.Top + R.Bottom) / 2;
  switch (AStyle) {
    case psNothing:
      return false;
    case psCircle:
    case psHexagon:
    case psDonut:
      // The hexagon and donut are tested as the ellipse filling their box, so a click in the
      // donut's hole counts as a hit.
      return PointInEllipse(P, R);
    case psTriangle:
      // The last two arguments are the base and the tip. The down triangle swaps them, and the
      // sideways triangles do the same with left and right.
      return PointInTriangle(P, R.Left, R.Right, R.Bottom, R.Top);
    case psDownTriangle:
      return PointInTriangle(P, R.Left, R.Right, R.Top, R.Bottom);
    case psLeftTriangle:
      return PointInHorizTriangle(P, R.Top, R.Bottom, R.Right, R.Left);
    case psRightTriangle:
      return PointInHorizTriangle(P, R.Top, R.Bottom, R.Left, R.Right);
    case psDiamond: {
      const TPoint d[4] = {{cx, R.Top}, {R.Right, cy}, {cx, R.Bottom}, {R.Left, cy}};
      return PointInPolygon(P, d, 4);
    }
    case psArrow: {
      // The static overload needs no canvas, so the test works without a panel.
      TPointArray a = TPlotCanvas::GetArrowPoints(50, TPoint{cx, R.Top}, TPoint{cx, R.Bottom},
                                                  FHorizSize, FVertSize);
      return PointInPolygon(P, a.data(), int(a.size()));
    }
    default:
      // The remaining styles use their box, with its edges excluded: X = 10 and size 4 accept 7 to
      // 13, and a zero size accepts nothing.
      return std::abs(X - P.X) < FHorizSize && std::abs(Y - P.Y) < FVertSize;
  }
}

// ---------------- legend ----------------

void PlotPointerDrawLegend(TSeriesPointer* Pointer, TColor AColor, const TRect& Rect, bool DrawPen,
                           TSeriesPointerStyle AStyle) {
  TCustomPlotPanel* panel = Pointer->GetParentChart();
  if (panel == nullptr) return;
  TCanvas3D* c = panel->GetCanvas();
  Pointer->PrepareCanvas(c, AColor);
  int w = Pointer->GetPen()->GetVisible() ? Pointer->GetPen()->GetWidth() : 0;
  // A legend symbol that does not use the default pen draws with its own.
  auto* chart = dynamic_cast<TCustomAxisPanel*>(panel);
  // The legend's pen replaces the caller's DrawPen and the width taken from the pointer's pen.
  if (TPlotPen* symbolPen = chart ? chart->LegendPen() : nullptr) {
    c->AssignVisiblePenColor(symbolPen, symbolPen->GetColor());
    DrawPen = symbolPen->GetVisible();
    w = symbolPen->GetWidth();
  }
  const int W = Rect.Width(), Hh = Rect.Height();
  int h, v;
  if (DrawPen) {
    // A pen too thick for the symbol's place is thinned on the canvas, leaving the pointer's own
    // pen alone. In a place of 10 x 6 a width of 4 needs 8, so it becomes 3.
    if (W < 2 * w || Hh < 2 * w) c->GetPen()->SetWidth(std::min(W, Hh) / 2);
    h = W / 2;
    v = Hh / 2;
  } else {
    h = W / 2 + 1;
    v = Hh / 2 + 1;
  }
  int x = (Rect.Left + Rect.Right) / 2;
  const int y = (Rect.Top + Rect.Bottom) / 2;
  // HasShadow is asked first so that the getter does not create a shadow. Taking half the shadow's
  // width from both h and x keeps the left edge in place and frees the full width on the right: a
  // shadow of 4 moves the right edge by 4.
  if (Pointer->HasShadow() && Pointer->GetShadow()->GetVisible()) {
    h -= Pointer->GetShadow()->GetHorizSize() / 2;
    x -= Pointer->GetShadow()->GetHorizSize() / 2;
  }
  // A continuous symbol fills its place; any other keeps the pointer's
  // aspect and at most its size.
  if (!chart || !chart->LegendContinuous()) {
    // A zero width would divide by zero, so the ratio is then taken as 1.
    const double r = Pointer->GetHorizSize() == 0
                         ? 1.0
                         : double(Pointer->GetVertSize()) / Pointer->GetHorizSize();
    if (h >= v * r)
      h = std::min(h, PlotRound(v / r));
    else
      v = std::min(v, PlotRound(h * r));
    // The pointer's size is the upper limit, in pixels. For a 4 x 4 pointer in a place with h = 20
    // and v = 7, h first drops to 7 and then both become 4.
    h = std::min(h, Pointer->GetHorizSize());
    v = std::min(v, Pointer->GetVertSize());
  }
  const TPointerSizeUnits units = Pointer->GetSizeUnits();
  // The sizes are already pixels here. The pointer is shared with the series, so its own units
  // must be restored after drawing.
  Pointer->SetSizeUnits(suPixels);
  // The symbol is drawn flat, even when the chart is in 3D.
  Pointer->DrawPointer(c, false, x, y, h, v, AColor, AStyle);
  Pointer->SetSizeUnits(units);
}
