/*
 * Keeps named groups of chart series that are switched on or off together, and streams them. A
 * group holds plain pointers to its series, and its active state is worked out from them each
 * time, not stored. Writing turns the members into indexes in the panel's series list; reading
 * only collects these as text, and ResolveSeries must run later, once the series exist, to make
 * members of them. Helpers for overlapping rectangles and for drawing an element's editor picture
 * follow.
 */
#include "chart/SeriesGroups.h"

#include <algorithm>

#include "chart/AxisPanel.h"
#include "chart/PlotRoutines.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_stream.h"

namespace {

const TEnumInfo& GroupActiveInfo() {
  static const TEnumInfo info("TSeriesGroupActive", {"gaYes", "gaNo", "gaSome"});
  return info;
}

}  // namespace

const TClassInfo* TSeriesGroup::Class() {
  // Active defaults to gaYes, which is also what a group without members reports.
  static const TClassInfo* info =
      TClassDecl<TSeriesGroup>("TSeriesGroup", TCollectionItem::Class())
          .Enum("Active", &TSeriesGroup::GetActive, &TSeriesGroup::SetActive, GroupActiveInfo())
          .Default(gaYes)
          .Prop("Name", &TSeriesGroup::GetName, &TSeriesGroup::SetName);
  return info;
}

TSeriesGroup::TSeriesGroup(TCollection* Collection) : TCollectionItem(Collection) {
  auto* groups = dynamic_cast<TSeriesGroups*>(Collection);
  // Goes from the collection to the series list that owns it and on to the panel; a group made
  // outside such a chain gets a null panel.
  TCustomAxisPanel* panel = groups && groups->Owner() ? groups->Owner()->Owner() : nullptr;
  FSeries = std::make_unique<TCustomSeriesList>(panel);
  FName = Collection ? "Group" + std::to_string(Collection->Count()) : "Group";
}

TSeriesGroup::~TSeriesGroup() = default;

void TSeriesGroup::Assign(TPersistent* Source) {
  auto* g = dynamic_cast<TSeriesGroup*>(Source);
  if (!g) return TCollectionItem::Assign(Source);
  FName = g->FName;
  FSeries->Clear();
  for (TChartSeries* s : g->FSeries->Items()) FSeries->Add(s);
}

TSeriesGroupActive TSeriesGroup::GetActive() const {
  const auto& items = FSeries->Items();
  const auto active =
      std::count_if(items.begin(), items.end(), [](TChartSeries* s) { return s->GetActive(); });
  // Tested first, so an empty group (0 of 0) counts as gaYes. Two active series out of three give
  // gaSome.
  if (active == std::ptrdiff_t(items.size())) return gaYes;
  return active == 0 ? gaNo : gaSome;
}

void TSeriesGroup::SetActive(TSeriesGroupActive Value) {
  // gaSome describes a mixture and cannot be applied to the members, so it is ignored.
  if (Value == gaSome || Value == GetActive()) return;
  for (TChartSeries* s : FSeries->Items()) s->SetActive(Value == gaYes);
}

void TSeriesGroup::DefineProperties(TFiler* Filer) {
  TCollectionItem::DefineProperties(Filer);
  Filer->DefineProperty(
      "Series", [this](TReader* R) { ReadSeries(R); }, [this](TWriter* W) { WriteSeries(W); },
      HasSeries());
}

void TSeriesGroup::ReadSeries(TReader* Reader) {
  FTempSeries.clear();
  // The entries stay text here; they are turned into numbers in ResolveSeries.
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) FTempSeries.push_back(Reader->ReadString());
  Reader->ReadListEnd();
}

void TSeriesGroup::WriteSeries(TWriter* Writer) {
  TCustomAxisPanel* panel = FSeries->Owner();
  Writer->WriteListBegin();
  for (TChartSeries* s : FSeries->Items()) {
    const int index = panel ? panel->SeriesIndexOf(s) : -1;
    Writer->WriteString(std::to_string(index));
  }
  Writer->WriteListEnd();
}

void TSeriesGroup::ResolveSeries(TCustomSeriesList* ChartSeries) {
  // Swapping empties FTempSeries before anything can raise, so no indexes are left pending even
  // when one of them fails.
  std::vector<std::string> pending;
  pending.swap(FTempSeries);
  FSeries->Clear();
  for (const std::string& text : pending) FSeries->Add(ChartSeries->Get(StrToInt(text)));
}

TSeriesGroups::TSeriesGroups(TChartSeriesList* Owner)
    : TCollection(TSeriesGroup::Class()), FOwner(Owner) {}

int TSeriesGroups::Contains(TChartSeries* Series) const {
  for (int i = 0; i < Count(); ++i)
    if (Get(i)->Series()->IndexOf(Series) != -1) return i;
  return -1;
}

TSeriesGroup* TSeriesGroups::FindByName(const std::string& Name, bool CaseSensitive) const {
  for (int i = 0; i < Count(); ++i) {
    TSeriesGroup* g = Get(i);
    // Without case sensitivity only ASCII letters are folded; other characters must match exactly.
    if (CaseSensitive ? g->GetName() == Name : AsciiUpperCase(g->GetName()) == AsciiUpperCase(Name))
      return g;
  }
  return nullptr;
}

// ---------------- routines ----------------

bool PlotRectIntersects(TRect& Dest, const TRect& R1, const TRect& R2) {
  // The rectangles {0, 0, 10, 10} and {5, 5, 20, 20} give {5, 5, 10, 10}. The result is complete
  // before it is stored, so Dest may be the same object as R1 or R2.
  Dest = TRect{std::max(R1.Left, R2.Left), std::max(R1.Top, R2.Top), std::min(R1.Right, R2.Right),
               std::min(R1.Bottom, R2.Bottom)};
  // Strict comparisons: rectangles that merely touch along an edge do not intersect, and Dest is
  // then zeroed.
  if (Dest.Left < Dest.Right && Dest.Top < Dest.Bottom) return true;
  Dest = TRect{0, 0, 0, 0};
  return false;
}

bool PlotRectIntersects(const TRect& R1, const TRect& R2) {
  TRect dest;
  return PlotRectIntersects(dest, R1, R2);
}

void PlotDrawBitmapEditor(TCanvas* Canvas, TCustomChartElement* Element, int Left, int Top) {
  TBitmap bitmap;
  PlotGetBitmapEditor(Element, &bitmap);
  Canvas->Draw(Left, Top, &bitmap);
}
