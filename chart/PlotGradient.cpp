/*
 * Holds a gradient's settings and colour stops, describes them for streaming, and computes and
 * paints the radial fill. Stops live in a collection that is made on first use; until then the
 * colour getters answer from the defaults. An edit to a stop goes through the collection's Update
 * to the owning gradient's DoChanged and on to its IChanged event, which bulk operations set aside
 * while they work. RadialSteps turns the settings into coloured ellipses, and DrawRadial paints
 * them in the order given.
 */
#include "chart/PlotGradient.h"

#include <algorithm>
#include <cmath>

#include "chart/ChangeForward.h"
#include "chart/PlotGeometry.h"
#include "platform/rtl/RttiDecl.h"

namespace {
// The names follow the order of TGradientDirection's values, so a new direction needs its name at
// the matching place.
const TEnumInfo& GradientDirectionInfo() {
  static const TEnumInfo info(
      "TGradientDirection",
      {"gdTopBottom", "gdBottomTop", "gdLeftRight", "gdRightLeft", "gdFromCenter", "gdFromTopLeft",
       "gdFromBottomLeft", "gdRadial", "gdDiagonalUp", "gdDiagonalDown"});
  return info;
}
}  // namespace

// ---------------- stops ----------------

const TClassInfo* TPlotGradientColor::Class() {
  using C = TPlotGradientColor;
  static const TClassInfo* info =
      TClassDecl<C>("TPlotGradientColor", TCollectionItem::Class())
          .Prop("Color", &C::GetColor, &C::SetColor)
          .Default(0)
          .Prop("Offset", &C::GetOffset, &C::SetOffset)
          .Prop("Transparency", &C::GetTransparency, &C::SetTransparency)
          .Stored(&C::IsTranspStored);
  return info;
}

TPlotGradientColor::TPlotGradientColor(TCollection* ACollection) : TCollectionItem(ACollection) {}

void TPlotGradientColor::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPlotGradientColor*>(Source);
  if (!s) return TCollectionItem::Assign(Source);
  // The fields are copied directly rather than through the setters, so the three values cause one
  // Changed call.
  FColor = s->FColor;
  FOffset = s->FOffset;
  FTransp = s->FTransp;
  Changed();
}

void TPlotGradientColor::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPlotGradientColor::SetOffset(double Value) {
  if (Value == FOffset) return;
  FOffset = Value;
  Changed();
}

void TPlotGradientColor::SetTransparency(int Value) {
  if (Value == FTransp) return;
  FTransp = TPlotTransparency(Value);
  Changed();
}

const TClassInfo* TPlotGradientColors::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotGradientColors>("TPlotGradientColors", TCollection::Class());
  return info;
}

TPlotGradientColors::TPlotGradientColors(TCustomPlotGradient* AOwner)
    : TCollection(TPlotGradientColor::Class()), FOwner(AOwner) {}

// Appended stops keep the field defaults: colour 0, offset 0, opaque. The base Add is named
// explicitly because this class's own Add hides it.
TPlotGradientColor* TPlotGradientColors::Get(int Index) {
  while (Count() <= Index) TCollection::Add();
  return static_cast<TPlotGradientColor*>(GetItem(Index));
}

TPlotGradientColor* TPlotGradientColors::Add(TColor AColor, int ATransparency, double AOffset) {
  AOffset = std::clamp(AOffset, 0.0, 1.0);
  int at = 0;
  // Finds the first stop with a larger offset, which relies on the stops standing in ascending
  // order; SetOffset does not reorder them. With stops at 0 and 1, a new one at 0.5 gets index 1,
  // while another at 1 goes last.
  while (at < Count() && static_cast<TPlotGradientColor*>(GetItem(at))->GetOffset() <= AOffset)
    ++at;
  // Grouping the changes keeps the owner from being notified while the stop is only half set up.
  BeginUpdate();
  auto* stop = static_cast<TPlotGradientColor*>(TCollection::Add());
  stop->SetIndex(at);
  stop->SetColor(AColor);
  stop->SetTransparency(ATransparency);
  stop->SetOffset(AOffset);
  EndUpdate();
  return stop;
}

void TPlotGradientColors::Update(TCollectionItem* Item) {
  TCollection::Update(Item);
  // FOwner is null for a collection made on its own, in which case there is no gradient to notify.
  if (FOwner) FOwner->DoChanged();
}

// ---------------- gradient ----------------

const TClassInfo* TCustomPlotGradient::Class() {
  using G = TCustomPlotGradient;
  // Direction and the start and end colours have defaults that InitDirection and InitColors can
  // change for each gradient, so a Stored method compares them with the current default instead of
  // a fixed constant.
  static const TClassInfo* info =
      TClassDecl<G>("TCustomPlotGradient", TPersistent::Class())
          .Prop("Angle", &G::GetAngle, &G::SetAngle)
          .Default(0)
          .Prop("Balance", &G::GetBalance, &G::SetBalance)
          .Default(50)
          .Prop("Colors", &G::GetColors, &G::SetColors)
          .Stored(&G::IsColorsStored)
          .Enum("Direction", &G::GetDirection, &G::SetDirection, GradientDirectionInfo())
          .Stored(&G::IsDirectionStored)
          .Prop("EndColor", &G::GetEndColor, &G::SetEndColor)
          .Stored(&G::IsEndStored)
          .Prop("MidColor", &G::GetMidColor, &G::SetMidColor)
          .Stored(&G::IsMidStored)
          .Prop("RadialX", &G::GetRadialX, &G::SetRadialX)
          .Default(0)
          .Prop("RadialY", &G::GetRadialY, &G::SetRadialY)
          .Default(0)
          .Prop("StartColor", &G::GetStartColor, &G::SetStartColor)
          .Stored(&G::IsStartStored)
          .Prop("SubGradient", &G::GetSub, &G::SetSub)
          .Stored(&G::IsSubStored)
          .Prop("Visible", &G::GetVisible, &G::SetVisible)
          .Stored(&G::IsVisibleStored);
  return info;
}

const TClassInfo* TPlotGradient::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotGradient>("TPlotGradient", TCustomPlotGradient::Class());
  return info;
}

const TClassInfo* TSubGradient::Class() {
  static const TClassInfo* info =
      TClassDecl<TSubGradient>("TSubGradient", TCustomPlotGradient::Class())
          .Prop("Transparency", &TSubGradient::GetTransparency, &TSubGradient::SetTransparency)
          .Default(50);
  return info;
}

TCustomPlotGradient::TCustomPlotGradient(TNotifyEvent AChanged) : IChanged(std::move(AChanged)) {
  InitDefaults();
}

TCustomPlotGradient::~TCustomPlotGradient() = default;

void TCustomPlotGradient::InitDefaults() {
  FVisible = false;
  FDirection = IDefDirection = gdTopBottom;
  IDefStart = clWhite;
  IDefEnd = clYellow;
  IDefMid = clNone;
  IMidColor = clWhite;
  FBalance = 50;
  FAngle = FRadialX = FRadialY = 0;
  // Comes last because it reads the default colours set above. During construction no stops exist
  // yet, so it does nothing then.
  ResetColors();
}

void TCustomPlotGradient::DoChanged() {
  if (IChanged) IChanged(this);
}

void TCustomPlotGradient::InitDirection(TGradientDirection Value) {
  // Setting the default as well means that a direction chosen here does not count as changed when
  // the gradient is streamed.
  FDirection = IDefDirection = Value;
}

void TCustomPlotGradient::ResetColors() {
  if (!FColors) return;
  // Clearing and adding stops would each reach IChanged through Update, so the event is set aside
  // and put back at the end. The explicit nullptr is needed because a moved-from event is not
  // guaranteed to be empty.
  TNotifyEvent saved = std::move(IChanged);
  IChanged = nullptr;
  FColors->Clear();
  FColors->Add(IDefStart, 0, 0);
  FColors->Add(IDefEnd, 0, 1);
  IChanged = std::move(saved);
}

TPlotGradientColors* TCustomPlotGradient::GetColors() {
  if (!FColors) {
    // FColors must be set before ResetColors runs, since that returns at once when there are no
    // stops.
    FColors = std::make_unique<TPlotGradientColors>(this);
    ResetColors();
  }
  return FColors.get();
}

void TCustomPlotGradient::SetColors(TPlotGradientColors* Value) {
  if (!Value) {
    // Dropping the collection returns the gradient to its default colours, because the getters
    // fall back to them; this path sends no notification.
    FColors.reset();
    return;
  }
  if (Value != FColors.get()) GetColors()->Assign(Value);
}

// Two or three opaque stops at the standard offsets are fully described by StartColor, MidColor
// and EndColor, so the list itself need not be stored. Any other count, a transparent stop, or
// offsets such as 0, 0.3, 1 make it necessary.
bool TCustomPlotGradient::IsColorsStored() const {
  if (!FColors) return false;
  int n = FColors->Count();
  if (n > 3 || n < 2) return true;
  auto stop = [&](int i) { return static_cast<TPlotGradientColor*>(FColors->GetItem(i)); };
  for (int i = 0; i < n; ++i)
    if (stop(i)->GetTransparency() != 0) return true;
  if (n == 3)
    return stop(0)->GetOffset() != 0 || stop(1)->GetOffset() != 0.5 || stop(2)->GetOffset() != 1;
  return stop(0)->GetOffset() != 0 || stop(1)->GetOffset() != 1;
}

TColor TCustomPlotGradient::GetStartColor() const {
  // The colour getters do not create the stops, so reading a colour leaves HasColors unchanged. A
  // collection that exists but is empty gives clNone instead of the default.
  if (!FColors) return IDefStart;
  if (FColors->Count() == 0) return clNone;
  return static_cast<TPlotGradientColor*>(FColors->GetItem(0))->GetColor();
}

TColor TCustomPlotGradient::GetEndColor() const {
  if (!FColors) return IDefEnd;
  if (FColors->Count() == 0) return clNone;
  return static_cast<TPlotGradientColor*>(FColors->GetItem(FColors->Count() - 1))->GetColor();
}

TColor TCustomPlotGradient::GetMidColor() const {
  if (!FColors) return IDefMid;
  // Two stops are just start and end. With more than three, the second stop is the one reported as
  // the middle.
  if (FColors->Count() < 3) return clNone;
  return static_cast<TPlotGradientColor*>(FColors->GetItem(1))->GetColor();
}

void TCustomPlotGradient::SetStartColor(TColor Value) {
  // Get makes the first stop if the collection has been emptied. DoChanged follows even when the
  // colour is the same.
  GetColors()->Get(0)->SetColor(Value);
  DoChanged();
}

void TCustomPlotGradient::SetEndColor(TColor Value) {
  TPlotGradientColors* c = GetColors();
  // The max handles an emptied collection: the index becomes 0 and Get creates that stop.
  c->Get(std::max(c->Count() - 1, 0))->SetColor(Value);
  // With FStartIsEnd set, the end colour is mirrored to the first stop; SetStartColor does not
  // mirror back.
  if (FStartIsEnd) c->Get(0)->SetColor(Value);
  DoChanged();
}

void TCustomPlotGradient::SetMidColor(TColor Value) {
  TPlotGradientColors* c = GetColors();
  if (Value == clNone) {
    // With two stops or fewer there is no middle one, and deleting index 1 would take the end
    // stop.
    if (c->Count() <= 2) return;
    c->Delete(1);
    DoChanged();
    return;
  }
  if (c->Count() <= 2) {
    c->BeginUpdate();
    // The new stop is appended and then moved to index 1, so the previous last stop remains the
    // end colour.
    auto* mid = static_cast<TPlotGradientColor*>(c->TCollection::Add());
    mid->SetIndex(1);
    mid->SetOffset(0.5);
    c->EndUpdate();
  }
  TPlotGradientColor* mid = c->Get(1);
  if (mid->GetColor() == Value) return;
  mid->SetColor(Value);
  // Remembered so that UseMiddleColor can bring the colour back after clNone has removed the stop.
  IMidColor = Value;
  DoChanged();
}

void TCustomPlotGradient::SetAngle(int Value) {
  if (Value == FAngle) return;
  FAngle = Value;
  DoChanged();
}

void TCustomPlotGradient::SetBalance(int Value) {
  if (Value == FBalance) return;
  FBalance = Value;
  DoChanged();
}

void TCustomPlotGradient::SetDirection(TGradientDirection Value) {
  if (Value == FDirection) return;
  FDirection = Value;
  DoChanged();
}

void TCustomPlotGradient::SetRadialX(int Value) {
  if (Value == FRadialX) return;
  FRadialX = Value;
  DoChanged();
}

void TCustomPlotGradient::SetRadialY(int Value) {
  if (Value == FRadialY) return;
  FRadialY = Value;
  DoChanged();
}

void TCustomPlotGradient::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  DoChanged();
}

TSubGradient* TCustomPlotGradient::GetSub() {
  // Reading creates the sub-gradient, after which IsSubStored is true; use HasSub to test for one
  // without making it.
  if (!FSub) FSub = std::make_unique<TSubGradient>(ForwardChange(IChanged));
  return FSub.get();
}

void TCustomPlotGradient::SetSub(TSubGradient* Value) {
  if (!Value || Value == FSub.get()) return;
  GetSub()->Assign(Value);
  // TSubGradient has no Assign of its own, so the inherited one copies the shared gradient
  // settings and the transparency is copied here.
  FSub->FTransparency = Value->FTransparency;
}

void TCustomPlotGradient::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TCustomPlotGradient*>(Source);
  if (!s) return TPersistent::Assign(Source);
  if (s == this) return;
  // The setters used below could notify halfway through the copy, so the event is set aside. No
  // notification follows at the end, so a caller that needs one must send it.
  TNotifyEvent saved = std::move(IChanged);
  IChanged = nullptr;
  FAngle = s->FAngle;
  FBalance = s->FBalance;
  FDirection = s->FDirection;
  FRadialX = s->FRadialX;
  FRadialY = s->FRadialY;
  // A source without stops passes null, which drops this gradient's stops too, so both stay on
  // defaults.
  SetColors(s->FColors.get());
  FStartIsEnd = s->FStartIsEnd;
  if (s->FSub)
    SetSub(s->FSub.get());
  else
    FSub.reset();
  FVisible = s->FVisible;
  IChanged = std::move(saved);
}

TSubGradient::TSubGradient(TNotifyEvent AChanged) : TCustomPlotGradient(std::move(AChanged)) {}

void TSubGradient::SetTransparency(int Value) {
  if (Value == FTransparency) return;
  FTransparency = TPlotTransparency(Value);
  DoChanged();
}

// ---------------- radial fill ----------------

double GradientBalanceFactor(double Index, double Balance, double Count) {
  // A power written as exp(log(x) * p). Balance 50 gives exponent 1: index 4 of 9 yields 5/10 =
  // 0.5. Balance 150 gives exponent 2 and 0.25. Index equal to Count yields 1 at any balance.
  // Index must stay above -1 for the logarithm.
  return std::exp(std::log((Index + 1) / (Count + 1)) * (Balance * 0.01 + 0.5));
}

std::vector<TRadialStep> RadialSteps(const TCustomPlotGradient& G, const TRect& Rect) {
  TRect r = OrientRectangle(Rect);
  int w = r.Right - r.Left, h = r.Bottom - r.Top;
  // One step per pixel of the longer side, capped at 255.
  int steps = std::min(255, std::max(w, h));
  // A rectangle without width and height would divide by zero steps.
  if (steps <= 0) return {};
  // hx and hy are the radius growth per step. A 100 x 50 rectangle has 100 steps, hx 0.5 and hy
  // 0.25, so step 100 has radii 50 and 25.
  double s = 1.0 / steps, hx = w * 0.5 * s, hy = h * 0.5 * s;
  TColor c0 = G.GetStartColor(), c1 = G.GetEndColor();
  int rgb0[3] = {int(c0 & 0xFF), int((c0 >> 8) & 0xFF), int((c0 >> 16) & 0xFF)};
  // A linear gradient steps each channel by its per-step increment (the
  // difference times s, taken first); a bent one scales the whole difference.
  double d[3];
  // Balance 50 would make the factor's exponent 1, so that case uses plain per-step increments.
  // Over 100 steps, a channel going from 0 to 200 gains 2 per step.
  bool linear = G.GetBalance() == 50;
  for (int ch = 0; ch < 3; ++ch) {
    const int delta = int((c1 >> (8 * ch)) & 0xFF) - rgb0[ch];
    d[ch] = linear ? delta * s : delta;
  }
  // An odd width or height drops the outermost ellipse. s, hx, hy and the linear increments were
  // computed before this and keep the full step count, while the bent curve below uses the reduced
  // one.
  if (w % 2 != 0 || h % 2 != 0) --steps;
  double cx = (r.Left + r.Right) * 0.5 + G.GetRadialX() + 1;
  double cy = (r.Top + r.Bottom) * 0.5 + G.GetRadialY() + 1;
  std::vector<TRadialStep> out;
  // Runs from the largest ellipse to the smallest, because each one is painted over those before
  // it.
  for (int i = steps; i >= 0; --i) {
    // The bent factor at step 0 is a small positive number, not 0, because of the + 1 in its
    // numerator.
    double f = linear ? i : GradientBalanceFactor(i, G.GetBalance(), steps);
    int rgb[3];
    for (int ch = 0; ch < 3; ++ch) rgb[ch] = (rgb0[ch] + PlotRound(f * d[ch])) & 0xFF;
    TRect e{PlotRound(cx - i * hx), PlotRound(cy - i * hy), PlotRound(cx + i * hx),
            PlotRound(cy + i * hy)};
    out.push_back(TRadialStep{e, TColor(rgb[0] | (rgb[1] << 8) | (rgb[2] << 16))});
  }
  return out;
}

void DrawRadial(const TCustomPlotGradient& G, TCanvas* Canvas, const TRect& Rect) {
  TRect r = OrientRectangle(Rect);
  gdi::HDC dc = Canvas->GetHandle();
  gdi::SaveDC(dc);
  // A centre moved by RadialX or RadialY pushes ellipses past the rectangle, so drawing is clipped
  // to it and the saved state brings the old clip region back afterwards.
  gdi::IntersectClipRect(dc, r.Left, r.Top, r.Right, r.Bottom);
  TPenStyle pen = Canvas->GetPen()->GetStyle();
  TColor brush = Canvas->GetBrush()->GetColor();
  // Without this, each ellipse would get an outline in the pen's colour, showing as rings in the
  // fill.
  Canvas->GetPen()->SetStyle(psClear);
  Canvas->GetBrush()->SetColor(G.GetEndColor());
  // Colours the corners and any other area that the ellipses leave uncovered.
  Canvas->FillRect(r);
  for (const TRadialStep& step : RadialSteps(G, Rect)) {
    Canvas->GetBrush()->SetColor(step.Color);
    Canvas->Ellipse(step.Ellipse.Left, step.Ellipse.Top, step.Ellipse.Right, step.Ellipse.Bottom);
  }
  // The canvas's own pen and brush objects were changed, so their old style and colour are set
  // back explicitly.
  Canvas->GetPen()->SetStyle(pen);
  Canvas->GetBrush()->SetColor(brush);
  // -1 restores the most recent SaveDC, so the two calls must stay paired.
  gdi::RestoreDC(dc, -1);
}

// Constant initialisation makes this null before any start-up code runs, so a value set during
// start-up is not overwritten later.
TPlotGradientRotateProc PlotGradientRotate = nullptr;
