/*
 * Edits a brush through a tabbed form, either in a modal dialog or in a shared window that follows
 * a selection. SetComp lists the brushes of a component, SetBrush loads one into the controls, and
 * the change handlers write each edit straight into FBrush and mostly repaint the component.
 * FUpdating is the guard they share: while it is set, the handlers ignore changes that the code
 * itself makes to the controls. TzrBrushDialog wraps the form around a brush of its own, which the
 * Show functions copy back when the user accepts.
 */
#include "controls/zr_brush_design.h"

#include <cmath>
#include <numbers>

#include "controls/zr_angle_button.h"
#include "controls/zr_bitmap_editor.h"
#include "controls/zr_buttons.h"
#include "controls/zr_color_quad.h"
#include "controls/zr_editor_forms.h"
#include "controls/zr_gradient_edit.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_number_box.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_popup_buttons.h"
#include "controls/zr_tab_control.h"
#include "controls/zr_text_box.h"
#include "controls/zr_windows.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_color_text.h"
#include "scene/zr_colors.h"
#include "scene/zr_gradient.h"
#include "scene/zr_resource_objects.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

namespace {

// The window that SelectInDesign reuses. FormClose and the destructor both clear it, so that the
// next selection makes a new window instead of using a dead one.
TzrBrushDesign* SharedDesign = nullptr;

TzrColor ComposeColor(TzrNumberBox* A, TzrNumberBox* R, TzrNumberBox* G, TzrNumberBox* B) {
  // The fraction is cut off and the low eight bits are kept, so 127.9 counts as 127. With A 255, R
  // 128, G 0 and B 0 the result is 0xFF800000.
  auto byte = [](TzrNumberBox* Box) { return TzrColor(std::trunc(Box->GetValue())) & 0xFF; };
  return byte(A) << 24 | byte(R) << 16 | byte(G) << 8 | byte(B);
}

void ShowBytes(TzrColor C, TzrNumberBox* A, TzrNumberBox* R, TzrNumberBox* G, TzrNumberBox* B) {
  // Callers set FUpdating first. Otherwise each box would fire its handler, which would compose a
  // colour from some new and some old bytes.
  R->SetValue(float(C >> 16 & 0xFF));
  G->SetValue(float(C >> 8 & 0xFF));
  B->SetValue(float(C & 0xFF));
  A->SetValue(float(C >> 24));
}

TzrColor WithAlphaOf(TzrColor Rgb, TzrColor AlphaSource) {
  // For example, 0x00112233 with the alpha of 0x80FFFFFF gives 0x80112233.
  return (Rgb & 0x00FFFFFF) | (AlphaSource & 0xFF000000);
}

// A list entry: a client-aligned label that lets the pointer through.
TzrListBoxItem* AddListEntry(TzrListBox* List, TComponent* Owner, const std::string& Text) {
  auto* item = new TzrListBoxItem(Owner);
  item->SetHeight(23);
  // The entries are built at run time from the edited component or scene, so they are marked as
  // not to be stored. The caller hangs the object a row stands for on the returned item as its tag
  // object.
  item->SetStored(false);
  item->SetParent(List);
  auto* label = new TzrLabel(Owner);
  label->SetAlign(vaClient);
  label->SetHitTest(false);
  label->SetStored(false);
  label->SetText(UTF8ToUTF16(Text));
  label->SetParent(item);
  return item;
}

}  // namespace

// ---------------------------------------------------------------- form

TzrBrushDesign::TzrBrushDesign(TComponent* AOwner) : TForm(AOwner) {
  // The parts exist once the form is read, and the handlers can be bound once the pointers to the
  // parts are filled, so these calls keep this order.
  ReadEditorForm(this, "TZRBRUSHDESIGN");
  SetBorderStyle(bsNone);
  FindComponents();
  BindHandlers();
  OnClose = [this](TObject* Sender, TCloseAction& Action) { FormClose(Sender, Action); };
}

TzrBrushDesign::~TzrBrushDesign() {
  if (SharedDesign == this) SharedDesign = nullptr;
  // The lists and boxes fire their change events while they go: they go
  // now, while the form is whole and its handlers have nothing to edit.
  Destroying();
  // With FBrush null and FUpdating set the change handlers return at once, and with FComp null
  // Notification ignores the removals that the loop below causes.
  FBrush = nullptr;
  FComp = nullptr;
  FScene = nullptr;
  FUpdating = true;
  while (ComponentCount() > 0) delete Component(ComponentCount() - 1);
}

void TzrBrushDesign::FindComponents() {
  // The strings must match the component names in the form resource exactly, odd spellings such as
  // panerRes included.
  FindSceneComponent(this, "zrBrushDesigner", zrBrushDesigner);
  FindSceneComponent(this, "dsgnRoot", dsgnRoot);
  FindSceneComponent(this, "HudWindow1", HudWindow1);
  FindSceneComponent(this, "brushList", brushList);
  FindSceneComponent(this, "brushTabControl", brushTabControl);
  FindSceneComponent(this, "tabNone", tabNone);
  FindSceneComponent(this, "tabSolid", tabSolid);
  FindSceneComponent(this, "tabGradient", tabGradient);
  FindSceneComponent(this, "tabBitmap", tabBitmap);
  FindSceneComponent(this, "tabRes", tabRes);
  FindSceneComponent(this, "panelSolid", panelSolid);
  FindSceneComponent(this, "solidQuad", solidQuad);
  FindSceneComponent(this, "solidPicker", solidPicker);
  FindSceneComponent(this, "solidColorRect", solidColorRect);
  FindSceneComponent(this, "textSolidR", textSolidR);
  FindSceneComponent(this, "textSolidG", textSolidG);
  FindSceneComponent(this, "textSolidB", textSolidB);
  FindSceneComponent(this, "textSolidA", textSolidA);
  FindSceneComponent(this, "textSolidHex", textSolidHex);
  FindSceneComponent(this, "panelGradient", panelGradient);
  FindSceneComponent(this, "gradEditor", gradEditor);
  FindSceneComponent(this, "gradQuad", gradQuad);
  FindSceneComponent(this, "gradPicker", gradPicker);
  FindSceneComponent(this, "gradColorRect", gradColorRect);
  FindSceneComponent(this, "textGradR", textGradR);
  FindSceneComponent(this, "textGradG", textGradG);
  FindSceneComponent(this, "textGradB", textGradB);
  FindSceneComponent(this, "textGradA", textGradA);
  FindSceneComponent(this, "textGradHex", textGradHex);
  FindSceneComponent(this, "gradKind", gradKind);
  FindSceneComponent(this, "gradAngle", gradAngle);
  FindSceneComponent(this, "gradAngleLabel", gradAngleLabel);
  FindSceneComponent(this, "panelBitmap", panelBitmap);
  FindSceneComponent(this, "bitmapImage", bitmapImage);
  FindSceneComponent(this, "btnSelectBitmap", btnSelectBitmap);
  FindSceneComponent(this, "tileModeList", tileModeList);
  FindSceneComponent(this, "panerRes", panerRes);
  FindSceneComponent(this, "resList", resList);
  FindSceneComponent(this, "Layout6", Layout6);
  FindSceneComponent(this, "btnCancel", btnCancel);
  FindSceneComponent(this, "btnOK", btnOK);
  FindSceneComponent(this, "makeResLayout", makeResLayout);
  FindSceneComponent(this, "btnMakeRes", btnMakeRes);
}

void TzrBrushDesign::BindHandlers() {
  brushList->OnChange = [this](TObject* S) { brushListChange(S); };
  brushTabControl->OnChange = [this](TObject* S) { brushTabControlChange(S); };
  solidQuad->OnChange = [this](TObject* S) { solidQuadChange(S); };
  // One handler serves the four boxes, as any change composes the colour anew from all of them.
  for (TzrNumberBox* box : {textSolidR, textSolidG, textSolidB, textSolidA})
    box->OnChange = [this](TObject* S) { textSolidRChange(S); };
  textSolidHex->OnChange = [this](TObject* S) { textSolidHexChange(S); };
  gradQuad->OnChange = [this](TObject* S) { gradQuadChange(S); };
  for (TzrNumberBox* box : {textGradR, textGradG, textGradB, textGradA})
    box->OnChange = [this](TObject* S) { textGradRChange(S); };
  textGradHex->OnChange = [this](TObject* S) { textGradHexChange(S); };
  gradEditor->OnChange = [this](TObject* S) { gradEditorChange(S); };
  gradKind->OnChange = [this](TObject* S) { gradKindChange(S); };
  gradAngle->OnChange = [this](TObject* S) { gradAngleChange(S); };
  btnSelectBitmap->OnClick = [this](TObject* S) { btnSelectBitmapClick(S); };
  tileModeList->OnChange = [this](TObject* S) { tileModeListChange(S); };
  resList->OnChange = [this](TObject* S) { resListChange(S); };
  btnMakeRes->OnClick = [this](TObject* S) { btnMakeResClick(S); };
  btnOK->OnClick = [this](TObject* S) { btnOKClick(S); };
  btnCancel->OnClick = [this](TObject* S) { btnCancelClick(S); };
}

void TzrBrushDesign::FormClose(TObject*, TCloseAction& Action) {
  // The form frees itself after closing. The shared pointer is cleared here already, so a
  // selection made in the meantime does not reach a form that is about to go.
  Action = caFree;
  if (SharedDesign == this) SharedDesign = nullptr;
}

void TzrBrushDesign::btnOKClick(TObject*) { SetModalResult(mrOk); }

void TzrBrushDesign::btnCancelClick(TObject*) { SetModalResult(mrCancel); }

void TzrBrushDesign::Notification(TComponent* AComponent, TOperation Operation) {
  TForm::Notification(AComponent, Operation);
  if (Operation != opRemove || !FComp || AComponent != FComp) return;
  // SetComp asked for this notice through FreeNotification. The brush belongs to the component
  // being freed, so both pointers are dropped before they can dangle.
  SetBrush(nullptr);
  SetComp(nullptr);
}

// ---------------------------------------------------------------- component and brush

TzrObject* TzrBrushDesign::SceneRoot() const { return FScene ? FScene->GetRoot() : nullptr; }

void TzrBrushDesign::RepaintComp() {
  // The edited component may be null or something that is not a visual object, such as the scene
  // itself; then nothing is repainted here.
  if (auto* visual = dynamic_cast<TzrVisualObject*>(FComp)) visual->Repaint();
}

void TzrBrushDesign::SetComp(TPersistent* Value) {
  // The notice from the former component is cancelled, unless the same component is set again.
  if (auto* old = dynamic_cast<TComponent*>(FComp); old && old != Value)
    old->RemoveFreeNotification(this);
  FComp = Value;
  FScene = nullptr;
  // The scene is the value itself or the one the object sits in. Resource brushes are looked up
  // there, and without a scene SceneRoot is null and the resource list is not built.
  if (auto* scene = dynamic_cast<TzoRurev*>(Value)) FScene = scene;
  if (auto* object = dynamic_cast<TzrObject*>(Value)) FScene = object->GetScene();
  if (auto* component = dynamic_cast<TComponent*>(Value)) component->FreeNotification(this);
  // FBrush is cleared before the list, so brushListChange returns at once should clearing the list
  // fire it. It also lets the loop below pick the first brush found.
  SetBrush(nullptr);
  brushList->Clear();
  // The list grows with its rows: it starts at 4, and two entries of height 23 make it 50.
  brushList->SetHeight(4);
  if (Value) {
    for (const TPropInfo* prop : Value->ClassType()->Properties()) {
      // A property qualifies when its declared class is exactly TzrBrush. One that holds no object
      // is passed over by the cast below.
      if (prop->Kind != tkClass || !prop->ClassType() || prop->ClassType()->Name() != "TzrBrush")
        continue;
      auto* brush = dynamic_cast<TzrBrush*>(prop->GetObj(Value));
      if (!brush) continue;
      TzrListBoxItem* item = AddListEntry(brushList, this, prop->Name);
      item->SetTagObject(brush);
      brushList->SetHeight(brushList->GetHeight() + item->GetHeight());
      if (!FBrush) SetBrush(brush);
    }
  }
  FUpdating = true;
  // The row is marked silently, as its brush has been loaded in the loop already.
  brushList->SetItemIndex(0);
  FUpdating = false;
}

TzrBrushStyle TzrBrushDesign::TabStyle(TzrTabItem* Tab) const {
  // The inverse of StyleTab, which must be kept in step with it. Any other tab, or none, counts as
  // zrBrushNone.
  if (Tab == tabSolid) return zrBrushSolid;
  if (Tab == tabGradient) return zrBrushGradient;
  if (Tab == tabBitmap) return zrBrushBitmap;
  if (Tab == tabRes) return zrBrushResource;
  return zrBrushNone;
}

TzrTabItem* TzrBrushDesign::StyleTab(TzrBrushStyle Style) const {
  switch (Style) {
    case zrBrushSolid:
      return tabSolid;
    case zrBrushGradient:
      return tabGradient;
    case zrBrushBitmap:
      return tabBitmap;
    case zrBrushResource:
      return tabRes;
    default:
      return tabNone;
  }
}

void TzrBrushDesign::ShowGradientAngle() {
  // The angle dial belongs to linear gradients, whose start and stop points it moves, and is
  // hidden for other styles.
  gradAngle->SetVisible(gradEditor->GetGradient()->GetStyle() == zrLinearGradient);
}

void TzrBrushDesign::SetBrush(TzrBrush* Value) {
  FBrush = Value;
  // A null brush stops the handlers from editing but leaves the controls showing what they last
  // showed.
  if (!FBrush) return;
  const TzrBrushStyle style = FBrush->GetStyle();
  // The panes follow the brush through their own change handlers, which
  // also fill the number and hex boxes.
  if (style == zrBrushSolid || style == zrBrushGradient) {
    // FUpdating must still be off here, as the handlers set off by these calls do the filling.
    // FBrush is set already because they read and write it.
    solidPicker->SetColor(FBrush->GetSolidColor());
    gradEditor->SetGradient(FBrush->GetGradient());
  }
  FUpdating = true;
  if (style == zrBrushGradient) {
    TzrGradient* g = FBrush->GetGradient();
    gradKind->SetItemIndex(int(g->GetStyle()));
    const TzrPoint start = g->GetStartPosition()->GetPoint();
    const TzrPoint stop = g->GetStopPosition()->GetPoint();
    const float dx = stop.X - start.X;
    if (dx != 0) {
      // Y grows downwards, hence the minus sign. The arc tangent covers half a turn, and the sign
      // of dx picks the half: from (0, 0) to (1, 1) the angle is -45, and from (1, 1) to (0, 0) it
      // is -225, the same direction as 135. A dx of 0 is kept out because it would divide by zero.
      const float deg = -float(std::atan((stop.Y - start.Y) / dx) * 180 / std::numbers::pi);
      gradAngle->SetValue(dx > 0 ? deg : deg - 180);
    }
    ShowGradientAngle();
  }
  if (style == zrBrushBitmap) {
    // The image holds a copy of the brush's bitmap, so btnSelectBitmapClick has to write an edited
    // picture to both.
    bitmapImage->GetBitmap()->Assign(FBrush->GetBitmap()->GetBitmap());
    tileModeList->SetItemIndex(int(FBrush->GetBitmap()->GetWrapMode()));
  }
  FUpdating = false;
  // Called by hand to fill the colour boxes of the gradient pane. The flag is off around it
  // because the handler returns at once while it is set.
  if (style == zrBrushGradient) gradQuadChange(nullptr);
  FUpdating = true;
  // The tab is switched silently, as brushTabControlChange would otherwise treat it as the user's
  // choice and set the style of the brush again.
  brushTabControl->SetItem(StyleTab(style));
  FUpdating = false;
  if (style == zrBrushResource) RebuildResList();
  // A brush without a style, or one that already refers to a resource, offers nothing to make a
  // resource from.
  btnMakeRes->SetVisible(style != zrBrushResource && style != zrBrushNone);
  SelectBrushItem();
}

void TzrBrushDesign::SelectBrushItem() {
  FUpdating = true;
  // Rows are matched by the brush they carry, so the list also follows when SetBrush was called
  // directly with a brush of the component. If none matches, the selection stays as it is.
  for (int i = 0; i < brushList->Count(); ++i)
    if (brushList->GetItem(i)->GetTagObject() == FBrush) brushList->SetItemIndex(i);
  FUpdating = false;
}

// ---------------------------------------------------------------- handlers

void TzrBrushDesign::brushListChange(TObject*) {
  if (FUpdating || !FBrush || !FComp) return;
  TzrListBoxItem* item = brushList->GetSelected();
  if (!item) return;
  if (auto* brush = dynamic_cast<TzrBrush*>(item->GetTagObject())) SetBrush(brush);
}

void TzrBrushDesign::brushTabControlChange(TObject*) {
  if (FUpdating || !FBrush) return;
  TzrTabItem* tab = brushTabControl->TabItem(brushTabControl->GetItemIndex());
  const TzrBrushStyle style = TabStyle(tab);
  FBrush->SetStyle(style);
  if (tab == tabGradient) {
    // The brush takes over the gradient now in the editor, and the boxes are filled from it.
    gradQuadChange(nullptr);
    gradAngleLabel->SetText(UTF8ToUTF16(std::to_string(int(std::trunc(gradAngle->GetValue())))));
  }
  btnMakeRes->SetVisible(tab != tabRes && tab != tabNone);
  // The button is hidden on the resource tab and on the empty one, so the list is refreshed when
  // either of them is chosen.
  if (!btnMakeRes->GetVisible()) RebuildResList();
  RepaintComp();
}

void TzrBrushDesign::solidQuadChange(TObject*) {
  if (FUpdating || !FBrush) return;
  FUpdating = true;
  // The quad supplies hue, saturation and lightness, while the alpha is kept from the brush. An
  // alpha byte of 128 is handed to the quad as about 0.5.
  solidQuad->SetAlpha(float(FBrush->GetSolidColor() >> 24) / 255);
  const TzrColor color =
      WithAlphaOf(zrHSLtoRGB(solidQuad->GetHue(), solidQuad->GetSat(), solidQuad->GetLum()),
                  FBrush->GetSolidColor());
  FBrush->SetSolidColor(color);
  // These boxes have handlers of their own that would set the colour again. FUpdating, set above,
  // holds them off until all of them agree.
  ShowBytes(color, textSolidA, textSolidR, textSolidG, textSolidB);
  textSolidHex->SetText(zrColorToStr(color));
  FUpdating = false;
  RepaintComp();
}

void TzrBrushDesign::textSolidRChange(TObject*) {
  if (FUpdating || !FBrush) return;
  const TzrColor color = ComposeColor(textSolidA, textSolidR, textSolidG, textSolidB);
  // The brush is set before the picker, because solidQuadChange takes the alpha from the brush and
  // would otherwise bring back the old one.
  FBrush->SetSolidColor(color);
  solidPicker->SetColor(color);
}

void TzrBrushDesign::textSolidHexChange(TObject*) {
  if (FUpdating || !FBrush) return;
  const TzrColor color = zrStrToColor(textSolidHex->GetText());
  // As with the number boxes, the brush gets the colour first so that a changed alpha survives the
  // update through the picker.
  FBrush->SetSolidColor(color);
  solidPicker->SetColor(color);
}

void TzrBrushDesign::gradQuadChange(TObject*) {
  if (FUpdating || !FBrush) return;
  FUpdating = true;
  TzrGradientPoints* points = gradEditor->GetGradient()->GetPoints();
  const int current = gradEditor->GetCurrentPoint();
  // The index may point at no gradient point, and then no colour is written, but the gradient is
  // still copied to the brush and the boxes are refreshed.
  if (current >= 0 && current < points->Count()) {
    TzrGradientPoint* point = points->GetPoint(current);
    // The colour from the quad replaces red, green and blue, and the point keeps its own alpha.
    point->SetIntColor(
        WithAlphaOf(zrHSLtoRGB(gradQuad->GetHue(), gradQuad->GetSat(), gradQuad->GetLum()),
                    point->GetIntColor()));
  }
  FBrush->GetGradient()->Assign(gradEditor->GetGradient());
  const TzrColor shown = gradColorRect->GetColor();
  ShowBytes(shown, textGradA, textGradR, textGradG, textGradB);
  textGradHex->SetText(zrColorToStr(shown));
  gradEditor->Repaint();
  FUpdating = false;
  RepaintComp();
}

void TzrBrushDesign::textGradRChange(TObject*) {
  if (FUpdating || !FBrush) return;
  TzrGradientPoints* points = gradEditor->GetGradient()->GetPoints();
  const int current = gradEditor->GetCurrentPoint();
  if (current < 0 || current >= points->Count()) return;
  // Here the alpha comes from its box as well, unlike in gradQuadChange. The point belongs to the
  // editor's gradient, and copying that to the brush is left to the editor's handlers.
  points->GetPoint(current)->SetIntColor(ComposeColor(textGradA, textGradR, textGradG, textGradB));
  gradEditor->UpdateGradient();
}

void TzrBrushDesign::textGradHexChange(TObject*) {
  if (FUpdating || !FBrush) return;
  TzrGradientPoints* points = gradEditor->GetGradient()->GetPoints();
  const int current = gradEditor->GetCurrentPoint();
  if (current < 0 || current >= points->Count()) return;
  // The text replaces the whole colour of the point, alpha included.
  points->GetPoint(current)->SetIntColor(zrStrToColor(textGradHex->GetText()));
  gradEditor->UpdateGradient();
}

void TzrBrushDesign::gradEditorChange(TObject*) {
  if (FUpdating || !FBrush) return;
  // The editor works on its own gradient, so each change is copied over to the brush.
  FBrush->GetGradient()->Assign(gradEditor->GetGradient());
  RepaintComp();
}

void TzrBrushDesign::gradKindChange(TObject*) {
  if (FUpdating || !FBrush) return;
  // The list index is used as the enum value, so the entries must stand in the order of
  // TzrGradientStyle; SetBrush relies on the same order. No selection, -1, becomes 0.
  gradEditor->GetGradient()->SetStyle(TzrGradientStyle(std::max(gradKind->GetItemIndex(), 0)));
  gradEditor->UpdateGradient();
  ShowGradientAngle();
  FBrush->GetGradient()->Assign(gradEditor->GetGradient());
}

void TzrBrushDesign::gradAngleChange(TObject*) {
  if (FUpdating || !FBrush) return;
  const double theta = double(gradAngle->GetValue()) * std::numbers::pi / 180;
  const double c = std::cos(theta), s = std::sin(theta);
  // Lengthens the line so that it ends on the edge of the unit square. The limit of 1.42 lies just
  // above the square root of 2, the largest factor the longer component can need. The shorter
  // component usually exceeds it and then counts as 1, which also covers values close to zero at
  // right angles.
  auto stretch = [](double v) {
    if (v == 0) return 1.0;
    const double k = std::fabs(1 / v);
    return k <= 1.42 ? k : 1.0;
  };
  const double m = std::max(stretch(c), stretch(s)) * 0.5;
  TzrGradient* g = gradEditor->GetGradient();
  // Start and stop lie opposite each other around the centre (0.5, 0.5), with Y turned over as it
  // grows downwards. At 0 degrees they are (0, 0.5) and (1, 0.5). At 45 degrees m is about 0.707,
  // which gives (0, 1) and (1, 0).
  g->GetStartPosition()->SetPoint({float(0.5 - c * m), float(0.5 + s * m)});
  g->GetStopPosition()->SetPoint({float(0.5 + c * m), float(0.5 - s * m)});
  gradEditor->UpdateGradient();
  FBrush->GetGradient()->Assign(g);
  gradAngleLabel->SetText(UTF8ToUTF16(std::to_string(int(std::trunc(gradAngle->GetValue())))));
  RepaintComp();
}

void TzrBrushDesign::btnSelectBitmapClick(TObject*) {
  if (!FBrush) return;
  TzrBitmapEditor editor(nullptr);
  // The editor works on a copy, so leaving it without OK changes neither the image nor the brush.
  editor.AssignFromBitmap(bitmapImage->GetBitmap());
  if (editor.ShowModal() != mrOk) return;
  editor.AssignToBitmap(bitmapImage->GetBitmap());
  FBrush->GetBitmap()->GetBitmap()->Assign(bitmapImage->GetBitmap());
  RepaintComp();
  bitmapImage->Repaint();
}

void TzrBrushDesign::tileModeListChange(TObject*) {
  if (FUpdating || !FBrush || tileModeList->GetItemIndex() < 0) return;
  // The index is the enum value here too, so the list must keep the order of TzrWrapMode.
  FBrush->GetBitmap()->SetWrapMode(TzrWrapMode(tileModeList->GetItemIndex()));
  RepaintComp();
}

void TzrBrushDesign::resListChange(TObject*) {
  if (FUpdating || !FBrush || !SceneRoot()) return;
  TzrListBoxItem* item = resList->GetSelected();
  auto* object = item ? dynamic_cast<TzrBrushObject*>(item->GetTagObject()) : nullptr;
  if (!object) return;
  // The contents are copied first, so that the link to the resource and the style set afterwards
  // stand, whatever style the resource's own brush has.
  FBrush->Assign(object->GetBrush());
  FBrush->GetResource()->SetResource(object);
  FBrush->SetStyle(zrBrushResource);
  RepaintComp();
}

std::string TzrBrushDesign::UniqueName(const std::string& Base) {
  // The form's Tag serves as the counter: from 0, the first call with "Brush" gives "Brush1" and
  // the next one "Brush2". A number is used up even if the user then cancels.
  SetTag(GetTag() + 1);
  return Base + std::to_string(GetTag());
}

void TzrBrushDesign::btnMakeResClick(TObject*) {
  TzrObject* root = SceneRoot();
  if (!FBrush || !root) return;
  std::string name = UniqueName("Brush");
  if (!InputQuery("New TzrBrushObject", "Enter resource name:", name)) return;
  // The resource belongs to the owner of the scene, not to this form, so it stays when the
  // designer closes. Parenting it to the root is what lets RebuildResList find it.
  auto* object = new TzrBrushObject(FScene->GetOwner());
  object->SetParent(root);
  object->SetResourceName(name);
  object->SetName(name);
  object->GetBrush()->Assign(FBrush);
  RebuildResList();
}

void TzrBrushDesign::RebuildResList() {
  TzrObject* root = SceneRoot();
  if (!root || !FBrush) return;
  // Clearing the list and marking a row must not reach resListChange, which would assign a
  // resource to the brush.
  FUpdating = true;
  resList->Clear();
  std::vector<TzrObject*> all;
  root->AddObjectsToList(all);
  for (TzrObject* o : all) {
    auto* object = dynamic_cast<TzrBrushObject*>(o);
    if (!object) continue;
    TzrListBoxItem* item = AddListEntry(resList, this, object->GetResourceName());
    item->SetTagObject(object);
    auto* swatch = new TzrRectangle(this);
    swatch->SetStored(false);
    swatch->SetAlign(vaLeft);
    swatch->SetWidth(19);
    swatch->GetPadding()->SetRect({2, 2, 2, 2});
    swatch->SetHitTest(false);
    // The swatch is filled through the resource itself and so shows the brush that the row offers.
    swatch->GetFill()->SetStyle(zrBrushResource);
    swatch->GetFill()->GetResource()->SetResource(object);
    swatch->GetStroke()->SetColor("#80FFFFFF");
    swatch->SetParent(item);
    // The row was just added and is therefore the last one. It is marked if the edited brush
    // already refers to this resource.
    if (FBrush->GetResource()->GetResource() == object) resList->SetItemIndex(resList->Count() - 1);
  }
  FUpdating = false;
}

// ---------------------------------------------------------------- dialog

std::function<int(TzrBrushDesign& Form)> BrushDialogHook;

const TClassInfo* TzrBrushDialog::Class() {
  using T = TzrBrushDialog;
  // Built on the first call and shared by later ones, as the variable is a function static.
  static const TClassInfo* info =
      TClassDecl<T>("TzrBrushDialog", TComponent::Class())
          .Set("ShowStyles", &T::GetShowStyles, &T::SetShowStyles, zrBrushStyleInfo())
          .Default(zrAllBrushStyles)
          .Prop("ShowBrushList", &T::GetShowBrushList, &T::SetShowBrushList)
          .Default(true)
          .Prop("ShowMakeResource", &T::GetShowMakeResource, &T::SetShowMakeResource)
          .Default(false)
          .Prop("Title", &T::GetTitle, &T::SetTitle);
  return info;
}

TzrBrushDialog::TzrBrushDialog(TComponent* AOwner)
    : TComponent(AOwner), FBrush(std::make_unique<TzrBrush>(zrBrushSolid, 0xFF808080)) {}

// Defined here, where TzrBrush is a complete type, as deleting the owned brush requires.
TzrBrushDialog::~TzrBrushDialog() = default;

// The contents are copied, so the caller keeps its brush and must fetch the result with GetBrush.
void TzrBrushDialog::SetBrush(TzrBrush* Value) { FBrush->Assign(Value); }

bool TzrBrushDialog::Execute() {
  std::unique_ptr<TzrBrushDesign> form = std::make_unique<TzrBrushDesign>(Application);
  form->brushList->SetVisible(FShowBrushList);
  // The list shows the brushes of a component, so without one it is hidden whatever FShowBrushList
  // says.
  if (FComponent)
    form->SetComp(FComponent);
  else
    form->brushList->SetVisible(false);
  form->HudWindow1->SetText(FTitle);
  form->brushTabControl->SetItemIndexField(-1);
  const std::pair<TzrTabItem*, TzrBrushStyle> tabs[] = {{form->tabNone, zrBrushNone},
                                                        {form->tabSolid, zrBrushSolid},
                                                        {form->tabGradient, zrBrushGradient},
                                                        {form->tabBitmap, zrBrushBitmap},
                                                        {form->tabRes, zrBrushResource}};
  // A tab is offered when the bit of its style is set in FShowStyles.
  for (const auto& [tab, style] : tabs)
    tab->SetVisible((FShowStyles & zrBrushStyleBit(style)) != 0);
  form->brushTabControl->Realign();
  form->btnOK->SetVisible(true);
  form->btnCancel->SetVisible(true);
  // This comes after SetComp, which selects the component's first brush; the dialog's own brush
  // has to win. The form edits FBrush directly, so FBrush may hold edits even when the dialog is
  // cancelled.
  form->SetBrush(FBrush.get());
  form->makeResLayout->SetVisible(FShowMakeResource);
  form->dsgnRoot->SetHeight(form->dsgnRoot->GetHeight() - 1);
  const TzrBounds* m = form->HudWindow1->GetMargins();
  // The window ends just below Layout6: with a top of 300, a height of 30 and margins of 10 above
  // and below, the client height is 350.
  form->SetClientHeight(int(std::trunc(form->Layout6->GetPosition()->GetY() +
                                       form->Layout6->GetHeight() + m->GetTop() + m->GetBottom())));
  // A hook, when set, takes the place of the modal loop and supplies the modal result itself.
  const int result = BrushDialogHook ? BrushDialogHook(*form) : form->ShowModal();
  return result == mrOk;
}

bool ShowBrushDialog(TzrBrush* Brush, TzrBrushStyles ShowStyles, bool ShowBrushList) {
  TzrBrushDialog dialog(nullptr);
  dialog.SetBrush(Brush);
  dialog.SetShowStyles(ShowStyles);
  dialog.SetShowBrushList(ShowBrushList);
  // The dialog worked on a copy, so on cancel the caller's brush is left as it was.
  if (!dialog.Execute()) return false;
  Brush->Assign(dialog.GetBrush());
  return true;
}

bool ShowGradientDialog(TzrGradient* Gradient) {
  TzrBrushDialog dialog(nullptr);
  // The style decides which tab SetBrush opens, and it has to be the one tab that is left visible
  // below.
  dialog.GetBrush()->SetStyle(zrBrushGradient);
  dialog.GetBrush()->GetGradient()->Assign(Gradient);
  dialog.SetShowStyles(zrBrushStyleBit(zrBrushGradient));
  dialog.SetShowBrushList(false);
  if (!dialog.Execute()) return false;
  Gradient->Assign(dialog.GetBrush()->GetGradient());
  return true;
}

std::string ShowColorDialog(const std::string& Color) {
  TzrBrushDialog dialog(nullptr);
  dialog.GetBrush()->SetStyle(zrBrushSolid);
  dialog.GetBrush()->SetColor(Color);
  dialog.SetShowStyles(zrBrushStyleBit(zrBrushSolid));
  dialog.SetShowBrushList(false);
  // An empty string means that the user cancelled, so callers must check for it before using the
  // result as a colour.
  if (!dialog.Execute()) return std::string();
  return dialog.GetBrush()->GetColor();
}

// ---------------------------------------------------------------- shared designer

TzrBrushDesign* SharedBrushDesign() { return SharedDesign; }

void SelectInDesign(TObject* Value, TComponent* Component) {
  if (!SharedDesign) SharedDesign = new TzrBrushDesign(Application);
  if (!Value) {
    // With nothing selected the window is emptied but still shown.
    SharedDesign->SetComp(nullptr);
    SharedDesign->SetBrush(nullptr);
  } else if (auto* brush = dynamic_cast<TzrBrush*>(Value)) {
    // The component comes first, because SetComp resets the brush and picks the first one it
    // finds; SetBrush then moves on to the one asked for.
    SharedDesign->SetComp(Component);
    SharedDesign->SetBrush(brush);
  } else if (auto* object = dynamic_cast<TzrObject*>(Value)) {
    SharedDesign->SetComp(object);
  }
  SharedDesign->Show();
}
