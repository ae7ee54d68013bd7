// The window's side of the setup sheet: the print menu's handler, the curve
// editors' capture for the sheet, and what the sheet asks of the window.

#include "app/MemoryNeeds.h"
#include "app/frmGraph.h"
#include "app/frmGraph2.h"
#include "app/frmInput.h"
#include "app/frmInterface.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "files/SceneCapture.h"
#include "link/HardwareClass.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_scene.h"

// The sheet draws every page off-screen and holds the document in memory:
// its room is looked at first.
void TfrmInterface::Print1Click(TObject*) {
  if (!RoomForStep(IsChinese() ? kSheetMemoryChinese : kSheetMemory, "not_done_sheet")) return;
  FSetupSheet->Print();
}

TMemIniFile& TfrmInterface::SheetSettings() { return *FLangIni; }
std::unique_ptr<THeaderView> TfrmInterface::NewHeaderView() {
  return std::make_unique<TfrmInput>(this);
}
TzrResources* TfrmInterface::SheetStyle() const { return SceneStyle; }
TzrCustomScene& TfrmInterface::SheetScene() { return *ControlsScene; }

TzrVisualObject* TfrmInterface::SheetVisual(const std::string& name) {
  return dynamic_cast<TzrVisualObject*>(FindComponent(name));
}

void TfrmInterface::ShowNavigationPage(int position, int entry) {
  ListBox1->SetItemIndex(position);
  ListBoxItemClick(FindComponent("ListBoxItem" + std::to_string(entry)));
}

std::unique_ptr<TzrBitmap> TfrmInterface::CaptureCurveEditor(int group, int item, bool samples) {
  auto* box = ItemBox<TzrTextBox>(Pages(), item);
  if (!box) return nullptr;
  ShowNavigationPage(group + 1, group + 2);
  TCurveEditors::TCapture capture(FCurveEditors);
  itemClick(box);
  TCurveForm* editor = capture.Editor(samples);
  if (!editor) return nullptr;  // the editor refused to open (its message was shown)
  return RenderSceneArea(*editor->ControlsScene, 0, 0, editor->GetClientWidth(),
                         editor->GetClientHeight());
}

const TParameterModel& TfrmInterface::SheetPageModel() const { return FPages->Model(); }
int TfrmInterface::SheetGroupCount() const { return FPageDef.tab; }
THardwareClass TfrmInterface::SheetHardwareClass() const { return PageClass(); }
std::string TfrmInterface::SheetFirmware() const { return Identity().Firmware; }
