// The labels of an axis: which values and points get a label and a tick in
// a drawing pass, how overlapping point labels are dropped or shortened,
// and the texts of value labels.

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/ChartAxisTitle.h"
#include "chart/ChartLists.h"
#include "chart/ChartPointLists.h"
#include "chart/PlotGeometry.h"
#include "platform/rtl/DateUtils.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/UserNumbers.h"

// Turns the range of an axis into labels and ticks for one drawing pass. CalcLabels starts the
// pass, CalcLabelsOfPass resets its shared state (Tick, ILabelStyle, ILabelIncrement, ILabelStep)
// and picks one strategy: the user's items, plain, logarithmic or handler-given values, point
// labels or series titles. Each strategy computes positions, adds ticks and hands the labels it
// accepts to AddLabel, which stores automatic ones in FAxisItems and draws at once when the labels
// lie behind. The increment and step must be set before the value strategies run, since stepping
// reads them. Texts come from LabelValue or GetAxisSeriesLabel, and OnGetAxisLabel can replace
// them.
std::string TChartAxis::LabelValue(double Value) {
  std::string text;
  if (IAxisDateTime) {
    const std::string format =
        FDateTimeFormat.empty() ? DateTimeDefaultFormat(double(IRange)) : FDateTimeFormat;
    text = FormatDateTime(format, Value);
  } else if (IAxisGeo) {
    text = ToDegree(float(Value), !FHorizontal);
  } else {
    text = FormatFloatUser(FAxisValuesFormat, Value);
  }
  // A null series and index -1 tell the handler that the text belongs to an axis value and not to
  // a point.
  if (FParentChart && FParentChart->OnGetAxisLabel)
    FParentChart->OnGetAxisLabel(this, nullptr, -1, text);
  // Runs after the handler, so spaces in a text it supplied become line breaks too.
  if (FLabels->GetMultiLine())
    for (char& c : text)
      if (c == ' ') c = PlotLineSeparator;
  return text;
}

std::string TChartAxis::ToDegree(float Value) {
  if (Value > FLT_MAX) return "+INF";
  if (Value < -FLT_MAX) return "-INF";
  // NaN fails both comparisons above and needs its own test. All three cases must leave before the
  // conversions to int below.
  if (std::isnan(Value)) return "NAN";
  // The whole degrees stay a float: any single-precision value past
  // 2147483647 would not fit an int. Adding 0 turns -0 into 0.
  const float d = std::trunc(Value) + 0.0f;
  char digits[64];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, double(d), std::chars_format::fixed, 0);
  std::string text = std::string(digits, end.ptr) + "\u00B0";
  // The fraction in seconds of arc is split into minutes and seconds: 12.5 gives d = 12, r = 1800,
  // m = 30, s = 0 and the text 12°30'. Minutes are written even when 0 if seconds follow, so the
  // seconds cannot be taken for minutes.
  const float r = (Value - d) * 3600.0f;
  const int m = int(std::trunc(r / 60.0f));
  const int s = int(std::trunc(r - float(m) * 60.0f));
  if (m != 0 || s != 0) text += std::to_string(m) + "'";
  if (s != 0) text += std::to_string(s) + "\"";
  return text;
}

// The sign becomes the compass letter, so the number is formatted from its absolute value. Zero
// gets N or E. LabelValue passes IsLat for a vertical axis.
std::string TChartAxis::ToDegree(float Value, bool IsLat) {
  const std::string text = ToDegree(std::fabs(Value));
  if (IsLat) return text + (Value < 0 ? " S" : " N");
  return text + (Value < 0 ? " W" : " E");
}

// Returns false, leaving Value and Picture untouched, when the point is outside the series'
// visible range or its text is still empty after the handler. The handler can therefore give a
// label to a point without one, or remove a label by clearing the text.
bool TChartAxis::GetAxisSeriesLabel(TAxisLabelStyle Style, TChartSeries* Series, int ValueIndex,
                                    double& Value, std::string& Text, TPlotPicture*& Picture) {
  Text.clear();
  if (ValueIndex < Series->FFirstVisibleIndex || ValueIndex > Series->FLastVisibleIndex)
    return false;
  if (Style == talMark) {
    Text = Series->GetMarkText(ValueIndex);
  } else if (Style == talText) {
    Text = Series->GetXLabel(ValueIndex);
  } else if (Style == talPointValue) {
    TChartValueList* list = Series->MandatoryAxis() == this ? Series->MandatoryValueList
                                                            : Series->NotMandatoryValueList;
    // LabelValue already calls OnGetAxisLabel without a series. The call below repeats it with the
    // series and index, and that one has the last word.
    Text = LabelValue(list->GetValue(ValueIndex));
  }
  if (FParentChart && FParentChart->OnGetAxisLabel)
    FParentChart->OnGetAxisLabel(this, Series, ValueIndex, Text);
  if (Text.empty()) return false;
  if (IDepthAxis)
    Value = Series->ValueListOfAxis(this)->GetValue(ValueIndex);
  else if (Series->HasPointLabels())
    Value = ValueIndex;
  else
    Value = FHorizontal ? Series->GetxValue(ValueIndex) : Series->GetyValue(ValueIndex);
  Picture = Series->HasPictures() ? Series->Pictures()->Get(ValueIndex) : nullptr;
  return true;
}

// Fills ISeriesList with the active series that use this axis. The list is scratch space: callers
// clear it when they are done, and the next call starts it afresh.
void TChartAxis::CalcAllSeries() {
  ISeriesList->Clear();
  if (!FParentChart) return;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i) {
    TChartSeries* s = FParentChart->GetSeries(i);
    if (s->GetActive() && s->AssociatedToAxis(this)) ISeriesList->Add(s);
  }
}

// ---------------- the pass ----------------

TDateTimeStep TChartAxis::ExactDateTimeStep(double Increment) const {
  // Starts at the step of the desired increment and moves to coarser ones until the step covers
  // Increment, stopping at dtOneYear at the latest. A desired increment that matches no step gives
  // dtNone, which means plain arithmetic stepping.
  TDateTimeStep step = FindDateTimeStep(FDesiredIncrement);
  if (step == dtNone) return dtNone;
  while (step < dtOneYear && Increment > DateTimeStep[step]) step = TDateTimeStep(step + 1);
  return step;
}

void TChartAxis::CalcLabels() {
  IAlternateFlag = FHorizontal;
  TCanvas3D* canvas = FParentChart ? FParentChart->GetCanvas() : nullptr;
  // Labels that lie behind are drawn while they are computed, so the whole pass is wrapped in a
  // canvas entity. Otherwise the pass just collects items and ticks.
  if (!FLabels->GetBehind() || !canvas) {
    CalcLabelsOfPass();
    return;
  }
  canvas->BeginEntity("Labels", nullptr, nullptr);
  CalcLabelsOfPass();
  canvas->EndEntity();
}

void TChartAxis::CalcLabelsOfPass() {
  Tick.clear();
  ILabelStyle = talNone;
  ILabelIncrement = 0;
  ILabelStep = dtNone;
  // Items the user supplied are positioned but kept. The Clear below is for automatic items, which
  // are rebuilt in each pass.
  if (!FAxisItems->GetAuto()) {
    CalcItemLabels();
    return;
  }
  FAxisItems->Clear();
  ILabelStyle = CalcLabelStyle();
  // With style talNone and a grid that is always drawn, the pass goes on just to set
  // ILabelIncrement and ILabelStep; no branch below handles talNone.
  const bool gridAlways = FGrid->GetVisible() && FGrid->GetDrawAlways();
  if (ILabelStyle == talNone && !gridAlways) return;
  if (FParentChart && FParentChart->GetCanvas()) FParentChart->PrepareFont3D(FLabels->GetFont());
  ILabelIncrement = CalcIncrement();
  if (IAxisDateTime && FExactDateTime && FDesiredIncrement != 0)
    ILabelStep = ExactDateTimeStep(ILabelIncrement);
  // Steps from half a month to a year follow the calendar, so they are accepted even when the
  // numeric increment is not positive.
  const bool monthly = ILabelStep >= dtHalfMonth && ILabelStep <= dtOneYear;
  if (!(ILabelIncrement > 0 || monthly) || IMaximum < IMinimum) return;
  if (ILabelStyle == talValue) {
    if (FParentChart && FParentChart->OnGetNextAxisLabel)
      CalcUserLabels();
    else if (FLogarithmic && FDesiredIncrement == 0)
      CalcLogLabels();
    else
      CalcValueLabels();
    return;
  }
  if (ILabelStyle == talText && IDepthAxis &&
      static_cast<TChartDepthAxis*>(this)->GetLabelsAsSeriesTitles()) {
    CalcTitleLabels();
    return;
  }
  if (ILabelStyle == talText || ILabelStyle == talMark || ILabelStyle == talPointValue)
    CalcPointLabels();
}

// A null Format means an automatic label, which gets a new item at the end of FAxisItems.
// Otherwise the label belongs to the existing item ItemIndex and nothing is added.
void TChartAxis::AddLabel(int P, const std::string& Text, TPlotPicture* Picture, double Value,
                          TAxisLabelsFormat* Format, int ItemIndex) {
  // The tick is added before P is shifted, so it stays at the value while the text moves aside.
  // With P = 100 and a text 30 wide, the label goes to 115 after the tick or 85 before it.
  if (FTickOnLabelsOnly) AddTick(P);
  TCanvas3D* canvas = FParentChart ? FParentChart->GetCanvas() : nullptr;
  if (FLabels->GetPosition() != lpAtTick && canvas) {
    const int half = canvas->TextWidth(Text) / 2;
    P += FLabels->GetPosition() == lpAfterTick ? half : -half;
  }
  if (!FLabels->GetVisible()) return;
  if (!Format) {
    TAxisItem* item = FAxisItems->InternalAdd(Value, Text, Picture);
    item->FLabelPos = P;
    Format = item->ActiveFormat();
    ItemIndex = FAxisItems->Count() - 1;
  }
  if (!FLabels->GetBehind() || !canvas) return;
  DrawOneLabel(ItemIndex, P, Text, LabelFormat(ItemIndex, Format), Picture);
  // The next label is measured in the labels' font, as when none was drawn.
  FParentChart->PrepareFont3D(FLabels->GetFont());
}

// Adds the tick and label of Value if its position is accepted. With Step set it then moves Value
// one increment down and returns false if that changed nothing, which happens when the increment
// is too small for the precision of a large value. The caller's loop would otherwise not end.
bool TChartAxis::AddValueLabel(double& Value, bool Step) {
  const int p = CalcPosValue(Value);
  // Both orders are tested because the start position can be greater than the end. Positions
  // exactly on an end do not count as inside; they need labels on the axis and a gap below 1.
  const bool inside = (p > IStartPos && p < IEndPos) || (p > IEndPos && p < IStartPos);
  if ((FLabels->GetOnAxis() && IGapSize < 1) || inside) {
    if (!FTickOnLabelsOnly) AddTick(p);
    if (FLabels->GetVisible() || (FGrid->GetVisible() && FGrid->GetDrawAlways()))
      AddLabel(p, LabelValue(Value), nullptr, Value, nullptr);
  }
  if (!Step) return true;
  const double old = Value;
  StepLabelDown(Value, ILabelIncrement);
  return Value != old;
}

// One increment down: by the calendar on an exact date-time axis with a step
// of half a month or more, else by the plain increment (the calendar step's
// relative tolerance would swallow small steps on large values).
void TChartAxis::StepLabelDown(double& Value, double Increment) const {
  if (CalcIsDateTime(ILabelStep))
    IncDec(false, Value, Increment, ILabelStep);
  else
    IncDec(false, Value, Increment);
}

void TChartAxis::CalcValueLabels() {
  const double inc = ILabelIncrement;
  // A range of 10000 increments or more gets no labels at all, which bounds the work of the loop
  // below.
  if (std::fabs(double(IRange) / inc) >= 10000) return;
  double v;
  if (ILabelStep != dtNone && ILabelStep >= dtOneDay)
    v = PlotRoundDate(IMaximum, ILabelStep);
  else if (IMinimum == IMaximum || !FLabels->GetRoundFirst())
    v = IMaximum;
  else
    v = std::trunc(IMaximum / inc) * inc;
  while (v > IMaximum) {
    const double old = v;
    StepLabelDown(v, inc);
    if (v == old) break;
  }
  if (IRangeZero) {
    AddValueLabel(v, false);
    return;
  }
  if (OnCalcMaxLabel) {
    double value = v;
    bool stop = false;
    OnCalcMaxLabel(this, -1, value, stop);
    double second = v + value;
    OnCalcMaxLabel(this, -1, second, stop);
    v += second;
  }
  // For a minimum of zero or more the limit lies slightly lower, so that rounding errors from
  // repeated subtraction do not lose the lowest label.
  const double lo =
      IMinimum < 0 ? IMinimum : (IMinimum - MinAxisIncrement) / (1 + MinAxisIncrement);
  while (v >= lo) {
    if (OnNextLabelValue) {
      OnNextLabelValue(this, v);
      // The handler may have moved v below the range, so the limit is tested again before the
      // label is added.
      if (v < lo) break;
    }
    if (!AddValueLabel(v, true)) break;
  }
}

void TChartAxis::CalcLogLabels() {
  if (IMinimum == IMaximum) return;
  const double b = FLogarithmicBase;
  double v;
  if (IMinimum <= 0) {
    // A logarithmic scale cannot start at zero or below, so the axis minimum itself is replaced.
    // Positions computed afterwards use the new value.
    IMinimum = IMinimum < 0 ? RoundLogPower(MinAxisRange) : 0.1;
    v = IMinimum;
  } else {
    v = RoundLogPower(IMinimum);
  }
  const bool minor = FMinorGrid->GetVisible();
  if (minor) {
    // The extra tick below the range gives the minor grid a lower end for its first interval. When
    // v is not below the minimum, w is the minimum divided by the base: base 10 and minimum 10
    // give 1.
    const double w = v >= IMinimum ? std::pow(b, std::log(IMinimum) / std::log(b) - 1) : v;
    if (w < IMinimum) AddTick(CalcPosValue(w));
  }
  int made = 0;
  double next = v;
  // With a base of 1 or less the multiplication would not grow x, and the loop might not end.
  if (b > 1) {
    for (double x = v; x <= IMaximum; x *= b) {
      double value = x;
      if (x >= IMinimum) {
        AddValueLabel(value, false);
        ++made;
      }
      next = x * b;
    }
  }
  // No power of the base fell into the range, so it is divided linearly. With v = 1 and base 10
  // the addend is 0.1, and a range from 2 to 3 gets 2, 2.1 and so on up to 3.
  if (made == 0) {
    // Each step from the same start, so 9 is not missed by a sum that
    // drifted just above it.
    const double addend = v / b;
    for (int k = 0; addend > 0 && v + k * addend <= IMaximum; ++k) {
      double value = v + k * addend;
      if (value >= IMinimum) AddValueLabel(value, false);
      next = v + (k + 1) * addend;
    }
  }
  v = next;
  // Here v is the first value past the last one tried, and its tick closes the last minor interval
  // above the range.
  if (minor && v > IMaximum) AddTick(CalcPosValue(v));
}

void TChartAxis::CalcUserLabels() {
  double v = IMinimum;
  // Starts as true so that a handler which leaves it alone on the first call gets the built-in
  // labels. On later calls a set stop ends the pass and keeps the labels made so far.
  bool stop = true;
  for (int index = 0; index <= 2000; ++index) {
    FParentChart->OnGetNextAxisLabel(this, index, v, stop);
    if (stop) {
      if (index > 0) return;
      if (FLogarithmic && FDesiredIncrement == 0)
        CalcLogLabels();
      else
        CalcValueLabels();
      return;
    }
    // A value outside the range, beyond a small tolerance, also ends the pass. The loop's bound of
    // 2001 calls covers a handler that does neither.
    if (v < IMinimum - 1e-7 || v > IMaximum + 1e-7) return;
    double value = v;
    AddValueLabel(value, false);
  }
}

int TChartAxis::TextSize(const std::string& Text, bool Widths, int LineHeight) {
  // Line by line on the canvas: the panel's multi-line measure would also
  // measure a line height for every label.
  TCanvas3D* canvas = FParentChart->GetCanvas();
  const std::vector<std::string> lines = PlotTextLines(Text);
  // An empty text still counts as one line. LineHeight matters just in this mode; callers
  // measuring widths can pass 0.
  if (!Widths) return std::max(1, int(lines.size())) * LineHeight;
  int width = 0;
  for (const std::string& line : lines) width = std::max(width, canvas->TextWidth(line));
  return width;
}

void TChartAxis::CalcPointLabels() {
  CalcAllSeries();
  int first = -1, last = -1;
  bool anyEmpty = false;
  for (TChartSeries* s : ISeriesList->Items()) {
    anyEmpty = anyEmpty || s->Labels()->IAnyEmpty;
    // Series without label texts do not widen the index range, unless the style shows point
    // values, which need no texts.
    if (s->Labels()->Count() == 0 && FLabels->GetStyle() != talPointValue) continue;
    s->CalcFirstLastVisibleIndex();
    if (s->FFirstVisibleIndex == -1) continue;
    first = first == -1 ? s->FFirstVisibleIndex : std::min(first, s->FFirstVisibleIndex);
    last = std::max(last, s->FLastVisibleIndex);
  }
  if (first == -1 || !FParentChart->GetCanvas()) {
    ISeriesList->Clear();
    return;
  }
  const int angle = FLabels->GetAngle();
  const bool upright = angle == 90 || angle == 270;
  // Neighbouring labels collide by width when the text runs along the axis, and by height when it
  // stands across it.
  const bool widths = FHorizontal ? !upright : upright;
  int step = 1;
  // With more points than pixels, points are skipped: 4000 points on 800 pixels give a step of 10.
  // A handler or empty labels rule this out, because the skipped points might be the ones that
  // have a text.
  if (!FParentChart->OnGetAxisLabel && !anyEmpty) {
    const int n = last - first + 1;
    const int L = FHorizontal ? FParentChart->ChartWidth : FParentChart->ChartHeight;
    if (L < n && L >= 1) step = std::max(PlotRound(2.0 * n / L), 1);
  }
  const int lineHeight = widths ? 0 : FParentChart->GetCanvas()->TextHeight(std::string("W"));
  const int separation = FLabels->GetSeparation();
  const bool trim = FLabels->GetAutomatic() && FLabels->GetAutomatic()->GetTrim();
  for (TChartSeries* s : ISeriesList->Items()) {
    // Each series' labels are kept apart from each other, not from the
    // labels of the series before it.
    bool havePrevious = false;
    int q = 0, h = 0;
    for (int i = first; i <= last; i += step) {
      double value = 0;
      std::string text;
      TPlotPicture* picture = nullptr;
      if (!GetAxisSeriesLabel(ILabelStyle, s, i, value, text, picture)) continue;
      if (value < IMinimum || value > IMaximum) continue;
      const int p = CalcPosValue(value);
      // Looked up before this point adds its own tick. A position that already has one gets no
      // second label, which also covers points of different series at the same place.
      const bool onTick = std::find(Tick.begin(), Tick.end(), p) != Tick.end();
      if (!FTickOnLabelsOnly && !onTick) AddTick(p);
      if (!FLabels->GetVisible() || text.empty()) continue;
      int k = 0;
      bool fits = false;
      while (true) {
        int size = TextSize(text, widths, lineHeight);
        if (separation == 0 || !havePrevious) {
          k = size / 2;
          fits = true;
          break;
        }
        // Each unit of separation adds 2 percent to the size: 40 pixels with separation 10 become
        // 48, so k = 24.
        size += int(std::trunc(size * 0.02 * separation));
        k = size / 2;
        // q and h are the centre and half size of the last label placed, and points may run in
        // either direction. With q = 100, h = 20 and k = 24 the next label fits from 144 upwards,
        // or from 56 downwards.
        fits = p < q ? q - h >= p + k : p - k >= q + h;
        if (fits || !trim || text.empty()) break;
        // Trimming shortens the text from its end and measures again until it fits or nothing is
        // left.
        text.pop_back();
      }
      if (!fits || text.empty() || onTick) continue;
      AddLabel(p, text, picture, value, nullptr);
      // Updated just for labels really placed, so a dropped label does not block the one after it.
      havePrevious = true;
      q = p;
      h = k;
    }
  }
  ISeriesList->Clear();
}

void TChartAxis::CalcTitleLabels() {
  if (FParentChart->CountActiveSeries() == 0) return;
  std::vector<TChartSeries*> active;
  for (int i = 0; i < FParentChart->SeriesCount(); ++i)
    if (FParentChart->GetSeries(i)->GetActive()) active.push_back(FParentChart->GetSeries(i));
  for (int i = int(std::trunc(IMinimum)); i <= int(std::trunc(IMaximum)); ++i) {
    // Each title sits in the middle of a unit slot, counted down from the maximum: with a maximum
    // of 3 the first active series is at 2.5 and the second at 1.5.
    const double v = IMaximum - i - 0.5;
    const int p = CalcYPosValue(v);
    if (!FTickOnLabelsOnly) AddTick(p);
    if (!FLabels->GetVisible()) continue;
    std::string text;
    // Slots without a series keep an empty text, which the handler can still fill in.
    if (i >= 0 && i < int(active.size()))
      text = active[size_t(i)]->GetTitle().empty() ? active[size_t(i)]->GetName()
                                                   : active[size_t(i)]->GetTitle();
    if (FParentChart->OnGetAxisLabel) FParentChart->OnGetAxisLabel(this, nullptr, i, text);
    AddLabel(p, text, nullptr, v, nullptr);
  }
}

void TChartAxis::CalcItemLabels() {
  for (int i = 0; i < FAxisItems->Count(); ++i) {
    TAxisItem* item = FAxisItems->Get(i);
    if (item->GetValue() < IMinimum || item->GetValue() > IMaximum) continue;
    item->FLabelPos = CalcPosValue(item->GetValue());
    if (!FTickOnLabelsOnly) AddTick(item->FLabelPos);
    TAxisLabelsFormat* format = item->ActiveFormat();
    if (!format->GetVisible()) continue;
    const std::string text =
        item->GetText().empty() ? LabelValue(item->GetValue()) : item->GetText();
    // Passing the format and index keeps AddLabel from appending a new item to the list this loop
    // is walking through.
    AddLabel(item->FLabelPos, text, item->GetPicture(), item->GetValue(), format, i);
  }
}
