/*
 * Hosts a tree of drawn nodes in a GTK widget, or without one when an embedding program supplies a
 * flush handler. A change of size goes to the canvas buffer first and then to the root node, which
 * is stretched over the scene; changes to the picture are reported as update rectangles. The scene
 * holds bare pointers to nodes it does not control the life of, such as the focused or hovered
 * one, and Notification clears them when a node goes. Code that can run handlers in between
 * therefore watches its nodes and checks its state again afterwards.
 */
#include "scene/zr_scene.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>

#include "platform/rtl/Freeing.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Timers.h"
#include "scene/zr_ani.h"
#include "scene/zr_brush.h"
#include "scene/zr_classes.h"
#include "scene/zr_control.h"
#include "scene/zr_in_window.h"
#include "scene/zr_resources.h"
#include "scene/zr_stream.h"
#include "scene/zr_visual.h"

void (*zrControlInitiateAction)(TzrVisualObject* Node) = nullptr;
// Counts the live scenes. The destructor that brings it to zero also frees the animation thread
// and the drag state, which all scenes share.
int zoRurevCount = 0;

// ---------------------------------------------------------------- life

TzrCustomScene::TzrCustomScene(TComponent* AOwner) : TCustomControl(AOwner) {
  AddScene(this);
  SetShowHint(true);
  FDesignTime = IsDesigning();
  // Without a default canvas class the scene has no canvas, which is why later code tests FCanvas
  // before using it.
  if (DefaultCanvasClass) {
    FCanvas = DefaultCanvasClass->Create(GetWidth(), GetHeight());
    FCanvas->SetScene(this);
  }
  FFill = std::make_unique<TzrBrush>(zrBrushNone, 0xFF000000);
  FFill->OnChanged = [this](TObject* s) { FillChanged(s); };
  // With neither a window nor a flush handler yet, this sets the geometry only. The canvas keeps
  // the size it was made with until CreateHandle or CreateEmbedded resizes its buffer.
  SetBounds(GetLeft(), GetTop(), 100, 100);
  ++zoRurevCount;
}

TzrCustomScene::~TzrCustomScene() {
  const TFreeScope freeing;
  // From here IsDestroying holds, which keeps SetStyle and Notification below from re-applying
  // styles to nodes about to be deleted.
  Destroying();
  if (FBackdrop) cairo_surface_destroy(FBackdrop);
  // The window goes while the scene is whole (its handlers read the canvas).
  SetParent(nullptr);
  // A pending GLib source would call into the freed scene. An id of zero means that none is
  // pending.
  for (unsigned* source :
       {&FFlushSource, &FLateSource, &FActionSource, &FFocusSource, &FIMCursorSource})
    if (*source) g_source_remove(*source);
  FFlushSource = FLateSource = FActionSource = FFocusSource = FIMCursorSource = 0;
  // Each of these holds one free notification of its node.
  DropStop();
  for (TzrVisualObject** ref :
       {&FHovered, &FFocused, &FCaptured, &FSelected, &FDesignPlaceObject}) {
    if (*ref) (*ref)->RemoveFreeNotify(this);
    *ref = nullptr;
  }
  for (TzrVisualObject* g : FDesignGridLines) g->RemoveFreeNotify(this);
  FDesignGridLines.clear();
  for (TzrVisualObject* n : FSelection) n->RemoveFreeNotify(this);
  FSelection.clear();
  // The drag target is shared by all scenes, so it is dropped only when it lies in this one.
  if (DragTarget && DragTarget->GetScene() == this) zrSetDragTarget(nullptr);
  // Takes the scene off the sheet's update list; otherwise the next change of the sheet would call
  // a freed scene.
  SetStyle(nullptr);
  if (--zoRurevCount == 0) {
    zrFreeAniThread();
    zrReleaseDragState();
  }
  DeleteChildren();
  FFill.reset();
  FCanvas.reset();
  RemoveScene(this);
}

const TClassInfo* TzrCustomScene::Class() {
  static const TClassInfo* info =
      TClassDecl<TzrCustomScene>("TzrCustomScene", TCustomControl::Class());
  return info;
}

const TClassInfo* TzoRurev::Class() {
  static const TClassInfo* info =
      TClassDecl<TzoRurev>("TzoRurev", TzrCustomScene::Class())
          .Prop("Cursor", &TzoRurev::GetCursor, &TzoRurev::SetCursor)
          .Idents(CursorIdents())
          .Default(crDefault)
          .Prop("AnimatedCaret", &TzoRurev::GetAnimatedCaretValue, &TzoRurev::SetAnimatedCaret)
          .Default(true)
          .Prop("Fill", &TzoRurev::GetFill, &TzoRurev::SetFill)
          .Prop("Style", &TzoRurev::GetStyleComponent, &TzoRurev::SetStyleComponent)
          .Prop("Transparency", &TzoRurev::GetTransparencyValue, &TzoRurev::SetTransparency)
          .Default(false)
          .Prop("TabStop", &TzoRurev::GetTabStop, &TzoRurev::SetTabStop)
          .Default(false)
          .Prop("ActiveControl", &TzoRurev::GetActiveComponent, &TzoRurev::SetActiveComponent);
  return info;
}

void TzrCustomScene::DefineProperties(TFiler* Filer) {
  TCustomControl::DefineProperties(Filer);
  Filer->DefineProperty(
      "DesignSnapGridShow",
      [this](TReader* R) {
        // The grid shows only while designing.
        const bool show = R->ReadBoolean();
        FSnapGridShow = show && FDesignTime;
      },
      [this](TWriter* W) { W->WriteBoolean(FSnapGridShow); }, true);
  Filer->DefineProperty(
      "DesignSnapToGrid", [this](TReader* R) { FSnapToGrid = R->ReadBoolean(); },
      [this](TWriter* W) { W->WriteBoolean(FSnapToGrid); }, true);
  Filer->DefineProperty(
      "DesignSnapToLines", [this](TReader* R) { FSnapToLines = R->ReadBoolean(); },
      [this](TWriter* W) { W->WriteBoolean(FSnapToLines); }, true);
}

void TzrCustomScene::Loaded() {
  TCustomControl::Loaded();
  FLoadCursor = GetCursor();
  // Both options can come out of the stream as true; snapping to lines then wins.
  if (FSnapToLines) FSnapToGrid = false;
  // One full paint once the message loop first runs.
  FShowTimer = new TTimer(this);
  FShowTimer->SetInterval(1);
  FShowTimer->SetOnTimer([this](TObject*) { ShowTimerTick(); });
}

void TzrCustomScene::ShowTimerTick() {
  TTimer* timer = FShowTimer;
  FShowTimer = nullptr;
  // The timer serves for one tick. It is freed inside its own handler, so the field is cleared
  // first and the delete stays the last step.
  timer->SetEnabled(false);
  AddUpdateRect(zrRect(0, 0, 65535, 65535));
  delete timer;
}

void TzrCustomScene::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TCustomControl::GetChildren(Proc, Root);
  // Nodes that are not to be stored are left out, so a writer that walks the children does not
  // save them.
  for (TzrObject* object : FChildren)
    if (object->GetStored()) Proc(object);
}

// Clears every reference to a component that goes. RemoveObject and DeleteChildren call it
// directly too, for nodes that leave the scene. References are compared by address only, without
// calling into the node.
void TzrCustomScene::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomControl::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  // Noted before the loop sets FFocused to null. The new focus is asked for only after it, when
  // none of these references points at the node any more.
  const bool focusGone = FFocused && static_cast<TComponent*>(FFocused) == AComponent;
  for (TzrVisualObject** ref :
       {&FCaptured, &FHovered, &FFocused, &FDesignRoot, &FSelected, &FDesignPlaceObject})
    if (static_cast<TComponent*>(*ref) == AComponent) *ref = nullptr;
  if (focusGone) FocusStartLater();
  std::erase_if(FDesignGridLines, [AComponent](TzrVisualObject* g) {
    return static_cast<TComponent*>(g) == AComponent;
  });
  std::erase_if(FSelection, [AComponent](TzrVisualObject* n) {
    return static_cast<TComponent*>(n) == AComponent;
  });
  if (FOpenInFrame == AComponent) FOpenInFrame = nullptr;
  if (FActiveControl && static_cast<TComponent*>(FActiveControl) == AComponent)
    FActiveControl = nullptr;
  if (FStyle && static_cast<TComponent*>(FStyle) == AComponent) {
    // The sheet is going: forget it without calling into it. When the window
    // that owns the scene is being freed, the scene goes next: its objects
    // take no other style on the way.
    FStyle = nullptr;
    const bool ownerGoing = GetOwner() && GetOwner()->IsDestroying();
    if (!IsDestroying() && !ownerGoing) UpdateResource();
  }
}

// ---------------------------------------------------------------- objects

void TzrCustomScene::AddObject(TzrObject* AObject) {
  if (!AObject) return;
  // A node belongs to one list at a time: it leaves its parent node before it becomes a direct
  // child of the scene.
  if (AObject->GetParent()) AObject->SetParent(nullptr);
  FChildren.push_back(AObject);
  AObject->SetNewScene(this);
  if (!AObject->GetIsVisual() || IsDestroying()) return;
  TzrVisualObject* visual = AObject->GetVisual();
  // The node's area and absolute values are worked out for the new scene before the repaint that
  // relies on them.
  visual->RecalcUpdateRect();
  visual->RecalcAbsolute();
  visual->Repaint();
  RealignRoot();
}

// Takes the node out without freeing it; a node that is not a direct child is ignored.
void TzrCustomScene::RemoveObject(TzrObject* AObject) {
  auto it = std::find(FChildren.begin(), FChildren.end(), AObject);
  if (it == FChildren.end()) return;
  // The whole scene is marked, so the place the node leaves is drawn again.
  AddUpdateRect(zrRect(0, 0, float(GetWidth()), float(GetHeight())));
  AObject->SetNewScene(nullptr);
  Notification(AObject, opRemove);
  // The node is looked up again, because the calls above may have changed the list and made the
  // first iterator invalid.
  FChildren.erase(std::find(FChildren.begin(), FChildren.end(), AObject));
}

void TzrCustomScene::DeleteChildren() {
  while (!FChildren.empty()) {
    TzrObject* object = FChildren.front();
    // The node leaves the list before it is deleted, so a RemoveObject call from its destructor
    // finds nothing to do. Taking the front each time also holds up when a deletion removes
    // further nodes.
    FChildren.erase(FChildren.begin());
    object->SetNewScene(nullptr);
    Notification(object, opRemove);
    delete object;
  }
}

TzrObject* TzrCustomScene::GetChildrenObject(int Index) const {
  if (Index < 0 || size_t(Index) >= FChildren.size()) return nullptr;
  return FChildren[size_t(Index)];
}

// Sizes the root so that it covers the scene after scaling: 800 pixels at scale 2 need a width of
// 400.
void TzrCustomScene::RealignRoot() {
  TzrObject* root = GetRoot();
  if (!root || !root->GetIsVisual()) return;
  TzrVisualObject* v = root->GetVisual();
  const float w = float(GetWidth()), h = float(GetHeight());
  const float sx = v->GetScale()->GetX(), sy = v->GetScale()->GetY();
  const float angle = v->GetRotateAngle();
  if (angle == 90 || angle == -90 || angle == 270 || angle == -270)
    v->SetBounds((w - h) / 2, (h - w) / 2, h / sy, w / sx);
  else
    v->SetBounds(0, 0, w / sx, h / sy);
}

// ---------------------------------------------------------------- properties

void TzrCustomScene::SetFill(TzrBrush* Value) { FFill->Assign(Value); }

void TzrCustomScene::FillChanged(TObject*) {
  // The full rectangle added next covers whatever was collected so far.
  FUpdateRects.clear();
  AddUpdateRect(zrRect(0, 0, float(GetWidth()), float(GetHeight())));
}

void TzrCustomScene::SetTransparency(bool Value) {
  if (Value == FTransparency) return;
  FTransparency = Value;
  AddUpdateRect(zrRect(0, 0, 10000, 10000));
}

void TzrCustomScene::SetStyle(TzrResources* Value) {
  // Setting the same sheet again must not register twice, as the sheet's update list accepts
  // duplicates.
  if (Value == FStyle) return;
  if (FStyle) {
    FStyle->RemoveSceneUpdater(this);
    FStyle->RemoveFreeNotification(this);
  }
  FStyle = Value;
  if (FStyle) {
    // Two links are made and undone in pairs: the updater entry brings changes of the sheet, the
    // free notification tells when the sheet itself goes.
    FStyle->AddSceneUpdater(this);
    FStyle->FreeNotification(this);
  }
  if (!IsDestroying()) UpdateResource();
}

TComponent* TzrCustomScene::GetStyleComponent() const { return FStyle; }

void TzrCustomScene::SetStyleComponent(TComponent* Value) {
  // A component of another class becomes null here and so clears the style.
  SetStyle(dynamic_cast<TzrResources*>(Value));
}

TComponent* TzrCustomScene::GetActiveComponent() const { return FActiveControl; }

void TzrCustomScene::SetActiveComponent(TComponent* Value) {
  SetActiveControl(dynamic_cast<TzrControl*>(Value));
}

void TzrCustomScene::SetActiveControl(TzrControl* Value) {
  if (Value == FActiveControl) return;
  if (FActiveControl) FActiveControl->RemoveFreeNotification(this);
  FActiveControl = Value;
  // Clearing the active control leaves the focus where it is.
  if (!Value) return;
  Value->FreeNotification(this);
  // While loading, the control takes the focus in its own Loaded.
  if (!IsLoading()) Value->SetFocus();
}

// Re-applies the styles, called by the sheet after a change and by the scene when its sheet is
// replaced or freed.
void TzrCustomScene::UpdateResource() {
  for (TzrObject* object : FChildren) object->UpdateResource();
}

void TzrCustomScene::SetFocused(TzrVisualObject* Value) {
  if (Value == FFocused) return;
  // What the input method composes belongs to the node that shows it: it is
  // committed there or dropped before another node takes the keys.
  if (Composing()) {
    // Ending the composition can run handlers that free the new node or move the focus. The change
    // is given up when the node is gone or already has the focus.
    TzrFreeWatch watch(Value);
    EndComposition();
    if ((Value && watch.Freed()) || Value == FFocused) return;
  }
  // Read only now, since ending the composition may have changed FFocused.
  TzrVisualObject* old = FFocused;
  if (old) old->RemoveFreeNotify(this);
  // The field is switched before the two focus calls, so handlers that ask for the focused node
  // see the new one.
  FFocused = Value;
  if (Value) Value->AddFreeNotify(this);
  TzrFreeWatch watch(Value);
  if (old) old->KillFocus();
  if (Value && !watch.Freed()) Value->EnterFocus();
  // The node may have passed the focus on while entering it; it is shown only if it still has it.
  if (Value && !watch.Freed() && FFocused == Value) zrShowFocusedInWindow(this, Value);
  UpdateIMCursor();
}

TzrPoint TzrCustomScene::LocalToScreen(const TzrPoint& Point) {
  // The window system knows where the scene's widget lies, with the menu bar
  // and the window manager's frame above it. Right after its form is shown,
  // the window manager may not have put the window in its place yet: that
  // is waited for, so that the answer is where the window is from the first
  // call on. Before its window is shown, the widget's place in its window
  // counts from where the window is to go.
  TForm* shown = GetParentForm();
  if (shown && shown->GetVisible()) shown->WaitPlaced();
  int x = 0, y = 0;
  if (!ScreenOrigin(x, y)) {
    TForm* form = GetParentForm();
    // Both widgets need handles before GTK can translate between them. When that works, x and y
    // count from the form's window and its position is added below; otherwise the stored origins
    // are summed.
    const bool placed = form && form->HandleAllocated() && HandleAllocated() &&
                        gtk_widget_translate_coordinates(Handle(), form->Handle(), 0, 0, &x, &y);
    if (!placed) ClientOrigin(x, y);
    if (form) {
      int fx = 0, fy = 0;
      if (placed)
        gtk_window_get_position(GTK_WINDOW(form->Handle()), &fx, &fy);
      else
        form->ClientScreenOrigin(fx, fy);
      x += fx;
      y += fy;
    }
  }
  // The point is cut to whole pixels towards zero before the origin is added: 10.7 with an origin
  // of 200 gives 210, and -3.5 gives 197.
  return {std::trunc(Point.X) + float(x), std::trunc(Point.Y) + float(y)};
}

// ---------------------------------------------------------------- window

bool TzrCustomScene::ParentIsForm() const {
  // True only for a scene placed directly on a form, not inside another control.
  return dynamic_cast<TFormClient*>(GetParent()) != nullptr;
}

bool TzrCustomScene::LayeredCase() const { return FTransparency && ParentIsForm() && !FDesignTime; }

bool TzrCustomScene::WantsOwnWindow() const {
  // A transparent scene inside another control draws straight onto what GTK
  // has drawn beneath it.
  return !FTransparency || ParentIsForm();
}

void TzrCustomScene::CreateHandle() {
  GtkWidget* widget = Handle();
  if (FCanvas) {
    FCanvas->SetParent(TzrHandle(widget));
    FCanvas->ResizeBuffer(GetWidth(), GetHeight());
  }
  RealignRoot();
  ConnectActionIdle();
  ConnectInput(widget);
  if (LayeredCase()) {
    // Per-pixel transparency where the screen composites: the form's window
    // takes an RGBA visual and paints no background of its own.
    GtkWidget* window = GetParentForm()->Handle();
    GdkScreen* screen = gtk_widget_get_screen(window);
    // GTK takes a new visual only before the window is realized. Later, or without compositing,
    // the window keeps its visual and only its background painting is turned off.
    if (gdk_screen_is_composited(screen) && !gtk_widget_get_realized(window))
      if (GdkVisual* rgba = gdk_screen_get_rgba_visual(screen)) gtk_widget_set_visual(window, rgba);
    gtk_widget_set_app_paintable(window, TRUE);
    AddUpdateRect(zrRect(0, 0, 65535, 65535));
    return;
  }
  AddUpdateRect(zrRect(0, 0, float(GetWidth()), float(GetHeight())));
}

void TzrCustomScene::DestroyHandle() {
  // The canvas keeps its buffer: a window made again at the same size draws
  // and flushes as before.
  if (FCanvas) FCanvas->SetParent(0);
  DisconnectInput();
  // Window and handler id are cleared together, so a second call disconnects nothing.
  if (FEventWindow && FEventHandler) g_signal_handler_disconnect(FEventWindow, FEventHandler);
  FEventWindow = nullptr;
  FEventHandler = 0;
  FInvalidRects.clear();
}

void TzrCustomScene::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  // With neither a window nor a flush handler only the geometry changes; CreateHandle and
  // CreateEmbedded bring buffer and root up to it later.
  if (!FCanvas || (!HandleAllocated() && !FOnFlush)) return;
  FCanvas->ResizeBuffer(GetWidth(), GetHeight());
  RealignRoot();
}

void TzrCustomScene::ShowingChanged() {
  if (GetVisible()) AddUpdateRect(zrRect(0, 0, float(GetWidth()), float(GetHeight())));
}

void TzrCustomScene::CreateEmbedded(int AWidth, int AHeight, TNotifyEvent AOnFlush) {
  // The flush handler is stored first, as SetBounds resizes the canvas of a scene without a window
  // only when it is set.
  FOnFlush = std::move(AOnFlush);
  SetBounds(GetLeft(), GetTop(), AWidth, AHeight);
  if (FCanvas) FCanvas->ResizeBuffer(AWidth, AHeight);
  RealignRoot();
  AddUpdateRect(zrRect(0, 0, float(AWidth), float(AHeight)));
}

// The Embedded methods feed input from the host into the handlers a windowed scene uses.
void TzrCustomScene::EmbeddedMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  MouseDown(Button, Shift, X, Y);
}

void TzrCustomScene::EmbeddedMouseMove(TShiftState Shift, int X, int Y) { MouseMove(Shift, X, Y); }

void TzrCustomScene::EmbeddedMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  MouseUp(Button, Shift, X, Y);
}

bool TzrCustomScene::EmbeddedMouseWheel(TShiftState Shift, int WheelDelta,
                                        const TzrPoint& MousePos) {
  return DoMouseWheel(Shift, WheelDelta, MousePos);
}

// Key and character go by reference, so what the handler changes in them reaches the host.
void TzrCustomScene::EmbeddedKeyDown(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  UnicodeKeyDown(Key, KeyChar, Shift);
}

void TzrCustomScene::EmbeddedKeyUp(uint16_t& Key, char16_t& KeyChar, TShiftState Shift) {
  UnicodeKeyUp(Key, KeyChar, Shift);
}

// ---------------------------------------------------------------- plain look

TzrPlainLook::TzrPlainLook(TzrCustomScene& Scene) {
  TzrVisualObject* focused = Scene.GetFocused();
  TzrVisualObject* hovered = Scene.GetHovered();
  // A node that is both focused and hovered is taken once, so that it is switched to the plain
  // look and back exactly once.
  for (TzrVisualObject* node : {focused, hovered == focused ? nullptr : hovered}) {
    if (!node) continue;
    node->ShowPlainLook(true);
    FNodes.push_back({node, std::make_unique<TzrFreeWatch>(node)});
  }
}

TzrPlainLook::~TzrPlainLook() {
  for (TShown& shown : FNodes)
    if (!shown.Watch->Freed()) shown.Node->ShowPlainLook(false);
}
