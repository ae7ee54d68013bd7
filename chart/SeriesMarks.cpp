/*
 * Holds, places, draws, hit-tests and streams the text boxes that label a series' points. One
 * TSeriesMarks carries the common look, FItems the boxes that replace it at single points, and
 * FPositions the place of each mark; both lists are indexed by point and may have gaps.
 * AntiOverlap can shift a new position off earlier marks, InternalDraw merges it with the stored
 * one and has DrawItem paint callout, box and symbol, and Clicked later tests the stored
 * positions. Removing a point must remove its entry from both lists, or later points would get
 * their neighbour's box.
 */
#include "chart/SeriesMarks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "chart/AxisPanel.h"
#include "chart/ChartSeries.h"
#include "chart/PlotCanvas.h"
#include "chart/PlotGeometry.h"
#include "chart/PlotHover.h"
#include "chart/PlotPicture.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "scene/zr_stream.h"

namespace {

// A point box's text lines, which stream as the list entry "Strings" under the
// box's "Text" property; a plain string list writes no lines of its own.
class TMarksItemText : public TStringList {
 public:
  void DefineProperties(TFiler* Filer) override {
    Filer->DefineProperty(
        "Strings", [this](TReader* R) { ReadLines(R); }, [this](TWriter* W) { WriteLines(W); },
        Count() > 0);
  }

 private:
  void ReadLines(TReader* Reader) {
    // Holds back change notices, so the box's OnChange handler sees the finished text once and not
    // every line as it is added.
    BeginUpdate();
    Clear();
    Reader->ReadListBegin();
    while (!Reader->EndOfList()) Add(Reader->ReadString());
    Reader->ReadListEnd();
    EndUpdate();
  }
  void WriteLines(TWriter* Writer) {
    Writer->WriteListBegin();
    for (int i = 0; i < Count(); ++i) Writer->WriteString(Get(i));
    Writer->WriteListEnd();
  }
};

bool HaveCommonArea(const TRect& A, const TRect& B) {
  // Strict comparisons: boxes that only share an edge have no common area, so marks may lie
  // directly side by side.
  return std::max(A.Left, B.Left) < std::min(A.Right, B.Right) &&
         std::max(A.Top, B.Top) < std::min(A.Bottom, B.Bottom);
}

TRect Moved(const TRect& R, int DX, int DY) {
  return TRect{R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY};
}

const TEnumInfo& MarksStyleInfo() {
  static const TEnumInfo info(
      "TSeriesMarksStyle",
      {"smsValue", "smsPercent", "smsLabel", "smsLabelPercent", "smsLabelValue", "smsLegend",
       "smsPercentTotal", "smsLabelPercentTotal", "smsXValue", "smsXY", "smsSeriesTitle",
       "smsPointIndex", "smsPercentRelative", "smsLabelPercentValue", "smsLabelOrValue"});
  return info;
}

const TEnumInfo& ImagesInfo() {
  static const TEnumInfo info("TSeriesMarksImages", {"miSymbol", "miOnly", "miNone"});
  return info;
}

const TEnumInfo& TailAlignInfo() {
  static const TEnumInfo info("TTailAlign", {"ttaNear", "ttaCenter", "ttaFar"});
  return info;
}

}  // namespace

// ---------------- TSeriesMarkShape ----------------

TSeriesMarkShape::TSeriesMarkShape(TCustomPlotPanel* AOwner) : TCustomTextShape(AOwner) {}

const TClassInfo* TSeriesMarkShape::Class() {
  using S = TSeriesMarkShape;
  static const TClassInfo* info = TClassDecl<S>("TSeriesMarkShape", TCustomTextShape::Class())
                                      .Enum("Style", &S::GetStyle, &S::SetStyle, MarksStyleInfo())
                                      .Default(smsLabelOrValue);
  return info;
}

void TSeriesMarkShape::Assign(TPersistent* Source) {
  // Only the style is added here; the base copies the rest and deals with sources of other
  // classes.
  if (auto* s = dynamic_cast<TSeriesMarkShape*>(Source)) FMarkerStyle = s->FMarkerStyle;
  TCustomTextShape::Assign(Source);
}

void TSeriesMarkShape::SetStyle(TSeriesMarksStyle Value) {
  if (FMarkerStyle == Value) return;
  FMarkerStyle = Value;
  // A shape placed on a panel repaints through it; one without a panel falls back on the series of
  // the marks it belongs to.
  if (FParent)
    FParent->Invalidate();
  else if (IParent && IParent->GetSeries())
    IParent->GetSeries()->Repaint();
}

// ---------------- TSeriesMarksPositions ----------------

TSeriesMarkPosition* TSeriesMarksPositions::Get(int Index) const {
  // An index out of range and a place never filled both give null, so callers need a single test.
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[Index].get();
}

TSeriesMarkPosition* TSeriesMarksPositions::Ensure(int Index) {
  // Places between the old end and Index stay null: Ensure(5) on an empty list makes six places
  // and fills only the last. Index must not be negative.
  if (Index >= Count()) FItems.resize(Index + 1);
  if (!FItems[Index]) FItems[Index] = std::make_unique<TSeriesMarkPosition>();
  return FItems[Index].get();
}

void TSeriesMarksPositions::Put(int Index, const TSeriesMarkPosition& P) {
  TSeriesMarkPosition* p = Ensure(Index);
  *p = P;
  // Set after the copy, which would otherwise bring in P's own flag.
  p->Custom = true;
}

void TSeriesMarksPositions::Automatic(int Index) {
  // The coordinates stay as they are; with the flag off, UsePosition overwrites them at the next
  // drawing.
  if (TSeriesMarkPosition* p = Get(Index)) p->Custom = false;
}

bool TSeriesMarksPositions::ExistCustom() const {
  return std::any_of(FItems.begin(), FItems.end(), [](const auto& p) { return p && p->Custom; });
}

void TSeriesMarksPositions::DeleteMany(int Index, int Quantity) {
  if (Index < 0 || Index >= Count() || Quantity <= 0) return;
  // The range is cut at the end of the list: with 5 entries, Index 3 and Quantity 10 remove
  // entries 3 and 4.
  const int last = std::min(Count(), Index + Quantity);
  FItems.erase(FItems.begin() + Index, FItems.begin() + last);
}

void TSeriesMarksPositions::MoveTo(TSeriesMarkPosition& P, int X, int Y) {
  // Both arrow ends fall on the same point, so the arrow has no length after a move.
  P.ArrowTo = TPoint{X, Y};
  P.ArrowFrom = P.ArrowTo;
  // Centres the box over X with its last pixel row on Y. A box of 40 by 15 moved to (100, 50) gets
  // its corner at (80, 36) and covers rows 36 to 50.
  P.LeftTop = TPoint{X - P.Width / 2, Y - P.Height + 1};
  if (IMarks == nullptr || IMarks->SymbolIfAny() == nullptr) return;
  TRect& b = IMarks->SymbolIfAny()->ShapeBounds;
  // The size is read before the assignment below, because b refers to the very rectangle being
  // replaced. The symbol keeps its size and sits 2 pixels inside the box's corner.
  const int w = b.Width(), h = b.Height();
  b = TRect{P.LeftTop.X + 2, P.LeftTop.Y + 2, P.LeftTop.X + 2 + w, P.LeftTop.Y + 2 + h};
}

// ---------------- TMarksItem ----------------

TMarksItem::TMarksItem(TCustomPlotPanel* AOwner) : TCustomTextShape(AOwner) {}

TMarksItem::~TMarksItem() = default;

const TClassInfo* TMarksItem::Class() {
  using I = TMarksItem;
  // An item starts as a copy of the marks, so its plain values carry no class
  // default: each is written, and one equal to a class default is not lost.
  static const TClassInfo* info =
      TClassDecl<I>("TMarksItem", TCustomTextShape::Class())
          .Prop("Brush", &I::GetBrush, &I::SetBrush)
          .Prop("Color", &I::GetColor, &I::SetColor)
          .Prop("Font", &I::GetFont, &I::SetFont)
          .Prop("Frame", &I::GetFrame, &I::SetFrame)
          .Prop("RoundSize", &I::GetRoundSize, &I::SetRoundSize)
          .Prop("Shadow", &I::GetShadow, &I::SetShadow)
          .Prop("Text", &I::GetTextLines, &I::SetTextLines)
          .Enum("TextAlignment", &I::GetTextAlignment, &I::SetTextAlignment, TextAlignmentInfo())
          .Prop("Transparency", &I::GetTransparency, &I::SetTransparency)
          .Prop("Transparent", &I::GetTransparent, &I::SetTransparent)
          .Prop("Visible", &I::GetVisible, &I::SetVisible);
  return info;
}

void TMarksItem::ChangedText() {
  // ILoading is set while text is being filled in by the code; such text must not mark the box as
  // having its own.
  if (!ILoading) ICustomText = true;
  TCustomTextShape::ChangedText();
}

TStrings* TMarksItem::GetTextLines() {
  if (!IText) {
    IText = std::make_unique<TMarksItemText>();
    // The list is an editable view of FText: each change made through it is written back to the
    // box and marks the text as the point's own. The handler captures this, which is sound because
    // the box owns the list.
    IText->OnChange = [this](TObject*) {
      if (ILoading) return;
      // The list's text ends with a line break after the last line; exactly one is taken off, so
      // "a\r\nb\r\n" is stored as "a\r\nb".
      std::string text = IText->GetText();
      if (text.size() >= 2 && text.compare(text.size() - 2, 2, "\r\n") == 0)
        text.resize(text.size() - 2);
      else if (!text.empty() && text.back() == '\n')
        text.pop_back();
      FText = text;
      ICustomText = true;
      if (FParent) FParent->CanvasChanged(this);
    };
  }
  // The list is refreshed from FText at each read. The flag makes the OnChange handler return at
  // once, otherwise merely reading the lines would turn automatic text into custom text.
  ILoading = true;
  IText->SetText(FText);
  ILoading = false;
  return IText.get();
}

void TMarksItem::SetTextLines(TStrings* Value) {
  // Null drops the view and the text and makes the text automatic again.
  if (Value == nullptr) {
    IText.reset();
    FText.clear();
    ICustomText = false;
    Repaint();
    return;
  }
  // Needs no further step: the list's OnChange handler stores the text and sets ICustomText.
  GetTextLines()->Assign(Value);
}

// ---------------- TMarksItems ----------------

TMarksItem* TMarksItems::Find(int Index) const {
  // Only looks up, unlike Get, which creates the box; use this where a missing box must stay
  // missing.
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[Index].get();
}

TMarksItem* TMarksItems::Get(int Index) {
  if (Index >= Count()) FItems.resize(Index + 1);
  if (!FItems[Index]) {
    auto item = std::make_unique<TMarksItem>(IMarks->GetParentChart());
    // The new box starts as a copy of the marks' look at this moment; later changes to the marks
    // do not reach it.
    item->Assign(IMarks);
    // Cleared after Assign, so text copied from the marks does not count as the point's own.
    item->ICustomText = false;
    FItems[Index] = std::move(item);
  }
  return FItems[Index].get();
}

void TMarksItems::Delete(int Index) {
  if (Index < 0 || Index >= Count()) return;
  // The boxes behind it move down by one index, in step with the points.
  FItems.erase(FItems.begin() + Index);
}

// ---------------- TMarksTail ----------------

const TClassInfo* TMarksTail::Class() {
  using T = TMarksTail;
  static const TClassInfo* info = TClassDecl<T>("TMarksTail", TPersistent::Class())
                                      .Prop("AutoAlign", &T::GetAutoAlign, &T::SetAutoAlign)
                                      .Default(1)
                                      .Prop("Height", &T::GetHeight, &T::SetHeight)
                                      .Default(8)
                                      .Enum("Align", &T::GetAlign, &T::SetAlign, TailAlignInfo())
                                      .Default(ttaCenter)
                                      .Prop("Margin", &T::GetMargin, &T::SetMargin)
                                      .Default(0)
                                      .Prop("Visible", &T::GetVisible, &T::SetVisible)
                                      .Default(0)
                                      .Prop("Width", &T::GetWidth, &T::SetWidth)
                                      .Default(8);
  return info;
}

void TMarksTail::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TMarksTail*>(Source);
  if (!s) {
    TPersistent::Assign(Source);
    return;
  }
  FAutoAlign = s->FAutoAlign;
  FCustomPointPos = s->FCustomPointPos;
  FHeight = s->FHeight;
  FMargin = s->FMargin;
  FAlign = s->FAlign;
  FVisible = s->FVisible;
  FWidth = s->FWidth;
}

void TMarksTail::SetCustomPointPos(TPoint Value) {
  FCustomPointPos = Value;
  Repaint();
}

void TMarksTail::Repaint() {
  if (ISeries) ISeries->Repaint();
}

// Builds the outline of the box with its tail as seven points: the four corners, the two feet of
// the tail and its tip. From and To are the arrow's ends and serve only to choose the edge.
std::vector<TPoint> TMarksTail::GetPoints(const TRect& Box, TPoint From, TPoint To) {
  TTailEdge edge = FEdge;
  TTailAlign align = FAlign;
  // The automatic choice applies only while no custom tip is set, and centres the tail. Y grows
  // downwards, so From.Y < To.Y means that From lies higher and the tail goes on top; equal values
  // give the bottom. Series whose mandatory values run along X choose between left and right in
  // the same way.
  if (FAutoAlign && !FCustomPoint) {
    align = ttaCenter;
    if (ISeries == nullptr || ISeries->YMandatory)
      edge = From.Y < To.Y ? tteTop : tteBottom;
    else
      edge = From.X > To.X ? tteRight : tteLeft;
    SetEdge(edge);
  }
  const int L = Box.Left, T = Box.Top, R = Box.Right, B = Box.Bottom, h = FWidth / 2;
  const bool horizontal = edge == tteTop || edge == tteBottom;
  int c;
  // c is the middle of the tail's base along the edge. With L = 10, R = 50 and a width of 8, h is
  // 4 and c is 14 for near, 30 for centre and 46 for far, so the feet stay within the edge.
  if (horizontal)
    c = align == ttaNear ? L + h : align == ttaCenter ? L + (R - L) / 2 : R - h;
  else
    c = align == ttaNear ? T + h : align == ttaCenter ? T + (B - T) / 2 : B - h;
  TPoint apex;
  switch (edge) {
    case tteBottom:
      apex = TPoint{c, B + FHeight};
      break;
    case tteTop:
      apex = TPoint{c, T - FHeight};
      break;
    case tteLeft:
      apex = TPoint{L - FHeight, c};
      break;
    case tteRight:
      apex = TPoint{R + FHeight, c};
      break;
  }
  // A custom point replaces only the tip; the feet stay where the edge and alignment put them.
  if (FCustomPoint) apex = FCustomPointPos;
  // The walk starts at the top left corner and goes down the left side, along the bottom and up
  // the right side, with the tail inserted where its edge is passed. The feet must follow that
  // direction or the outline would cross itself. Box {10, 20, 50, 40} with a centred bottom tail
  // of 8 by 8 gives (10,20), (10,40), (26,40), (30,48), (34,40), (50,40), (50,20).
  switch (edge) {
    case tteBottom:
      return {{L, T}, {L, B}, {c - h, B}, apex, {c + h, B}, {R, B}, {R, T}};
    case tteTop:
      return {{L, T}, {L, B}, {R, B}, {R, T}, {c + h, T}, apex, {c - h, T}};
    case tteLeft:
      return {{L, T}, {L, c - h}, apex, {L, c + h}, {L, B}, {R, B}, {R, T}};
    case tteRight:
      return {{L, T}, {L, B}, {R, B}, {R, c + h}, apex, {R, c - h}, {R, T}};
  }
  return {};
}

// ---------------- TSeriesMarks ----------------

TSeriesMarks::TSeriesMarks(TChartSeries* ASeries)
    : TSeriesMarkShape(nullptr),
      FAutomatic(std::make_unique<TAutomaticText>([this](TObject* S) { CanvasChanged(S); })),
      FItems(std::make_unique<TMarksItems>(this)),
      FPositions(std::make_unique<TSeriesMarksPositions>()),
      FSeries(ASeries) {
  // The marks are their own parent, so SetStyle can reach the series through IParent while there
  // is no panel.
  IParent = this;
  // MoveTo needs this link to move the symbol along with a mark.
  FPositions->IMarks = this;
  InitTextAlignment(taCenter);
  FMargins->SetDefaultHoriz(20);
  TPlotGradient* g = GetGradient();
  g->InitDirection(gdRightLeft);
  g->InitColors(0xC0C0C0, 0xFFFFFF);
  // Round size and colour repeat the defaults declared in Class; change them together, or an
  // untouched object and its streamed form would disagree.
  FRoundSize = 4;
  FShapeStyle = fosRoundRectangle;
  FColor = 0xE1FFFF;
  // The default is changed along with the value, because Visible is streamed by the
  // IsVisibleStored test and not against a fixed default.
  FVisible = DefaultVisible = false;
  FShadow->InitValues(FShadow->GetVisible(), 0x808080, 3);
  GetEmboss()->InitValues(GetEmboss()->GetVisible(), 0x808080, 3);
}

TSeriesMarks::~TSeriesMarks() {
  // The items point back to the marks; the link is cut before they are freed, while the rest of
  // this object still exists.
  FItems->IMarks = nullptr;
  FItems.reset();
}

const TClassInfo* TSeriesMarks::Class() {
  using M = TSeriesMarks;
  // Reading Callout, Symbol or Tail creates the part, so their stored tests ask whether it exists
  // and a part that was never used is not written.
  static const TClassInfo* info =
      TClassDecl<M>("TSeriesMarks", TSeriesMarkShape::Class())
          .Prop("Angle", &M::GetAngle, &M::SetAngle)
          .Default(0)
          // The arrow pen and length belong to the callout, which stores them.
          .Prop("Arrow", &M::GetArrow, &M::SetArrow)
          .Stored(false)
          .Prop("ArrowLength", &M::GetArrowLength, &M::SetArrowLength)
          .Stored(false)
          .Prop("AutoPosition", &M::GetAutoPosition, &M::SetAutoPosition)
          .Default(1)
          .Prop("BackColor", &M::GetBackColor, &M::SetBackColor)
          .Default(int64_t(0xE1FFFF))
          .Prop("Callout", &M::GetCallout, &M::SetCallout)
          .Stored(&M::HasCallout)
          .Prop("Clip", &M::GetClip, &M::SetClip)
          .Default(0)
          .Prop("DrawEvery", &M::GetDrawEvery, &M::SetDrawEvery)
          .Default(1)
          .Prop("MultiLine", &M::GetMultiLine, &M::SetMultiLine)
          .Default(0)
          .Prop("SoftClip", &M::GetSoftClip, &M::SetSoftClip)
          .Default(0)
          .Prop("Symbol", &M::GetSymbol, &M::SetSymbol)
          .Stored(&M::HasSymbol)
          .Prop("Tail", &M::GetTail, &M::SetTail)
          .Stored(&M::HasTail)
          .Enum("TextAlign", &M::GetTextAlign, &M::SetTextAlign, TextAlignmentInfo())
          .Default(taCenter)
          .Enum("UseImages", &M::GetUseImages, &M::SetUseImages, ImagesInfo())
          .Default(miSymbol)
          .Prop("UseSeriesTransparency", &M::GetUseSeriesTransparency, &M::SetUseSeriesTransparency)
          .Default(1)
          .Prop("Visible", &M::GetVisible, &M::SetVisible)
          .Stored(&M::IsVisibleStored)
          .Prop("Color", &M::GetColor, &M::SetColor)
          .Default(int64_t(0xE1FFFF))
          .Prop("RoundSize", &M::GetRoundSize, &M::SetRoundSize)
          .Default(4);
  return info;
}

TPlotCustomShapeClass TSeriesMarks::GetChildClass() const { return &PlotShapeOf<TSeriesMarkShape>; }

void TSeriesMarks::SetParent(TCustomPlotPanel* Value) {
  TSeriesMarkShape::SetParent(Value);
  // Parts that already exist have to be told of the new panel; those made later take FParent when
  // they are created.
  if (FCallout) FCallout->SetParentChart(Value);
  if (FSymbol) FSymbol->SetParent(Value);
}

void TSeriesMarks::RepaintSeries() {
  if (FSeries) FSeries->Repaint();
}

// Null without a panel. ConvertTo2D allows for that, while the drawing methods need a panel.
TCanvas3D* TSeriesMarks::Canvas() const { return FParent ? FParent->GetCanvas() : nullptr; }

void TSeriesMarks::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TSeriesMarks*>(Source);
  if (s) {
    FAngle = s->FAngle;
    FAutomatic->Assign(s->FAutomatic.get());
    // Callout, symbol and tail are passed as raw fields, so a part missing in the source is
    // removed here and not created there.
    SetCallout(s->FCallout.get());
    FClip = s->FClip;
    FDrawEvery = s->FDrawEvery;
    FMarkerStyle = s->FMarkerStyle;
    FMultiLine = s->FMultiLine;
    FOnTop = s->FOnTop;
    FSoftClip = s->FSoftClip;
    SetSymbol(s->FSymbol.get());
    SetTail(s->FTail.get());
    FUseImages = s->FUseImages;
    FUseSeriesTransparency = s->FUseSeriesTransparency;
    FItems->Clear();
    // Get fills gaps, so each place up to the source's count becomes a real box in both lists.
    for (int i = 0; i < s->FItems->Count(); ++i) {
      TMarksItem* mine = FItems->Get(i);
      mine->Assign(s->FItems->Get(i));
      // Copied after Assign, which may itself change the flag, so an automatic text stays
      // automatic in the copy.
      mine->ICustomText = s->FItems->Get(i)->ICustomText;
    }
  }
  // The marker style was copied above, so this goes past TSeriesMarkShape::Assign straight to its
  // base, which also handles a source that is not a TSeriesMarks.
  TCustomTextShape::Assign(Source);
}

TMarksCallout* TSeriesMarks::GetCallout() {
  if (!FCallout) {
    // Creating the callout is a side effect of a getter and must not trigger a repaint; the
    // panel's earlier setting is restored afterwards, whatever it was.
    const bool repaint = FParent ? FParent->AutoRepaint : false;
    if (FParent) FParent->AutoRepaint = false;
    FCallout = std::make_unique<TMarksCallout>(FSeries);
    FCallout->SetParentChart(FParent);
    if (FParent) FParent->AutoRepaint = repaint;
  }
  return FCallout.get();
}

void TSeriesMarks::SetCallout(TMarksCallout* Value) {
  if (Value == nullptr)
    FCallout.reset();
  else
    GetCallout()->Assign(Value);
}

TSeriesMarksSymbol* TSeriesMarks::GetSymbol() {
  if (!FSymbol) FSymbol = std::make_unique<TSeriesMarksSymbol>(FParent);
  return FSymbol.get();
}

void TSeriesMarks::SetSymbol(TSeriesMarksSymbol* Value) {
  if (Value == nullptr)
    FSymbol.reset();
  else
    GetSymbol()->Assign(Value);
}

TMarksTail* TSeriesMarks::GetTail() {
  if (!FTail) FTail = std::make_unique<TMarksTail>(FSeries);
  return FTail.get();
}

void TSeriesMarks::SetTail(TMarksTail* Value) {
  if (Value == nullptr)
    FTail.reset();
  else
    GetTail()->Assign(Value);
}

// ---- life of the per-point stores

void TSeriesMarks::Clear() {
  FPositions->Clear();
  // ReadItems sets ILoadingCustom, so boxes that came from a stream survive a Clear made while the
  // points are filled in. Positions are dropped in either case.
  if (!FItems->ILoadingCustom && FItems->Count() > 0) FItems->Clear();
}

void TSeriesMarks::Delete(int ValueIndex) {
  FPositions->Delete(ValueIndex);
  FItems->Delete(ValueIndex);
}

void TSeriesMarks::ResetPositions() {
  for (int i = 0; i < FPositions->Count(); ++i) FPositions->Automatic(i);
  RepaintSeries();
}

// ---- placing

int TSeriesMarks::CalcEvery() const {
  // Gives the step between drawn marks: 1 draws each, 4 each fourth. Without a series, or when its
  // visible range is not calculated, the DrawEvery setting is all there is.
  if (FSeries == nullptr || !FSeries->CalcVisiblePoints) return FDrawEvery;
  const int n = FSeries->FLastVisibleIndex - FSeries->FFirstVisibleIndex + 1;
  int a = 0;
  if (FParent) {
    TChartAxis* axis = FSeries->MandatoryAxis();
    const bool horizontal = axis && axis->GetHorizontal();
    // Half the chart's size in pixels along the direction in which the points follow each other:
    // the height when the mandatory axis is horizontal, otherwise the width.
    a = (horizontal ? FParent->ChartHeight : FParent->ChartWidth) / 2;
  }
  // Fewer points than a need no thinning. A chart 600 wide has a = 300, so 200 points keep
  // DrawEvery, while 1200 points give a step of 4.
  if (a <= 0 || a >= n) return FDrawEvery;
  // A larger DrawEvery wins over the computed step.
  return std::max(FDrawEvery, PlotRound(static_cast<double>(n) / a));
}

void TSeriesMarks::UsePosition(int Index, TSeriesMarkPosition& Position) {
  TSeriesMarkPosition* stored = FPositions->Ensure(Index);
  // An automatic mark takes the newly computed position and remembers it for Clicked and
  // AntiOverlap. The flag is cleared again because the copy may have brought in a set one.
  if (!stored->Custom) {
    *stored = Position;
    stored->Custom = false;
    return;
  }
  // For a custom mark the stored position replaces the computed one. Only the arrow's start is
  // kept from the new computation, and only when either side has ArrowFix set.
  const TPoint from = Position.ArrowFrom;
  const bool keepFrom = stored->ArrowFix || Position.ArrowFix;
  Position = *stored;
  if (keepFrom) Position.ArrowFrom = from;
  // The custom flag belongs to the stored entry; the caller's working copy is returned without it.
  Position.Custom = false;
}

TPoint TSeriesMarks::ConvertTo2D(TPoint ArrowTo, TPoint LeftTop) const {
  TCanvas3D* c = Canvas();
  // The corner is already right without a canvas, in a flat view, and on a canvas that places text
  // in 3D itself.
  if (c == nullptr || !FParent->GetView3D() || c->GetSupports3DText()) return LeftTop;
  // The box is not scaled, only shifted by as much as projection moves the arrow's tip. If the tip
  // (100, 50) lands on (110, 40), the corner (80, 36) becomes (90, 26).
  TPoint p = c->Calculate3DPosition(ArrowTo.X, ArrowTo.Y, FZPosition);
  return TPoint{p.X + LeftTop.X - ArrowTo.X, p.Y + LeftTop.Y - ArrowTo.Y};
}

TRect TSeriesMarks::TotalBounds(int ValueIndex, const TSeriesMarkPosition& Position) {
  TRect r = Position.Bounds();
  TCustomTextShape* shape = MarkItem(ValueIndex);
  // Frame and shadow add to the size only when the shape is not transparent. A box of 40 by 15
  // with a pen of 2 and a shadow of 3 each way takes 45 by 20.
  if (!shape->GetTransparent()) {
    if (shape->GetPen()->GetVisible()) {
      r.Right += shape->GetPen()->GetWidth();
      r.Bottom += shape->GetPen()->GetWidth();
    }
    TPlotShadow* shadow = shape->GetShadow();
    if (shadow->GetVisible()) {
      // A shadow with a negative offset falls to the left or above and does not widen the right or
      // bottom side.
      r.Right += std::max(0, shadow->GetHorizSize());
      r.Bottom += std::max(0, shadow->GetVertSize());
    }
  }
  TPoint lt = ConvertTo2D(Position.ArrowTo, TPoint{r.Left, r.Top});
  return Moved(r, lt.X - r.Left, lt.Y - r.Top);
}

bool TSeriesMarks::AntiOverlap(int First, int ValueIndex, TSeriesMarkPosition& Position) {
  // Returns true when the mark at ValueIndex is free of the earlier ones, moving Position if
  // necessary. The first mark has nothing to avoid.
  if (First >= ValueIndex) return true;
  TRect r = TotalBounds(ValueIndex, Position);
  // Goes backwards, so the nearest earlier mark is dealt with first; points without a stored
  // position are skipped.
  for (int j = ValueIndex - 1; j >= First; --j) {
    TSeriesMarkPosition* other = FPositions->Get(j);
    if (other == nullptr) continue;
    const TRect o = TotalBounds(j, *other);
    if (!HaveCommonArea(r, o)) continue;
    // The series decides which way to move. Position and r are shifted together, so the following
    // comparisons use the new place.
    const TPoint p = FSeries->MarkOverlap(ValueIndex, r, o);
    Position.Offset(p);
    r = Moved(r, p.X, p.Y);
    // One shift is tried for each earlier mark; if the two still overlap, the caller is told that
    // there is no room.
    if (HaveCommonArea(r, o)) return false;
  }
  return true;
}

TCustomTextShape* TSeriesMarks::MarkItem(int ValueIndex) const {
  // A point without a box of its own is represented by the marks themselves. Whoever changes the
  // returned shape for one point must put it back, since it may be shared by others.
  if (TMarksItem* item = FItems->Find(ValueIndex)) return item;
  return const_cast<TSeriesMarks*>(this);
}

int TSeriesMarks::TextWidth(int ValueIndex) {
  if (FParent == nullptr || FSeries == nullptr) return 0;
  int lines = 0;
  // The font has to be on the canvas before measuring. It is the marks' font, not that of a
  // point's own box.
  FParent->TryAssignFont(GetFont());
  return FParent->MultiLineTextWidth(FSeries->GetMarkText(ValueIndex), lines, GetTextFormat());
}

void TSeriesMarks::ApplyArrowLength(TSeriesMarkPosition* Position) {
  if (FCallout) FCallout->ApplyArrowLength(Position);
}

// ---- drawing

void TSeriesMarks::InternalDraw(int Index, TColor AColor, TSeriesMarkPosition& Position,
                                const std::string& Text) {
  // Has to come first: from here on Position holds the custom place where the point has one.
  UsePosition(Index, Position);
  TCustomTextShape* shape = MarkItem(Index);
  TPlotFont saved;
  const bool hover = FSeries && FSeries->ShouldHoverMark(Index);
  if (hover) {
    // The shape may be the common one, so its font is saved before the hover colour and style are
    // applied, and restored at the end of the method.
    saved.Assign(shape->GetFont());
    TPlotFont* h = FSeries->GetSelected()->GetHover()->GetFont();
    shape->GetFont()->SetColor(h->GetColor());
    shape->GetFont()->SetStyle(h->GetStyle());
  }
  TPlotPicture* picture = nullptr;
  if (FUseImages != miNone && FSeries && FSeries->HasPictures())
    picture = FSeries->Pictures()->Get(Index);
  // With miOnly the picture fills the box's place, and neither text, frame nor callout is drawn.
  if (picture && picture->Valid() && FUseImages == miOnly) {
    Canvas()->StretchDraw(Position.Bounds(), picture->Filtered());
  } else if (picture && picture->Valid() && FSymbol && FSymbol->GetVisible()) {
    // The symbol is borrowed to show the point's picture: its outline and fill are turned off for
    // this drawing and restored afterwards.
    const bool penVisible = FSymbol->GetPen()->GetVisible();
    const TBrushStyle style = FSymbol->GetBrush()->GetStyle();
    FSymbol->GetPen()->SetVisible(false);
    FSymbol->GetBrush()->SetStyle(bsClear);
    FSymbol->GetPicture()->Assign(picture);
    DrawItem(shape, AColor, Position, Text);
    // The symbol is shared by the points, so the picture is taken out again and does not show up
    // at the next one.
    FSymbol->GetPicture()->SetGraphic(nullptr);
    FSymbol->GetPen()->SetVisible(penVisible);
    FSymbol->GetBrush()->SetStyle(style);
  } else {
    DrawItem(shape, AColor, Position, Text);
  }
  if (hover) shape->GetFont()->Assign(&saved);
}

void TSeriesMarks::DrawItem(TCustomTextShape* Shape, TColor AColor, TSeriesMarkPosition& Position,
                            const std::string& Text) {
  (void)Text;
  TCanvas3D* c = Canvas();
  // The callout is drawn before the box, so the box covers the arrow where they meet. A visible
  // arrow is enough, even if the callout itself is hidden.
  if (FCallout && (FCallout->GetVisible() || FCallout->GetArrow()->GetVisible())) {
    TPlotBlend* blend = nullptr;
    if (FCallout->GetTransparency() > 0) {
      // A canvas with alpha support gets an empty rectangle; others are given the area between the
      // arrow's ends to blend.
      TRect r = c->GetSupportsAlpha() ? PlotZeroRect
                                      : TRect{Position.ArrowFrom.X, Position.ArrowFrom.Y,
                                              Position.ArrowTo.X, Position.ArrowTo.Y};
      blend = c->BeginBlending(r, FCallout->GetTransparency());
    }
    FCallout->Draw(AColor, Position.ArrowFrom, Position.MidPoint, Position.ArrowTo, FZPosition,
                   Position.HasMid);
    // Must use the same condition as BeginBlending above, since blend is null otherwise.
    if (FCallout->GetTransparency() > 0) c->EndBlending(blend);
  }
  // Changes the caller's Position only. The entry saved by UsePosition keeps the unprojected
  // corner, which is why Clicked and TotalBounds convert it themselves.
  Position.LeftTop = ConvertTo2D(Position.ArrowTo, Position.LeftTop);
  const TRect r = Position.Bounds();
  Shape->GetShadow()->SetClip(FClip);
  Shape->GetEmboss()->SetClip(FClip);
  // The series colour is lent to the font for this one drawing and taken back at the end, as the
  // shape may serve other points.
  const TColor fontColor = Shape->GetFont()->GetColor();
  if (FFontSeriesColor) Shape->GetFont()->SetColor(AColor);
  Shape->ShapeBounds = r;
  // Full turns are dropped: 450 becomes 90, and -90 stays -90.
  const int angle = FAngle % 360;
  if (FTail && FTail->GetVisible()) {
    const std::vector<TPoint> points = FTail->GetPoints(r, Position.ArrowFrom, Position.ArrowTo);
    Shape->Draw(FParent, r, points, angle, FZPosition);
  } else {
    Shape->Draw(FParent, r, angle, FZPosition);
  }
  // Drawn after the box, which would otherwise paint over the symbol.
  if (FSymbol && FSymbol->ShouldDraw()) DrawSymbol(AColor, r);
  if (FFontSeriesColor) Shape->GetFont()->SetColor(fontColor);
}

void TSeriesMarks::DrawSymbol(TColor AColor, const TRect& R) {
  TCanvas3D* c = Canvas();
  FParent->TryAssignFont(GetFont());
  // The height of one letter sets the symbol's size, so it grows with the marks' font.
  const int h = c->TextHeight(std::string("W"));
  const int p = FPen->HalfWidth();
  const int s = FSymbol->GetPen()->HalfWidth();
  // The box is square, with both sides equal to p + s + h - 5. With thin pens (p = s = 0), h = 16
  // and R starting at (10, 10) it runs from (14, 13) to (25, 24).
  const TRect box{R.Left + p + s + 4, R.Top + p + s + 3, R.Left + 2 * (p + s) + h - 1,
                  R.Top + 2 * (p + s) + h - 2};
  FSymbol->SetColor(AColor);
  FSymbol->SetTransparent(false);
  FSymbol->Draw(FParent, box, FAngle % 360, FZPosition);
}

// ---- clicking

int TSeriesMarks::Clicked(int X, int Y) {
  // Marks skipped by the drawing step cannot be clicked. The lower limit of 1 keeps the remainder
  // below from dividing by zero.
  const int every = std::max(1, CalcEvery());
  // Searches from the end, so where marks overlap the one with the highest index is found.
  for (int i = FPositions->Count() - 1; i >= 0; --i) {
    if (i % every != 0) continue;
    TSeriesMarkPosition* p = FPositions->Get(i);
    if (p == nullptr) continue;
    // Stored corners are unprojected, so the same conversion as in DrawItem is needed to test the
    // place seen on screen.
    const TPoint lt = ConvertTo2D(p->ArrowTo, p->LeftTop);
    const TRect r{lt.X, lt.Y, lt.X + p->Width, lt.Y + p->Height};
    if (!MarkItem(i)->ClickedShape(TPoint{X, Y}, r)) continue;
    // Tells the series that it was hit on a mark and not on another of its parts.
    if (FSeries) FSeries->IClickedPart = scpMark;
    return i;
  }
  return -1;
}

// ---- streaming of the per-point boxes

void TSeriesMarks::DefineProperties(TFiler* Filer) {
  TSeriesMarkShape::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      "Items", [this](TStream* S) { ReadItems(S); }, [this](TStream* S) { WriteItems(S); },
      FItems->Count() > 0);
}

void TSeriesMarks::WriteItems(TStream* Stream) {
  // The data is a 4-byte count in the machine's byte order, followed by one property list for each
  // index from 0.
  const int32_t count = FItems->Count();
  Stream->WriteBuffer(&count, 4);
  TWriter writer(Stream);
  for (int i = 0; i < count; ++i) {
    writer.WriteListBegin();
    // Get creates a box where there is a gap, so the lists stay in step with the point indexes
    // when read back.
    writer.WriteObjectProperties(FItems->Get(i));
    writer.WriteListEnd();
  }
}

void TSeriesMarks::ReadItems(TStream* Stream) {
  int32_t count = 0;
  Stream->ReadBuffer(&count, 4);
  // Set before any box is made, so that Clear leaves the boxes alone while loading; an empty block
  // leaves the flag unchanged.
  if (count > 0) FItems->ILoadingCustom = true;
  // Made after the count was read directly, because the reader goes on from the stream's position.
  TReader reader(Stream);
  for (int i = 0; i < count; ++i) {
    // Creates the box as a copy of the marks, and the streamed properties then replace the copied
    // values.
    TMarksItem* item = FItems->Get(i);
    reader.ReadListBegin();
    reader.ReadObjectProperties(item);
  }
}
