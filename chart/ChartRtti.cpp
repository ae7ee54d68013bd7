// The chart control's type information (what forms stream) and its
// stream-only entries: the legacy back colour and the palette.

#include "chart/Chart.h"
#include "chart/ColorIdents.h"
#include "chart/ColorPalettes.h"
#include "chart/Legend.h"
#include "chart/SharedEnumInfo.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_stream.h"

namespace {

// Function-local statics are built on the first call, so the table is ready whatever order the
// program initialises its globals in.
const TEnumInfo& PanningModeInfo() {
  static const TEnumInfo info("TPanningMode", {"pmNone", "pmHorizontal", "pmVertical", "pmBoth"});
  return info;
}

// The colour names for the chart's colour in streams.
const TIdentMap& ChartColorIdents() {
  // The lambda fills the map once, on first use; later calls return the same object. Each colour
  // is widened to int64_t, the type the map's entries are built with here.
  static const TIdentMap map = [] {
    TIdentMap m;
    for (const TColorIdent& ident : ColorIdents()) m.push_back({int64_t(ident.Color), ident.Name});
    return m;
  }();
  return map;
}

}  // namespace

// The declaration runs once and keeps the resulting pointer. Its argument calls the parent's
// Class() first, so ancestors are declared before descendants, however the first call arrives.
const TClassInfo* TCustomChart::Class() {
  static const TClassInfo* info =
      TClassDecl<TCustomChart>("TCustomChart", TCustomAxisPanel::Class());
  return info;
}

// Stored, Default and Idents qualify the entry named just before them: Default(pmBoth) belongs to
// AllowPanning, for example. A new entry must therefore go after the qualifiers of the previous
// one, never between a property and its Default. As usual in VCL streaming, a value equal to its
// default is left out of the form, so a default has to agree with what a newly made chart holds.
const TClassInfo* TChart::Class() {
  using C = TChart;
  static const TClassInfo* info =
      TClassDecl<C>("TChart", TCustomChart::Class())
          .Prop("Color", &C::GetColor, &C::SetColor)
          .Stored(&C::IsColorStored)
          .Idents(ChartColorIdents())
          .Prop("BackWall", &C::GetBackWall, &C::SetBackWall)
          .Prop("BottomWall", &C::GetBottomWall, &C::SetBottomWall)
          .Prop("LeftWall", &C::GetLeftWall, &C::SetLeftWall)
          .Prop("RightWall", &C::GetRightWall, &C::SetRightWall)
          .Prop("Foot", &C::GetFoot, &C::SetFoot)
          .Prop("SubFoot", &C::GetSubFoot, &C::SetSubFoot)
          .Prop("SubTitle", &C::GetSubTitle, &C::SetSubTitle)
          .Prop("Title", &C::GetTitle, &C::SetTitle)
          .Prop("Frame", &C::GetFrame, &C::SetFrame)
          .Prop("Legend", &C::GetLegend, &C::SetLegend)
          .Event("OnAllowScroll", &C::OnAllowScroll)
          .Event("OnClickAxis", &C::OnClickAxis)
          .Event("OnClickBackground", &C::OnClickBackGround)
          .Event("OnClickLegend", &C::OnClickLegend)
          .Event("OnClickSeries", &C::OnClickSeries)
          .Event("OnClickTitle", &C::OnClickTitle)
          .Event("OnGetLegendPos", &C::OnGetLegendPos)
          .Event("OnGetLegendRect", &C::OnGetLegendRect)
          .Event("OnGetLegendText", &C::OnGetLegendText)
          .Enum("AllowPanning", &C::GetAllowPanning, &C::SetAllowPanning, PanningModeInfo())
          .Default(pmBoth)
          .Prop("BackImage", &C::GetBackImage, &C::SetBackImage)
          .Stored(&C::HasBackImage)
          .Prop("BackImageInside", &C::GetBackImageInside, &C::SetBackImageInside)
          .Default(0)
          .Enum("BackImageMode", &C::GetBackImageMode, &C::SetBackImageMode, BackImageModeInfo())
          .Default(0)
          .Prop("BackImageTransp", &C::GetBackImageTransp, &C::SetBackImageTransp)
          .Default(0)
          .Prop("Border", &C::GetBorder, &C::SetBorder)
          .Prop("BorderRound", &C::GetBorderRound, &C::SetBorderRound)
          .Default(0)
          .Prop("Gradient", &C::GetGradient, &C::SetGradient)
          .Stored(&C::HasGradient)
          .Prop("MarginBottom", &C::GetMarginBottom, &C::SetMarginBottom)
          .Default(4)
          .Prop("MarginLeft", &C::GetMarginLeft, &C::SetMarginLeft)
          .Default(3)
          .Prop("MarginRight", &C::GetMarginRight, &C::SetMarginRight)
          .Default(3)
          .Prop("MarginTop", &C::GetMarginTop, &C::SetMarginTop)
          .Default(4)
          .Enum("MarginUnits", &C::GetMarginUnits, &C::SetMarginUnits, PlotUnitsInfo())
          .Default(muPercent)
          .Prop("PrintProportional", &C::GetPrintProportional, &C::SetPrintProportional)
          .Default(1)
          .Enum("ScrollMouseButton", &C::GetScrollMouseButton, &C::SetScrollMouseButton,
                MouseButtonInfo())
          .Default(mbRight)
          .Event("OnScroll", &C::OnScroll)
          .Event("OnUndoZoom", &C::OnUndoZoom)
          .Event("OnZoom", &C::OnZoom)
          .Prop("Emboss", &C::GetEmboss, &C::SetEmboss)
          .Prop("Monochrome", &C::GetMonochrome, &C::SetMonochrome)
          .Default(0)
          .Prop("Panning", &C::GetPanning, &C::SetPanning)
          .Prop("Shadow", &C::GetShadow, &C::SetShadow)
          .Prop("View3D", &C::GetView3D, &C::SetView3D)
          .Default(1)
          .Prop("View3DOptions", &C::GetView3DOptions, &C::SetView3DOptions)
          .Prop("Zoom", &C::GetZoom, &C::SetZoom)
          .Enum("ZoomWheel", &C::GetZoomWheel, &C::SetZoomWheel, MouseWheelStyleInfo())
          .Default(pmwNone)
          .Event("OnAfterDraw", &C::OnAfterDraw)
          .Enum("BevelInner", &C::GetBevelInner, &C::SetBevelInner, BevelCutInfo())
          .Default(bvNone)
          .Enum("BevelOuter", &C::GetBevelOuter, &C::SetBevelOuter, BevelCutInfo())
          .Default(bvRaised)
          .Prop("BevelWidth", &C::GetBevelWidth, &C::SetBevelWidth)
          .Default(1)
          .Prop("BorderWidth", &C::GetBorderWidth, &C::SetBorderWidth)
          .Default(0)
          .Event("OnMouseDown", &C::OnMouseDown)
          .Event("OnMouseMove", &C::OnMouseMove)
          .Event("OnMouseUp", &C::OnMouseUp);
  return info;
}

// ---------------- stream-only entries ----------------

void TCustomChart::ReadBackColor(TReader* Reader) {
  TColor color = clSilver;
  // The colour may be stored as an identifier or as a plain integer, so the kind of the next value
  // decides which read to use.
  if (Reader->NextValue() == TValueType::Ident) {
    // An unknown name leaves the back wall untouched. The identifier has been consumed by then, so
    // the reader already stands behind this value.
    if (!ColorOfIdent(Reader->ReadIdent(), color)) return;
  } else {
    color = TColor(Reader->ReadInteger());
  }
  TChartBackWall* back = FWalls->GetBack();
  back->SetColor(color);
  // While a form loads, the brush style is left as it is. The solid style is forced only on a
  // chart that has a parent and is past loading.
  if (GetParent() && !IsLoading()) back->GetBrush()->SetStyle(bsSolid);
}

void TCustomChart::ReadColorPalette(TReader* Reader) {
  std::vector<TColor> colors;
  // The list's begin and end markers must both be consumed, also for an empty list, or the next
  // property would be read from the wrong place.
  Reader->ReadListBegin();
  while (!Reader->EndOfList()) colors.push_back(TColor(Reader->ReadInteger()));
  Reader->ReadListEnd();
  // An empty list selects index -1 and applies nothing. That is the value ColorPaletteIndexStored
  // treats as not worth writing.
  if (colors.empty()) {
    FColorPaletteIndex = -1;
    return;
  }
  // The last argument is the highest index, not the count: three colours pass 2. The empty case
  // has to be dealt with before this, since it would pass -1.
  TColorPalettes::ApplyPalette(this, colors.data(), int(colors.size()) - 1);
}

// Mirrors ReadColorPalette: plain integers between list markers, with no count, so both methods
// must change together.
void TCustomChart::WriteColorPalette(TWriter* Writer) {
  Writer->WriteListBegin();
  for (TColor c : ColorPalette) Writer->WriteInteger(int32_t(c));
  Writer->WriteListEnd();
}

bool TCustomChart::ColorPaletteIndexStored(TFiler* Filer) const {
  (void)Filer;
  // Index -1 is not written, while 0 and up are. So is -2, the one index for which
  // DefineProperties also writes the colours themselves.
  return FColorPaletteIndex >= 0 || FColorPaletteIndex == -2;
}

void TCustomChart::DefineProperties(TFiler* Filer) {
  TCustomAxisPanel::DefineProperties(Filer);
  // Read but not written: there is no writer and the entry reports no data, so a form that holds
  // BackColor still loads and loses the entry when saved again.
  Filer->DefineProperty(
      "BackColor", [this](TReader* R) { ReadBackColor(R); }, nullptr, false);
  // Defined ahead of ColorPalette, so the index is written first and the colours follow it in the
  // stream.
  Filer->DefineProperty(
      "ColorPaletteIndex", [this](TReader* R) { SetColorPaletteIndex(R->ReadInteger()); },
      [this](TWriter* W) { W->WriteInteger(FColorPaletteIndex); }, ColorPaletteIndexStored(Filer));
  // The colours are written for index -2 alone. With index 3, say, the stream holds just the
  // number.
  Filer->DefineProperty(
      "ColorPalette", [this](TReader* R) { ReadColorPalette(R); },
      [this](TWriter* W) { WriteColorPalette(W); }, FColorPaletteIndex == -2);
}
