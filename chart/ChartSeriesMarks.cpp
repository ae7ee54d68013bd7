// What a series says in its marks and legend rows, and the loop that places
// and draws its marks; the series' naming routines.

#include <algorithm>
#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/ChartSeries.h"
#include "chart/PlotBlend.h"
#include "chart/PlotCanvas.h"
#include "chart/PlotConst.h"
#include "chart/PlotHover.h"
#include "chart/PlotPicture.h"
#include "chart/PlotRoutines.h"
#include "chart/SeriesLegend.h"
#include "chart/SeriesMarks.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/UserNumbers.h"

namespace {

// Builds the texts of marks and legend rows, draws both, and names series. DrawMarks walks the
// visible points: GetMarkText supplies the text, CalculateMarkPosition measures and places the
// mark, and DrawMark draws it unless overlap handling rejects it. Legend rows take their text from
// LegendString and their symbol from DrawLegend, which prepares the canvas before calling
// DrawLegendShape. DrawMarks and the legend drawing cast the parent to a concrete panel and do
// nothing when that fails.
TCustomAxisPanel* AsAxisPanel(TChartSeriesPanel* P) { return dynamic_cast<TCustomAxisPanel*>(P); }

std::string Joined(const std::string& A, const std::string& Sep, const std::string& B) {
  return A + Sep + B;
}

}  // namespace

// ---------------- the marks object ----------------

TSeriesMarks* TChartSeries::GetMarks() {
  // The marks are created on first use and given their parent panel then; a parent that is not a
  // TCustomPlotPanel is passed as null.
  if (!FMarks) {
    FMarks = std::make_unique<TSeriesMarks>(this);
    FMarks->SetParent(dynamic_cast<TCustomPlotPanel*>(FParent));
  }
  return FMarks.get();
}

void TChartSeries::SetMarks(TSeriesMarks* Value) { GetMarks()->Assign(Value); }

// Tests FMarks directly instead of calling GetMarks, so that asking does not create the object.
// The two queries below do the same.
bool TChartSeries::HasMarksToDraw() const { return FMarks && FMarks->GetVisible(); }

bool TChartSeries::MarksOnTop() const { return FMarks && FMarks->GetOnTop(); }

bool TChartSeries::MarksClip() const { return FMarks && FMarks->GetClip(); }

// ---------------- mark texts ----------------

std::string TChartSeries::MarkPercent(int ValueIndex, bool AddTotal) const {
  const double total = MandatoryValueList->TotalABS();
  // The sign is dropped: -20 against a total of 80 gives 25. A zero total gives 100 instead of
  // dividing by zero.
  const double p = total != 0 ? std::fabs(GetMarkValue(ValueIndex)) * 100 / total : 100;
  std::string text = FormatFloatUser(FPercentFormat, p);
  if (!AddTotal) return text;
  const bool multi = FMarks && FMarks->GetMultiLine();
  return Format(multi ? PlotMsg_DefaultPercentOf2 : PlotMsg_DefaultPercentOf,
                {text, FormatFloatUser(FValueFormat, total)});
}

std::string TChartSeries::GetMarkTextStyle(bool MultiLine, int ValueIndex,
                                           TSeriesMarksStyle Style) const {
  const std::string sep = MultiLine ? std::string(1, PlotLineSeparator) : std::string(" ");
  const std::string value = FormatFloatUser(FValueFormat, GetMarkValue(ValueIndex));
  const std::string label = GetMarkLabel(ValueIndex);
  const std::string labelOrValue = label.empty() ? value : label;
  // A lambda, so the axis is looked up only for the styles that show X. Without an axis the value
  // format is used.
  auto xText = [&] {
    const double x = NotMandatoryValueList->GetValue(ValueIndex);
    TChartAxis* axis = GetHorizAxisInUse();
    return axis ? axis->LabelValue(x) : FormatFloatUser(FValueFormat, x);
  };
  switch (Style) {
    case smsValue:
      return value;
    case smsPercent:
      return MarkPercent(ValueIndex, false);
    case smsLabel:
      return label;
    case smsLabelPercent:
      return Joined(labelOrValue, sep, MarkPercent(ValueIndex, false));
    case smsLabelValue:
      return label.empty() ? value : Joined(label, sep, value);
    case smsLegend: {
      TCustomAxisPanel* chart = AsAxisPanel(FParent);
      if (!chart) return {};
      std::string text = chart->FormattedValueLegend(const_cast<TChartSeries*>(this), ValueIndex);
      // Single-line text cannot keep the legend's column separators, so they become spaces.
      if (!MultiLine) std::replace(text.begin(), text.end(), PlotColumnSeparator, ' ');
      return text;
    }
    case smsPercentTotal:
      return MarkPercent(ValueIndex, true);
    case smsLabelPercentTotal:
      return Joined(labelOrValue, sep, MarkPercent(ValueIndex, true));
    case smsXValue:
      return xText();
    case smsXY:
      return Joined(xText(), sep, value);
    case smsSeriesTitle:
      return SeriesTitleOrName(this, false);
    case smsPointIndex:
      return std::to_string(ValueIndex);
    case smsPercentRelative: {
      double p = 100;
      // Percent of the first point: with 50 first, a value of 75 gives 150. The first point shows
      // 100 even when it is zero, and later points show 0 if the first is zero.
      if (ValueIndex != 0) {
        const double first = GetMarkValue(0);
        p = first != 0 ? GetMarkValue(ValueIndex) * 100 / first : 0;
      }
      return FormatFloatUser(FPercentFormat, p);
    }
    case smsLabelPercentValue:
      return Joined(Joined(labelOrValue, sep, MarkPercent(ValueIndex, false)), sep, value);
    case smsLabelOrValue:
      return labelOrValue;
  }
  return {};
}

std::string TChartSeries::GetMarkText(int ValueIndex) {
  TSeriesMarks* marks = GetMarks();
  std::string text;
  TMarksItem* item = marks->GetItems()->Find(ValueIndex);
  // An item's text counts only when it is flagged as custom; otherwise the text is generated from
  // the marks' style.
  if (item && item->ICustomText) {
    text = item->GetText();
    // One trailing line break is cut, so it does not add an empty last line to the mark.
    if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
      text.resize(text.size() - 2);
  } else {
    text = GetMarkTextStyle(marks->GetMultiLine(), ValueIndex, marks->GetStyle());
  }
  // Runs last, for custom and generated texts alike. DrawMarks skips the mark if the text ends up
  // empty.
  if (OnGetMarkText) OnGetMarkText(this, ValueIndex, text);
  return text;
}

// ---------------- placing and drawing marks ----------------

bool TChartSeries::CanDrawMark(int ValueIndex) const {
  if (IsNull(ValueIndex)) return false;
  // Soft clipping drops the whole mark when its point lies outside the chart rectangle; without
  // it, only nulls are refused.
  return !(FMarks && FMarks->GetSoftClip()) || IsPointInChartRect(ValueIndex);
}

void TChartSeries::DrawMarks() {
  TSeriesMarks* marks = GetMarks();
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  if (chart == nullptr) return;
  TCanvas3D* c = chart->GetCanvas();
  const bool blending = marks->GetUseSeriesTransparency() && FTransparency != 0;
  TPlotBlend* blend = blending ? c->BeginBlending(TRect{}, FTransparency) : nullptr;
  // A negative first index means no point is visible. Blending is still closed below, so its begin
  // and end stay paired.
  if (FFirstVisibleIndex >= 0) {
    // At least 1, because a zero here would make the modulo below divide by zero.
    const int every = std::max(1, marks->CalcEvery());
    TSeriesMarkPosition position;
    for (int i = FFirstVisibleIndex; i <= FLastVisibleIndex; ++i) {
      // Counted from index 0, not from the first visible point: with every third mark and points
      // visible from 4, marks fall on 6, 9 and so on. The same points therefore keep their marks
      // while scrolling.
      if (i % every != 0 || !CanDrawMark(i)) continue;
      const std::string text = GetMarkText(i);
      if (text.empty()) continue;
      TCustomTextShape* shape = marks->MarkItem(i);
      if (!shape->GetVisible()) continue;
      TPlotShapes* children = marks->GetChildren();
      // Child shapes show the same point in their own styles, so their texts are renewed for each
      // mark.
      for (int k = 0; k < children->Count(); ++k)
        if (auto* child = dynamic_cast<TSeriesMarkShape*>(children->Get(k)->GetShape()))
          child->SetText(GetMarkTextStyle(marks->GetMultiLine(), i, child->GetStyle()));
      const TFontStyles style = shape->GetFont()->GetStyle();
      if (ShouldHoverMark(i))
        shape->GetFont()->SetStyle(GetSelected()->GetHover()->GetFont()->GetStyle());
      // Started afresh for each mark, so nothing carries over from the previous one.
      position = TSeriesMarkPosition{};
      CalculateMarkPosition(shape, text, CalcXPos(i), CalcYPos(i), position);
      shape->GetFont()->SetStyle(style);
      const bool entity = c->SupportsID;
      if (entity) c->BeginEntity(std::to_string(i), nullptr, nullptr);
      DrawMark(i, text, position);
      if (entity) c->EndEntity();
    }
  }
  if (blending) c->EndBlending(blend);
}

void TChartSeries::DrawMark(int ValueIndex, const std::string& Text,
                            TSeriesMarkPosition& Position) {
  TSeriesMarks* marks = GetMarks();
  // Without automatic placement AntiOverlap is not called and the mark is drawn regardless. With
  // it, the mark is drawn only if AntiOverlap returns true.
  if (!marks->GetAutoPosition() || marks->AntiOverlap(FFirstVisibleIndex, ValueIndex, Position))
    marks->InternalDraw(ValueIndex, GetValueColor(ValueIndex), Position, Text);
}

void TChartSeries::CalculateMarkPosition(TCustomTextShape* Shape, const std::string& Text, int X,
                                         int Y, TSeriesMarkPosition& Position) {
  TSeriesMarks* marks = GetMarks();
  auto* chart = dynamic_cast<TCustomPlotPanel*>(FParent);
  // The text has to be set before CalcBounds, since the width and height read below depend on it.
  Shape->SetText(Text);
  if (chart) Shape->CalcBounds(chart);
  int w = Shape->GetWidth(), h = Shape->GetHeight();
  // Kept before the pen is added, so that the symbol's square stays as high as the text box.
  const int h0 = h;
  TSeriesMarksSymbol* symbol = marks->SymbolIfAny();
  if (symbol && symbol->ShouldDraw()) {
    // Makes room for the symbol: a 60 by 20 box becomes 76 wide, and a symbol pen of width 3 makes
    // it 79 by 23. The symbol itself gets a 20 by 20 square.
    w += h - 4;
    const int pen = symbol->GetPen()->GetWidth();
    if (pen >= 2) {
      w += pen;
      h += pen;
    }
  }
  Position.Width = w;
  Position.Height = h;
  if (symbol) symbol->ShapeBounds = TRect{0, 0, h0, h0};
  // The size must already be in Position when the mark is moved to its point.
  marks->GetPositions()->MoveTo(Position, X, Y);
}

TPoint TChartSeries::MarkOverlap(int ValueIndex, const TRect& R, const TRect& Other) const {
  (void)ValueIndex;
  // The result is the shift that takes R just clear of Other, along the value direction only. If R
  // spans 10 to 30 and Other starts at 20, the shift is -10; if R starts at 25 and Other ends at
  // 30, it is 5.
  if (YMandatory) return TPoint{0, R.Top < Other.Top ? Other.Top - R.Bottom : Other.Bottom - R.Top};
  return TPoint{R.Left < Other.Left ? Other.Left - R.Right : Other.Right - R.Left, 0};
}

int TChartSeries::MaxMarkWidth() {
  int result = 0;
  TSeriesMarks* marks = GetMarks();
  // Goes through all points, not just the visible ones, and leaves out hidden marks. An empty
  // series gives 0.
  for (int i = 0; i < Count(); ++i)
    if (marks->MarkItem(i)->GetVisible()) result = std::max(result, marks->TextWidth(i));
  return result;
}

// ---------------- legend ----------------

std::string TChartSeries::LegendString(int LegendIndex, TLegendTextStyle Style) const {
  // A legend row need not be the point of the same index, so everything below uses the translated
  // index.
  const int j = CalcLegendIndex(LegendIndex);
  const std::string label = GetXLabel(j);
  if (Style == ltsPlain) return label;
  const double v = GetMarkValue(j);
  const std::string value = MandatoryValueList->GetDateTime()
                                ? FormatDateTime(DateTimeDefaultFormat(v), v)
                                : FormatFloatUser(FValueFormat, v);
  const double total = MandatoryValueList->TotalABS();
  // Unlike in MarkPercent the sign is kept: -20 against a total of 80 gives -25.
  const std::string percent = FormatFloatUser(FPercentFormat, total != 0 ? v * 100 / total : 100);
  auto xText = [&] {
    const double x = FX->GetValue(j);
    TChartAxis* axis = GetHorizAxisInUse();
    return axis ? axis->LabelValue(x) : FormatFloatUser(FValueFormat, x);
  };
  const std::string S(1, PlotColumnSeparator);
  switch (Style) {
    case ltsPlain:
      return label;
    case ltsLeftValue:
      // An empty label leaves the value alone, with no stray separator. The percent styles below
      // do the same.
      return label.empty() ? value : value + S + label;
    case ltsRightValue:
      return label.empty() ? value : label + S + value;
    case ltsLeftPercent:
      return label.empty() ? percent : percent + S + label;
    case ltsRightPercent:
      return label.empty() ? percent : label + S + percent;
    case ltsXValue:
      return xText();
    case ltsValue:
      return value;
    case ltsPercent:
      return percent;
    case ltsXAndValue:
      return xText() + S + value;
    case ltsXAndPercent:
      return xText() + S + percent;
    case ltsXAndText:
      return xText() + S + label;
    case ltsXAndValueAndText:
      return xText() + S + value + S + label;
  }
  return label;
}

void TChartSeries::DrawLegend(int ValueIndex, const TRect& Rect) {
  TCustomAxisPanel* chart = AsAxisPanel(FParent);
  if (chart == nullptr) return;
  // Automatic repainting is held off while brush settings change during drawing. Both later exits
  // must put the saved value back.
  const bool repaint = chart->AutoRepaint;
  chart->AutoRepaint = false;
  // An index of -1 stands for the whole series; other indexes use the colour of that legend item.
  const TColor color = ValueIndex == -1 ? GetSeriesColor() : LegendItemColor(ValueIndex);
  if (color == clNone) {
    chart->AutoRepaint = repaint;
    return;
  }
  TCanvas3D* c = chart->GetCanvas();
  TPlotBrush* brush = GetBrush();
  c->GetBrush()->SetColor(color);
  TColor back = chart->LegendColor;
  const TBrushStyle style = brush->GetStyle();
  TBrushStyle newStyle = style;
  c->AssignVisiblePenColor(GetPen(), GetPen()->GetColor());
  // The background and brush style are passed in so that they can be replaced; the code below
  // compares them with what they were.
  PrepareLegendCanvas(ValueIndex, back, newStyle);
  if (TPlotPen* symbolPen = chart->LegendPen()) c->AssignVisiblePen(symbolPen);
  const int half = (Rect.Bottom - Rect.Top) / 2;
  // Keeps a thick pen within the row: a row 14 high allows a width of at most 7.
  if (c->GetPen()->GetWidth() > half) c->GetPen()->SetWidth(half);
  if (back == clDefault)
    back = chart->LegendColor == clDefault ? chart->GetColor() : chart->LegendColor;
  // The series' own brush takes the new style only for this drawing and gets the old one back
  // afterwards. A brush with a valid image is left as it is.
  const bool restyle = newStyle != style && (!brush->HasImage() || !brush->GetImage()->Valid());
  if (restyle) brush->SetStyle(newStyle);
  chart->SetBrushCanvas(color, brush, back);
  DrawLegendShape(ValueIndex, Rect);
  if (restyle) brush->SetStyle(style);
  chart->AutoRepaint = repaint;
}

void TChartSeries::DrawLegendShape(int ValueIndex, const TRect& Rect) {
  TCustomAxisPanel* chart = AsAxisPanel(FParent);
  if (chart == nullptr || chart->GetCanvas() == nullptr) return;
  TCanvas3D* c = chart->GetCanvas();
  TPlotBlend* blend = FTransparency != 0 ? c->BeginBlending(Rect, FTransparency) : nullptr;
  // Stays null unless a valid picture is found: the series image for the whole series, or the
  // point's own picture for a single item.
  TGraphic* graphic = nullptr;
  if (ValueIndex == -1) {
    if (HasLegend() && GetImage()->Valid()) graphic = GetImage()->GetGraphic();
  } else {
    c->GetBrush()->SetColor(LegendItemColor(ValueIndex));
    if (HasPictures())
      if (TPlotPicture* p = Pictures()->Get(ValueIndex); p && p->Valid()) graphic = p->GetGraphic();
  }
  chart->DrawLegendShape(Rect, graphic);
  if (blend) c->EndBlending(blend);
}

// ---------------- names ----------------

std::string SeriesNameOrIndex(const TCustomChartSeries* Series) {
  if (!Series->GetName().empty()) return Series->GetName();
  TChartSeriesPanel* chart = Series->GetParentChart();
  if (chart == nullptr) return {};
  // Numbered from 1, so an unnamed series at index 2 ends in 3. Without a chart there is no index,
  // and the result is empty.
  return PlotMsg_Series + std::to_string(chart->SeriesIndexOf(Series) + 1);
}

std::string SeriesTitleOrName(const TCustomChartSeries* Series, bool RemoveLineBreaks) {
  std::string title = Series->GetTitle();
  // A title made only of blanks and line breaks counts as missing.
  if (title.find_first_not_of(" \t\r\n") == std::string::npos) return SeriesNameOrIndex(Series);
  if (!RemoveLineBreaks) return title;
  std::replace(title.begin(), title.end(), PlotColumnSeparator, ' ');
  size_t pair = title.find("\n\r");
  if (pair == std::string::npos) pair = title.find("\r\n");
  // Dropping one character of the pair makes the break a single space: "Sales\r\nNorth" becomes
  // "Sales North", not two spaces.
  if (pair != std::string::npos) title.erase(pair, 1);
  std::replace(title.begin(), title.end(), '\r', ' ');
  std::replace(title.begin(), title.end(), '\n', ' ');
  return title;
}

void FillSeriesItems(TStrings* Strings, const std::vector<TCustomChartSeries*>& List,
                     bool UseTitles) {
  Strings->BeginUpdate();
  for (TCustomChartSeries* s : List) {
    if (s->IInternalUse) continue;
    const bool designing = (s->GetComponentState() & csDesigning) != 0;
    // A series hidden from the editor is still listed at design time, provided it is serialized.
    if (!s->GetShowInEditor() && !(designing && !s->DontSerialize)) continue;
    // The series goes in beside its text, so a chosen entry leads back to it even if two texts are
    // equal.
    Strings->AddObject(UseTitles ? SeriesTitleOrName(s, true) : s->GetName(), s);
  }
  Strings->EndUpdate();
}
