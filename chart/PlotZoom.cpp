/*
 * Holds the state behind chart zooming and panning: the two corners of a drag, the published
 * property tables, copying between objects, and a pen, brush and history made on demand. A drag
 * starts with both corners on one point, CorrectAspectRatio places the second corner, and Check
 * puts the corners in order. CorrectAspectRatio measures from X0, Y0 as the start of the drag, so
 * Check has to come after it: a swap loses which corner was the start. Pen, brush and history stay
 * null until first read, and copying one zoom to another preserves a missing pen or brush.
 */
#include "chart/PlotZoom.h"

#include <cmath>
#include <cstdlib>
#include <utility>

#include "chart/PlotGeometry.h"
#include "chart/SharedEnumInfo.h"
#include "platform/rtl/RttiDecl.h"

namespace {

const TEnumInfo& ZoomDirectionInfo() {
  static const TEnumInfo info("TPlotZoomDirection", {"tzdHorizontal", "tzdVertical", "tzdBoth"});
  return info;
}

const TEnumInfo& ShiftInfo() {
  // KeyShift is declared as a set over these names, so several of them can hold at once.
  static const TEnumInfo info(
      "TShiftState", {"ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble"});
  return info;
}

}  // namespace

// ---------------- drag state ----------------

void TZoomPanning::Activate(int X, int Y) {
  X0 = X1 = X;
  Y0 = Y1 = Y;
  FActive = true;
}

void TZoomPanning::Check() {
  // Each axis is ordered on its own: a drag from (50, 10) to (20, 40) becomes (20, 10) to (50,
  // 40), which is the same rectangle.
  if (X0 > X1) std::swap(X0, X1);
  if (Y0 > Y1) std::swap(Y0, Y1);
}

// ---------------- panning ----------------

const TClassInfo* TPlotPanning::Class() {
  using P = TPlotPanning;
  // The declared parent is TPersistent although the C++ base is TZoomPanning, so the drag's
  // corners and active flag are no part of the table.
  static const TClassInfo* info =
      TClassDecl<P>("TPlotPanning", TPersistent::Class())
          .Prop("InsideBounds", &P::GetInsideBounds, &P::SetInsideBounds)
          .Default(0)
          .Enum("MouseWheel", &P::GetMouseWheel, &P::SetMouseWheel, MouseWheelStyleInfo())
          .Default(pmwNormal);
  return info;
}

void TPlotPanning::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TPlotPanning*>(Source);
  if (source == nullptr) {
    TPersistent::Assign(Source);
    return;
  }
  // Only settings are copied; a drag in progress on either object keeps its corners and active
  // flag.
  FInsideBounds = source->FInsideBounds;
  FMouseWheel = source->FMouseWheel;
}

// ---------------- rubber band pen and brush ----------------

TPlotZoomPen::TPlotZoomPen(TNotifyEvent OnChangeEvent) : TPlotPen(std::move(OnChangeEvent)) {
  SetColor(clSilver);
  SetWidth(3);
  DefaultWidth = 3;
  InitEndStyle(esFlat);
}

TPlotZoomBrush::TPlotZoomBrush(TNotifyEvent OnChangeEvent) : TPlotBrush(std::move(OnChangeEvent)) {
  InitColor(clWhite);
  SetStyle(bsClear);
}

// ---------------- zoom ----------------

const TClassInfo* TPlotZoom::Class() {
  using Z = TPlotZoom;
  // Each default equals the field's initialiser in the header, such as 16 for MinimumPixels and 8
  // for AnimatedSteps; change both together.
  static const TClassInfo* info =
      TClassDecl<Z>("TPlotZoom", TPersistent::Class())
          .Prop("Allow", &Z::GetAllow, &Z::SetAllow)
          .Default(1)
          .Prop("Animated", &Z::GetAnimated, &Z::SetAnimated)
          .Default(0)
          .Prop("AnimatedSteps", &Z::GetAnimatedSteps, &Z::SetAnimatedSteps)
          .Default(8)
          .Enum("Direction", &Z::GetDirection, &Z::SetDirection, ZoomDirectionInfo())
          .Default(tzdBoth)
          .Prop("FullRepaint", &Z::GetFullRepaint, &Z::SetFullRepaint)
          .Default(0)
          .Prop("History", &Z::GetHistory, &Z::SetHistory)
          .Default(0)
          .Prop("KeepAspectRatio", &Z::GetKeepAspectRatio, &Z::SetKeepAspectRatio)
          .Default(0)
          .Set("KeyShift", &Z::GetKeyShift, &Z::SetKeyShift, ShiftInfo())
          .Default(0)
          .Prop("MinimumPixels", &Z::GetMinimumPixels, &Z::SetMinimumPixels)
          .Default(16)
          .Enum("MouseButton", &Z::GetMouseButton, &Z::SetMouseButton, MouseButtonInfo())
          .Default(mbLeft)
          .Enum("MouseWheel", &Z::GetMouseWheel, &Z::SetMouseWheel, MouseWheelStyleInfo())
          .Default(pmwNone)
          .Prop("UpLeftZooms", &Z::GetUpLeftZooms, &Z::SetUpLeftZooms)
          .Default(0);
  return info;
}

TPlotZoom::TPlotZoom() = default;
TPlotZoom::~TPlotZoom() = default;

std::vector<std::unique_ptr<TZoomSnapshot>>& TPlotZoom::GetAxesHistory() {
  if (!FAxesHistory) FAxesHistory = std::make_unique<std::vector<std::unique_ptr<TZoomSnapshot>>>();
  return *FAxesHistory;
}

void TPlotZoom::SetHistory(bool Value) {
  FHistory = Value;
  // The vector is emptied but not freed, so a reference obtained from GetAxesHistory stays valid.
  if (!Value && FAxesHistory) FAxesHistory->clear();
}

TPlotZoomPen* TPlotZoom::GetPen() {
  if (!FPen) FPen = std::make_unique<TPlotZoomPen>();
  return FPen.get();
}

void TPlotZoom::SetPen(TPlotPen* Value) {
  if (Value == nullptr) {
    FPen.reset();
    return;
  }
  GetPen()->Assign(Value);
}

TPlotZoomBrush* TPlotZoom::GetBrush() {
  if (!FBrush) FBrush = std::make_unique<TPlotZoomBrush>();
  return FBrush.get();
}

void TPlotZoom::SetBrush(TPlotBrush* Value) {
  if (Value == nullptr) {
    FBrush.reset();
    return;
  }
  GetBrush()->Assign(Value);
}

void TPlotZoom::Assign(TPersistent* Source) {
  auto* source = dynamic_cast<TPlotZoom*>(Source);
  if (source == nullptr) return;
  FAllow = source->FAllow;
  FAnimated = source->FAnimated;
  FAnimatedSteps = source->FAnimatedSteps;
  // Passes the field and not GetBrush, so a source without a brush frees this one's and is not
  // made to create its own. The pen below is handled the same way.
  SetBrush(source->FBrush.get());
  FDirection = source->FDirection;
  FFullRepaint = source->FFullRepaint;
  FHistory = source->FHistory;
  FKeepAspect = source->FKeepAspect;
  FKeyShift = source->FKeyShift;
  FMouseButton = source->FMouseButton;
  SetPen(source->FPen.get());
}

void TPlotZoom::CorrectAspectRatio(const TRect& R, int X, int Y) {
  // a is the wanted ratio of width to height and c the ratio of the drag; a zero height in either
  // counts as 1 to avoid a division by zero.
  float a = R.Height() == 0 ? 1.0f : float(R.Width()) / float(R.Height());
  float c = Y == Y0 ? 1.0f : float(std::abs(X - X0)) / float(std::abs(Y - Y0));
  // The side that is longer in proportion leads and the other is stretched. With a = 2, a drag of
  // 90 by 30 has c = 3 and becomes 90 by 45, while 40 by 30 has c = 1.33 and becomes 60 by 30. The
  // second line of each branch recomputes from the rounded value, so the two sides agree after
  // rounding.
  if (c >= a) {
    Y1 = Y0 + PlotRound(float(X - X0) / a);
    X1 = X0 + PlotRound(float(Y1 - Y0) * a);
  } else {
    X1 = X0 + PlotRound(float(Y - Y0) * a);
    Y1 = Y0 + PlotRound(float(X1 - X0) / a);
  }
}
