/*
 * Keeps three process-wide lists: gallery records for series and function classes, tool classes,
 * and animation classes. The lists are made on first use, so registration works whether or not the
 * start routine has run. The series and function registration calls funnel into one routine, which
 * enters the classes in the class registry and appends a record; tools and animations share a pair
 * of helpers. Start and end calls are counted, and the last end frees the lists, after which list
 * pointers obtained earlier are no longer valid.
 */
#include "chart/SeriesRegistry.h"

#include <algorithm>

#include "chart/ChartSeries.h"
#include "chart/ColorPalettes.h"
#include "chart/PlotConst.h"
#include "chart/PlotWidgets.h"
#include "platform/rtl/Rtti.h"

namespace {

int RegistryStarts = 0;

// Returns a reference to the holder, not the list, so the end routine can reset it. A static
// inside the function is constructed on the first call, whichever source file makes that call.
std::unique_ptr<TPlotSeriesTypes>& SeriesTypes() {
  static std::unique_ptr<TPlotSeriesTypes> list;
  return list;
}

std::unique_ptr<TPlotToolTypes>& ToolTypes() {
  static std::unique_ptr<TPlotToolTypes> list;
  return list;
}

std::unique_ptr<TPlotToolTypes>& AnimationTypes() {
  static std::unique_ptr<TPlotToolTypes> list;
  return list;
}

template <class T>
T* MadeOnFirstUse(std::unique_ptr<T>& List) {
  // Tested on every call, so a request after the end routine has reset the holder makes a new,
  // empty list.
  if (!List) List = std::make_unique<T>();
  return List.get();
}

void RegisterClasses(TPlotToolTypes* List, const std::vector<const TClassInfo*>& Classes) {
  PlotActivateGroup();
  for (const TClassInfo* c : Classes) {
    // Since each class is added as the loop goes, one that appears twice in Classes is registered
    // only once.
    if (List->IndexOf(c) != -1) continue;
    RegisterClass(c);
    List->Add(c);
  }
}

void UnRegisterClasses(TPlotToolTypes* List, const std::vector<const TClassInfo*>& Classes) {
  for (const TClassInfo* c : Classes) {
    // A class missing from this list is skipped, so its class registry entry is left alone.
    if (List->IndexOf(c) == -1) continue;
    List->Remove(c);
    UnRegisterClass(c);
  }
}

}  // namespace

// Erasing frees the records, so pointers from Get or Find to them become invalid. A null AClass
// would match every record that has no series class.
void TPlotSeriesTypes::RemoveSeriesClass(const TClassInfo* AClass) {
  std::erase_if(FItems, [&](const auto& t) { return t->SeriesClass == AClass; });
}

void TPlotSeriesTypes::RemoveFunctionClass(const TClassInfo* AClass) {
  std::erase_if(FItems, [&](const auto& t) { return t->FunctionClass == AClass; });
}

const TClassInfo* TPlotSeriesTypes::Find(const std::string& ClassName) const {
  for (const auto& t : FItems)
    if (!t->FunctionClass && t->SeriesClass && t->SeriesClass->Name() == ClassName)
      return t->SeriesClass;
  return nullptr;
}

TPlotSeriesType* TPlotSeriesTypes::Find(const TClassInfo* SeriesClass, int SubIndex) const {
  for (const auto& t : FItems) {
    if (t->SeriesClass != SeriesClass || t->FunctionClass) continue;
    // Sub-index 0 accepts any record: with sub-indices 2 and 1 added in that order, asking for 0
    // returns the one with 2, and asking for 1 returns the second.
    if (SubIndex == 0 || t->SubIndex == SubIndex) return t.get();
  }
  return nullptr;
}

int TPlotToolTypes::IndexOf(const TClassInfo* AClass) const {
  auto it = std::find(FItems.begin(), FItems.end(), AClass);
  return it == FItems.end() ? -1 : int(it - FItems.begin());
}

void TPlotToolTypes::Remove(const TClassInfo* AClass) { std::erase(FItems, AClass); }

TPlotSeriesTypes* PlotSeriesTypesList() { return MadeOnFirstUse(SeriesTypes()); }
TPlotToolTypes* PlotToolTypesList() { return MadeOnFirstUse(ToolTypes()); }
TPlotToolTypes* PlotAnimationTypesList() { return MadeOnFirstUse(AnimationTypes()); }

void RegisterPlotSeriesFunction(const TClassInfo* SeriesClass, const TClassInfo* FunctionClass,
                                const std::string* Description, const std::string* GalleryPage,
                                int NumGallerySeries, int SubIndex) {
  PlotActivateGroup();
  if (SeriesClass) RegisterClass(SeriesClass);
  if (FunctionClass) RegisterClass(FunctionClass);
  TPlotSeriesTypes* list = PlotSeriesTypesList();
  // The duplicate check compares classes only, not the stored sub-index. For one pair, registering
  // 0 and then 1 gives two records, but 1 and then 0 gives one.
  if (SubIndex == 0) {
    for (int i = 0; i < list->Count(); ++i) {
      const TPlotSeriesType* t = list->Get(i);
      if (t->SeriesClass == SeriesClass && t->FunctionClass == FunctionClass) return;
    }
  }
  auto* record = new TPlotSeriesType;
  record->SeriesClass = SeriesClass;
  record->FunctionClass = FunctionClass;
  record->Description = Description;
  record->GalleryPage = GalleryPage;
  record->NumGallerySeries = NumGallerySeries;
  record->SubIndex = SubIndex;
  // The list owns the record from here on.
  list->Add(record);
}

void RegisterPlotSeries(const TClassInfo* SeriesClass, const std::string* Description,
                        const std::string* GalleryPage, int NumGallerySeries) {
  RegisterPlotSeriesFunction(SeriesClass, nullptr, Description, GalleryPage, NumGallerySeries, 0);
}

void RegisterPlotSeries(const TClassInfo* SeriesClass, const std::string* Description) {
  RegisterPlotSeries(SeriesClass, Description, &PlotMsg_GalleryStandard, 2);
}

void RegisterPlotFunction(const TClassInfo* FunctionClass, const std::string* Description,
                          const std::string* GalleryPage, int NumGallerySeries) {
  // The null series class keeps these records out of both Find methods, which skip any record with
  // a function class.
  RegisterPlotSeriesFunction(nullptr, FunctionClass, Description, GalleryPage, NumGallerySeries, 0);
}

void RegisterPlotBasicFunction(const TClassInfo* FunctionClass, const std::string* Description) {
  RegisterPlotFunction(FunctionClass, Description, &PlotMsg_GalleryStandard, 2);
}

void UnRegisterPlotSeries(const std::vector<const TClassInfo*>& SeriesClasses) {
  for (const TClassInfo* c : SeriesClasses) PlotSeriesTypesList()->RemoveSeriesClass(c);
}

void UnRegisterPlotFunctions(const std::vector<const TClassInfo*>& FunctionClasses) {
  for (const TClassInfo* c : FunctionClasses) PlotSeriesTypesList()->RemoveFunctionClass(c);
}

void RegisterPlotTools(const std::vector<const TClassInfo*>& ToolClasses) {
  RegisterClasses(PlotToolTypesList(), ToolClasses);
}

void UnRegisterPlotTools(const std::vector<const TClassInfo*>& ToolClasses) {
  UnRegisterClasses(PlotToolTypesList(), ToolClasses);
}

void RegisterPlotAnimations(const std::vector<const TClassInfo*>& AnimationClasses) {
  RegisterClasses(PlotAnimationTypesList(), AnimationClasses);
}

void UnRegisterPlotAnimations(const std::vector<const TClassInfo*>& AnimationClasses) {
  UnRegisterClasses(PlotAnimationTypesList(), AnimationClasses);
}

std::string GetGallerySeriesName(const TChartSeries* ASeries) {
  const TClassInfo* c = ASeries->ClassType();
  const TPlotSeriesType* t = PlotSeriesTypesList()->Find(c, 0);
  // A record with a null description also falls through to the class name.
  if (t && t->Description) return *t->Description;
  return c->Name();
}

void SeriesRegistryUnitStart() {
  // The first call sees 0 and continues; a nested one sees 1, raises the count to 2 and returns.
  if (RegistryStarts++ > 0) return;
  PlotSeriesTypesList();
  PlotToolTypesList();
  PlotAnimationTypesList();
}

void SeriesRegistryUnitEnd() {
  // An end without a start returns before the decrement, so the count never goes negative. From 2
  // the count drops to 1 and nothing is freed; from 1 it reaches 0 and the cleanup runs.
  if (RegistryStarts == 0 || --RegistryStarts > 0) return;
  FreeColorPalettes();
  SeriesTypes().reset();
  ToolTypes().reset();
  AnimationTypes().reset();
}
