/*
 * Builds a private program folder, starts the main window in it and drives that window by menu
 * picks and clicks. Clicks are aimed at an object's centre in scene pixels and go either straight
 * to the scene's GTK widget or through the X server. Since the program reacts while messages are
 * pumped, the helpers act first and then pump until a visible result or a time limit. The folder
 * must exist before the window is made and outlive it, because its destructor resets the program
 * folder and deletes the files.
 */
#include "tests/road/road_fixture.h"

#include <gtk/gtk.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "app/ProgramStart.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "canvas/zr_gdiplus_unit.h"
#include "chart/PlotStartup.h"
#include "controls/XwRegister.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_effects.h"
#include "controls/zr_labels.h"
#include "controls/zr_objects.h"
#include "controls/zr_plot_grid.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_popup.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/GdkInput.h"
#include "tests/support/SceneShot.h"
#include "tests/support/Waits.h"
#include "tests/support/XInput.h"

namespace fs = std::filesystem;

namespace road {

void StartProgram() { StartProgramLayers(); }

TProgramFolder::TProgramFolder(bool Chinese) {
  std::string pattern = (fs::temp_directory_path() / "escroadXXXXXX").string();
  FPath = mkdtemp(pattern.data());
  // What the build puts beside the program: the resources and the databases.
  const fs::path build(ESCTOOL_BINARY_DIR);
  // The source folder only supplies the names; the copies come from the build folder, and a name
  // the build lacks is passed over.
  for (const fs::directory_entry& entry : fs::directory_iterator(ESCTOOL_SOURCE_DIR "/resources")) {
    const fs::path built = build / entry.path().filename();
    if (fs::exists(built)) fs::copy(built, FPath / built.filename(), fs::copy_options::recursive);
  }
  for (const fs::directory_entry& entry : fs::directory_iterator(build))
    if (entry.path().extension() == ".db3") fs::copy(entry.path(), FPath / entry.path().filename());
  // The language the program starts in.
  std::ifstream in(FPath / "lang.ini", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  in.close();
  std::string lang = text.str();
  // The leading line break keeps the search from matching a longer key that ends in "lang=". The
  // pattern has 6 characters, so key + 6 is the one digit after the equals sign, overwritten in
  // place.
  const size_t key = lang.find("\nlang=");
  if (key != std::string::npos) lang[key + 6] = Chinese ? '1' : '0';
  std::ofstream(FPath / "lang.ini", std::ios::binary) << lang;
  SetProgramFolder(FPath.string() + "/");
}

TProgramFolder::~TProgramFolder() {
  SetProgramFolder("");
  // With an error code remove_all reports failures without throwing, which a destructor must not
  // do.
  std::error_code ignored;
  fs::remove_all(FPath, ignored);
}

bool Choose(TfrmInterface& Form, TMenuItem* Item, int Ms) {
  PickMenu(Item);
  // The tick alone is not enough: an item that was ticked before would pass at once while its pick
  // is still held.
  return PumpMessagesUntil([&] { return TPeer::HeldClicks(Form).empty() && Item->GetChecked(); },
                           Ms);
}

TzrPoint Centre(TzrVisualObject* Object) {
  return Object->LocalToAbsolute({Object->GetWidth() / 2, Object->GetHeight() / 2});
}

void ClickObject(TzrCustomScene* Scene, TzrVisualObject* Object) {
  const TzrPoint p = Centre(Object);
  TGdkInput(Scene->Handle()).Click(p.X, p.Y);
}

bool XClickObject(TzrCustomScene* Scene, TzrVisualObject* Object, unsigned Button) {
  const TzrPoint p = Centre(Object);
  int x = 0, y = 0;
  if (!XWidgetPoint(Scene->Handle(), p.X, p.Y, x, y)) return false;
  XClickAt(x, y, Button);
  return true;
}

void PickMenu(TMenuItem* Item) {
  // A failed assertion leaves only this function, so Choose still waits out its time and then
  // returns false.
  ASSERT_NE(Item->Widget(), nullptr) << Item->GetName();
  gtk_menu_item_activate(GTK_MENU_ITEM(Item->Widget()));
}

bool PickEntry(TzrCustomScene* Scene, TzrStringComboBox* Combo, int Entry) {
  // Windows of other programs on the shared display may take the focus and
  // close the list before the press reaches it: the pick is then tried again.
  TzrPopup* popup = Combo->GetPopup();
  for (int attempt = 0; attempt < 3; ++attempt) {
    // The list is clicked open only when closed, since an earlier attempt may have left it open.
    if (!popup->GetIsOpen()) ClickObject(Scene, Combo);
    // The list's window is drawn before a user can point at an entry.
    const bool shown = PumpMessagesUntil(
        [&] {
          return popup->GetIsOpen() && popup->GetPopupScene() &&
                 popup->GetPopupScene()->DrawCount() > 0 &&
                 gtk_widget_get_mapped(popup->GetPopupScene()->Handle());
        },
        15000);
    if (!shown) continue;
    // The list has come to rest where its opening brought it.
    pagetest::WaitAnimations(Scene);
    pagetest::WaitAnimations(popup->GetPopupScene());
    TzrListBoxItem* item = Combo->GetListBox()->ItemByIndex(Entry);
    // A missing entry will not appear on another attempt, so this gives up at once.
    if (!item) return false;
    // The list may have closed during the waits above, so it is checked again before its scene is
    // used.
    if (!popup->GetIsOpen() || !popup->GetPopupScene()) continue;
    ClickObject(popup->GetPopupScene(), item);
    // A list can also close without taking the press, so the chosen index is compared too.
    if (PumpMessagesUntil([&] { return !popup->GetIsOpen(); }, 10000) &&
        Combo->GetItemIndex() == Entry)
      return true;
  }
  return false;
}

namespace {

// Answers the information box once it is on the screen and drawn.
struct TBoxAnswer {
  TfrmInterface* Form = nullptr;
  std::string Text;
  int Turns = 0;
};

// Timer callback that PressAndAnswer sets running. It looks for the box every 20 ms, and 500 turns
// make the ten seconds after which it removes itself.
gboolean AnswerBox(gpointer data) {
  auto* answer = static_cast<TBoxAnswer*>(data);
  TfrmInfo* box = TPeer::InfoForm(*answer->Form);
  const bool shown = box && box->GetVisible() && box->Handle() &&
                     gtk_widget_get_mapped(box->Handle()) && box->ControlsScene->DrawCount() > 0;
  if (!shown) {
    // No box after ten seconds: nothing to press.
    return ++answer->Turns < 500 ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
  }
  answer->Text = UTF16ToUTF8(box->Label1->GetText());
  ClickObject(box->ControlsScene, box->btnOk);
  // Without a result the box would stay open and the caller would wait on; the prefix makes the
  // text comparison in the test fail.
  if (box->GetModalResult() == mrNone) {  // the press missed: close it, and say so
    answer->Text = "(OK missed) " + answer->Text;
    box->SetModalResult(mrCancel);
  }
  return G_SOURCE_REMOVE;
}

}  // namespace

std::string PressAndAnswer(TfrmInterface& Form, TzrCustomScene* Scene, TzrVisualObject* Button) {
  TBoxAnswer answer;
  answer.Form = &Form;
  // The timer is set before the click, because the click may not return until the box it opens has
  // been answered.
  const guint source = g_timeout_add(20, AnswerBox, &answer);
  ClickObject(Scene, Button);
  // The source is removed only if it has neither answered nor run out of turns, as it is gone in
  // both cases. Left running, it would write to this function's dead local variable.
  if (answer.Text.empty() && answer.Turns < 500) g_source_remove(source);
  return answer.Text;
}

TfrmInterface* StartMainWindow() {
  auto* form = Application->CreateForm<TfrmInterface>();
  form->Show();
  pagetest::WaitDrawn(TPeer::ControlsScene(*form));
  // Device records are taken as the sign that activation has happened; without them after one
  // second it is triggered directly.
  if (!PumpMessagesUntil([&] { return TPeer::DeviceRecords(*form) != nullptr; }, 1000))
    form->DoActivate();
  return form;
}

}  // namespace road
