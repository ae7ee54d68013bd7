/*
 * Keeps the state of chart brushes and pens and turns a pen into a device pen for drawing. Parts
 * such as a brush's gradient and picture or a pen's fill are created when first asked for, with a
 * callback built from the owner's OnChange, so an edit deep inside travels outward to whoever owns
 * the pen or brush. Null pointers therefore mean "not used", and copying tests the pointer instead
 * of calling the getter. The Class functions list the properties along with the tests that compare
 * a value with its object's own default. PlotSetPlotPen comes last in the path, reading the
 * finished attributes.
 */
#include "chart/PlotPen.h"

#include "chart/ChangeForward.h"
#include "chart/PlotGradient.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/RttiDecl.h"

using namespace gdi;

namespace {

// The names run in the order of TPenEndStyle, so a new value has to be added at the same position
// in both. The join and hatch lists below follow the same rule.
const TEnumInfo& EndStyleInfo() {
  static const TEnumInfo info("TPenEndStyle", {"esRound", "esSquare", "esFlat"});
  return info;
}
const TEnumInfo& JoinStyleInfo() {
  static const TEnumInfo info("TPenJoinStyle", {"jsRound", "jsBevel", "jsMitter"});
  return info;
}
// Mirrors THatchStyle name for name. The first six entries must also stay in front, because
// SetHatchStyle computes a platform brush style from their ordinals.
const TEnumInfo& HatchStyleInfo() {
  static const TEnumInfo info(
      "THatchStyle",
      {"hsHorizontal", "hsVertical", "hsForwardDiagonal", "hsBackwardDiagonal", "hsCross",
       "hsDiagonalCross", "hs05Percent", "hs10Percent", "hs20Percent", "hs25Percent",
       "hs30Percent", "hs40Percent", "hs50Percent", "hs60Percent", "hs70Percent",
       "hs75Percent", "hs80Percent", "hs90Percent", "hsLightDownwardDiagonal",
       "hsLightUpwardDiagonal", "hsDarkDownwardDiagonal", "hsDarkUpwardDiagonal",
       "hsWideDownwardDiagonal", "hsWideUpwardDiagonal", "hsLightVertical",
       "hsLightHorizontal", "hsNarrowVertical", "hsNarrowHorizontal", "hsDarkVertical",
       "hsDarkHorizontal", "hsDashedDownwardDiagonal", "hsDashedUpwardDiagonal",
       "hsDashedHorizontal", "hsDashedVertical", "hsSmallConfetti", "hsLargeConfetti",
       "hsZigZag", "hsWave", "hsDiagonalBrick", "hsHorizontalBrick", "hsWeave", "hsPlaid",
       "hsDivot", "hsDottedGrid", "hsDottedDiamond", "hsShingle", "hsTrellis", "hsSphere",
       "hsSmallGrid", "hsSmallCheckerBoard", "hsLargeCheckerBoard", "hsOutlinedDiamond",
       "hsSolidDiamond"});
  return info;
}

}  // namespace

// ---------------- brush ----------------

const TClassInfo* TPlotBrush::Class() {
  // Built once, on the first call, and shared by all brushes. Colour is tested by IsColorStored
  // against a default held in each object, since InitColor can give one brush a different default
  // from another.
  static const TClassInfo* info =
      TClassDecl<TPlotBrush>("TPlotBrush", TBrush::Class())
          .Prop("Color", &TPlotBrush::GetColor, &TPlotBrush::SetColor)
          .Default(clWhite)
          .Stored(&TPlotBrush::IsColorStored)
          .Prop("BackColor", &TPlotBrush::GetBackColor, &TPlotBrush::SetBackColor)
          .Default(clNone)
          .Prop("Gradient", &TPlotBrush::GetGradient, &TPlotBrush::SetGradient)
          .Enum("HatchStyle", &TPlotBrush::GetHatchStyle, &TPlotBrush::SetHatchStyle,
                HatchStyleInfo())
          .Default(hsHorizontal)
          .Prop("Image", &TPlotBrush::ImageProp, &TPlotBrush::SetImage)
          .Stored(&TPlotBrush::IsImageStored);
  return info;
}

TPlotBrush::TPlotBrush(TNotifyEvent OnChangeEvent) {
  // The callback is installed last, so setting the initial colour and back colour notifies nobody
  // while the owner may still be under construction.
  InitColor(0x20000000);
  FBackColor = clNone;
  OnChange = std::move(OnChangeEvent);
}

// Defined here and not in the header because the header only forward-declares TPlotGradient, and
// destroying the unique_ptr needs the complete type.
TPlotBrush::~TPlotBrush() = default;

// Mutes the brush by parking OnChange in a local while the colour is set. The explicit nullptr
// matters, as moving from a callback does not guarantee that it is left empty. With DefaultColor
// equal to the colour, IsColorStored returns false until someone picks another one.
void TPlotBrush::InitColor(TColor Value) {
  TNotifyEvent saved = std::move(OnChange);
  OnChange = nullptr;
  SetColor(Value);
  DefaultColor = Value;
  OnChange = std::move(saved);
}

void TPlotBrush::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TPlotBrush*>(Source)) {
    // Reads the field, not GetImage, so a source without a picture stays without one and this
    // brush drops its own.
    SetImage(source->FImage.get());
    FBackColor = source->FBackColor;
    FHatchStyle = source->FHatchStyle;
    if (source->FGradient)
      SetGradient(source->FGradient.get());
    else
      FGradient.reset();
  }
  // Runs for other kinds of source too; those leave the picture, gradient, back colour and hatch
  // of this brush untouched. For a chart brush it also brings over the platform style, which is
  // why the hatch above can be copied as a bare field.
  TBrush::Assign(Source);
}

void TPlotBrush::Clear() {
  SetStyle(bsClear);
  SetImage(nullptr);
  FGradient.reset();
}

TPlotGradient* TPlotBrush::GetGradient() {
  if (!FGradient) FGradient = std::make_unique<TPlotGradient>(ForwardChange(OnChange));
  return FGradient.get();
}

// Copies into the existing gradient object, so pointers obtained from GetGradient stay valid
// unless null is passed. Passing the brush's own gradient skips the copy and just notifies.
void TPlotBrush::SetGradient(TPlotGradient* Value) {
  if (!Value)
    FGradient.reset();
  else if (Value != FGradient.get())
    GetGradient()->Assign(Value);
  Changed();
}

bool TPlotBrush::HasGradient() const { return FGradient && FGradient->GetVisible(); }

void TPlotBrush::SetBackColor(TColor Value) {
  if (Value == FBackColor) return;
  FBackColor = Value;
  Changed();
}

void TPlotBrush::SetHatchStyle(THatchStyle Value) {
  if (Value == FHatchStyle) return;
  FHatchStyle = Value;
  // SetStyle is muted so that a hatch change ends in the single Changed call below, after both the
  // hatch and the platform style are in place.
  TNotifyEvent saved = std::move(OnChange);
  OnChange = nullptr;
  // Platform styles begin with solid and clear, hence the offset of 2: hsCross is 4 and gives 6,
  // the platform's cross. From hs05Percent (6) on there is no platform counterpart, and the style
  // is left as it was.
  if (Value <= hsDiagonalCross) SetStyle(TBrushStyle(Value + 2));
  OnChange = std::move(saved);
  Changed();
}

TPlotPicture* TPlotBrush::GetImage() {
  if (!FImage) {
    FImage = std::make_unique<TPlotPicture>();
    FImage->OnChange = ForwardChange(OnChange);
  }
  return FImage.get();
}

void TPlotBrush::SetImage(TPlotPicture* Value) {
  if (!Value) {
    if (!FImage) return;
    FImage.reset();
    Changed();
    return;
  }
  // Going through GetImage keeps the current picture object, or makes one, with its callback
  // attached; only the contents are copied.
  if (Value != FImage.get()) GetImage()->Assign(Value);
  Changed();
}

// Stricter than HasImage: merely reading the Image property creates a picture object, which holds
// nothing to draw until a graphic is loaded.
bool TPlotBrush::HasGraphic() const {
  if (!FImage) return false;
  TGraphic* g = FImage->GetGraphic();
  return g && !g->GetEmpty();
}

// ---------------- pen ----------------

const TClassInfo* TPlotPen::Class() {
  // The Stored tests compare with default fields in each object, so a descendant or owner that
  // changes such a default in its constructor also changes what counts as unmodified.
  static const TClassInfo* info =
      TClassDecl<TPlotPen>("TPlotPen", TPen::Class())
          .Prop("Width", &TPlotPen::GetWidth, &TPlotPen::SetWidth)
          .Stored(&TPlotPen::IsWidthStored)
          .Enum("EndStyle", &TPlotPen::GetEndStyle, &TPlotPen::SetEndStyle, EndStyleInfo())
          .Stored(&TPlotPen::IsEndStored)
          .Prop("Fill", &TPlotPen::GetFill, &TPlotPen::SetFill)
          .Enum("JoinStyle", &TPlotPen::GetJoinStyle, &TPlotPen::SetJoinStyle, JoinStyleInfo())
          .Stored(&TPlotPen::IsJoinStored)
          .Prop("SmallDots", &TPlotPen::GetSmallDots, &TPlotPen::SetSmallDots)
          .Default(0)
          .Prop("SmallSpace", &TPlotPen::GetSmallSpace, &TPlotPen::SetSmallSpace)
          .Default(0)
          .Prop("Visible", &TPlotPen::GetVisible, &TPlotPen::SetVisible)
          .Stored(&TPlotPen::IsVisibleStored);
  return info;
}

TPlotPen::TPlotPen(TNotifyEvent OnChangeEvent) { OnChange = std::move(OnChangeEvent); }

TPlotPen::~TPlotPen() = default;

void TPlotPen::Notify() { Changed(); }

void TPlotPen::InitEndStyle(TPenEndStyle Value) {
  DefaultEnd = Value;
  FEndStyle = Value;
}

// Integer division rounds down: a visible pen of width 5 gives 2, and one of width 1 gives 0.
int TPlotPen::HalfWidth() const {
  if (!FVisible || GetWidth() < 2) return 0;
  return GetWidth() / 2;
}

// The Default fields are not copied, so this pen goes on judging what is stored by its own
// defaults. A source that is not a chart pen supplies just what TPen::Assign takes from it.
void TPlotPen::Assign(TPersistent* Source) {
  if (auto* source = dynamic_cast<TPlotPen*>(Source)) {
    FVisible = source->FVisible;
    FSmallDots = source->FSmallDots;
    FSmallSpace = source->FSmallSpace;
    FEndStyle = source->FEndStyle;
    FJoinStyle = source->FJoinStyle;
    // Tests the field so that copying does not create a fill in the source, and HasFill gives the
    // same answer for both pens afterwards.
    if (!source->FFill)
      FFill.reset();
    else
      GetFill()->Assign(source->FFill.get());
  }
  TPen::Assign(Source);
}

void TPlotPen::SetEndStyle(TPenEndStyle Value) {
  if (Value == FEndStyle) return;
  FEndStyle = Value;
  Notify();
}

void TPlotPen::SetJoinStyle(TPenJoinStyle Value) {
  if (Value == FJoinStyle) return;
  FJoinStyle = Value;
  Notify();
}

void TPlotPen::SetSmallDots(bool Value) {
  if (Value == FSmallDots) return;
  FSmallDots = Value;
  Notify();
}

void TPlotPen::SetSmallSpace(int Value) {
  if (Value == FSmallSpace) return;
  FSmallSpace = Value;
  Notify();
}

void TPlotPen::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  Notify();
}

TPlotBrush* TPlotPen::GetFill() {
  if (!FFill) FFill = std::make_unique<TPlotBrush>(ForwardChange(OnChange));
  return FFill.get();
}

void TPlotPen::SetFill(TPlotBrush* Value) {
  if (!Value) {
    FFill.reset();
    return;
  }
  if (Value != FFill.get()) GetFill()->Assign(Value);
}

// ---------------- stock pens ----------------

const TClassInfo* TPlotHiddenPen::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotHiddenPen>("TPlotHiddenPen", TPlotPen::Class())
          .Prop("Visible", &TPlotHiddenPen::GetVisible, &TPlotHiddenPen::SetVisible)
          .Default(0);
  return info;
}

TPlotHiddenPen::TPlotHiddenPen(TNotifyEvent OnChangeEvent) : TPlotPen(std::move(OnChangeEvent)) {
  // Written straight to the fields, so no notification goes out. Value and default change
  // together; otherwise an untouched hidden pen would count as modified in IsVisibleStored.
  FVisible = false;
  DefaultVisible = false;
}

const TClassInfo* TDottedGrayPen::Class() {
  // The Style property borrows its enum names from TPen's own table, so TPen must keep a property
  // called "Style": the lookup result is dereferenced unchecked.
  static const TClassInfo* info =
      TClassDecl<TDottedGrayPen>("TDottedGrayPen", TPlotPen::Class())
          .Prop("Color", &TDottedGrayPen::GetColor, &TDottedGrayPen::SetColor)
          .Default(0x808080)
          .Enum("Style", &TDottedGrayPen::GetStyle, &TDottedGrayPen::SetStyle,
                *TPen::Class()->FindProperty("Style")->EnumType)
          .Default(psDot);
  return info;
}

TDottedGrayPen::TDottedGrayPen(TNotifyEvent OnChangeEvent) : TPlotPen(std::move(OnChangeEvent)) {
  InitColor(0x808080);
  SetStyle(psDot);
}

const TClassInfo* TDarkGrayPen::Class() {
  static const TClassInfo* info =
      TClassDecl<TDarkGrayPen>("TDarkGrayPen", TPlotPen::Class())
          .Prop("Color", &TDarkGrayPen::GetColor, &TDarkGrayPen::SetColor)
          .Default(0x808080);
  return info;
}

TDarkGrayPen::TDarkGrayPen(TNotifyEvent OnChangeEvent) : TPlotPen(std::move(OnChangeEvent)) {
  InitColor(0x808080);
}

// ---------------- device pens ----------------

HPEN PlotCreatePenSmallDots(TColor AColor, int ASpace) {
  LOGBRUSH brush;
  brush.lbStyle = BS_SOLID;
  brush.lbColor = ColorToRGB(AColor);
  // PS_ALTERNATE, which sets every other pixel, is accepted by GDI for cosmetic pens only, and
  // those must have width 1.
  if (ASpace <= 0) return ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &brush, 0, nullptr);
  // A dash of length 0 followed by a gap. The round cap, in force when no cap flag is given, turns
  // the empty dash into a dot. With ASpace 3 the pair is {0, 4}, one dot every 4 units.
  DWORD style[2] = {0, DWORD(ASpace + 1)};
  return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE, 1, &brush, 2, style);
}

void PlotSetPlotPen(TPen* APen, TPlotPen* APlotPen, TColor AColor) {
  // Small dots take priority over width, caps and joins. A clear pen must skip this branch, or it
  // would become visible as dots.
  if (APlotPen->GetSmallDots() && APlotPen->GetStyle() != psClear) {
    APen->SetHandle(PlotCreatePenSmallDots(AColor, APlotPen->GetSmallSpace()));
    APen->SetMode(APlotPen->GetMode());
    return;
  }
  if (APlotPen->GetWidth() > 1) {
    // Indexed by TPenEndStyle and TPenJoinStyle, so the order must match the enums: esFlat is 2
    // and picks PS_ENDCAP_FLAT.
    static const DWORD kEnds[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    static const DWORD kJoins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
    APen->Assign(APlotPen);
    APen->SetColor(AColor);
    LOGBRUSH brush;
    brush.lbStyle = BS_SOLID;
    brush.lbColor = ColorToRGB(AColor);
    DWORD style = DWORD(APlotPen->GetStyle()) | PS_GEOMETRIC | kEnds[APlotPen->GetEndStyle()] |
                  kJoins[APlotPen->GetJoinStyle()];
    // Set after Assign and SetColor, since this handle alone carries the caps and joins.
    APen->SetHandle(ExtCreatePen(style, DWORD(APlotPen->GetWidth()), &brush, 0, nullptr));
    return;
  }
  APen->Assign(APlotPen);
  if (APen->GetColor() != AColor) APen->SetColor(AColor);
}
