/*
 * Joins the component base and the scene interface in one object, so a test can pass it wherever
 * either is wanted. Setters drop what they are given, so the paired getters do not change: after
 * SetFocused the focused object is still null. The answers with content are the owner, the
 * component itself and the unchanged point.
 */
#pragma once
// A scene that does nothing and gives the empty answers: the tests' stand-in
// where a tree, a canvas or a control needs a scene (IzoRurev) and looks at
// little of it. A test's scene overrides what it watches or answers.

#include <string>

#include "platform/rtl/Classes.h"
#include "scene/zr_intf.h"

class TQuietScene : public TComponent, public IzoRurev {
 public:
  explicit TQuietScene(TComponent* AOwner = nullptr) : TComponent(AOwner) {}

  void AddObject(TzrObject*) override {}
  void RemoveObject(TzrObject*) override {}
  void BeginDrag() override {}
  void BeginResize() override {}
  void AddUpdateRect(const TzrRect&) override {}
  void InsertObject(const std::string&) override {}
  TzrControl* GetActiveControl() override { return nullptr; }
  bool GetDisableUpdate() override { return false; }
  void SetDisableUpdate(bool) override {}
  bool GetDesignTime() override { return false; }
  TzrCanvas* GetCanvas() override { return nullptr; }
  TzrObject* GetRoot() override { return nullptr; }
  // The qualified call asks the component base for its owner; unqualified, it would call this
  // override again without end.
  TComponent* GetOwner() override { return TComponent::GetOwner(); }
  TComponent* GetComponent() override { return this; }
  TzrResources* GetStyle() override { return nullptr; }
  void SetStyle(TzrResources*) override {}
  bool GetTransparency() override { return false; }
  void UpdateResource() override {}
  // Passed on so that the component base still hears of components inserted or removed.
  void Notification(TComponent* AComponent, TOperation Operation) override {
    TComponent::Notification(AComponent, Operation);
  }
  TzrVisualObject* GetSelected() override { return nullptr; }
  TzrVisualObject* GetDesignPlaceObject() override { return nullptr; }
  int GetUpdateRectsCount() override { return 0; }
  // The index is ignored; with a count of 0, a loop over the rectangles never asks for one.
  TzrRect GetUpdateRect(int) override { return {}; }
  void SetCaptured(TzrVisualObject*) override {}
  TzrVisualObject* GetCaptured() override { return nullptr; }
  void SetFocused(TzrVisualObject*) override {}
  TzrVisualObject* GetFocused() override { return nullptr; }
  void CheckFocused() override {}
  void FocusLeftScene() override {}
  void SetDesignRoot(TzrVisualObject*) override {}
  TzrPoint GetMousePos() override { return {}; }
  // Local and screen coordinates coincide here: (5,7) stays (5,7).
  TzrPoint LocalToScreen(const TzrPoint& P) override { return P; }
  void BeginVCLDrag(TObject*, TzrBitmap*) override {}
  void DoDesignSelect(TObject*) override {}
  bool GetAnimatedCaret() override { return false; }
  bool ShowKeyboardForControl(TzrObject*) override { return false; }
  bool HideKeyboardForControl(TzrObject*) override { return false; }
};
