// The context menu of the text box and the memo: Undo (for an editor that
// keeps an undo stack), Cut, Copy, Paste, Delete and Select All, each
// running the editor's command of that name. Each time it pops up, its
// entries are enabled as the editor's state allows: Undo when an edit can be
// undone and the editor accepts edits; Cut and Delete when text is selected
// and the editor accepts edits; Copy when text is selected; Paste when the
// clipboard holds text and the editor accepts a paste; Select All when not the
// whole text is selected.
#pragma once

#include "controls/zr_text_editing.h"
#include "scene/zr_geometry.h"

class TComponent;
class TPopupMenu;

class TzrEditMenu {
 public:
  // Control owns the menu (through the component tree) and is its popup
  // component; Editor is the same control seen as an editor.
  TzrEditMenu(TComponent* Control, TzrEditKeyTarget& Editor, bool WithUndo);
  TzrEditMenu(const TzrEditMenu&) = delete;
  TzrEditMenu& operator=(const TzrEditMenu&) = delete;

  // Made when first shown or asked for.
  TPopupMenu* Menu();
  // Enables the entries and pops the menu up at the point rounded to whole
  // screen pixels.
  void Popup(const TzrPoint& ScreenPosition);

 private:
  void Build();
  void EnableEntries();

  TComponent* FControl;
  TzrEditKeyTarget& FEditor;
  bool FWithUndo;
  TPopupMenu* FMenu = nullptr;  // owned by FControl
};
