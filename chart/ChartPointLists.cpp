/*
 * Keeps the labels and pictures that accompany the points of a series, each list indexed by point.
 * The lists may be shorter than the series: reading past the end gives an empty label or null, and
 * storing past it pads the gap. Setting an entry repaints the linked series, while inserting and
 * deleting leave that to the caller. When OwnsPictures is on, a picture list deletes what it
 * drops, so pictures are copied between lists, not shared. The picture component owns one picture,
 * which can be handed in or detached.
 */
#include "chart/ChartPointLists.h"

#include <algorithm>

#include "chart/ChartSeries.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"

// ---------------- TLabelsList ----------------

void TLabelsList::RepaintSeries() {
  // A list may exist without a series; then there is nothing to repaint.
  if (Series) Series->Repaint();
}

std::string TLabelsList::GetLabel(int Index) const {
  if (Index < 0 || Index >= Count()) return {};
  return List[Index];
}

void TLabelsList::SetLabel(int Index, const std::string& Text) {
  if (!Text.empty()) {
    // Grows to reach Index: with 2 labels and Index 4 the size becomes 5, and slots 2 and 3 are
    // empty.
    if (Index >= Count()) List.resize(static_cast<size_t>(Index) + 1);
    List[Index] = Text;
  } else {
    // An empty text never lengthens the list; it only clears an existing slot and records that
    // some label is empty.
    IAnyEmpty = true;
    if (Index >= 0 && Index < Count()) List[Index].clear();
  }
  RepaintSeries();
}

void TLabelsList::InsertLabel(int Index, const std::string& Text) {
  if (Text.empty()) {
    IAnyEmpty = true;
    // A list with no labels stays empty, so points without text cost no storage; the first real
    // label pads the slots before it.
    if (List.empty()) return;
  }
  // Adds one slot at the end and rotates it to Index. With 3 labels and Index 1 the size becomes 4
  // and old labels 1 and 2 move to 2 and 3; with Index 5 it becomes 6 and nothing moves.
  List.resize(static_cast<size_t>(std::max(Count(), Index)) + 1);
  std::rotate(List.begin() + Index, List.end() - 1, List.end());
  List[Index] = Text;
}

void TLabelsList::DeleteLabel(int Index) { List.erase(List.begin() + Index); }

void TLabelsList::Exchange(int Index1, int Index2) {
  // A copy, since the next line overwrites this slot.
  const std::string first = GetLabel(Index1);
  SetLabel(Index1, GetLabel(Index2));
  SetLabel(Index2, first);
}

int TLabelsList::IndexOfLabel(const std::string& Text, bool ACaseSensitive) const {
  const std::string wanted = ACaseSensitive ? Text : AsciiLowerCase(Text);
  for (int i = 0; i < Count(); ++i) {
    if ((ACaseSensitive ? List[i] : AsciiLowerCase(List[i])) == wanted) return i;
  }
  return -1;
}

void TLabelsList::Clear() {
  List.clear();
  IAnyEmpty = false;
}

void TLabelsList::Assign(const TLabelsList& Source) {
  Clear();
  // Goes through InsertLabel so that IAnyEmpty is rebuilt as well. From an empty label followed by
  // "A", the first call stores nothing and the second pads slot 0, giving the same two labels.
  for (int i = 0; i < Source.Count(); ++i) InsertLabel(i, Source.List[i]);
  FCaseSensitive = Source.FCaseSensitive;
}

void TLabelsList::SetCaseSensitive(bool Value) {
  if (FCaseSensitive == Value) return;
  FCaseSensitive = Value;
  RepaintSeries();
}

// ---------------- TPlotPictureList ----------------

TPlotPictureList::~TPlotPictureList() { Clear(); }

TPlotPicture* TPlotPictureList::Get(int Index) const {
  if (Index < 0 || Index >= Count()) return nullptr;
  return List[Index];
}

void TPlotPictureList::Put(int Index, TPlotPicture* Picture) {
  const bool inside = Index >= 0 && Index < Count();
  // The comparison keeps a picture alive when it is put again into the slot it already occupies.
  if (OwnsPictures && inside && List[Index] != Picture) delete List[Index];
  if (Picture) {
    if (Index >= Count()) List.resize(static_cast<size_t>(Index) + 1, nullptr);
    List[Index] = Picture;
  } else if (inside) {
    // Null empties a slot but does not shorten the list, so later pictures keep their point index.
    List[Index] = nullptr;
  }
  if (Series) Series->Repaint();
}

void TPlotPictureList::Insert(int Index, TPlotPicture* Picture) {
  if (!Picture && List.empty()) return;
  // Opens the slot in the same way as InsertLabel, padding with null; the picture that was at
  // Index moves up and is not deleted.
  List.resize(static_cast<size_t>(std::max(Count(), Index)) + 1, nullptr);
  std::rotate(List.begin() + Index, List.end() - 1, List.end());
  List[Index] = Picture;
}

void TPlotPictureList::Delete(int Index) {
  if (OwnsPictures) delete List[Index];
  List.erase(List.begin() + Index);
}

void TPlotPictureList::Clear() {
  if (OwnsPictures)
    for (TPlotPicture* picture : List) delete picture;
  List.clear();
}

// Swaps pointers only, so ownership is unchanged; both indexes must exist.
void TPlotPictureList::Exchange(int Index1, int Index2) { std::swap(List[Index1], List[Index2]); }

int TPlotPictureList::IndexOf(const TPlotPicture* Picture) const {
  for (int i = 0; i < Count(); ++i)
    if (List[i] == Picture) return i;
  return -1;
}

void TPlotPictureList::Assign(const TPlotPictureList& Source) {
  Clear();
  // Each picture is duplicated, as two owning lists would otherwise delete the same object. Empty
  // slots are skipped, so null entries at the end of Source leave this list shorter.
  for (int i = 0; i < Source.Count(); ++i)
    if (Source.List[i]) Put(i, Copy(Source.List[i]));
}

TPlotPicture* TPlotPictureList::Copy(TPlotPicture* Picture) {
  auto* result = new TPlotPicture;
  result->Assign(Picture);
  return result;
}

TPlotPicture* TPlotPictureList::FromGraphic(TGraphic* Graphic) {
  auto* result = new TPlotPicture;
  result->SetGraphic(Graphic);
  return result;
}

// ---------------- TPlotPictureComponent ----------------

const TClassInfo* TPlotPictureComponent::Class() {
  using C = TPlotPictureComponent;
  static const TClassInfo* info = TClassDecl<C>("TPlotPictureComponent", TComponent::Class())
                                      .Prop("Picture", &C::GetPicture, &C::SetPicture);
  return info;
}

TPlotPictureComponent::TPlotPictureComponent(TComponent* AOwner)
    : TComponent(AOwner), FPicture(new TPlotPicture) {}

TPlotPictureComponent* TPlotPictureComponent::CreateFrom(TPlotPicture* Picture) {
  auto* result = new TPlotPictureComponent(nullptr);
  // The constructor has already made a default picture; it is freed before the component takes
  // ownership of Picture.
  delete result->FPicture;
  result->FPicture = Picture;
  return result;
}

TPlotPictureComponent::~TPlotPictureComponent() { delete FPicture; }

void TPlotPictureComponent::SetPicture(TPlotPicture* Value) {
  // The picture is missing after DetachPicture, so a new one is made to assign into.
  if (!FPicture) FPicture = new TPlotPicture;
  FPicture->Assign(Value);
}

TPlotPicture* TPlotPictureComponent::DetachPicture() {
  TPlotPicture* result = FPicture;
  // Ownership passes to the caller; clearing the field keeps the destructor from deleting the
  // detached picture.
  FPicture = nullptr;
  return result;
}
