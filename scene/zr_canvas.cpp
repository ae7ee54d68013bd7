/*
 * Supplies the drawing code that does not depend on a backend. Polygons, arcs and rectangle sides
 * are turned into a TzrPathData and handed to the virtual FillPath or DrawPath, while text sizes
 * come from the virtual MeasureText. The buffer copies read FBufferBits as FHeight rows of FWidth
 * four-byte pixels with no gap between rows. StoreDrawingState and TakeBackDrawingState move the
 * shared state into and out of a stack entry that the backend picks.
 */
#include "scene/zr_canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/rtl/Rtti.h"
#include "scene/zr_bitmap.h"

// These pointers are constant-initialized, so a value that a backend stores while other files'
// statics are being set up is not overwritten later.
TzrCanvasClass DefaultCanvasClass = nullptr;
TzrCanvasClass DefaultPrinterCanvasClass = nullptr;
TzrPaintVisualProc zrPaintVisualTo = nullptr;

const TEnumInfo& zrStrokeCapInfo() {
  // Built on the first call, so it is ready even for callers that run during static
  // initialization. The names stand in the order of the enum's values, here zrCapFlat 0 and
  // zrCapRound 1.
  static const TEnumInfo info("TzrStrokeCap", {"zrCapFlat", "zrCapRound"});
  return info;
}

const TEnumInfo& zrStrokeJoinInfo() {
  static const TEnumInfo info("TzrStrokeJoin", {"zrJoinMiter", "zrJoinRound", "zrJoinBevel"});
  return info;
}

const TEnumInfo& zrStrokeDashInfo() {
  static const TEnumInfo info("TzrStrokeDash",
                              {"zrDashSolid", "zrDashDash", "zrDashDot", "zrDashDashDot",
                               "zrDashDashDotDot", "zrDashCustom"});
  return info;
}

const TEnumInfo& zrTextAlignInfo() {
  static const TEnumInfo info("TzrTextAlign",
                              {"zrTextAlignCenter", "zrTextAlignNear", "zrTextAlignFar"});
  return info;
}

// ---------------------------------------------------------------- life

TzrCanvas::TzrCanvas() { MakeBrushesAndFont(); }

TzrCanvas::TzrCanvas(TzrBitmap* ABitmap) {
  // Only the size is read from the bitmap; FBitmap and FBufferBits stay null here. A null bitmap
  // leaves the canvas 0 by 0.
  if (ABitmap) {
    FWidth = ABitmap->GetWidth();
    FHeight = ABitmap->GetHeight();
  }
  MakeBrushesAndFont();
}

void TzrCanvas::MakeBrushesAndFont() {
  FStroke = std::make_unique<TzrBrush>(zrBrushSolid, 0xFF000000);
  FFill = std::make_unique<TzrBrush>(zrBrushSolid, 0xFFFFFFFF);
  FFont = std::make_unique<TzrFont>();
  // The handler holds a bare pointer to this canvas and calls the virtual FontChanged, so it must
  // not outlive the canvas.
  FFont->OnChanged = [this](TObject* Sender) { FontChanged(Sender); };
}

TzrCanvas::~TzrCanvas() {
  FreeSaveData();
  // The font is destroyed after this body has run. Without the detach, a change event raised by
  // then would reach a canvas that is already half gone.
  if (FFont) FFont->OnChanged = nullptr;
}

void TzrCanvas::FreeSaveData() { FSaveData.clear(); }

// ---------------------------------------------------------------- copies

void TzrCanvas::AssignTo(TPersistent* Dest) {
  auto* bitmap = dynamic_cast<TzrBitmap*>(Dest);
  if (!bitmap) return TPersistent::AssignTo(Dest);
  // The size is passed on before the buffer test, so a canvas without a buffer still gives the
  // bitmap its dimensions, just no pixels.
  bitmap->SetSize(FWidth, FHeight);
  if (!FBuffered || !FBufferBits) return;
  for (int y = 0; y < FHeight; ++y) {
    TzrColor* row = bitmap->GetScanline(y);
    // Row y starts y * FWidth pixels into the buffer: at width 100, row 2 starts at pixel 200 and
    // 400 bytes are copied. The size_t casts keep the products from overflowing int.
    if (row) std::memcpy(row, FBufferBits + size_t(y) * size_t(FWidth), size_t(FWidth) * 4);
  }
  bitmap->SetNeedUpdate(true);
}

void TzrCanvas::SaveToStream(TStream* S) {
  if (!FBuffered || !FBufferBits || !S) return;
  TzrBitmap bitmap(FWidth, FHeight);
  // Copies everything as one block, which relies on the bitmap's rows following each other without
  // padding from GetStartLine on.
  SaveToBits(bitmap.GetStartLine());
  bitmap.SetNeedUpdate(true);
  bitmap.SaveToStream(S);
}

// Bits must have room for the whole surface: 640 by 480 pixels take 1,228,800 bytes.
void TzrCanvas::SaveToBits(void* Bits) {
  if (!FBuffered || !FBufferBits || !Bits) return;
  std::memcpy(Bits, FBufferBits, size_t(FWidth) * size_t(FHeight) * 4);
}

// ---------------------------------------------------------------- dashes

void TzrCanvas::SetStrokeDash(TzrStrokeDash Value) {
  // Setting the current kind again also keeps the dash offset. After SetCustomDash the kind is
  // zrDashCustom, so any preset that follows differs from it and loads its pattern.
  if (Value == FStrokeDash) return;
  FStrokeDash = Value;
  switch (Value) {
    case zrDashSolid:
      FDash.clear();
      break;
    case zrDashDash:
      FDash = {3, 1};
      break;
    case zrDashDot:
      FDash = {1, 1};
      break;
    case zrDashDashDot:
      // Lengths count in pen widths: with a pen 2 wide this is a dash of 6, a gap of 2, a dash of
      // 2 and a gap of 2.
      FDash = {3, 1, 1, 1};
      break;
    case zrDashDashDotDot:
      FDash = {3, 1, 1, 1, 1, 1};
      break;
    case zrDashCustom:
      return;  // the pattern and offset stay
  }
  FDashOffset = 0;
}

void TzrCanvas::SetCustomDash(const std::vector<float>& Dash, float Offset) {
  FStrokeDash = zrDashCustom;
  FDash = Dash;
  FDashOffset = Offset;
}

// ---------------------------------------------------------------- polygons and arcs

namespace {

// The marker is recognised by exact equality of both coordinates, so it has to be the ClosePolygon
// constant itself, not a computed value near it.
bool IsClosePolygon(const TzrPoint& P) { return P.X == ClosePolygon.X && P.Y == ClosePolygon.Y; }

// One entry per point: move-to at a figure's start, close for the marker,
// line-to otherwise; CloseLast makes the last point's entry a close entry too.
void PolygonToPath(const TzrPolygon& Points, bool CloseLast, TzrPathData& Path) {
  // With CloseLast, the points A, B, C, marker, D, E become move A, line B, line C, close, move D,
  // close E. Any close makes the next point start a new figure.
  bool figureStart = true;
  for (size_t i = 0; i < Points.size(); ++i) {
    TzrPathPoint entry;
    if (IsClosePolygon(Points[i])) {
      entry.Kind = zrPathPointClose;
    } else {
      entry.Kind = figureStart ? zrPathPointMoveTo : zrPathPointLineTo;
      entry.Point = Points[i];
      if (CloseLast && i + 1 == Points.size()) entry.Kind = zrPathPointClose;
    }
    figureStart = entry.Kind == zrPathPointClose;
    Path.PathData.push_back(entry);
  }
}

}  // namespace

void TzrCanvas::FillPolygon(const TzrPolygon& Points, float AOpacity) {
  TzrPathData path;
  PolygonToPath(Points, true, path);
  // Paths are stretched from their own bounds into the target rectangle, so passing those same
  // bounds keeps the points where they are.
  FillPath(path, path.GetBounds(), AOpacity);
}

void TzrCanvas::DrawPolygon(const TzrPolygon& Points, float AOpacity) {
  TzrPathData path;
  PolygonToPath(Points, false, path);
  DrawPath(path, path.GetBounds(), AOpacity);
}

void TzrCanvas::FillArc(const TzrPoint& Center, const TzrPoint& Radius, float StartAngle,
                        float SweepAngle, float AOpacity) {
  TzrPathData path;
  path.AddArc(Center, Radius, StartAngle, SweepAngle);
  FillPath(path, path.GetBounds(), AOpacity);
}

void TzrCanvas::DrawArc(const TzrPoint& Center, const TzrPoint& Radius, float StartAngle,
                        float SweepAngle, float AOpacity) {
  TzrPathData path;
  path.AddArc(Center, Radius, StartAngle, SweepAngle);
  DrawPath(path, path.GetBounds(), AOpacity);
}

// ---------------------------------------------------------------- rectangle sides

namespace {

// Side and corner sets hold one bit per enum value, with the value as the bit's number.
bool HasBit(uint8_t Set, int Bit) { return (Set >> Bit) & 1; }

// A segment that is drawn with line-to or skipped with move-to.
void SideTo(TzrPathData& Path, const TzrPoint& P, bool Drawn) {
  if (Drawn)
    Path.LineTo(P);
  else
    Path.MoveTo(P);
}

}  // namespace

void TzrCanvas::DrawRectSides(const TzrRect& ARect, float XRadius, float YRadius,
                              TzrCorners ACorners, float AOpacity, TzrSides ASides,
                              TzrCornerType ACornerType) {
  // The outline is walked clockwise. Each corner is entered at Start from one side and left at End
  // along the next, so kSideOut of a corner equals kSideIn of the one after it.
  static constexpr TzrCorner kClockwise[] = {zrCornerTopLeft, zrCornerTopRight, zrCornerBottomRight,
                                             zrCornerBottomLeft};
  // the sides that lead into and out of each corner
  static constexpr TzrSide kSideIn[] = {zrSideLeft, zrSideTop, zrSideRight, zrSideBottom};
  static constexpr TzrSide kSideOut[] = {zrSideTop, zrSideRight, zrSideBottom, zrSideLeft};

  TzrPathData path;
  for (int i = 0; i < 4; ++i) {
    const TzrCornerShape corner = zrRectCornerShape(ARect, XRadius, YRadius, kClockwise[i]);
    const bool in = HasBit(ASides, kSideIn[i]), out = HasBit(ASides, kSideOut[i]);
    // The left side leads into this first corner but is drawn last, so the walk just places the
    // pen here.
    if (i == 0)
      path.MoveTo(corner.Start);
    else
      SideTo(path, corner.Start, in);
    if (HasBit(ACorners, kClockwise[i])) {
      path.AddCorner(corner, ACornerType);
    } else {
      // An unshaped corner is split at its sharp point: the first half belongs to the side coming
      // in, the second to the side going out. With only zrSideTop chosen and no corners, the lines
      // drawn join into one line along the full top edge.
      SideTo(path, corner.Sharp, in);
      SideTo(path, corner.End, out);
    }
  }
  // The pen is at the bottom-left corner's End by now. A line to the first point is used because a
  // close would return to the latest move-to, which can be a different corner.
  if (HasBit(ASides, zrSideLeft))
    path.LineTo(zrRectCornerShape(ARect, XRadius, YRadius, zrCornerTopLeft).Start);
  DrawPath(path, ARect, AOpacity);
}

// ---------------------------------------------------------------- text size

float TzrCanvas::TextWidth(const std::u16string& AText) {
  TzrRect r = zrRect(0, 0, 10000, 20);
  // Word wrap is off and the box is 10000 wide, so the text is measured as unwrapped. Both
  // rectangle parameters name r here, so a backend that writes ARect changes AClipRect as well.
  MeasureText(r, r, AText, false, zrTextAlignNear, zrTextAlignCenter);
  return zrRectWidth(r);
}

float TzrCanvas::TextHeight(const std::u16string& AText) {
  TzrRect r = zrRect(0, 0, 10000, 10000);
  MeasureText(r, r, AText, false, zrTextAlignNear, zrTextAlignCenter);
  return zrRectHeight(r);
}

namespace {

// A state entry keeps its brush and font copies from one save to the next
// (every node of a clipping parent saves the state), except a copy that
// holds an image, which is let go at the restore.
template <class T>
void CopyInto(std::unique_ptr<T>& Copy, T* Source) {
  if (!Copy) Copy = std::make_unique<T>();
  Copy->Assign(Source);
}

void ReleaseImageBrush(std::unique_ptr<TzrBrush>& Copy) {
  if (!Copy) return;
  const TzrBrushStyle style = Copy->GetStyle();
  // Tests by exclusion: a style not named here counts as holding an image, and its copy is made
  // anew at the next save.
  if (style != zrBrushNone && style != zrBrushSolid && style != zrBrushGradient) Copy.reset();
}

}  // namespace

void TzrCanvas::StoreDrawingState(TzrSaveData& D) const {
  // Index, AbsoluteMatrix, InvertMatrix and Data are not touched; they are the backend's to fill.
  D.Matrix = FMatrix;
  CopyInto(D.Fill, FFill.get());
  CopyInto(D.Stroke, FStroke.get());
  D.StrokeThickness = FStrokeThickness;
  D.StrokeCap = FStrokeCap;
  D.StrokeJoin = FStrokeJoin;
  D.StrokeDash = FStrokeDash;
  // The pattern is kept whatever the kind: a solid state's is empty, and a
  // restore gives that back, so no pattern set since leaves gaps behind.
  D.Dash = FDash;
  D.DashOffset = FDashOffset;
  CopyInto(D.Font, FFont.get());
}

void TzrCanvas::TakeBackDrawingState(TzrSaveData& D) {
  FMatrix = D.Matrix;
  // Assigning into the existing brushes and font keeps the pointers handed out by GetStroke,
  // GetFill and GetFont valid. It must come before the release below, which may drop the copies.
  if (D.Stroke) FStroke->Assign(D.Stroke.get());
  if (D.Fill) FFill->Assign(D.Fill.get());
  ReleaseImageBrush(D.Stroke);
  ReleaseImageBrush(D.Fill);
  // Goes through the virtual setter so that a backend can apply the matrix to its own drawing
  // context.
  SetMatrix(FMatrix);
  FStrokeThickness = D.StrokeThickness;
  FStrokeCap = D.StrokeCap;
  FStrokeJoin = D.StrokeJoin;
  // Written straight to the field: SetStrokeDash would load the preset and put the offset back to
  // 0, losing a saved one.
  FStrokeDash = D.StrokeDash;
  FDash = std::move(D.Dash);
  // A moved-from vector has unspecified contents, so it is emptied explicitly.
  D.Dash.clear();
  FDashOffset = D.DashOffset;
  if (D.Font) FFont->Assign(D.Font.get());
}
