/*
 * Holds the settings objects of a chart axis and its list of labels, and turns changed settings
 * into repaint requests. Pen setters call Changed, while the label settings and items find the
 * panel through their axis and invalidate it. TAxisLabels has no format or selection of its own:
 * it forwards both to the axis' TAxisItems, so either route edits the same object. The Class()
 * functions describe the published properties with their defaults, which repeat the initial field
 * values. For hit testing, InitCalcRect must run before RectOf, which builds on the edge and
 * height stored there.
 */
#include "chart/ChartAxisParts.h"

#include <cstring>
#include <utility>

#include "chart/AxisPanel.h"
#include "chart/ChartAxis.h"
#include "chart/ChartException.h"
#include "chart/PlotConst.h"
#include "chart/PlotHover.h"
#include "chart/SharedEnumInfo.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"

namespace {

// Built on first use, so the Class() functions can refer to it whatever the start-up order of
// static objects. The names stand in the order of the enumerators and have to be extended together
// with them.
const TEnumInfo& LineModeInfo() {
  static const TEnumInfo info("TPenLineMode", {"lmLine", "lmCylinder", "lmRectangle"});
  return info;
}
const TEnumInfo& PositionInfo() {
  static const TEnumInfo info("TAxisLabelsPosition",
                              {"lpAtTick", "lpBeforeTick", "lpAfterTick", "lpCenter"});
  return info;
}

// Accepts a null axis and an axis without a panel, so settings can be changed before the axis
// belongs to a chart.
void InvalidatePanelOf(TChartAxis* Axis) {
  if (Axis && Axis->GetParentChart()) Axis->GetParentChart()->Invalidate();
}

}  // namespace

const TEnumInfo& AxisLabelAlignInfo() {
  static const TEnumInfo info("TAxisLabelAlign", {"alDefault", "alOpposite", "alCenter"});
  return info;
}

// ---------------- axis pen ----------------

const TClassInfo* TChartAxisPen::Class() {
  static const TClassInfo* info = TClassDecl<TChartAxisPen>("TChartAxisPen", TPlotPen::Class())
                                      .Enum("LineMode", &TChartAxisPen::GetLineMode,
                                            &TChartAxisPen::SetLineMode, LineModeInfo())
                                      .Default(lmLine);
  return info;
}

// The base gets no handler and OnChange is set last, so the setters called here cannot notify an
// owner that may still be under construction.
TChartAxisPen::TChartAxisPen(TNotifyEvent OnChangeEvent) : TPlotPen(nullptr) {
  SetWidth(2);
  DefaultWidth = 2;
  InitEndStyle(esFlat);
  OnChange = std::move(OnChangeEvent);
}

void TChartAxisPen::Assign(TPersistent* Source) {
  // A source that is another kind of pen has no line mode, so the present one is kept and just the
  // common pen settings are copied.
  if (auto* p = dynamic_cast<TChartAxisPen*>(Source)) FLineMode = p->FLineMode;
  TPlotPen::Assign(Source);
}

void TChartAxisPen::SetLineMode(TPenLineMode Value) {
  if (FLineMode == Value) return;
  FLineMode = Value;
  Changed();
}

// ---------------- grid pen ----------------

const TClassInfo* TAxisGridPen::Class() {
  // ZPosition has no fixed default because InitZ gives each pen its own. After InitZ(1), a depth
  // of 1 is not stored while 0.5 is.
  static const TClassInfo* info =
      TClassDecl<TAxisGridPen>("TAxisGridPen", TPlotPen::Class())
          .Prop("Color", &TAxisGridPen::GetColor, &TAxisGridPen::SetColor)
          .Default(0xC0C0C0)
          .Prop("DrawAlways", &TAxisGridPen::GetDrawAlways, &TAxisGridPen::SetDrawAlways)
          .Default(0)
          .Prop("DrawEvery", &TAxisGridPen::GetDrawEvery, &TAxisGridPen::SetDrawEvery)
          .Default(1)
          .Prop("ZPosition", &TAxisGridPen::GetZPosition, &TAxisGridPen::SetZPosition)
          .Stored(&TAxisGridPen::IsZStored);
  return info;
}

TAxisGridPen::TAxisGridPen(TNotifyEvent OnChangeEvent) : TPlotPen(nullptr) {
  SetColor(0xC0C0C0);
  SetWidth(1);
  OnChange = std::move(OnChangeEvent);
}

void TAxisGridPen::Assign(TPersistent* Source) {
  if (auto* g = dynamic_cast<TAxisGridPen*>(Source)) {
    FCentered = g->FCentered;
    FDrawAlways = g->FDrawAlways;
    FDrawEvery = g->FDrawEvery;
    FZ = g->FZ;
  }
  TPlotPen::Assign(Source);
}

void TAxisGridPen::DefineProperties(TFiler* Filer) {
  TPlotPen::DefineProperties(Filer);
  // After InitZ(1) and SetZPosition(0) the last argument is true and the entry is written. On
  // loading, a true value puts FZ back to 0 over the default of 1; a false one leaves FZ alone.
  Filer->DefineProperty(
      "ZZero",
      [this](TReader* R) {
        if (R->ReadBoolean()) FZ = 0;
      },
      [](TWriter* W) { W->WriteBoolean(true); }, IDefaultZ != 0 && FZ == 0);
}

// Takes the field by reference so that the boolean setters share one compare, store and notify
// sequence. An equal value causes no notification.
void TAxisGridPen::Store(bool& Field, bool Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TAxisGridPen::SetDrawEvery(int Value) {
  if (FDrawEvery == Value) return;
  FDrawEvery = Value;
  Changed();
}

void TAxisGridPen::SetZPosition(double Value) {
  if (FZ == Value) return;
  FZ = Value;
  Changed();
}

const TClassInfo* TTicks::Class() {
  static const TClassInfo* info = TClassDecl<TTicks>("TTicks", TDarkGrayPen::Class());
  return info;
}

// ---------------- label settings ----------------

const TClassInfo* TAxisLabels::Class() {
  using L = TAxisLabels;
  // The defaults repeat the field initialisers of the class, such as 10 for the margin, and both
  // must change together. Format, Selected and Visible have no field here; their accessors go
  // through the axis' items and so need an axis.
  static const TClassInfo* info =
      TClassDecl<L>("TAxisLabels", TPersistent::Class())
          .Enum("Align", &L::GetAlign, &L::SetAlign, AxisLabelAlignInfo())
          .Default(alDefault)
          .Prop("Alternate", &L::GetAlternate, &L::SetAlternate)
          .Default(0)
          .Prop("Angle", &L::GetAngle, &L::SetAngle)
          .Default(0)
          .Prop("Behind", &L::GetBehind, &L::SetBehind)
          .Default(0)
          .Prop("GridIgnoresLabelSize", &L::GetGridIgnoresLabelSize, &L::SetGridIgnoresLabelSize)
          .Default(0)
          .Prop("MarginToAxis", &L::GetMarginToAxis, &L::SetMarginToAxis)
          .Default(10)
          .Prop("OnAxis", &L::GetOnAxis, &L::SetOnAxis)
          .Default(1)
          .Prop("Separation", &L::GetSeparation, &L::SetSeparation)
          .Default(10)
          .Prop("Size", &L::GetSize, &L::SetSize)
          .Default(0)
          .Enum("Style", &L::GetStyle, &L::SetStyle, AxisLabelStyleInfo())
          .Default(talAuto)
          .Prop("Exponent", &L::GetExponent, &L::SetExponent)
          .Default(0)
          .Prop("MultiLine", &L::GetMultiLine, &L::SetMultiLine)
          .Default(0)
          .Prop("RoundFirst", &L::GetRoundFirst, &L::SetRoundFirst)
          .Default(1)
          .Enum("Position", &L::GetPosition, &L::SetPosition, PositionInfo())
          .Default(lpAtTick)
          .Prop("UseImages", &L::GetUseImages, &L::SetUseImages)
          .Default(1)
          .Prop("Format", &L::GetFormat, &L::SetFormat)
          .Prop("Selected", &L::GetSelected, &L::SetSelected)
          .Stored(&L::IsSelectedStored)
          .Prop("Visible", &L::GetVisible, &L::SetVisible)
          .Default(1);
  return info;
}

TAxisLabels::TAxisLabels(TChartAxis* AAxis) : Axis(AAxis) {
  // Capturing this is sound because FAutomatic is owned by these labels and is destroyed with
  // them.
  FAutomatic = std::make_unique<TAutomaticText>([this](TObject*) { Invalidate(); });
  FAutomatic->SetTrim(false);
}

TAxisLabels::~TAxisLabels() = default;

// Copies neither Axis, so the target stays tied to its own axis, nor the format and selection,
// which belong to the items and travel with TAxisItems::CopyFrom. The automatic text is copied by
// content, since each side owns its object.
void TAxisLabels::Assign(TPersistent* Source) {
  auto* l = dynamic_cast<TAxisLabels*>(Source);
  if (!l) return TPersistent::Assign(Source);
  FAlign = l->FAlign;
  FAlternate = l->FAlternate;
  FAngle = l->FAngle;
  FAutomatic->Assign(l->FAutomatic.get());
  FBehind = l->FBehind;
  FGridIgnoresSize = l->FGridIgnoresSize;
  FMargin = l->FMargin;
  FOnAxis = l->FOnAxis;
  FSeparation = l->FSeparation;
  FSize = l->FSize;
  FStyle = l->FStyle;
  FExponent = l->FExponent;
  FMultiLine = l->FMultiLine;
  FRoundFirst = l->FRoundFirst;
  FPosition = l->FPosition;
  FUseImages = l->FUseImages;
}

TAxisLabelsFormat* TAxisLabels::GetFormat() const { return Axis->GetItems()->GetFormat(); }

TPlotSelected* TAxisLabels::GetSelected() const { return Axis->GetItems()->GetSelected(); }

void TAxisLabels::SetSelected(TPlotSelected* Value) { Axis->GetItems()->SetSelected(Value); }

// Asks HasSelected rather than GetSelected, which would create the object just by testing for it.
bool TAxisLabels::IsSelectedStored() const { return Axis->GetItems()->HasSelected(); }

void TAxisLabels::Invalidate() { InvalidatePanelOf(Axis); }

void TAxisLabels::Repaint(bool& Field, bool Value) {
  if (Field == Value) return;
  Field = Value;
  Invalidate();
}

void TAxisLabels::Repaint(int& Field, int Value) {
  if (Field == Value) return;
  Field = Value;
  Invalidate();
}

void TAxisLabels::SetAlign(TAxisLabelAlign Value) {
  if (FAlign == Value) return;
  FAlign = Value;
  Invalidate();
}

void TAxisLabels::SetStyle(TAxisLabelStyle Value) {
  if (FStyle == Value) return;
  FStyle = Value;
  Invalidate();
}

void TAxisLabels::SetPosition(TAxisLabelsPosition Value) {
  if (FPosition == Value) return;
  FPosition = Value;
  Invalidate();
}

// The reduction comes before the comparison, so setting 360 over an angle of 0 changes nothing and
// asks for no repaint.
void TAxisLabels::SetAngle(int Value) { Repaint(FAngle, Value % 360); }

void TAxisLabels::SetSeparation(int Value) {
  // Checked before anything is stored, so a rejected value leaves the old separation in force.
  if (Value < 0) throw AxisException(PlotMsg_AxisLabelSep);
  Repaint(FSeparation, Value);
}

// ---------------- label items ----------------

const TClassInfo* TAxisItem::Class() {
  // Format is stored under HasFormat because calling GetFormat to find out would give the item a
  // format of its own.
  static const TClassInfo* info = TClassDecl<TAxisItem>("TAxisItem", TPersistent::Class())
                                      .Prop("Format", &TAxisItem::GetFormat, &TAxisItem::SetFormat)
                                      .Stored(&TAxisItem::HasFormat)
                                      .Prop("Text", &TAxisItem::GetText, &TAxisItem::SetText)
                                      .Prop("Value", &TAxisItem::GetValue, &TAxisItem::SetValue);
  return info;
}

TAxisItem::~TAxisItem() = default;

// Even a plain read creates the item's own format, and from then on ActiveFormat returns that one
// instead of the common format. Code that just wants to know how the label looks should call
// ActiveFormat.
TAxisLabelsFormat* TAxisItem::GetFormat() {
  if (!FFormat) {
    TChartAxis* axis = IAxisItems ? IAxisItems->Axis() : nullptr;
    FFormat = std::make_unique<TAxisLabelsFormat>(axis ? axis->GetParentChart() : nullptr);
  }
  return FFormat.get();
}

void TAxisItem::SetFormat(TAxisLabelsFormat* Value) {
  if (!Value) {
    FFormat.reset();
    return;
  }
  GetFormat()->Assign(Value);
}

TAxisLabelsFormat* TAxisItem::ActiveFormat() const {
  if (FFormat) return FFormat.get();
  return IAxisItems ? IAxisItems->GetFormat() : nullptr;
}

void TAxisItem::Repaint() {
  if (IAxisItems) InvalidatePanelOf(IAxisItems->Axis());
}

void TAxisItem::SetText(const std::string& Value) {
  if (FText == Value) return;
  FText = Value;
  Repaint();
}

void TAxisItem::SetValue(double Value) {
  if (FValue == Value) return;
  FValue = Value;
  Repaint();
}

TAxisItems::TAxisItems(TChartAxis* Axis)
    : FFormat(std::make_unique<TAxisLabelsFormat>(Axis ? Axis->GetParentChart() : nullptr)),
      IAxis(Axis) {}

TAxisItems::~TAxisItems() {
  IRemoving = true;
  FItems.clear();
}

// Fills the fields directly, because the setters would request a repaint for each value. The
// returned pointer survives later additions, since the vector holds pointers to the items; it ends
// when the item is deleted or the list is cleared.
TAxisItem* TAxisItems::InternalAdd(double Value, const std::string& Text, TPlotPicture* Picture) {
  auto item = std::make_unique<TAxisItem>(this);
  item->FValue = Value;
  item->FText = Text;
  item->FPicture = Picture;
  FItems.push_back(std::move(item));
  return FItems.back().get();
}

TAxisItem* TAxisItems::Add(double Value, const std::string& Text) {
  FAuto = false;
  return InternalAdd(Value, Text, nullptr);
}

// Index must lie between 0 and Count() - 1; erase does not check it, unlike the at() used by Get.
void TAxisItems::Delete(int Index) {
  FItems.erase(FItems.begin() + Index);
  InvalidatePanelOf(IAxis);
}

void TAxisItems::Clear() { FItems.clear(); }

void TAxisItems::SetAuto(bool Value) {
  if (FAuto == Value) return;
  FAuto = Value;
  InvalidatePanelOf(IAxis);
}

void TAxisItems::CopyFrom(TAxisItems* Source) {
  // Copying from itself would empty the list before it could be read.
  if (!Source || Source == this) return;
  FFormat->Assign(Source->FFormat.get());
  if (Source->FSelected) GetSelected()->Assign(Source->FSelected.get());
  // Format and selection are copied before this test, so they are taken over from an automatic
  // source too.
  if (Source->FAuto) return;
  FItems.clear();
  // The new items belong to this list and start without a picture or a format of their own, so
  // they show the common format.
  for (const auto& item : Source->FItems) InternalAdd(item->FValue, item->FText, nullptr);
  FAuto = false;
}

TPlotSelected* TAxisItems::GetSelected() {
  if (FSelected) return FSelected.get();
  TCustomAxisPanel* panel = IAxis ? IAxis->GetParentChart() : nullptr;
  FSelected = std::make_unique<TPlotSelected>(panel);
  TPlotHover* hover = FSelected->GetHover();
  hover->SetParent(panel);
  // The look is a snapshot of the common format at this moment. Bold is added afterwards, as
  // Assign would overwrite it, and is combined with the existing style so that italics, for
  // example, remain.
  hover->Assign(FFormat.get());
  hover->GetFont()->SetStyle(hover->GetFont()->GetStyle() | FontStyleBit(fsBold));
  return FSelected.get();
}

void TAxisItems::SetSelected(TPlotSelected* Value) {
  if (Value == nullptr)
    FSelected.reset();
  else
    GetSelected()->Assign(Value);
}

bool TAxisItems::HoverShown() const {
  TCustomAxisPanel* panel = IAxis ? IAxis->GetParentChart() : nullptr;
  // Looks at FSelected directly so that asking about hovering does not create the selection
  // settings.
  return panel && panel->HoverVisible() && FSelected && FSelected->GetHover()->GetVisible();
}

// Clears the results first, so without a canvas the height is 0 and the rectangle empty. With the
// label line at 300 and a text height of 12, a horizontal axis gives 300 to 312, or 288 to 300 on
// the other side. A vertical axis fixes just the edge next to the line, as the width depends on
// each text.
void TAxisItems::InitCalcRect() {
  IRect = TRect{};
  IHeight = 0;
  TCustomAxisPanel* panel = IAxis ? IAxis->GetParentChart() : nullptr;
  if (!panel || !panel->GetCanvas()) return;
  panel->PrepareFont3D(IAxis->GetLabelsFont());
  IHeight = panel->GetCanvas()->TextHeight(std::string("W"));
  const int line = IAxis->FPosLabels;
  if (IAxis->GetHorizontal()) {
    IRect.Top = IAxis->GetOtherSide() ? line - IHeight : line;
    IRect.Bottom = IRect.Top + IHeight;
  } else if (IAxis->GetOtherSide()) {
    IRect.Left = line;
  } else {
    IRect.Right = line;
  }
}

// Centres the text on the item's label position and lets it grow away from the label line. A text
// 40 wide and 12 high at position 100 on a horizontal axis covers 80 to 120.
TRect TAxisItems::RectOf(int Index) {
  TCustomAxisPanel* panel = IAxis ? IAxis->GetParentChart() : nullptr;
  if (!panel || !panel->GetCanvas()) return TRect{};
  TCanvas3D* c = panel->GetCanvas();
  const TAxisItem* item = Get(Index);
  int along = c->TextWidth(item->GetText()), across = IHeight;
  // Turned text swaps its extents: the same label at 90 degrees covers 94 to 106 along the axis
  // and reaches 40 away from it. Angles such as 45 are treated like 90.
  if (IAxis->GetLabelsAngle() % 180 != 0) std::swap(along, across);
  TRect r = IRect;
  const bool otherSide = IAxis->GetOtherSide();
  if (IAxis->GetHorizontal()) {
    r.Left = item->FLabelPos - along / 2;
    r.Right = r.Left + along;
    if (otherSide)
      r.Top = r.Bottom - across;
    else
      r.Bottom = r.Top + across;
  } else {
    r.Top = item->FLabelPos - across / 2;
    r.Bottom = r.Top + across;
    if (otherSide)
      r.Right = r.Left + along;
    else
      r.Left = r.Right - along;
  }
  if (!panel->GetView3D()) return r;
  // Only the top left corner is projected to the axis' depth; width and height keep their flat
  // size.
  const TPoint p = c->Calculate3DPosition(TPoint{r.Left, r.Top}, IAxis->IZPos);
  return TRect{p.X, p.Y, p.X + r.Width(), p.Y + r.Height()};
}

// The layout is a four-byte count followed by one property list per item, and ReadItems depends on
// that order.
void TAxisItems::WriteItems(TStream* Stream) {
  const int32_t count = Count();
  Stream->WriteBuffer(&count, 4);
  TWriter writer(Stream);
  for (const auto& item : FItems) {
    writer.WriteListBegin();
    writer.WriteObjectProperties(item.get());
    writer.WriteListEnd();
  }
}

void TAxisItems::ReadItems(TStream* Stream) {
  int32_t count = 0;
  Stream->ReadBuffer(&count, 4);
  // An empty entry leaves the present items and the Auto setting as they were.
  if (count < 1) return;
  FItems.clear();
  FAuto = false;
  TReader reader(Stream);
  for (int i = 0; i < count; ++i) {
    // The item joins the list before its properties are read, so it already has its owner when a
    // format has to be created for it.
    TAxisItem* item = InternalAdd(0, {}, nullptr);
    reader.ReadListBegin();
    reader.ReadObjectProperties(item);
  }
}
