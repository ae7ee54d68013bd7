/*
 * Sizes and paints legend symbols, keeps the list of items with their texts, places and fonts, and
 * sets up the legend title's defaults. Changes to a symbol invalidate its parent chart, while
 * changes to an item go through its legend. Editing an item's text, alignment or place also marks
 * the list as custom, and the legend's layout then counts and reads the list instead of the
 * series. A symbol's size depends on outside values: the row height from the CalcItemHeight
 * callback, the canvas font and the legend's vertical spacing.
 */
#include "chart/LegendSymbol.h"

#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/Legend.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotGradient.h"
#include "platform/rtl/RttiDecl.h"

namespace {

// The names follow the order of TLegendSymbolSize; keep the two in step.
const TEnumInfo& SymbolSizeInfo() {
  static const TEnumInfo info("TLegendSymbolSize", {"lcsPercent", "lcsPixels"});
  return info;
}

const TEnumInfo& SymbolPositionInfo() {
  static const TEnumInfo info("TLegendSymbolPosition", {"spLeft", "spRight"});
  return info;
}

bool PenIsClear(const TPlotPen* Pen) { return !Pen->GetVisible() || Pen->GetStyle() == psClear; }

}  // namespace

// ---------------- symbol ----------------

const TClassInfo* TLegendSymbol::Class() {
  using S = TLegendSymbol;
  // Built on the first call and shared afterwards. The defaults given here repeat the field
  // initialisers in the header, so a changed default has to be changed in both places.
  static const TClassInfo* info =
      TClassDecl<S>("TLegendSymbol", TPersistent::Class())
          .Prop("Continuous", &S::GetContinuous, &S::SetContinuous)
          .Default(0)
          .Prop("DefaultPen", &S::GetDefaultPen, &S::SetDefaultPen)
          .Default(1)
          .Prop("Height", &S::GetHeight, &S::SetHeight)
          .Default(100)
          .Enum("HeightUnits", &S::GetHeightUnits, &S::SetHeightUnits, SymbolSizeInfo())
          .Default(lcsPercent)
          .Prop("Pen", &S::GetPen, &S::SetPen)
          .Enum("Position", &S::GetPosition, &S::SetPosition, SymbolPositionInfo())
          .Default(spLeft)
          .Prop("Squared", &S::GetSquared, &S::SetSquared)
          .Default(1)
          .Prop("UseImages", &S::GetUseImages, &S::SetUseImages)
          .Default(1)
          .Prop("Width", &S::GetWidth, &S::SetWidth)
          .Default(20)
          .Enum("WidthUnits", &S::GetWidthUnits, &S::SetWidthUnits, SymbolSizeInfo())
          .Default(lcsPercent)
          .Event("OnDraw", &S::OnDraw);
  return info;
}

// The parts share one change handler that repaints through Parent. Parent is set in the
// initialiser list, so a change reported while the parts are being set up already finds it. Both
// effects keep their visibility and colour and get size 1.
TLegendSymbol::TLegendSymbol(TCustomChartLegend* Legend, TCustomPlotPanel* AParent)
    : Parent(AParent), ILegend(Legend) {
  TNotifyEvent changed = [this](TObject*) { Repaint(); };
  FEmboss = std::make_unique<TPlotEmboss>(changed);
  FEmboss->InitValues(FEmboss->GetVisible(), FEmboss->GetColor(), 1);
  FGradient = std::make_unique<TPlotGradient>(changed);
  FPen = std::make_unique<TPlotPen>(changed);
  FShadow = std::make_unique<TPlotShadow>(changed);
  FShadow->InitValues(FShadow->GetVisible(), FShadow->GetColor(), 1);
}

// Defined here because the header only forward-declares TPlotGradient, and unique_ptr needs the
// complete type to delete it.
TLegendSymbol::~TLegendSymbol() = default;

// Plain fields are copied directly, without the repaint that Store would do. The parent, the
// legend, OnDraw and the CalcItemHeight callback stay those of this symbol.
void TLegendSymbol::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TLegendSymbol*>(Source);
  if (s == nullptr) return;
  FContinuous = s->FContinuous;
  FGradient->Assign(s->FGradient.get());
  FHeight = s->FHeight;
  FHeightUnits = s->FHeightUnits;
  FPen->Assign(s->FPen.get());
  FPosition = s->FPosition;
  FEmboss->Assign(s->FEmboss.get());
  FShadow->Assign(s->FShadow.get());
  FSquared = s->FSquared;
  FUseImages = s->FUseImages;
  FWidth = s->FWidth;
  FWidthUnits = s->FWidthUnits;
  FVisible = s->FVisible;
}

void TLegendSymbol::Repaint() {
  if (Parent) Parent->Invalidate();
}

void TLegendSymbol::StoreSize(int& Field, int Value) {
  if (Parent) {
    // The parent receives the field by name of its setter's choice and does the storing; without a
    // parent the value is simply kept.
    Parent->SetIntegerProperty(Field, Value);
    return;
  }
  Field = Value;
}

void TLegendSymbol::SetGradient(TPlotGradient* Value) { FGradient->Assign(Value); }

int TLegendSymbol::CalcHeight() const {
  if (FHeightUnits == lcsPixels) return FHeight;
  // Above 100 percent the symbol takes the plain text height, while the legend's own
  // CalcItemHeight applies the percentage to the row.
  if (FHeight > 100) {
    if (Parent && Parent->GetCanvas()) return Parent->GetCanvas()->TextHeight("W");
    return 0;
  }
  const int item = CalcItemHeight ? CalcItemHeight() : 0;
  // Leaves 4 pixels of the row free before taking the percentage: a row of 20 gives 16 at 100
  // percent and 8 at 50.
  return PlotRound((item - 4) * FHeight / 100.0);
}

int TLegendSymbol::CalcWidth(int TextWidth) const {
  if (!FVisible) return 0;
  // Squared wins over the width and its units. The legend's spacing is part of the row height, so
  // it is taken off again: a height of 16 with a spacing of 2 gives 14.
  if (FSquared) return CalcHeight() - (ILegend ? ILegend->GetVertSpacing() : 0);
  if (FWidthUnits == lcsPixels) return FWidth;
  return PlotRound(TextWidth * FWidth / 100.0);
}

void TLegendSymbol::DrawEffects(const TRect& R) {
  TCanvas3D* c = Parent->GetCanvas();
  TPlotBrush* brush = c->GetBrush();
  // The effects draw with the same canvas brush, so its colour and style are saved here and put
  // back for the symbol itself.
  const TColor color = brush->GetColor();
  const TBrushStyle style = brush->GetStyle();
  const bool rotates = c->GetSupportsFullRotation();
  for (TPlotShadow* effect :
       {static_cast<TPlotShadow*>(FShadow.get()), static_cast<TPlotShadow*>(FEmboss.get())}) {
    if (!effect->ShouldDraw()) continue;
    if (rotates) effect->ZPosition = 0.5;
    effect->Draw(c, R);
  }
  brush->SetColor(color);
  brush->SetStyle(style);
}

void TLegendSymbol::Draw(TColor AColor, const TRect& R) {
  if (Parent == nullptr || Parent->GetCanvas() == nullptr) return;
  TCanvas3D* c = Parent->GetCanvas();
  if (FShadow->ShouldDraw() || FEmboss->ShouldDraw()) DrawEffects(R);
  // With the default pen, the canvas pen stays as the caller set it.
  if (!FDefaultPen) c->AssignVisiblePenColor(FPen.get(), FPen->GetColor());
  TPlotBrush* brush = c->GetBrush();
  if (c->IsGradientVisible() && c->GetGradient()->GetVisible()) {
    // A visible canvas gradient is copied, given the item's colour as its end colour and put back,
    // so the symbol keeps the gradient's other settings. This overwrites the symbol's own
    // gradient.
    FGradient->Assign(c->GetGradient());
    FGradient->SetEndColor(AColor);
    c->GetGradient()->Assign(FGradient.get());
  } else {
    if (brush->HasGradient()) brush->GetGradient()->SetVisible(false);
    brush->SetColor(AColor);
  }
  // Without an outline the area is filled one pixel further right and down than R; with a clear
  // brush as well, nothing is painted.
  if (PenIsClear(c->GetPen())) {
    if (brush->GetStyle() == bsClear) return;
    c->FillRect(TRect{R.Left, R.Top, R.Right + 1, R.Bottom + 1});
    return;
  }
  auto* chart = dynamic_cast<TCustomAxisPanel*>(Parent);
  // A black symbol on a black legend would vanish, so its outline turns white. A pen chosen by the
  // user is left alone.
  if (FDefaultPen && brush->GetColor() == clBlack && chart && chart->LegendColor == clBlack)
    c->GetPen()->SetColor(clWhite);
  // The outline is inset by the pen width: 0 to 20 with a pen of 2 is drawn from 2 to 18.
  const int w = c->GetPen()->GetWidth();
  c->Rectangle(R.Left + w, R.Top + w, R.Right - w, R.Bottom - w);
}

// ---------------- items ----------------

const TClassInfo* TLegendItem::Class() {
  using I = TLegendItem;
  static const TClassInfo* info = TClassDecl<I>("TLegendItem", TPersistent::Class())
                                      .Prop("Align", &I::GetAlign, &I::SetAlign)
                                      .Prop("Left", &I::GetLeft, &I::SetLeft)
                                      .Prop("Text", &I::GetText, &I::SetText)
                                      .Prop("Text2", &I::GetText2, &I::SetText2)
                                      .Prop("Text3", &I::GetText3, &I::SetText3)
                                      .Prop("Top", &I::GetTop, &I::SetTop);
  return info;
}

TLegendItem::~TLegendItem() = default;

void TLegendItem::RepaintLegend() {
  if (ILegend) ILegend->Repaint();
}

// An item without a legend just keeps its value. The final repaint is needed because SetCustom and
// SetCustomPosition do nothing when their flag is already set.
void TLegendItem::MarkCustom(bool Positions) {
  if (ILegend == nullptr) return;
  TLegendItems* items = ILegend->GetItems();
  items->SetCustom(true);
  if (Positions) items->SetCustomPosition(true);
  RepaintLegend();
}

// There is no test for an equal value, so setting the same alignment still makes the items custom.
// SetLeft and SetTop behave the same way, unlike the texts.
void TLegendItem::SetAlign(int Value) {
  FAlign = Value;
  MarkCustom(false);
}

void TLegendItem::SetLeft(int Value) {
  FLeft = Value;
  MarkCustom(true);
}

void TLegendItem::SetTop(int Value) {
  FTop = Value;
  MarkCustom(true);
}

void TLegendItem::SetTextOf(std::string& Field, const std::string& Value) {
  if (Field == Value) return;
  Field = Value;
  MarkCustom(false);
}

// Reading the font creates it, so HasFont is true from then on and later changes to the legend
// font no longer reach this item.
TPlotFont* TLegendItem::GetFont() {
  if (FFont) return FFont.get();
  FFont = std::make_unique<TPlotFont>();
  FFont->OnChange = nullptr;
  if (ILegend) {
    TCustomPlotPanel* chart = ILegend->GetParentChart();
    // The old value is saved rather than assumed, so a chart that had AutoRepaint off keeps it off
    // after the copy.
    const bool repaint = chart ? chart->AutoRepaint : false;
    if (chart) chart->AutoRepaint = false;
    FFont->Assign(ILegend->GetFont());
    if (chart) chart->AutoRepaint = repaint;
  }
  FFont->OnChange = [this](TObject*) { RepaintLegend(); };
  RepaintLegend();
  return FFont.get();
}

void TLegendItem::SetFont(TPlotFont* Value) {
  if (Value == nullptr)
    FFont.reset();
  else
    GetFont()->Assign(Value);
  RepaintLegend();
}

TLegendItem* TLegendItems::GetItem(int Index) {
  if (Index < 0) return nullptr;
  // Asking for index 5 of an empty list makes Count 6 with five nil entries before it. The layout
  // counts those too when the list is custom.
  if (Index >= Count()) FItems.resize(size_t(Index) + 1);
  if (!FItems[size_t(Index)]) FItems[size_t(Index)] = std::make_unique<TLegendItem>(ILegend);
  return FItems[size_t(Index)].get();
}

// Makes nothing, unlike GetItem, so the layout can read the list without filling it.
TLegendItem* TLegendItems::Peek(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[size_t(Index)].get();
}

void TLegendItems::RepaintLegend() {
  if (ILegend) ILegend->Repaint();
}

// The custom flags stay set, so a cleared custom list leaves the legend without items until new
// ones are added.
void TLegendItems::Clear() {
  ClearItems();
  RepaintLegend();
}

void TLegendItems::SetCustom(bool Value) {
  if (FCustom == Value) return;
  FCustom = Value;
  RepaintLegend();
}

void TLegendItems::SetCustomPosition(bool Value) {
  if (FCustomPosition == Value) return;
  FCustomPosition = Value;
  RepaintLegend();
}

// ---------------- title ----------------

const TClassInfo* TLegendTitle::Class() {
  using T = TLegendTitle;
  static const TClassInfo* info =
      TClassDecl<T>("TLegendTitle", TStringsShape::Class())
          .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, TextAlignmentInfo())
          .Default(taLeftJustify)
          .Prop("Brush", &T::GetBrush, &T::SetBrush)
          .Prop("Color", &T::GetColor, &T::SetColor)
          .Default(int64_t(clWhite))
          .Prop("Font", &T::GetFont, &T::SetFont)
          .Prop("Frame", &T::GetFrame, &T::SetFrame)
          .Prop("Shadow", &T::GetShadow, &T::SetShadow)
          .Enum("TextAlignment", &T::GetTextAlignment, &T::SetTextAlignment, TextAlignmentInfo())
          .Stored(&T::IsTextAlignStored)
          .Prop("Transparent", &T::GetTransparent, &T::SetTransparent)
          .Stored(&T::IsTransparentStored)
          .Prop("Visible", &T::GetVisible, &T::SetVisible)
          .Stored(&T::IsVisibleStored);
  return info;
}

// While the base constructor runs, virtual calls do not reach this class's overrides, so the
// shadow is set up again at the end.
TLegendTitle::TLegendTitle(TCustomPlotPanel* AOwner) : TStringsShape(AOwner) {
  IDraw2D = true;
  InitTransparent(true);
  // Adds bold to the style bits already set instead of replacing them.
  GetFont()->SetStyle(GetFont()->GetStyle() | FontStyleBit(fsBold));
  // The base made the shadow before this class's defaults applied.
  InitShadow(GetShadow());
}

// Changes the colour and size but keeps the current visibility.
void TLegendTitle::InitShadow(TPlotShadow* Shadow) {
  Shadow->InitValues(Shadow->GetVisible(), TColor(0xC0C0C0), 2);
}

void TLegendTitle::InitEmboss(TPlotEmboss* Emboss) {
  Emboss->InitValues(Emboss->GetVisible(), TColor(0xC0C0C0), 2);
}

// A source of another type skips the lines and goes straight to the base class.
void TLegendTitle::Assign(TPersistent* Source) {
  if (auto* t = dynamic_cast<TLegendTitle*>(Source)) SetTextLines(t->GetTextLines());
  TStringsShape::Assign(Source);
}
