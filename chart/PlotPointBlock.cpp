/*
 * Gives scene blocks float points that report their own changes. A setter ignores an equal value;
 * otherwise it stores the coordinate and calls the base's notifier, which serves the listener and
 * then the owner's repaint. Streaming and the default setters bypass that path and write the
 * fields directly, so they raise no event themselves.
 */
#include "chart/PlotPointBlock.h"

#include <cmath>

#include "chart/PlotGeometry.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_stream.h"

const TClassInfo* TPointBlock::Class() {
  static const TClassInfo* info = TClassDecl<TPointBlock>("TPointBlock", TPersistent::Class());
  return info;
}

// The listener runs before the repaint, so whatever it adjusts is already in place when the owner
// draws. Either callback may be empty.
void TPointBlock::DoChanged() {
  if (FOnChanged) FOnChanged(this);
  if (IOwnerRepaint) IOwnerRepaint();
}

namespace {
// A Boolean entry written as True only when the coordinate is exactly 0
// and the default is not; reading True sets the coordinate to 0.
void DefineZero(TFiler* Filer, const char* Name, float& Coordinate, double Default) {
  // Coordinate is captured by reference, so the point must outlive the filer's use of the reader.
  // With default 1 and coordinate 0 the entry is written; with default 0 it is not. Reading False
  // leaves the coordinate alone.
  Filer->DefineProperty(
      Name,
      [&Coordinate](TReader* r) {
        if (r->ReadBoolean()) Coordinate = 0;
      },
      [](TWriter* w) { w->WriteBoolean(true); }, Default != 0 && Coordinate == 0);
}
}  // namespace

const TClassInfo* TPointXYFloat::Class() {
  using P = TPointXYFloat;
  static const TClassInfo* info = TClassDecl<P>("TPointXYFloat", TPointBlock::Class())
                                      .Prop("X", &P::GetX, &P::SetX)
                                      .Stored(&P::IsXStored)
                                      .Prop("Y", &P::GetY, &P::SetY)
                                      .Stored(&P::IsYStored);
  return info;
}

TPointXYFloat::TPointXYFloat(float AValue, TNotifyEvent ChangedEvent)
    : IDefault(AValue), Point{AValue, AValue} {
  FOnChanged = std::move(ChangedEvent);
}

// Silent: a caller that needs a repaint after changing the default must ask for it.
void TPointXYFloat::InitDefault(double Value) {
  IDefault = Value;
  Point = TPointF{float(Value), float(Value)};
}

void TPointXYFloat::SetX(float Value) {
  // Stopping on an equal value saves a repaint and ends the loop when a listener writes the same
  // value back.
  if (Value == Point.x) return;
  Point.x = Value;
  DoChanged();
}

void TPointXYFloat::SetY(float Value) {
  if (Value == Point.y) return;
  Point.y = Value;
  DoChanged();
}

// Takes over the coordinates only; the target keeps its own default and callbacks. It notifies
// even when nothing differs. Other classes of source go to the base.
void TPointXYFloat::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPointXYFloat*>(Source);
  if (!s) return TPointBlock::Assign(Source);
  Point = s->Point;
  DoChanged();
}

void TPointXYFloat::DefineProperties(TFiler* Filer) {
  TPointBlock::DefineProperties(Filer);
  DefineZero(Filer, "XZero", Point.x, IDefault);
  DefineZero(Filer, "YZero", Point.y, IDefault);
}

const TClassInfo* TPointXYZFloat::Class() {
  using P = TPointXYZFloat;
  // Value is never stored, because its setter overwrites all three coordinates, which X, Y and Z
  // already carry.
  static const TClassInfo* info = TClassDecl<P>("TPointXYZFloat", TPointBlock::Class())
                                      .Prop("Value", &P::GetValue, &P::SetValue)
                                      .Stored(false)
                                      .Prop("X", &P::GetX, &P::SetX)
                                      .Stored(&P::IsXStored)
                                      .Prop("Y", &P::GetY, &P::SetY)
                                      .Stored(&P::IsYStored)
                                      .Prop("Z", &P::GetZ, &P::SetZ)
                                      .Stored(&P::IsZStored);
  return info;
}

TPointXYZFloat::TPointXYZFloat(double AValue, TNotifyEvent ChangedEvent)
    : IDefault(float(AValue)), Point{float(AValue), float(AValue), float(AValue)} {
  FOnChanged = std::move(ChangedEvent);
}

// Default and coordinates receive the same float, so right afterwards none of the three counts as
// stored.
void TPointXYZFloat::InitDefault(float Value) {
  IDefault = Value;
  Point = TPoint3DSingle{Value, Value, Value};
}

void TPointXYZFloat::SetValue(float Value) { SetPoint(Value, Value, Value); }

void TPointXYZFloat::SetX(float Value) {
  if (Value == Point.x) return;
  Point.x = Value;
  DoChanged();
}

void TPointXYZFloat::SetY(float Value) {
  if (Value == Point.y) return;
  Point.y = Value;
  DoChanged();
}

void TPointXYZFloat::SetZ(float Value) {
  if (Value == Point.z) return;
  Point.z = Value;
  DoChanged();
}

// Sends one notification for three coordinates, where separate setters could send three, and does
// not compare with the old point.
void TPointXYZFloat::SetPoint(float X, float Y, float Z) {
  Point = TPoint3DSingle{X, Y, Z};
  DoChanged();
}

TPoint3DInt TPointXYZFloat::AsRound() const {
  return TPoint3DInt{PlotRound(Point.x), PlotRound(Point.y), PlotRound(Point.z)};
}

void TPointXYZFloat::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPointXYZFloat*>(Source);
  if (!s) return TPointBlock::Assign(Source);
  Point = s->Point;
  DoChanged();
}

void TPointXYZFloat::DefineProperties(TFiler* Filer) {
  TPointBlock::DefineProperties(Filer);
  DefineZero(Filer, "ZZero", Point.z, IDefault);
}
