// The pie's own mark options and the placement of its marks: outside the
// slice at the end of a callout along the slice's middle angle, or centred
// inside it; legs, vertical centring, rotation along the slice, tails that
// face the slice, and a vertical nudge off the previous mark.

#include "chart/PieMarks.h"

#include <cmath>
#include <numbers>

#include "chart/AxisPanel.h"
#include "chart/Callout.h"
#include "chart/ChartSeriesTypes.h"
#include "chart/PieSeries.h"
#include "chart/PlotCanvas.h"
#include "chart/PlotGeometry.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// The comparisons are strict, so boxes that merely touch do not overlap: one ending at x = 50 and
// another starting at 50 are apart.
bool SpansOverlap(const TRect& A, const TRect& B) {
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

// The names stand in the order of the TRotateStyle values, so a new style has to be added at the
// same place in both lists.
const TEnumInfo& RotateStyleInfo() {
  static const TEnumInfo info("TRotateStyle", {"rsRadial", "rsTangencial"});
  return info;
}

}  // namespace

// ---------------- options ----------------

const TClassInfo* TPieMarks::Class() {
  using M = TPieMarks;
  // The declared defaults repeat the initial values of the fields in the class. Change both
  // together, or the declared default no longer describes a new object.
  static const TClassInfo* info =
      TClassDecl<M>("TPieMarks", TPersistent::Class())
          .Prop("EmptySlice", &M::GetEmptySlice, &M::SetEmptySlice)
          .Default(0)
          .Prop("InsideSlice", &M::GetInsideSlice, &M::SetInsideSlice)
          .Default(0)
          .Prop("LegSize", &M::GetLegSize, &M::SetLegSize)
          .Default(0)
          .Prop("Rotated", &M::GetRotated, &M::SetRotated)
          .Default(0)
          .Enum("RotateStyle", &M::GetRotateStyle, &M::SetRotateStyle, RotateStyleInfo())
          .Default(rsRadial)
          .Prop("VertCenter", &M::GetVertCenter, &M::SetVertCenter)
          .Default(0);
  return info;
}

void TPieMarks::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPieMarks*>(Source);
  // A source of another class is handed to the base. The fields below are written directly,
  // without the repaint that the setters trigger, and IParent is not copied, so these options stay
  // with their own pie.
  if (!s) return TPersistent::Assign(Source);
  FEmptySlice = s->FEmptySlice;
  FInsideSlice = s->FInsideSlice;
  FLegSize = s->FLegSize;
  FRotated = s->FRotated;
  FRotateStyle = s->FRotateStyle;
  FVertCenter = s->FVertCenter;
}

// ---------------- tails ----------------

TTailEdge PieMarkQuadrant(TTailAlign& Align, double Angle, int RotationAngle) {
  // Converts to degrees and wraps once: an angle of 90 degrees with a rotation of 300 gives 390,
  // then 30, which picks the left edge with far alignment.
  double d = Angle * 180 / std::numbers::pi + RotationAngle;
  if (d > 360) d -= 360;
  struct Quadrant {
    double Below;
    TTailAlign Align;
    TTailEdge Edge;
  };
  // Each bound is exclusive, so 45 degrees itself belongs to the second entry. The rows must stay
  // in rising order because the first match wins.
  static const Quadrant quadrants[] = {
      {45, ttaFar, tteLeft},   {90, ttaNear, tteBottom}, {135, ttaFar, tteBottom},
      {180, ttaFar, tteRight}, {225, ttaNear, tteRight}, {270, ttaFar, tteTop},
      {315, ttaNear, tteTop},
  };
  if (d >= 0)
    for (const Quadrant& q : quadrants)
      if (d < q.Below) {
        Align = q.Align;
        return q.Edge;
      }
  // Reached from 315 degrees upwards, and for negative angles, which skip the table.
  Align = ttaNear;
  return tteLeft;
}

TPoint PieTailEnd(int X, int Y, int Margin, TTailEdge Edge, TTailAlign Align) {
  // With the pairs that PieMarkQuadrant returns, each quarter turn moves the end along one
  // diagonal: 0 to 90 degrees right and up, to 180 left and up, to 270 left and down, the rest
  // right and down. From (100, 100) with a margin of 2, far and left give (102, 98).
  const int m = Margin;
  if ((Align == ttaNear && Edge == tteBottom) || (Align == ttaFar && Edge == tteLeft))
    return TPoint{X + m, Y - m};
  if (Align == ttaFar && (Edge == tteBottom || Edge == tteRight)) return TPoint{X - m, Y - m};
  if ((Align == ttaNear && Edge == tteRight) || (Align == ttaFar && Edge == tteTop))
    return TPoint{X - m, Y + m};
  return TPoint{X + m, Y + m};
}

int PieMarkTextAngle(double Angle, int RotationAngle, TRotateStyle Style) {
  // Angles from 90 to 270 are turned by half a circle to keep the text readable: 135 becomes 315,
  // while 200 would pass 360 and becomes 20 instead.
  int r = PlotRound(Angle * 180 / std::numbers::pi) + RotationAngle;
  if (Style == rsTangencial) r += 90;
  if (r >= 90 && r <= 270) r = r + 180 > 360 ? r - 180 : r + 180;
  return r;
}

TTailEdge TPieSeries::GetMarkQuadrant(TTailAlign& Align, double Angle) const {
  return PieMarkQuadrant(Align, Angle, FRotationAngle);
}

TPoint TPieSeries::GetTailEnd(int X, int Y, int Margin, int Z, TTailAlign Align) const {
  // Reads the edge from the tail itself, so the caller has to set the edge for this slice first.
  // Only a 3D chart with a canvas projects the point to depth Z.
  const TPoint p = PieTailEnd(X, Y, Margin, FMarks->GetTail()->GetEdge(), Align);
  auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
  if (chart && chart->GetView3D() && chart->GetCanvas())
    return chart->GetCanvas()->Calculate3DPosition(p.X, p.Y, Z);
  return p;
}

// ---------------- the mark loop ----------------

void TPieSeries::DrawMarks() {
  TSeriesMarks* marks = GetMarks();
  TMarksTail* tail = marks->GetTail();
  TMarksTail saved;
  bool customPoint = false;
  // DrawMark changes the shared tail for each slice, so its settings are saved before the loop.
  // FAutoMarkPointer tells DrawMark that it may do so.
  if (tail->GetAutoAlign()) {
    FAutoMarkPointer = true;
    saved.Assign(tail);
    customPoint = tail->GetCustomPoint();
  }
  TCircledSeries::DrawMarks();
  if (!FAutoMarkPointer) return;
  FAutoMarkPointer = false;
  // Puts back the user's edge and alignment, which now hold those of the last slice drawn.
  tail->Assign(&saved);
  tail->SetCustomPoint(customPoint);
}

void TPieSeries::NudgeOverlap(int ValueIndex, TSeriesMarkPosition& Position) {
  // The first displayed mark has no predecessor to avoid. Later ones are compared with the mark
  // just before them, not with earlier ones.
  if (ValueIndex <= FirstDisplayedIndex()) return;
  TSeriesMarks* marks = GetMarks();
  TSeriesMarkPosition* previous = marks->GetPositions()->Get(ValueIndex - 1);
  if (previous == nullptr) return;
  const TRect r = marks->TotalBounds(ValueIndex, Position);
  const TRect o = marks->TotalBounds(ValueIndex - 1, *previous);
  if (!SpansOverlap(r, o)) return;
  const int t1 = r.Top, t0 = o.Top;
  // The shift equals the distance between the two tops. Above the centre, a box at 40 against a
  // previous one at 50 moves by -10, to 30.
  Position.Offset(TPoint{0, t1 < FCircleYCenter ? t1 - t0 : t0 - t1});
}

void TPieSeries::DrawMark(int ValueIndex, const std::string& Text, TSeriesMarkPosition& Position) {
  // Grouped points are represented by the other slice, so they get no mark of their own. Zero
  // values get one only when EmptySlice is on.
  if (BelongsToOtherSlice(ValueIndex)) return;
  if (GetyValue(ValueIndex) == 0 && !FPieMarks->GetEmptySlice()) return;
  TSeriesMarks* marks = GetMarks();
  auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
  int rx, ry;
  // The exploded radius makes the mark follow a slice that is pulled out.
  CalcExplodedRadius(ValueIndex, rx, ry);
  // Angles may have been cleared since the last calculation; they must be current before MidAngle
  // is read.
  CheckAngles();
  if (ValueIndex >= int(FAngles.size())) return;
  double a = FAngles[ValueIndex].MidAngle;
  // A single slice filling the circle has its middle at pi; its mark is placed at angle 0 instead.
  // A half pie has its middle at pi / 2 and is not affected.
  if (Count() == 1 && a == std::numbers::pi) a = 0;
  const bool fullRotation =
      chart && chart->GetCanvas() && chart->GetCanvas()->GetSupportsFullRotation();
  const int z = fullRotation ? EndZ - SliceEndZ(ValueIndex) : SliceEndZ(ValueIndex);
  marks->SetZPosition(z);
  TPlotPen* arrow = marks->GetArrow();
  const bool arrowVisible = arrow->GetVisible();
  const int w = Position.Width, h = Position.Height;
  if (FPieMarks->GetInsideSlice()) {
    // A mark inside its slice needs no arrow. The pen is shared by the marks, so its visibility is
    // put back at the end. The box is centred at half the radius.
    arrow->SetVisible(false);
    int x, y;
    AngleToPos(a, rx / 2.0, ry / 2.0, x, y);
    Position.LeftTop = TPoint{x - w / 2, y - h / 2};
    Position.ArrowFrom = Position.ArrowTo = TPoint{x, y};
  } else {
    Position.ArrowFix = true;
    const int distance = marks->GetCallout()->GetDistance();
    // The arrow starts distance pixels outside the rim and ends L pixels outside it. With a length
    // of 8 and a distance of 4 that is 4 and 12.
    const int L = marks->GetCallout()->GetLength() + distance;
    int cx, cy;
    AngleToPos(a, rx + L, ry + L, cx, cy);
    AngleToPos(a, rx + distance, ry + distance, Position.ArrowFrom.X, Position.ArrowFrom.Y);
    // The box grows away from the centre: its near edge or corner sits at the callout's end, so it
    // does not reach back over the pie.
    Position.LeftTop.X = cx > FCircleXCenter ? cx : cx - w;
    Position.LeftTop.Y = cy > FCircleYCenter ? cy : cy - h;
    if (FPieMarks->GetVertCenter()) {
      // Centres the box on the height of the callout's end. With h = 20, a lower mark at cy = 300
      // moves its top from 300 to 290, and an upper one at cy = 100 from 80 to 90.
      const int half = h / 2;
      Position.LeftTop.Y += cy > FCircleYCenter ? -half : half;
      cy += cy > FCircleYCenter ? half : -half;
    }
    const int leg = FPieMarks->GetLegSize();
    if (leg != 0) {
      Position.HasMid = true;
      if (cx > FCircleXCenter) {
        // The leg must not bend back past the arrow's start. With the start at 200, cx = 210 and a
        // leg of 20, the bend would be at 190, so it is put at 200 and the box moves out to 230.
        // With cx = 230 the bend is at 210 and the box stays.
        if (cx - leg < Position.ArrowFrom.X) {
          Position.MidPoint.X = Position.ArrowFrom.X;
          cx += leg;
          Position.LeftTop.X = cx;
        } else {
          Position.MidPoint.X = cx - leg;
        }
      } else if (Position.ArrowFrom.X < cx + leg) {
        // The mirrored case: with the start at 100, cx = 90 and a leg of 20, the bend goes to 100
        // and the box's right edge to 80.
        Position.MidPoint.X = Position.ArrowFrom.X;
        cx = Position.ArrowFrom.X - leg;
        Position.LeftTop.X = cx - w;
      } else {
        Position.MidPoint.X = cx + leg;
      }
      // Sharing the height of the arrow's end makes the leg horizontal. It is read after vertical
      // centring, which changes cy.
      Position.MidPoint.Y = cy;
    } else {
      // Clears a bend that Position may still hold from a time when LegSize was not 0.
      Position.HasMid = false;
      Position.MidPoint = TPoint{0, 0};
    }
    Position.ArrowTo = TPoint{cx, cy};
    // Comes last, when box, bend and arrow ends are settled, so that the overlap test sees the
    // final place.
    if (marks->GetAutoPosition()) NudgeOverlap(ValueIndex, Position);
  }
  const int oldAngle = marks->GetAngle();
  const bool oldAuto = marks->GetAutoPosition();
  TMarksTail* tail = marks->GetTail();
  if (tail->GetVisible() && FAutoMarkPointer) {
    TTailAlign align = tail->GetAlign();
    // The edge is stored before GetTailEnd is called, because that method reads it from the tail.
    tail->SetEdge(GetMarkQuadrant(align, a));
    if (tail->GetCustomPoint())
      tail->SetCustomPointPos(
          GetTailEnd(Position.ArrowFrom.X, Position.ArrowFrom.Y, tail->GetMargin(), z, align));
    tail->SetAlign(align);
  }
  if (FPieMarks->GetRotated()) {
    // The angle belongs to the marks as a whole, so it is set for this slice and put back after
    // the base has drawn it.
    marks->SetAngle(PieMarkTextAngle(a, FRotationAngle, FPieMarks->GetRotateStyle()));
    marks->SetAutoPosition(false);
  }
  TCircledSeries::DrawMark(ValueIndex, Text, Position);
  marks->SetAngle(oldAngle);
  marks->SetAutoPosition(oldAuto);
  if (FPieMarks->GetInsideSlice()) arrow->SetVisible(arrowVisible);
}
