// Tools and animations on a chart: joining and leaving the chart's lists,
// the series and axis variants, and the lists themselves.

#include "chart/ChartTools.h"

#include <algorithm>

#include "chart/Chart.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "scene/zr_stream.h"

namespace {

// Gives null for no panel and for a panel that is not a TCustomChart; callers rely on this to skip
// the list work.
TCustomChart* CustomChartOf(TChartSeriesPanel* Panel) { return dynamic_cast<TCustomChart*>(Panel); }

}  // namespace

// ---------------- type information ----------------

// The bases publish what the element publishes (ShowInEditor, Name, Tag).
const TClassInfo* TPlotCustomTool::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotCustomTool>("TPlotCustomTool", TCustomChartElement::Class());
  return info;
}

const TClassInfo* TPlotCustomToolSeries::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotCustomToolSeries>("TPlotCustomToolSeries", TPlotCustomTool::Class());
  return info;
}

const TClassInfo* TPlotCustomToolAxis::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotCustomToolAxis>("TPlotCustomToolAxis", TPlotCustomTool::Class());
  return info;
}

const TClassInfo* TPlotCustomAnimation::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotCustomAnimation>("TPlotCustomAnimation", TPlotCustomTool::Class());
  return info;
}

// ---------------- TPlotCustomTool ----------------

// The class is gone by the time the base destructor runs, so the tool
// leaves whichever list holds it.
TPlotCustomTool::~TPlotCustomTool() {
  // Both lists are tried, and Remove does nothing in the list that does not hold the tool.
  TCustomChart* chart = CustomChartOf(FParent);
  if (!chart) return;
  chart->GetTools()->Remove(this);
  chart->GetAnimations()->Remove(this);
}

// Chooses the list the tool joins and leaves; animations override it to use their own.
TChartTools* TPlotCustomTool::ListOf(TCustomChart* Chart) const { return Chart->GetTools(); }

// Changing the parent also changes list membership. The tool leaves the old list while FParent
// still names the old chart, and joins the new one after the base class has taken the new parent.
void TPlotCustomTool::SetParentChart(TChartSeriesPanel* Value) {
  if (Value == FParent) return;
  if (TCustomChart* old = CustomChartOf(FParent)) {
    ListOf(old)->Remove(this);
    // On a move to no chart, only the old one is left to be redrawn.
    if (Value == nullptr) old->Invalidate();
  }
  TCustomChartElement::SetParentChart(Value);
  // InternalAdd is used because Add would come back to this method.
  if (TCustomChart* chart = CustomChartOf(Value)) ListOf(chart)->InternalAdd(this);
}

void TPlotCustomTool::SetParentComponent(TComponent* Value) {
  // A component that is not a chart panel, null included, leaves the parent as it is.
  if (auto* chart = dynamic_cast<TChartSeriesPanel*>(Value)) SetParentChart(chart);
}

TComponent* TPlotCustomTool::GetParentComponent() const {
  return dynamic_cast<TComponent*>(FParent);
}

// True when either class descends from the other, so a general tool matches a specialised one in
// both directions.
bool TPlotCustomTool::SameClass(const TPlotCustomTool* Tool) const {
  if (!Tool) return false;
  return ClassType()->InheritsFrom(Tool->ClassType()) ||
         Tool->ClassType()->InheritsFrom(ClassType());
}

// ---------------- TPlotCustomToolSeries ----------------

void TPlotCustomToolSeries::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TPlotCustomToolSeries*>(Source)) FSeries = source->FSeries;
  TPlotCustomTool::Assign(Source);
}

void TPlotCustomToolSeries::Notification(TComponent* AComponent, TOperation Operation) {
  TPlotCustomTool::Notification(AComponent, Operation);
  // The series is being freed, so the pointer must not survive it.
  if (Operation == opRemove && AComponent != nullptr && AComponent == FSeries) FSeries = nullptr;
}

void TPlotCustomToolSeries::SetSeries(TChartSeries* Value) {
  if (Value == FSeries) return;
  // The notification moves with the pointer: the old series is released before the new one is
  // asked to report its destruction.
  if (FSeries) FSeries->RemoveFreeNotification(this);
  FSeries = Value;
  if (FSeries) FSeries->FreeNotification(this);
}

namespace {

// The first of the side axes an active series uses, else the first custom
// axis of that orientation an active series uses, else the fallback.
TChartAxis* UsedAxis(TCustomAxisPanel* Chart, TChartAxis* First, TChartAxis* Second,
                     bool Horizontal) {
  // An axis without an active series is passed over, so the tool lands on one that is really in
  // use.
  if (Chart->HasActiveSeries(First, false)) return First;
  if (Chart->HasActiveSeries(Second, false)) return Second;
  TChartCustomAxes* custom = Chart->GetCustomAxes();
  for (int i = 0; i < custom->Count(); ++i) {
    TChartAxis* a = custom->Get(i);
    if (a->GetHorizontal() == Horizontal && Chart->HasActiveSeries(a, false)) return a;
  }
  // With no active series anywhere the first side axis still gives the tool an axis to work with.
  return First;
}

}  // namespace

// The tool's own series decides when there is one. Otherwise the chart is searched, bottom before
// top, and without an axis panel the result is null.
TChartAxis* TPlotCustomToolSeries::GetHorizAxis() const {
  if (FSeries)
    return FSeries->GetHorizAxis() == aCustomHorizAxis ? FSeries->GetCustomHorizAxis()
                                                       : FSeries->GetHorizAxisInUse();
  auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
  if (!chart) return nullptr;
  return UsedAxis(chart, chart->GetBottomAxis(), chart->GetTopAxis(), true);
}

// Same choice as for the horizontal axis, with left tried before right.
TChartAxis* TPlotCustomToolSeries::GetVertAxis() const {
  if (FSeries)
    return FSeries->GetVertAxis() == aCustomVertAxis ? FSeries->GetCustomVertAxis()
                                                     : FSeries->GetVertAxisInUse();
  auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
  if (!chart) return nullptr;
  return UsedAxis(chart, chart->GetLeftAxis(), chart->GetRightAxis(), false);
}

// ---------------- TPlotCustomToolAxis ----------------

void TPlotCustomToolAxis::Assign(TPersistent* Source) {
  // Only the pointer is copied; the tool stays in its own chart, even if the axis belongs to
  // another.
  if (auto* source = dynamic_cast<TPlotCustomToolAxis*>(Source)) FAxis = source->FAxis;
  TPlotCustomTool::Assign(Source);
}

// A tool always follows its axis into that axis's chart. Setting null therefore also takes the
// tool out of its chart.
void TPlotCustomToolAxis::SetAxis(TChartAxis* Value) {
  auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
  // The same axis is ignored only if the tool is already in the axis's chart. After an Assign from
  // a tool on another chart, setting the same axis again still moves the tool.
  if (Value == FAxis && (!FAxis || FAxis->GetParentChart() == chart)) return;
  FAxis = Value;
  TCustomAxisPanel* target = Value ? Value->GetParentChart() : nullptr;
  SetParentChart(target);
  Repaint();
}

void TPlotCustomToolAxis::DefineProperties(TFiler* Filer) {
  TPlotCustomTool::DefineProperties(Filer);
  // The axis is stored as a position, not a reference. The last condition guarantees that
  // WriteAxisID finds both an axis and its chart.
  Filer->DefineProperty(
      "AxisID", [this](TReader* r) { ReadAxisID(r); }, [this](TWriter* w) { WriteAxisID(w); },
      FAxis != nullptr && FAxis->GetParentChart() != nullptr);
}

// Without a chart (or with an index the chart has no axis for) the tool
// keeps no axis.
void TPlotCustomToolAxis::ReadAxisID(TReader* Reader) {
  // The number is read before any check, so the reader moves past it even when it is then ignored.
  const int index = Reader->ReadInteger();
  auto* chart = dynamic_cast<TCustomAxisPanel*>(FParent);
  if (!chart || index < 0 || index >= chart->GetAxes()->Count()) return;
  SetAxis(chart->GetAxes()->Get(index));
}

void TPlotCustomToolAxis::WriteAxisID(TWriter* Writer) {
  // The index counts in the same axis list that ReadAxisID uses, so the order of that list must be
  // the same when reading.
  Writer->WriteInteger(FAxis->GetParentChart()->GetAxes()->IndexOf(FAxis));
}

// ---------------- TPlotCustomAnimation ----------------

TChartTools* TPlotCustomAnimation::ListOf(TCustomChart* Chart) const {
  return Chart->GetAnimations();
}

// The base animation has nothing to play; a descendant must override this.
void TPlotCustomAnimation::Play() { throw EAbstractError("Abstract Error"); }

// The component name comes first, then the description, then the class name, so the title is not
// left empty by a missing name or description.
std::string TPlotCustomAnimation::Title() const {
  if (!GetName().empty()) return GetName();
  const std::string description = Description();
  return description.empty() ? ClassName() : description;
}

// ---------------- the lists ----------------

TPlotCustomTool* TChartTools::Add(TPlotCustomTool* Tool) {
  if (FOwner && Tool->GetParentChart() != static_cast<TChartSeriesPanel*>(FOwner))
    Tool->SetParentChart(FOwner);
  else if (IndexOf(Tool) < 0)
    InternalAdd(Tool);
  return Tool;
}

void TChartTools::InternalAdd(TPlotCustomTool* Tool) {
  // The theme is applied before the tool enters the list, and only to a tool the chart's tool list
  // does not hold yet.
  if (FOwner && FOwner->GetTools()->IndexOf(Tool) < 0) FOwner->ApplyThemeTools(Tool);
  FItems.push_back(Tool);
}

// Neither frees the tool nor changes its parent, and an unknown tool is no error.
void TChartTools::Remove(TPlotCustomTool* Tool) {
  FItems.erase(std::remove(FItems.begin(), FItems.end(), Tool), FItems.end());
}

int TChartTools::IndexOf(const TPlotCustomTool* Tool) const {
  auto it = std::find(FItems.begin(), FItems.end(), Tool);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

// A freed tool leaves the list itself; the pop covers a tool whose parent
// is another chart.
void TChartTools::Clear() {
  // The loop looks at the list afresh each time, because deleting a tool can itself remove entries
  // and would invalidate an iterator.
  while (!FItems.empty()) {
    TPlotCustomTool* t = FItems.back();
    FItems.pop_back();
    delete t;
  }
}

void TChartTools::SetActive(bool Value) {
  for (TPlotCustomTool* t : FItems) t->SetActive(Value);
}

TComponent* TChartTools::ComponentOwner() const { return FOwner; }

// Animations belong to the component that owns the chart, not to the chart; without a chart there
// is no owner.
TComponent* TChartAnimations::ComponentOwner() const {
  return Owner() ? Owner()->GetOwner() : nullptr;
}

// ---------------- themes ----------------

void TCustomChart::ApplyThemeTools(TPlotCustomTool* Tool) {
  // Without a theme chart the tool keeps its own settings.
  auto* theme = dynamic_cast<TCustomChart*>(Theme);
  if (!theme) return;
  TPlotCustomTool* source = nullptr;
  for (TPlotCustomTool* t : theme->GetTools()->Items()) {
    // The first related tool in the theme's order wins, even if a later one matches the class more
    // closely.
    if (t->SameClass(Tool)) {
      source = t;
      break;
    }
  }
  if (!source) {
    theme->GetTools()->Add(new TPlotCustomTool(theme));
    source = theme->GetTools()->Get(0);
  }
  Tool->Assign(source);
}
