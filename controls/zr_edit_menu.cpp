#include "controls/zr_edit_menu.h"

#include <cmath>
#include <string>

#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"

namespace {

struct TEntry {
  std::string TDialogTexts::*Caption;  // in the language in force
  void (TzrEditKeyTarget::*Run)();
  bool (*Enabled)(const TzrEditKeyTarget& Editor);
};

// Asks only which formats the clipboard offers: its text, megabytes perhaps,
// is transferred when Paste is chosen, not at every showing of the menu.
bool ClipboardHoldsText() { return Clipboard()->HasTextToPaste(); }

// In menu order; Undo comes first and only in an editor with an undo stack.
constexpr TEntry kEntries[] = {
    {&TDialogTexts::Undo, &TzrEditKeyTarget::UndoEdit,
     [](const TzrEditKeyTarget& E) { return E.CanUndo() && E.AcceptsEdits(); }},
    {&TDialogTexts::Cut, &TzrEditKeyTarget::CutToClipboard,
     [](const TzrEditKeyTarget& E) { return E.HasSelection() && E.AcceptsDelete(); }},
    {&TDialogTexts::Copy, &TzrEditKeyTarget::CopyToClipboard,
     [](const TzrEditKeyTarget& E) { return E.HasSelection(); }},
    {&TDialogTexts::Paste, &TzrEditKeyTarget::PasteFromClipboard,
     [](const TzrEditKeyTarget& E) { return E.AcceptsPaste() && ClipboardHoldsText(); }},
    {&TDialogTexts::Delete, &TzrEditKeyTarget::ClearSelection,
     [](const TzrEditKeyTarget& E) { return E.HasSelection() && E.AcceptsDelete(); }},
    {&TDialogTexts::SelectAll, &TzrEditKeyTarget::SelectAll,
     [](const TzrEditKeyTarget& E) { return !E.WholeTextSelected(); }},
};

}  // namespace

TzrEditMenu::TzrEditMenu(TComponent* Control, TzrEditKeyTarget& Editor, bool WithUndo)
    : FControl(Control), FEditor(Editor), FWithUndo(WithUndo) {}

TPopupMenu* TzrEditMenu::Menu() {
  if (!FMenu) Build();
  return FMenu;
}

void TzrEditMenu::Build() {
  FMenu = new TPopupMenu(FControl);
  for (const TEntry& entry : kEntries) {
    if (entry.Run == &TzrEditKeyTarget::UndoEdit && !FWithUndo) continue;
    auto* item = new TMenuItem(FMenu);
    item->SetCaption(DialogTexts().*entry.Caption);
    item->OnClick = [editor = &FEditor, run = entry.Run](TObject*) { (editor->*run)(); };
    FMenu->Items()->Add(item);
  }
}

// The captions are set at every showing, in the language in force then.
void TzrEditMenu::EnableEntries() {
  TMenuItem* items = Menu()->Items();
  const int first = FWithUndo ? 0 : 1;
  for (int i = 0; i < items->Count(); ++i) {
    const TEntry& entry = kEntries[first + i];
    items->Items(i)->SetCaption(DialogTexts().*entry.Caption);
    items->Items(i)->SetEnabled(entry.Enabled(FEditor));
  }
}

void TzrEditMenu::Popup(const TzrPoint& ScreenPosition) {
  EnableEntries();
  TPopupMenu* menu = Menu();
  menu->SetPopupComponent(FControl);
  menu->Popup(int(std::nearbyint(ScreenPosition.X)), int(std::nearbyint(ScreenPosition.Y)));
}
