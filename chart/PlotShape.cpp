/*
 * Keeps the look, size and child shapes of a drawn shape and passes changes on to the panel it
 * belongs to. Repaint leads to the parent panel's Invalidate, and a shape without a panel just
 * stores its values. Optional parts such as callout, corners, emboss and picture are made when
 * first asked for and freed by assigning null. Children sit in a collection whose items each own
 * one shape; they follow their owner to another panel, and their sizes add up to the owner's in
 * CalcBounds. On destruction the panel is forgotten before the children go.
 */
#include "chart/PlotShape.h"

#include <algorithm>

#include "chart/Canvas3D.h"
#include "chart/PlotHtml.h"
#include "chart/PlotPanel.h"
#include "chart/PlotRoutines.h"
#include "chart/SharedEnumInfo.h"
#include "platform/rtl/RttiDecl.h"
#include "scene/zr_stream.h"

namespace {

// The table is a static inside a function, so it is built on first use and is ready for whichever
// class table asks for it.
const TEnumInfo& CalloutSideInfo() {
  static const TEnumInfo info("TShapeCalloutSide",
                              {"csNone", "csLeft", "csTop", "csRight", "csBottom"});
  return info;
}

const TEnumInfo& LayoutInfo() {
  static const TEnumInfo info("TPlotShapeLayout", {"slTopBottom", "slLeftRight"});
  return info;
}

// Copies Source into the object Field holds (made when missing); nil frees it.
template <class T, class Make>
void AssignOptional(std::unique_ptr<T>& Field, T* Source, Make MakeNew) {
  if (Source == nullptr) {
    Field.reset();
    return;
  }
  // An object that already exists is kept and overwritten, so pointers to it stay valid. Only a
  // null Source ends its life.
  if (!Field) Field = MakeNew();
  Field->Assign(Source);
}

}  // namespace

// Forwards to the shadow's version so that a turned shape and its shadow use the same rotation and
// rounding.
void RectToFourPoints(const TRect& R, double Angle, TFourPoints& P) {
  TPlotShadow::RectToFourPoints(R, Angle, P);
}

// ---------------- TPlotCustomShapeBrushPen ----------------

const TClassInfo* TPlotCustomShapeBrushPen::Class() {
  // Adds no published properties of its own.
  static const TClassInfo* info =
      TClassDecl<TPlotCustomShapeBrushPen>("TPlotCustomShapeBrushPen", TPersistent::Class());
  return info;
}

TPlotCustomShapeBrushPen::TPlotCustomShapeBrushPen()
    : FBrush(std::make_unique<TPlotBrush>(Changed())),
      FPen(std::make_unique<TPlotPen>(Changed())) {}

TPlotCustomShapeBrushPen::~TPlotCustomShapeBrushPen() = default;

const TClassInfo* TPlotCustomShapeBrushPen::GetBrushClass() const { return TPlotBrush::Class(); }

void TPlotCustomShapeBrushPen::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPlotCustomShapeBrushPen*>(Source);
  if (!s) return TPersistent::Assign(Source);
  // Brush and pen are copied by content into the objects this shape already owns, so the two
  // shapes share nothing afterwards. Visibility is written directly, past SetVisible and the
  // panel.
  FBrush->Assign(s->FBrush.get());
  FPen->Assign(s->FPen.get());
  FVisible = s->FVisible;
}

void TPlotCustomShapeBrushPen::Repaint() {
  // A shape may exist without a panel, and then there is nothing to redraw.
  if (FParent) FParent->Invalidate();
}

void TPlotCustomShapeBrushPen::CanvasChanged(TObject*) { Repaint(); }

// With a panel, the panel's SetBooleanProperty handles the change; without one the field is simply
// set.
void TPlotCustomShapeBrushPen::SetVisible(bool Value) {
  if (FParent)
    FParent->SetBooleanProperty(FVisible, Value);
  else
    FVisible = Value;
}

// ---------------- TShapeCallout ----------------

const TClassInfo* TShapeCallout::Class() {
  using C = TShapeCallout;
  static const TClassInfo* info =
      TClassDecl<C>("TShapeCallout", TPersistent::Class())
          .Prop("PointPosition", &C::GetPointPosition, &C::SetPointPosition)
          .Default(50)
          .Prop("Position", &C::GetPosition, &C::SetPosition)
          .Default(50)
          .Enum("Side", &C::GetSide, &C::SetSide, CalloutSideInfo())
          .Default(csNone)
          .Prop("Size", &C::GetSize, &C::SetSize)
          .Default(25)
          .Prop("Width", &C::GetWidth, &C::SetWidth)
          .Default(20);
  return info;
}

void TShapeCallout::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TShapeCallout*>(Source);
  if (!s) return TPersistent::Assign(Source);
  // The fields are written directly, past the setters, so copying a callout does not repaint its
  // owner five times, or even once.
  FPointPosition = s->FPointPosition;
  FPosition = s->FPosition;
  FSide = s->FSide;
  FSize = s->FSize;
  FWidth = s->FWidth;
}

void TShapeCallout::Changed() {
  if (IOwner) IOwner->Repaint();
}

// Common to the integer setters: writing the value already held causes no repaint.
void TShapeCallout::Store(int& Field, int Value) {
  if (Field == Value) return;
  Field = Value;
  Changed();
}

void TShapeCallout::SetSide(TShapeCalloutSide Value) {
  if (FSide == Value) return;
  FSide = Value;
  Changed();
}

// ---------------- TPlotShapeItem, TPlotShapes ----------------

const TClassInfo* TPlotShapeItem::Class() {
  using I = TPlotShapeItem;
  // Publishing the shape through its item is what makes child shapes part of the collection's
  // properties.
  static const TClassInfo* info = TClassDecl<I>("TPlotShapeItem", TCollectionItem::Class())
                                      .Prop("Shape", &I::GetShape, &I::SetShape);
  return info;
}

// The base constructor must have set the collection first, since OwnerShape finds the owner
// through it. The panel is taken from the owner, so a new child starts on the same panel, or on
// none.
TPlotShapeItem::TPlotShapeItem(TCollection* ACollection) : TCollectionItem(ACollection) {
  TPlotCustomShape* owner = OwnerShape();
  TCustomPlotPanel* panel = owner ? owner->GetParentChart() : nullptr;
  auto* shapes = dynamic_cast<TPlotShapes*>(ACollection);
  // The child's class is chosen in three steps: what the owner's GetChildClass returns, then the
  // collection's IShapeClass, then TPlotShape. The last step ensures that there is a maker to
  // call.
  TPlotCustomShapeClass make = owner ? owner->GetChildClass() : nullptr;
  if (!make && shapes) make = shapes->IShapeClass;
  if (!make) make = &PlotShapeOf<TPlotShape>;
  FShape.reset(make(panel));
  FShape->InitTransparent(true);
}

TPlotShapeItem::~TPlotShapeItem() {
  // Runs while the item's shape still exists, as members are destroyed after the destructor's
  // body. When the owner itself is going, its parent is already null and the request ends there.
  if (TPlotCustomShape* owner = OwnerShape()) owner->Repaint();
}

// Null when the item is in no collection, in one of another type, or in one without an owner, so
// callers must test the result.
TPlotCustomShape* TPlotShapeItem::OwnerShape() const {
  auto* shapes = dynamic_cast<TPlotShapes*>(GetCollection());
  return shapes ? shapes->GetOwner() : nullptr;
}

// Copies the attributes into the item's own shape; the item does not take over Value.
void TPlotShapeItem::SetShape(TPlotCustomShape* Value) { FShape->Assign(Value); }

void TPlotShapeItem::Assign(TPersistent* Source) {
  auto* s = dynamic_cast<TPlotShapeItem*>(Source);
  if (!s) return TPersistent::Assign(Source);
  SetShape(s->FShape.get());
}

const TClassInfo* TPlotShapes::Class() {
  static const TClassInfo* info = TClassDecl<TPlotShapes>("TPlotShapes", TCollection::Class());
  return info;
}

// The owner is only a back pointer: the shape owns this collection, not the other way round.
TPlotShapes::TPlotShapes(TPlotCustomShape* AOwner)
    : TCollection(TPlotShapeItem::Class()), FOwner(AOwner) {}

// ---------------- TPlotCustomShape ----------------

const TClassInfo* TPlotCustomShape::Class() {
  static const TClassInfo* info =
      TClassDecl<TPlotCustomShape>("TPlotCustomShape", TPlotCustomShapeBrushPen::Class());
  return info;
}

TPlotCustomShape::TPlotCustomShape(TCustomPlotPanel* AOwner) {
  // Calls the base version by name because this class's SetParent walks FChildren, which does not
  // exist yet.
  TPlotCustomShapeBrushPen::SetParent(AOwner);
  FShadow = std::make_unique<TPlotShadow>(Changed());
  // A new shadow starts out silver with size 0, so the shape's own defaults are applied right
  // after it is built.
  InitShadow(FShadow.get());
  FFont = std::make_unique<TPlotFont>(Changed());
  FChildren = std::make_unique<TPlotShapes>(this);
  FChildren->IShapeClass = &PlotShapeOf<TPlotShape>;
}

// The children go first, with the panel forgotten: a child leaving asks its
// owner to repaint, which must not reach a panel that is itself going.
TPlotCustomShape::~TPlotCustomShape() {
  FParent = nullptr;
  FChildren.reset();
}

TPlotCustomShapeClass TPlotCustomShape::GetChildClass() const { return &PlotShapeOf<TPlotShape>; }

// The current visibility is passed back in, so a new emboss stays hidden and only colour and size
// change. As InitValues also sets the defaults, black and 3 do not count as changes when stored.
void TPlotCustomShape::InitEmboss(TPlotEmboss* Emboss) {
  Emboss->InitValues(Emboss->GetVisible(), clBlack, 3);
}

// Same values as the emboss, but a new shadow is visible and stays so.
void TPlotCustomShape::InitShadow(TPlotShadow* Shadow) {
  Shadow->InitValues(Shadow->GetVisible(), clBlack, 3);
}

// The source's fields are read directly, not through the getters, which would create missing parts
// in the source. A part the source lacks is removed here too. The base class copies brush, pen and
// visibility last, and also deals with a Source of another type. The parent panel is not copied.
void TPlotCustomShape::Assign(TPersistent* Source) {
  if (auto* s = dynamic_cast<TPlotCustomShape*>(Source)) {
    FAlignment = s->FAlignment;
    FAngle = s->FAngle;
    FAutoSize = s->FAutoSize;
    FBevel = s->FBevel;
    FBevelWidth = s->FBevelWidth;
    FChildren->Assign(s->FChildren.get());
    FChildLayout = s->FChildLayout;
    SetColor(s->FColor);
    SetCorners(s->FCorners.get());
    SetFont(s->FFont.get());
    FShapeStyle = s->FShapeStyle;
    SetPicture(s->FPicture.get());
    // Written directly because SetRoundSize turns the style into a round rectangle for any
    // positive size and would undo the style copied above.
    FRoundSize = s->FRoundSize;
    SetEmboss(s->FEmboss.get());
    SetShadow(s->FShadow.get());
    SetCallout(s->FCallout.get());
    FTransparent = s->FTransparent;
    FTransparency = s->FTransparency;
  }
  TPlotCustomShapeBrushPen::Assign(Source);
}

void TPlotCustomShape::DefineProperties(TFiler* Filer) {
  TPlotCustomShapeBrushPen::DefineProperties(Filer);
  auto none = [](TWriter*) {};
  // ShadowColor and ShadowSize can be read but are never written: the writer does nothing and the
  // last argument says there is no data.
  Filer->DefineProperty(
      "ShadowColor",
      [this](TReader* r) {
        // The colour may be stored as an identifier or as a number, and the type of the next value
        // must be checked before reading it.
        if (r->NextValue() == TValueType::Ident)
          SetShadowColor(HtmlColorFromText(r->ReadIdent()));
        else
          SetShadowColor(TColor(r->ReadInteger()));
      },
      none, false);
  Filer->DefineProperty(
      "ShadowSize", [this](TReader* r) { SetShadowSize(r->ReadInteger()); }, none, false);
}

void TPlotCustomShape::SetParent(TCustomPlotPanel* Value) {
  TPlotCustomShapeBrushPen::SetParent(Value);
  // Each child hands the panel on to its own children in turn, so the whole tree ends up on the
  // same one.
  for (int i = 0; i < FChildren->Count(); ++i) FChildren->Get(i)->GetShape()->SetParent(Value);
}

// Works like SetVisible: the panel handles the change when there is one.
void TPlotCustomShape::SetColor(TColor Value) {
  if (FParent)
    FParent->SetColorProperty(FColor, Value);
  else
    FColor = Value;
}

void TPlotCustomShape::SetRoundSize(int Value) {
  if (FRoundSize == Value) return;
  FRoundSize = Value;
  // A positive size switches the style to a round rectangle; zero or less leaves the style as it
  // is. Setting the size already held returns earlier and does not touch the style.
  if (Value > 0) FShapeStyle = fosRoundRectangle;
  Repaint();
}

// Null removes the shadow altogether, so FShadow may be null after this.
void TPlotCustomShape::SetShadow(TPlotShadow* Value) {
  AssignOptional(FShadow, Value, [this] { return std::make_unique<TPlotShadow>(Changed()); });
}

// Creates the callout when it is missing, so this is not the way to find out whether there is one.
TShapeCallout* TPlotCustomShape::GetCallout() {
  if (!FCallout) FCallout = std::make_unique<TShapeCallout>(this);
  return FCallout.get();
}

void TPlotCustomShape::SetCallout(TShapeCallout* Value) {
  AssignOptional(FCallout, Value, [this] { return std::make_unique<TShapeCallout>(this); });
}

TPlotCorners* TPlotCustomShape::GetCorners() {
  if (!FCorners) FCorners = std::make_unique<TPlotCorners>(Changed());
  return FCorners.get();
}

void TPlotCustomShape::SetCorners(TPlotCorners* Value) {
  AssignOptional(FCorners, Value, [this] { return std::make_unique<TPlotCorners>(Changed()); });
}

TPlotEmboss* TPlotCustomShape::GetEmboss() {
  if (!FEmboss) {
    FEmboss = std::make_unique<TPlotEmboss>(Changed());
    // Runs only when the emboss is made, so later calls do not reset what the user has changed.
    InitEmboss(FEmboss.get());
  }
  return FEmboss.get();
}

void TPlotCustomShape::SetEmboss(TPlotEmboss* Value) {
  if (Value == nullptr) {
    FEmboss.reset();
    return;
  }
  // Going through GetEmboss gives a new emboss its shape defaults before the values are copied,
  // since Assign leaves defaults alone.
  GetEmboss()->Assign(Value);
}

TBackImage* TPlotCustomShape::GetPicture() {
  if (!FPicture) {
    FPicture = std::make_unique<TBackImage>();
    // The handler holds a plain pointer to this shape. That works because the shape owns the
    // picture and so outlives it.
    FPicture->OnChange = [this](TObject*) { Repaint(); };
  }
  return FPicture.get();
}

void TPlotCustomShape::SetPicture(TBackImage* Value) {
  if (Value == nullptr)
    FPicture.reset();
  else
    GetPicture()->Assign(Value);
  // Also covers removal, where no picture is left to report a change.
  Repaint();
}

void TPlotCustomShape::MoveTo(int X, int Y) {
  // The size is taken before the bounds are replaced, so the shape moves without being resized.
  // The bounds of its children are not touched here.
  int w = ShapeBounds.Width(), h = ShapeBounds.Height();
  ShapeBounds = TRect{X, Y, X + w, Y + h};
  Repaint();
}

bool TPlotCustomShape::ClickedShape(TPoint P, const TRect& R) const {
  if (FAngle == 0)
    return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
  TFourPoints corners;
  // A turned shape is tested against its real outline, so a point in the corner of the surrounding
  // rectangle may miss.
  RectToFourPoints(R, FAngle % 360, corners);
  return PointInPolygon(P, corners, 4);
}

// The edge from which children are laid out, along the axis on which they follow one another.
int TPlotCustomShape::FirstChildPos() {
  return FChildLayout == slTopBottom ? ShapeBounds.Top : ShapeBounds.Left;
}

// A child's bounds are computed before its size is read, so nested shapes are settled from the
// innermost outwards. Hidden children take no room.
void TPlotCustomShape::CalcBounds(TCustomPlotPanel* Panel) {
  if (FAutoSize) {
    // Starting from zero size lets the visible children alone decide the result. Children of 40 x
    // 10 and 30 x 20 give 40 x 30 from top to bottom and 70 x 20 from left to right.
    ShapeBounds.Right = ShapeBounds.Left;
    ShapeBounds.Bottom = ShapeBounds.Top;
  }
  for (int i = 0; i < FChildren->Count(); ++i) {
    TPlotCustomShape* k = FChildren->Get(i)->GetShape();
    if (!k->GetVisible()) continue;
    k->CalcBounds(Panel);
    if (FChildLayout == slLeftRight) {
      SetWidth(GetWidth() + k->GetWidth());
      SetHeight(std::max(GetHeight(), k->GetHeight()));
    } else {
      SetWidth(std::max(GetWidth(), k->GetWidth()));
      SetHeight(GetHeight() + k->GetHeight());
    }
  }
}

// ---------------- TPlotShape ----------------

const TClassInfo* TPlotShape::Class() {
  using S = TPlotShape;
  // Corners, emboss, picture and callout are read through their Prop getters and not through
  // GetCorners and its like, which would create a missing part merely by being read. Gradient can
  // be set here but is never stored as a property of the shape.
  static const TClassInfo* info =
      TClassDecl<S>("TPlotShape", TPlotCustomShape::Class())
          .Prop("Angle", &S::GetAngle, &S::SetAngle)
          .Default(0)
          .Enum("Bevel", &S::GetBevel, &S::SetBevel, BevelCutInfo())
          .Default(bvNone)
          .Prop("BevelWidth", &S::GetBevelWidth, &S::SetBevelWidth)
          .Default(2)
          .Prop("Children", &S::GetChildren, &S::SetChildren)
          .Stored(&S::IsChildrenStored)
          .Enum("ChildLayout", &S::GetChildLayout, &S::SetLayout, LayoutInfo())
          .Default(slTopBottom)
          .Prop("Color", &S::GetColor, &S::SetColor)
          .Default(int64_t(clWhite))
          .Prop("Corners", &S::CornersProp, &S::SetCorners)
          .Stored(&S::IsCornersStored)
          .Prop("Emboss", &S::EmbossProp, &S::SetEmboss)
          .Prop("Font", &S::GetFont, &S::SetFont)
          .Prop("Gradient", &S::GetGradient, &S::SetGradient)
          .Stored(false)
          .Prop("Picture", &S::PictureProp, &S::SetPicture)
          .Stored(&S::IsPictureStored)
          .Prop("RoundSize", &S::GetRoundSize, &S::SetRoundSize)
          .Default(16)
          .Prop("Shadow", &S::GetShadow, &S::SetShadow)
          .Prop("ShapeCallout", &S::CalloutProp, &S::SetCallout)
          .Enum("ShapeStyle", &S::GetShapeStyle, &S::SetShapeStyle, ShapeStyleInfo())
          .Default(fosRectangle)
          .Prop("Transparent", &S::GetTransparent, &S::SetTransparent)
          .Stored(&S::IsTransparentStored)
          .Prop("Visible", &S::GetVisible, &S::SetVisible)
          .Stored(&S::IsVisibleStored);
  return info;
}
