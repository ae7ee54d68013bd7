/*
 * Holds the legend's settings, works out what it lists and turns clicks into item indexes.
 * CalcLegendStyle resolves the automatic style, and InternalLegendStyle keeps the resolved one for
 * FormattedLegend, CalcInverted and the drawing code. Clicked reads the bounds, row and column
 * counts left by the last layout, so its answer fits only a legend that has been laid out. Its
 * result goes to DoMouseDown, which selects the item and may switch a series or group. That step
 * indexes LegendSeriesList, so item numbers and that list must follow the same filter.
 */
#include "chart/Legend.h"

#include <algorithm>

#include "chart/AxisPanel.h"
#include "chart/PlotConst.h"
#include "chart/SeriesLegend.h"
#include "chart/SharedEnumInfo.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Cursors.h"

// The names stand in the order of the TLegendAlignment constants, so a new constant needs its name
// at the same place. The local static is built on the first call, which lets other static
// initialisers use it in any order.
const TEnumInfo& LegendAlignmentInfo() {
  static const TEnumInfo info("TLegendAlignment", {"laLeft", "laRight", "laTop", "laBottom"});
  return info;
}

const TEnumInfo& LegendStyleInfo() {
  static const TEnumInfo info("TLegendStyle",
                              {"lsAuto", "lsSeries", "lsValues", "lsLastValues", "lsSeriesGroups"});
  return info;
}

const TEnumInfo& LegendTextStyleInfo() {
  static const TEnumInfo info(
      "TLegendTextStyle", {"ltsPlain", "ltsLeftValue", "ltsRightValue", "ltsLeftPercent",
                           "ltsRightPercent", "ltsXValue", "ltsValue", "ltsPercent", "ltsXAndValue",
                           "ltsXAndPercent", "ltsXAndText", "ltsXAndValueAndText"});
  return info;
}

const TEnumInfo& CheckBoxesStyleInfo() {
  static const TEnumInfo info("TCheckBoxesStyle", {"cbsCheck", "cbsRadio"});
  return info;
}

namespace {

// Kept local because only the property table at the end of this file uses it; the other four are
// declared in Legend.h.
const TEnumInfo& LegendJustifyInfo() {
  static const TEnumInfo info("TLegendJustify", {"ljAutomatic", "ljYes", "ljNo"});
  return info;
}

}  // namespace

// ---------------- construction ----------------

TCustomChartLegend::TCustomChartLegend(TCustomPlotPanel* AOwner)
    : TPlotCustomShapePosition(AOwner),
      FDividingLines(std::make_unique<TPlotHiddenPen>(Changed())),
      FItems(std::make_unique<TLegendItems>(this)),
      FSymbol(std::make_unique<TLegendSymbol>(this, AOwner)) {
  FDividingLines->SetEndStyle(esFlat);
  // The lambda holds a bare this, which works because the legend owns the symbol and destroys it
  // along with itself.
  FSymbol->CalcItemHeight = [this] { return CalcItemHeight(); };
  IDraw2D = true;
  FAutoSize = false;
  // Direction and colours are set although the gradient starts hidden, so switching it on later
  // gives a grey and white fill without further setup.
  TPlotGradient* g = GetGradient();
  g->InitDirection(gdRightLeft);
  g->InitColors(TColor(0xC0C0C0), TColor(0xFFFFFF));
  g->SetVisible(false);
}

TCustomChartLegend::~TCustomChartLegend() = default;

// Null both without a parent and when the parent is a panel of another kind, so callers test the
// result before using it.
TCustomAxisPanel* TCustomChartLegend::Chart() const {
  return dynamic_cast<TCustomAxisPanel*>(GetParentChart());
}

// Plain settings are written straight to the fields, so the setters' side effects, such as the
// radio rule and the change event, don't run here. The owned objects are copied by content. A
// source without a selection or title removes this legend's own, because their setters treat null
// as delete.
void TCustomChartLegend::Assign(TPersistent* Source) {
  if (auto* l = dynamic_cast<TCustomChartLegend*>(Source)) {
    FAlignment = l->FAlignment;
    FCheckBoxes = l->FCheckBoxes;
    FCheckBoxesStyle = l->FCheckBoxesStyle;
    FCurrentPage = l->FCurrentPage;
    FDividingLines->Assign(l->FDividingLines.get());
    FDrawBehind = l->FDrawBehind;
    FFirstValue = l->FFirstValue;
    FFontSeriesColor = l->FFontSeriesColor;
    FGlobalTransp = l->FGlobalTransp;
    FHorizJustify = l->FHorizJustify;
    FHorizMargin = l->FHorizMargin;
    FInverted = l->FInverted;
    FLeftPercent = l->FLeftPercent;
    FLegendStyle = l->FLegendStyle;
    FMaxNumRows = l->FMaxNumRows;
    FPosUnits = l->FPosUnits;
    FResizeChart = l->FResizeChart;
    SetSelected(l->FSelected.get());
    FSymbol->Assign(l->FSymbol.get());
    FTextStyle = l->FTextStyle;
    SetTitle(l->FTitle.get());
    FTopLeftPos = l->FTopLeftPos;
    FTopPercent = l->FTopPercent;
    FVertMargin = l->FVertMargin;
    FVertSpacing = l->FVertSpacing;
  }
  // Runs for every source, so a shape that is not a legend still reaches the base class.
  TPlotCustomShapePosition::Assign(Source);
}

void TCustomChartLegend::SetParent(TCustomPlotPanel* Value) {
  TPlotCustomShapePosition::SetParent(Value);
  // The title is made on demand and may not exist yet; if it is made later, GetTitle gives it the
  // parent of that moment.
  if (FSymbol) FSymbol->Parent = Value;
  if (FTitle) FTitle->SetParent(Value);
}

// ---------------- properties ----------------

void TCustomChartLegend::LegendChanged() {
  // The repaint needs no parent check here, but the event does: without a parent there is nobody
  // to broadcast to.
  Repaint();
  if (TCustomPlotPanel* p = GetParentChart())
    p->BroadcastPlotEventClass(&PlotEventOf<TChartLegendEvent>);
}

void TCustomChartLegend::SetCheckBoxes(bool Value) {
  if (FCheckBoxes == Value) return;
  FCheckBoxes = Value;
  LegendChanged();
}

// Switching to radio buttons enforces at most one active entry by keeping the first active one.
// With series A off, B on and C on, B stays on and C goes off. If none is active, none is switched
// on.
void TCustomChartLegend::SetCheckBoxesStyle(TCheckBoxesStyle Value) {
  if (FCheckBoxesStyle == Value) return;
  FCheckBoxesStyle = Value;
  if (Value == cbsRadio) {
    // Before any layout the style may still be unresolved, and the choice between groups and
    // series below depends on it.
    if (InternalLegendStyle == lsAuto) InternalLegendStyle = CalcLegendStyle();
    bool first = true;
    if (InternalLegendStyle == lsSeriesGroups) {
      TCustomAxisPanel* chart = Chart();
      TSeriesGroups* groups = chart ? chart->GetSeriesGroups() : nullptr;
      for (int i = 0; groups && i < groups->Count(); ++i) {
        TSeriesGroup* g = groups->Get(i);
        // Only groups that are fully on count; any other state is left as it is.
        if (g->GetActive() != gaYes) continue;
        if (!first) g->SetActive(gaNo);
        first = false;
      }
    } else {
      // The list is a copy, so switching series off inside the loop can't change what is being
      // walked, even though activity is part of the filter.
      for (TChartSeries* s : LegendSeriesList()) {
        if (!s->GetActive()) continue;
        if (!first) s->SetActive(false);
        first = false;
      }
    }
  }
  LegendChanged();
}

void TCustomChartLegend::SetFirstValue(int Value) {
  // Thrown before the store, so a refused value leaves the old one in place. Clicked and the
  // drawing loops can therefore count on a first value of zero or more.
  if (Value < 0) throw LegendException(PlotMsg_LegendFirstValue);
  ChartStore(FFirstValue, Value);
}

void TCustomChartLegend::SetLegendStyle(TLegendStyle Value) {
  FLegendStyle = Value;
  // Resolved at once rather than at the next layout, so FormattedLegend already answers for the
  // new style.
  InternalLegendStyle = CalcLegendStyle();
  Repaint();
}

TPlotSelected* TCustomChartLegend::GetSelected() {
  // Reading creates the object. Code that only wants to look, such as CalcCursor and HasSelected,
  // tests FSelected instead.
  if (!FSelected) FSelected = std::make_unique<TPlotSelected>(this);
  return FSelected.get();
}

void TCustomChartLegend::SetSelected(TPlotSelected* Value) {
  if (Value == nullptr)
    FSelected.reset();
  else
    GetSelected()->Assign(Value);
}

void TCustomChartLegend::SetSeries(TChartSeries* Value) {
  // The legend does not own this series. It must be set back to null before the series is
  // destroyed, because GetLegendSeries hands the pointer out unchecked.
  FSeries = Value;
  Repaint();
}

TLegendTitle* TCustomChartLegend::GetTitle() {
  if (!FTitle) FTitle = std::make_unique<TLegendTitle>(GetParentChart());
  return FTitle.get();
}

void TCustomChartLegend::SetTitle(TLegendTitle* Value) {
  if (Value == nullptr)
    FTitle.reset();
  else
    GetTitle()->Assign(Value);
}

// ---------------- what the legend lists ----------------

std::vector<TChartSeries*> TCustomChartLegend::LegendSeriesList() const {
  // Chart order is kept. With A on, B off and C on, the list is A, C without check boxes and A, B,
  // C with them, so a series that was switched off keeps the row needed to switch it on again.
  std::vector<TChartSeries*> list;
  TCustomAxisPanel* chart = Chart();
  if (chart == nullptr) return list;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    if (s->GetShowInLegend() && (FCheckBoxes || s->GetActive())) list.push_back(s);
  }
  return list;
}

TChartSeries* TCustomChartLegend::ItemSeries(int Index, bool OnlyActive) const {
  TCustomAxisPanel* chart = Chart();
  return chart ? chart->SeriesLegend(Index, OnlyActive) : nullptr;
}

// Never returns lsAuto. An explicit style wins, then check boxes call for a series list, as a list
// of values has none. Otherwise the count decides: two shown active series give lsSeries, one or
// none gives lsValues.
TLegendStyle TCustomChartLegend::CalcLegendStyle() const {
  if (FLegendStyle != lsAuto) return FLegendStyle;
  if (FCheckBoxes) return lsSeries;
  TCustomAxisPanel* chart = Chart();
  int shown = 0;
  for (int i = 0; chart && i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    if (s->GetActive() && s->GetShowInLegend()) ++shown;
  }
  return shown > 1 ? lsSeries : lsValues;
}

// Picks the series whose values are listed: the one set by hand, even if inactive, then the first
// active one shown in the legend, then the first active one at all. Null means no active series or
// no chart.
TChartSeries* TCustomChartLegend::GetLegendSeries() const {
  if (FSeries) return FSeries;
  TCustomAxisPanel* chart = Chart();
  if (chart == nullptr) return nullptr;
  TChartSeries* firstActive = nullptr;
  for (int i = 0; i < chart->SeriesCount(); ++i) {
    TChartSeries* s = chart->GetSeries(i);
    if (!s->GetActive()) continue;
    if (s->GetShowInLegend()) return s;
    if (!firstActive) firstActive = s;
  }
  return firstActive;
}

bool TCustomChartLegend::HasCheckBoxes() const {
  // Asks CalcLegendStyle rather than the stored style, so the answer is current even between
  // layouts.
  return FCheckBoxes && CalcLegendStyle() != lsValues;
}

bool TCustomChartLegend::ShouldDraw() const {
  if (!GetVisible()) return false;
  // With check boxes the legend stays even when every series is off; otherwise the user would have
  // no way to switch one back on.
  if (FCheckBoxes) return true;
  TCustomAxisPanel* chart = Chart();
  return chart && chart->CountActiveSeries() > 0;
}

bool TCustomChartLegend::CalcInverted() const {
  bool inverted = FInverted;
  // A series that wants its values reversed flips the setting, so the two cancel out when both are
  // set. This applies to value lists only.
  if (InternalLegendStyle == lsValues)
    if (TChartSeries* s = GetLegendSeries(); s && s->InvertedLegend()) inverted = !inverted;
  return inverted;
}

std::string TCustomChartLegend::FormattedValue(TChartSeries* ASeries, int Index) const {
  // Index -1 arrives from FormattedLegend when a series has no items: its last index is then 0 -
  // 1.
  if (ASeries == nullptr || Index == -1) return {};
  std::string text = ASeries->LegendString(Index, FTextStyle);
  // An item takes a single row, so line breaks would spoil the layout.
  std::replace(text.begin(), text.end(), PlotLineSeparator, ' ');
  return text;
}

std::string TCustomChartLegend::FormattedLegend(int Index) {
  std::string text;
  const bool onlyActive = !FCheckBoxes;
  switch (InternalLegendStyle) {
    case lsSeries:
      if (Chart()) text = Chart()->SeriesTitleLegend(Index, onlyActive);
      break;
    case lsLastValues:
      if (TChartSeries* s = ItemSeries(Index, onlyActive))
        text = FormattedValue(s, s->CountLegendItems() - 1);
      break;
    case lsSeriesGroups:
      if (TCustomAxisPanel* chart = Chart(); chart && Index < chart->GetSeriesGroups()->Count())
        text = chart->GetSeriesGroups()->Get(Index)->GetName();
      break;
    // Covers lsValues, and also lsAuto while no style has been resolved yet.
    default:
      text = FormattedValue(GetLegendSeries(), Index);
      break;
  }
  // The chart's hook comes last, once the text for the style is in place, and is also called when
  // that text is empty.
  if (TCustomAxisPanel* chart = Chart())
    chart->DoGetLegendText(this, InternalLegendStyle, Index, text);
  return text;
}

// ---------------- mouse ----------------

int TCustomChartLegend::CalcCursor() const {
  if (FSelected && FSelected->GetVisible()) return crHandPoint;
  return GetCursor();
}

bool TCustomChartLegend::DoMouseDown(int Index) {
  // Also done for -1. Item indexes start at zero, so -1 matches none of them and no item is drawn
  // as selected.
  GetSelected()->SetItemIndex(Index);
  if (Index == -1 || !HasCheckBoxes()) return false;
  TCustomAxisPanel* chart = Chart();
  if (chart == nullptr) return false;
  if (CalcLegendStyle() == lsSeriesGroups) {
    TSeriesGroups* groups = chart->GetSeriesGroups();
    if (Index >= groups->Count()) return false;
    if (FCheckBoxesStyle == cbsRadio) {
      for (int i = 0; i < groups->Count(); ++i)
        groups->Get(i)->SetActive(i == Index ? gaYes : gaNo);
    } else {
      TSeriesGroup* g = groups->Get(Index);
      // Any state other than gaNo switches the group off; only gaNo switches it on.
      g->SetActive(g->GetActive() == gaNo ? gaYes : gaNo);
    }
    return true;
  }
  // HasCheckBoxes has already made sure check boxes are in use, so inactive series are in the list
  // too and Index counts the rows the user sees.
  const std::vector<TChartSeries*> list = LegendSeriesList();
  if (FCheckBoxesStyle == cbsRadio) {
    for (size_t i = 0; i < list.size(); ++i) list[i]->SetActive(int(i) == Index);
  } else if (Index < int(list.size())) {
    list[size_t(Index)]->SetActive(!list[size_t(Index)]->GetActive());
  }
  return true;
}

// Both ends of a band count, so a shared edge belongs to the upper row. With the first band at 10
// and a height of 15, Y 25 gives row 0 and Y 26 gives row 1. When inverted, the top one of four
// rows is returned as row 3.
int TCustomChartLegend::ClickedRow(int Y) {
  const bool inverted = CalcInverted();
  const int top = FirstItemTop() + 1;
  for (int r = 0; r < NumRows; ++r) {
    const int bandTop = top + r * ItemHeight;
    if (Y >= bandTop && Y <= bandTop + ItemHeight) return inverted ? NumRows - 1 - r : r;
  }
  return -1;
}

int TCustomChartLegend::Clicked(int X, int Y) {
  TRect r = ShapeBounds;
  // A handler can reserve space at the right of a side legend; clicks there hit no item.
  if (Vertical() && OnCalcSize) {
    int size = 0;
    OnCalcSize(this, size);
    r.Right -= size;
  }
  if (X < r.Left || X > r.Right || Y < r.Top || Y > r.Bottom) return -1;
  if (TCustomAxisPanel* chart = Chart(); chart && chart->GetCanvas()) {
    // The legend's font goes on the canvas before the row height is worked out again, because
    // ClickedRow divides the box by ItemHeight.
    chart->GetCanvas()->AssignFont(GetFont());
    ItemHeight = CalcItemHeight();
  }
  const int row = ClickedRow(Y);
  if (row == -1) return -1;
  // A side legend has one item per row and ClickedRow has already dealt with inversion. With a
  // first value of 5, row 2 is item 7.
  if (Vertical()) return FFirstValue + row;
  if (NumCols <= 0) return -1;
  const bool inverted = CalcInverted();
  if (IJustify) {
    int x = r.Left;
    for (int j = 0; j < NumCols; ++j) {
      const int w = ColumnWidth(j);
      if (X >= x && X < x + w) {
        // When inverted, the bottom row may be partly filled, and m is the number of items in it.
        // Eight items in three columns give m = 2. A click at the top left has row 2 and j 0, so
        // the index is 2 * 3 + 2 - 0 - 1 = 7, the last item. A remainder of zero means a full row,
        // hence NumCols.
        int k = (ILastValue - FFirstValue + 1) % NumCols;
        const int m = k <= 0 ? NumCols : k;
        const int index = inverted ? row * NumCols + m - j - 1 : row * NumCols + j;
        // Cells after the last item are empty: with eight items in three columns, row 2 and column
        // 2 give 8, which is past 7.
        if (index > ITotalItems - 1) return -1;
        return FFirstValue + index;
      }
      x += w;
    }
    return -1;
  }
  // Without justification only the column decides the item; the row merely had to be hit. Inverted
  // with four columns and a first value of 2, the leftmost column gives 4 + 2 - 0 - 1 = 5.
  int x = r.Left + 1;
  for (int n = 0; n < NumCols; ++n) {
    const int w = ColumnWidth(n);
    if (X >= x && X < x + w) return inverted ? NumCols + FFirstValue - n - 1 : FFirstValue + n;
    x += w;
  }
  return -1;
}

// ---------------- published properties ----------------

const TClassInfo* TCustomChartLegend::Class() {
  static const TClassInfo* info =
      TClassDecl<TCustomChartLegend>("TCustomChartLegend", TPlotCustomShapePosition::Class());
  return info;
}

// Defaults for the legend's own settings repeat the initial values in Legend.h, such as laRight,
// 10 for TopPos and 2 for TextSymbolGap, so change both together. Selected and Title use
// HasSelected and HasTitle as their stored tests, which look at the pointer without creating the
// object as the getters would.
const TClassInfo* TChartLegend::Class() {
  using L = TChartLegend;
  static const TClassInfo* info =
      TClassDecl<L>("TChartLegend", TCustomChartLegend::Class())
          .Enum("Alignment", &L::GetAlignment, &L::SetAlignment, LegendAlignmentInfo())
          .Default(laRight)
          .Enum("Bevel", &L::GetBevel, &L::SetBevel, BevelCutInfo())
          .Default(bvNone)
          .Prop("BevelWidth", &L::GetBevelWidth, &L::SetBevelWidth)
          .Default(2)
          .Prop("Brush", &L::GetBrush, &L::SetBrush)
          .Prop("CheckBoxes", &L::GetCheckBoxes, &L::SetCheckBoxes)
          .Default(0)
          .Enum("CheckBoxesStyle", &L::GetCheckBoxesStyle, &L::SetCheckBoxesStyle,
                CheckBoxesStyleInfo())
          .Default(cbsCheck)
          .Prop("Children", &L::GetChildren, &L::SetChildren)
          .Stored(&L::IsChildrenStored)
          .Prop("ClipText", &L::GetClipText, &L::SetClipText)
          .Default(1)
          .Prop("Color", &L::GetColor, &L::SetColor)
          .Default(int64_t(clWhite))
          .Prop("ColorWidth", &L::GetColorWidth, &L::SetColorWidth)
          .Default(20)
          .Prop("CurrentPage", &L::GetCurrentPage, &L::SetCurrentPage)
          .Default(1)
          .Prop("Cursor", &L::GetCursor, &L::SetCursor)
          .Default(0)
          .Prop("CustomPosition", &L::GetCustomPosition, &L::SetCustomPosition)
          .Stored(&L::IsCustomStored)
          .Prop("DividingLines", &L::GetDividingLines, &L::SetDividingLines)
          .Prop("DrawBehind", &L::GetDrawBehind, &L::SetDrawBehind)
          .Default(0)
          .Prop("Emboss", &L::EmbossProp, &L::SetEmboss)
          .Prop("FirstValue", &L::GetFirstValue, &L::SetFirstValue)
          .Default(0)
          .Prop("Font", &L::GetFont, &L::SetFont)
          .Prop("FontSeriesColor", &L::GetFontSeriesColor, &L::SetFontSeriesColor)
          .Default(0)
          .Prop("Frame", &L::GetFrame, &L::SetFrame)
          .Prop("GlobalTransparency", &L::GetGlobalTransparency, &L::SetGlobalTransparency)
          .Default(0)
          .Prop("Gradient", &L::GetGradient, &L::SetGradient)
          .Enum("HorizJustify", &L::GetHorizJustify, &L::SetHorizJustify, LegendJustifyInfo())
          .Default(ljAutomatic)
          .Prop("HorizMargin", &L::GetHorizMargin, &L::SetHorizMargin)
          .Default(0)
          .Prop("Inverted", &L::GetInverted, &L::SetInverted)
          .Default(0)
          .Prop("Left", &L::GetLeft, &L::SetLeft)
          .Stored(&L::IsPosStored)
          .Prop("LeftPercent", &L::GetLeftPercent, &L::SetLeftPercent)
          .Default(0)
          .Enum("LegendStyle", &L::GetLegendStyle, &L::SetLegendStyle, LegendStyleInfo())
          .Default(lsAuto)
          .Prop("Margins", &L::GetMargins, &L::SetMargins)
          .Prop("MaxNumRows", &L::GetMaxNumRows, &L::SetMaxNumRows)
          .Default(0)
          .Prop("Picture", &L::PictureProp, &L::SetPicture)
          .Stored(&L::IsPictureStored)
          .Enum("PositionUnits", &L::GetPositionUnits, &L::SetPositionUnits, PlotUnitsInfo())
          .Default(muPixels)
          .Prop("ResizeChart", &L::GetResizeChart, &L::SetResizeChart)
          .Default(1)
          .Prop("RoundSize", &L::GetRoundSize, &L::SetRoundSize)
          .Default(16)
          .Prop("Selected", &L::GetSelected, &L::SetSelected)
          .Stored(&L::HasSelected)
          .Prop("Shadow", &L::GetShadow, &L::SetShadow)
          .Prop("ShapeCallout", &L::CalloutProp, &L::SetCallout)
          .Enum("ShapeStyle", &L::GetShapeStyle, &L::SetShapeStyle, ShapeStyleInfo())
          .Default(fosRectangle)
          .Prop("Symbol", &L::GetSymbol, &L::SetSymbol)
          .Enum("TextStyle", &L::GetTextStyle, &L::SetTextStyle, LegendTextStyleInfo())
          .Default(ltsLeftValue)
          .Enum("TextFormat", &L::GetTextFormat, &L::SetTextFormat, TextFormatInfo())
          .Default(ttfNormal)
          .Prop("TextSymbolGap", &L::GetTextSymbolGap, &L::SetTextSymbolGap)
          .Default(2)
          .Prop("Title", &L::GetTitle, &L::SetTitle)
          .Stored(&L::HasTitle)
          .Prop("Top", &L::GetTop, &L::SetTop)
          .Stored(&L::IsPosStored)
          .Prop("TopPercent", &L::GetTopPercent, &L::SetTopPercent)
          .Default(0)
          .Prop("TopPos", &L::GetTopPos, &L::SetTopPos)
          .Default(10)
          .Prop("Transparency", &L::GetTransparency, &L::SetTransparency)
          .Default(0)
          .Prop("Transparent", &L::GetTransparent, &L::SetTransparent)
          .Stored(&L::IsTransparentStored)
          .Prop("VertMargin", &L::GetVertMargin, &L::SetVertMargin)
          .Default(0)
          .Prop("VertSpacing", &L::GetVertSpacing, &L::SetVertSpacing)
          .Default(0)
          .Prop("Visible", &L::GetVisible, &L::SetVisible)
          .Stored(&L::IsVisibleStored);
  return info;
}
