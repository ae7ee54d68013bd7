/*
 * Draws one text in a rectangle, optionally resizing the object to the text, and lets a paint box
 * hand its canvas to an event. The text setters store the new value first, then refit the object
 * if auto-size is on, then repaint. AdjustSize does the measuring for that and uses FDisableAlign
 * to stop its own size changes from re-entering it. Paint has two routes: plain layout in the
 * local rectangle, shortened by ShownText for long texts, or a stretch of the measured text by a
 * matrix.
 */
#include "controls/zr_objects_text.h"

#include "controls/zr_objects_decl.h"

#include <algorithm>

#include "platform/rtl/SysUtils.h"

// ---------------------------------------------------------------- TzrText

TzrText::TzrText(TComponent* AOwner) : TzrShape(AOwner), FFont(std::make_unique<TzrFont>()) {
  // Value and default are set in pairs here and for the stroke, so an untouched text matches its
  // own defaults rather than those of TzrShape.
  FFill->SetSolidColor(0xFF000000);
  FFill->SetDefaultColor(0xFF000000);
  FStroke->SetStyle(zrBrushNone);
  FStroke->SetDefaultStyle(zrBrushNone);
  FFont->OnChanged = [this](TObject* Sender) { FontChanged(Sender); };
}

TzrText::~TzrText() { FFont->OnChanged = nullptr; }

const TClassInfo* TzrText::Class() {
  using T = TzrText;
  static const TClassInfo* info =
      TClassDecl<T>("TzrText", TzrShape::Class())
          .Prop("AutoSize", &T::GetAutoSize, &T::SetAutoSize)
          .Default(0)
          .Prop("Fill", &TzrShape::GetFill, &TzrShape::SetFill)
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Enum("HorzTextAlign", &T::GetHorzTextAlign, &T::SetHorzTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignCenter)
          .Enum("VertTextAlign", &T::GetVertTextAlign, &T::SetVertTextAlign, zrTextAlignInfo())
          .Default(zrTextAlignCenter)
          .Prop("Text", &T::GetText, &T::SetText)
          .Default(0)
          .Prop("Stretch", &T::GetStretch, &T::SetStretch)
          .Default(0)
          .Prop("WordWrap", &T::GetWordWrap, &T::SetWordWrap)
          .Default(1);
  return info;
}

void TzrText::SetText(const std::u16string& Value) {
  if (FText == Value) return;
  FText = Value;
  UpdateEffects();
  if (FAutoSize) AdjustSize();
  Repaint();
}

// Repainting is left to FontChanged, which runs when the font reports a change.
void TzrText::SetFont(TzrFont* Value) {
  FFont->Assign(Value);
  if (FAutoSize) AdjustSize();
}

void TzrText::FontChanged(TObject*) {
  UpdateEffects();
  if (FAutoSize) AdjustSize();
  Repaint();
}

void TzrText::SetHorzTextAlign(TzrTextAlign Value) {
  if (FHorzTextAlign == Value) return;
  FHorzTextAlign = Value;
  ChangedWithEffects();
}

void TzrText::SetVertTextAlign(TzrTextAlign Value) {
  if (FVertTextAlign == Value) return;
  FVertTextAlign = Value;
  ChangedWithEffects();
}

void TzrText::SetWordWrap(bool Value) {
  if (FWordWrap == Value) return;
  FWordWrap = Value;
  Repaint();
}

void TzrText::SetAutoSize(bool Value) {
  if (FAutoSize == Value) return;
  FAutoSize = Value;
  // Also called when auto-size goes off; CanAdjust then answers false and the size stays.
  AdjustSize();
}

void TzrText::SetStretch(bool Value) {
  if (FStretch == Value) return;
  UpdateEffects();
  FStretch = Value;
  // The two modes oppose each other: auto-size fits the rectangle to the text, stretch fits the
  // text to the rectangle.
  if (Value) SetAutoSize(false);
  Repaint();
}

void TzrText::Realign() {
  TzrShape::Realign();
  if (FAutoSize) AdjustSize();
}

Variant TzrText::GetData() { return Variant(FText); }

void TzrText::SetData(const Variant& Value) { SetText(Value.ToWideString()); }

// Measuring needs a canvas, and an empty text keeps the present size instead of collapsing the
// object.
bool TzrText::CanAdjust() { return FAutoSize && GetCanvas() && !FText.empty(); }

void TzrText::AdjustSize() {
  if (FDisableAlign) return;
  // Setting the width or height can lead back here through Realign; the flag makes that inner call
  // return at once.
  FDisableAlign = true;
  if (CanAdjust()) {
    TzrCanvas* canvas = GetCanvas();
    canvas->GetFont()->Assign(FFont.get());
    // With wrapping the present width is kept as the limit and the height follows from it. Near
    // alignment measures from the origin, so Right and Bottom serve as the text's size.
    TzrRect m = zrRect(0, 0, FWordWrap ? GetWidth() : 1000, 1000);
    canvas->MeasureText(m, m, FText, FWordWrap, zrTextAlignNear, zrTextAlignNear);
    // Half a font size is added as slack: a right edge of 80 with size 12 gives a width of 86.
    if (!FWordWrap) SetWidth(m.Right + FFont->GetSize() / 2);
    if (FVertTextAlign != zrTextAlignCenter) SetHeight(m.Bottom);
  }
  FDisableAlign = false;
  if (CanAdjust())
    if (TzrVisualObject* parent = VisualParent()) parent->Realign();
}

// A long wrapped text from the top shows only its first lines: the text is
// measured in prefixes, each twice the last, until one fills the rectangle
// and a line more, and that prefix is laid out and drawn. The lines in view
// break as the whole text's do, since only the prefix's last line may break
// otherwise and it lies below the rectangle.
std::u16string TzrText::ShownText(TzrCanvas* Canvas, const TzrRect& Area) const {
  constexpr size_t kFirstPrefix = 4096;
  // Other vertical alignments depend on the height of the whole text, so they cannot use a prefix.
  if (!FWordWrap || FVertTextAlign != zrTextAlignNear || FText.size() <= kFirstPrefix)
    return FText;
  const float needed = zrRectHeight(Area) + 2 * FFont->GetSize();
  // A text of 10000 units is tried at 4096 and 8192; the next step, 16384, passes its end and the
  // whole text is returned.
  for (size_t n = kFirstPrefix; n < FText.size(); n *= 2) {
    // A prefix never ends inside a surrogate pair.
    const size_t cut = IsHighSurrogate(FText[n - 1]) ? n - 1 : n;
    std::u16string prefix = FText.substr(0, cut);
    // The measuring rectangle is four times the needed height, so the result can exceed the
    // threshold it is compared with.
    TzrRect m = zrRect(0, 0, zrRectWidth(Area), std::max(needed, zrRectHeight(Area)) * 4);
    Canvas->MeasureText(m, m, prefix, true, zrTextAlignNear, zrTextAlignNear);
    if (m.Bottom - m.Top >= needed) return prefix;
  }
  return FText;
}

void TzrText::Paint() {
  TzrCanvas* canvas = GetCanvas();
  // The font must be on the canvas before ShownText or MeasureText runs, since both measure with
  // it.
  canvas->GetFont()->Assign(FFont.get());
  const TzrRect l = GetLocalRect();
  if (!FStretch) {
    canvas->FillText(l, l, ShownText(canvas, l), FWordWrap, GetAbsoluteOpacity(), FHorzTextAlign,
                     FVertTextAlign);
    return;
  }
  // The text's ink, scaled to fill the rectangle in both directions.
  TzrRect m = zrRect(0, 0, 1000, 1000);
  canvas->MeasureText(m, m, FText, false, FHorzTextAlign, FVertTextAlign);
  // Moved to the origin because the matrix scales about it; an offset left in would be scaled too.
  zrOffsetRect(m, -m.Left, -m.Top);
  TzrMatrix scale = IdentityMatrix;
  // An empty measurement keeps the identity and avoids a division by zero. Otherwise ink of 100 by
  // 20 in a rectangle of 200 by 30 gives factors 2 and 1.5.
  if (!zrIsRectEmpty(m)) {
    scale.m11 = zrRectWidth(l) / zrRectWidth(m);
    scale.m22 = zrRectHeight(l) / zrRectHeight(m);
  }
  TCanvasState state(canvas);
  canvas->MultyMatrix(scale);
  // The margin is added after the factors are computed, so it gives the text room without changing
  // its scale.
  zrInflateRect(m, FFont->GetSize() / 3, FFont->GetSize() / 3);
  canvas->FillText(m, m, FText, false, GetAbsoluteOpacity(), FHorzTextAlign, FVertTextAlign);
}

// ---------------------------------------------------------------- TzrPaintBox

const TClassInfo* TzrPaintBox::Class() {
  static const TClassInfo* info = TClassDecl<TzrPaintBox>("TzrPaintBox", TzrVisualObject::Class())
                                      .Event("OnPaint", &TzrPaintBox::OnPaint);
  return info;
}

void TzrPaintBox::Paint() {
  TzrVisualObject::Paint();
  // Calling an empty std::function would throw, so an unset event is skipped; a set one draws over
  // the inherited painting.
  if (OnPaint) OnPaint(this, GetCanvas());
}
