/*
 * Drives the program's main window as a user would, with clicks and keys sent through the X
 * server, and waits after each until the program has taken it. StartWindow sets the Form and Scene
 * that the page-opening, menu and dialog helpers work on. A dialog can run its own message loop
 * inside the click that opens it, so its answer is set up beforehand: WhenShown, and the
 * AnswerInfoBox forms built on it, leave a timer that acts once the window is drawn and then sets
 * a shared flag. A second timer, started in SetUp and removed in the destructor, closes a modal
 * window that nobody answers.
 */
#include "tests/walks/walk_fixture.h"

#include <X11/keysym.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include "app/frmAbout.h"
#include "app/frmHid.h"
#include "app/frmInfo.h"
#include "app/frmProgress.h"
#include "app/frmSpeed.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_grid.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects_text.h"
#include "app/frmInput.h"
#include "app/frmUpdate.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"

namespace {
// Nothing here sets this back to false: one call of SkipLeakCheckAtExit turns the check off for
// the whole process, including the other tests run in it.
bool LeakCheckSkipped = false;
}  // namespace

// Asked by LeakSanitizer before its end-of-process check.
extern "C" int __lsan_is_turned_off() { return LeakCheckSkipped ? 1 : 0; }

namespace walk {

void TWalk::SkipLeakCheckAtExit() { LeakCheckSkipped = true; }

// The section is matched against the item's hint, not its caption. The first match wins; without
// one the result is nullptr, which callers check so that the failure names the missing demo.
TMenuItem* TWalk::DemoItem(const std::string& Section) const {
  for (int i = 0; i < TPeer::Version1(*Form)->Count(); ++i)
    if (TPeer::Version1(*Form)->Items(i)->GetHint() == Section)
      return TPeer::Version1(*Form)->Items(i);
  return nullptr;
}

// Two dialogs and a box follow the Print pick: Act fills in the header dialog, FileDialogHook
// answers with File, and the information box's text goes to Told. The result is nullptr without
// the demo or when the header dialog was not dealt with in time. Otherwise the flag may still be
// false on return, so the caller pumps messages until it turns true and keeps Told alive until
// then.
std::shared_ptr<bool> TWalk::PrintCarDemoSheet(const std::string& File, std::string& Told,
                                               const std::function<void(TfrmInput&)>& Act) {
  TMenuItem* demo = DemoItem("CAR_ESC DEMO-VL450SD");
  if (!demo) {
    ADD_FAILURE() << "no car demo in the menu";
    return nullptr;
  }
  PickMenu(demo);
  auto dialog = [this] { return dynamic_cast<TfrmInput*>(Form->FindComponent("frmInput")); };
  auto done = WhenShown(
      [dialog]() -> TzrCustomScene* { return dialog() ? dialog()->ControlsScene : nullptr; },
      [dialog, Act] {
        TfrmInput& input = *dialog();
        WaitActive(input.Handle());
        Act(input);
      });
  // File is captured by value because the hook stays set after this method has returned.
  FileDialogHook = [File](TFileDialog& d) {
    d.SetFileName(File);
    return true;
  };
  // Set up before Print is picked, since the box may come while that pick is still being handled.
  // 120000 ms gives 6000 looks, 20 ms apart.
  auto answered = AnswerInfoBox(Told, 120000);
  PickMenu(TPeer::Print1(*Form));
  if (!PumpMessagesUntil([&] { return *done; }, 15000)) return nullptr;
  return answered;
}

TfrmSpeed* TWalk::OpenSpeedWindowBeside() {
  // The flag is true only around the click. Click returns after the program has handled the input,
  // so the window is asked for while the flag still holds.
  TPeer::ReportCapture(*Form) = true;
  Click(Scene, TPeer::Governor(*Form).btnShow);
  TPeer::ReportCapture(*Form) = false;
  TfrmSpeed* window = TPeer::SpeedForm(*Form);
  if (!window) return nullptr;
  PumpMessagesUntil([&] { return gtk_widget_get_mapped(window->editRadio->Entry()); }, 5000);
  WaitPlaced(window->Handle());
  return window;
}

// Clicks 40 pixels from the entry's left edge at half its height, so an entry 30 pixels high is
// clicked at y 15. The focus check at the end shows that the entry itself took the click.
void TWalk::ClickSpinEdit(TXwSpinEdit* Field, unsigned Button) {
  GtkWidget* entry = Field->Entry();
  int x = 0, y = 0;
  ASSERT_TRUE(XWidgetPoint(entry, 40, gtk_widget_get_allocated_height(entry) / 2, x, y));
  XClickAt(x, y, Button);
  WaitHandled();
  ASSERT_TRUE(gtk_widget_has_focus(entry));
}

// A failed ASSERT ends only this method, not the test that called it; a caller that goes on to use
// the page has to check for a fatal failure first.
void TWalk::OpenDataRecorder() {
  StartWindow();
  TMenuItem* demo = DemoItem("MOTOR_CHECKER DEMO-MC10_V1");
  ASSERT_NE(demo, nullptr) << "no analyzer demo";
  PickMenu(demo);
  auto* recorder = Find<TzrListBoxItem>("ListBoxItem9");
  ASSERT_NE(recorder, nullptr);
  Click(Scene, recorder);
  ASSERT_TRUE(TPeer::tabLayout(*Form)[8]->GetVisible()) << "the data recorder is not shown";
  ASSERT_TRUE(TPeer::Analyzer(*Form).StringGrid1->GetVisible());
}

void TWalk::CheckEveryDialog(const std::function<void(GtkWidget*, const std::string&)>& Check) {
  // The handler refers to Check, which belongs to the caller, so it is taken away again as soon as
  // the box has been visited. The same holds for the information box below.
  TfrmAbout::ModalHandler = [&Check](TfrmAbout& Box) {
    Box.Show();
    Check(Box.Handle(), "the about box");
    Box.Hide();
    return int(mrOk);
  };
  TPeer::About1Click(*Form, nullptr);
  TfrmAbout::ModalHandler = nullptr;
  TfrmInfo::ModalHandler = [&Check](TfrmInfo& Box) {
    Box.Show();
    Check(Box.Handle(), "the information box");
    Box.Hide();
    return int(mrOk);
  };
  Form->ShowMessageText("A message of the program", TMessageKind::Box);
  TfrmInfo::ModalHandler = nullptr;

  // The window is taken by value and so destroyed when the call ends: each one is gone before the
  // next is shown.
  const auto shown = [&Check](std::unique_ptr<TForm> Window, const std::string& What) {
    Window->Show();
    Check(Window->Handle(), What);
  };
  shown(std::make_unique<TfrmProgress>(Form), "the progress window");
  shown(std::make_unique<TfrmUpdate>(Form), "the update dialog");
  shown(std::make_unique<TfrmInput>(Form), "the report header dialog");
  // Declared before the picker, which gets its address, and so still alive when the picker is
  // destroyed.
  TListBox adapters(nullptr);
  adapters.AddItem(u"USB adapter 1");
  adapters.AddItem(u"USB adapter 2");
  auto picker = std::make_unique<TfrmHid>(Form, &adapters);
  picker->BuildWidgets();
  shown(std::move(picker), "the device picker");

  WhileDialogShown([](GtkWidget* W) { return bool(GTK_IS_MESSAGE_DIALOG(W)); },
                   [&Check](GtkWidget* Box) { Check(Box, "a message box"); },
                   [] { MessageBox("A message of the program", "esctool", MB_OKCANCEL); });
  WhileDialogShown([](GtkWidget* W) { return bool(GTK_IS_FILE_CHOOSER_DIALOG(W)); },
                   [&Check](GtkWidget* Dialog) { Check(Dialog, "the open dialog"); },
                   [this] { TPeer::OpenDialog1(*Form)->Execute(); });
}

// Open is expected to block in the dialog's own loop. The timer runs inside that loop, finds the
// dialog by IsKind, calls Body and then answers Cancel, which lets Open return. Body therefore
// need not close the dialog.
void TWalk::WhileDialogShown(const std::function<bool(GtkWidget*)>& IsKind,
                             const std::function<void(GtkWidget*)>& Body,
                             const std::function<void()>& Open) {
  struct TVisit {
    std::function<bool(GtkWidget*)> IsKind;
    std::function<void(GtkWidget*)> Body;
    bool Seen = false;
  } visit{IsKind, Body};
  const guint source = g_timeout_add(
      50,
      [](gpointer Data) -> gboolean {
        auto* v = static_cast<TVisit*>(Data);
        GtkWidget* dialog = ShownToplevel(v->IsKind);
        if (!dialog) return G_SOURCE_CONTINUE;
        v->Seen = true;
        WaitPlaced(dialog);
        WaitFramePainted(dialog);
        v->Body(dialog);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return G_SOURCE_REMOVE;
      },
      &visit);
  Open();
  // The timer points at visit on this stack frame, so it must not outlive the call. Once the
  // dialog was seen the source removes itself, and removing it again would make GLib complain of
  // an unknown source.
  if (!visit.Seen) g_source_remove(source);
  EXPECT_TRUE(visit.Seen) << "the dialog did not come";
}

void TWalk::OpenGovernorPage() {
  StartWindow();
  TMenuItem* demo = nullptr;
  // Unlike DemoItem, this search does not stop at a match: if two items had this hint, the last
  // would be taken.
  for (int i = 0; i < TPeer::Version1(*Form)->Count(); ++i)
    if (TPeer::Version1(*Form)->Items(i)->GetHint() == "Ardent_V4 DEMO-ARD80_V2")
      demo = TPeer::Version1(*Form)->Items(i);
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem4"));
  ASSERT_TRUE(TPeer::tabLayout(*Form)[10]->GetVisible()) << "the governor page is not shown";
}

void TWalk::OpenCalculator() {
  StartWindow();
  TMenuItem* demo = DemoItem("AIRPLANE_ESC DEMO-AP60_V1");
  ASSERT_NE(demo, nullptr) << "no airplane demo";
  PickMenu(demo);
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem10"));
  ASSERT_TRUE(TPeer::tabLayout(*Form)[9]->GetVisible()) << "the calculator page is not shown";
}

void TWalk::SetUp() {
  ASSERT_FALSE(Application->Terminated()) << "the program has ended in this process";
  ASSERT_TRUE(XInputAvailable()) << "the display offers no XTest";
  // The walk clicks again as soon as a click is handled, sooner than a hand
  // does: two clicks at one place are two clicks, never a double click.
  g_object_set(gtk_settings_get_default(), "gtk-double-click-time", 0, nullptr);
  // The guard is handed over by address, so the source must be removed before this object goes.
  FModalGuard.Source = g_timeout_add(500, GSourceFunc(&TWalk::GuardModal), &FModalGuard);
}

// Closes a modal window that has been the same one for 60 seconds without input from the walk.
// With a look every 500 ms, a window first seen at 0 s is closed at about 60 s; a key handled at
// 50 s moves that to about 110 s. A different window, or none, restarts the clock.
int TWalk::GuardModal(void* Data) {
  constexpr gint64 unansweredUs = 60 * G_USEC_PER_SEC;
  auto* guard = static_cast<TModalGuard*>(Data);
  GtkWindow* modal = GTK_WINDOW(ShownModal());
  const gint64 now = g_get_monotonic_time();
  if (modal != guard->Window) {
    guard->Window = modal;
    guard->Since = now;
    return G_SOURCE_CONTINUE;
  }
  if (!modal || now - guard->Since < unansweredUs) return G_SOURCE_CONTINUE;
  const char* title = gtk_window_get_title(modal);
  ADD_FAILURE() << "the modal window \"" << (title ? title : "")
                << "\" stayed open a minute with nobody to answer it; it is closed";
  // Restarted so that a window which ignores the request is reported and asked again after another
  // minute, not at every look.
  guard->Since = now;
  if (GTK_IS_DIALOG(modal))
    gtk_dialog_response(GTK_DIALOG(modal), GTK_RESPONSE_CANCEL);
  else
    gtk_window_close(modal);
  return G_SOURCE_CONTINUE;
}

TWalk::~TWalk() {
  // Removed first, and also when no window was started, because the timer writes into a member of
  // this object.
  if (FModalGuard.Source) g_source_remove(FModalGuard.Source);
  if (!Form) return;
  // The program's end: the windows' destroy handlers, then the windows.
  Application->Finalize();
  Application->ProcessMessages();
}

void TWalk::StartWindow() {
  // Form is set only when this returns. Timers that run during the start still find it unset and
  // have to ask Application for the main window.
  Form = road::StartMainWindow();
  Scene = TPeer::ControlsScene(*Form);
  EXPECT_TRUE(WaitActive(Form->Handle())) << "the main window did not get the keyboard";
  pagetest::WaitDrawn(Scene);
}

// If the click's handler runs a loop of its own, as a modal dialog or a download does, this may
// return only when that loop ends. Whatever is to answer it must be set up before the click.
void TWalk::Click(TzrCustomScene* S, TzrVisualObject* Object, unsigned Button) {
  ASSERT_NE(Object, nullptr);
  pagetest::WaitDrawn(S);
  // A window just shown is placed by the window manager before it is on
  // the screen; a modal one is clicked once the window manager has given it
  // the keyboard, as a user sees it come up and then clicks.
  ASSERT_TRUE(StandsStill(S->Handle())) << "the window is not on screen";
  GtkWidget* window = gtk_widget_get_toplevel(S->Handle());
  if (GTK_IS_WINDOW(window) && gtk_window_get_modal(GTK_WINDOW(window))) {
    EXPECT_TRUE(WaitActive(window)) << "the modal window did not get the keyboard";
  }
  ASSERT_TRUE(road::XClickObject(S, Object, Button)) << "not on screen";
  WaitHandled();
}

void TWalk::Key(unsigned long KeySym, bool Shift, bool Ctrl) {
  WaitKeyboard();
  XKey(KeySym, Shift, Ctrl);
  WaitHandled();
}

void TWalk::Type(const std::string& Text) {
  WaitKeyboard();
  XType(Text);
  WaitHandled();
}

void TWalk::WaitKeyboard() {
  // A key goes to the window that has the focus when the server takes it:
  // sent while the window manager still moves the focus (from a box just
  // closed to the dialog below it, to a window just shown), it is lost.
  const auto wanted = [] {
    // With a modal window up, the keyboard must be in that very window; otherwise any window of
    // the program will do.
    GtkWidget* modal = ShownModal();
    return modal ? XKeyboardIn(modal) : XProgramHasKeyboard();
  };
  if (PumpMessagesUntil(wanted, WindowManagerMs)) return;
  // Asked again, since the modal window may have changed during the wait. The failure recorded
  // here does not stop the caller: the key is still sent.
  GtkWidget* modal = ShownModal();
  const char* title = modal ? gtk_window_get_title(GTK_WINDOW(modal)) : nullptr;
  ADD_FAILURE() << "the keyboard did not come to "
                << (modal ? "the modal window \"" + std::string(title ? title : "") + "\""
                          : std::string("a window of the program"))
                << "; it is on " << XKeyboardFocus();
}

void TWalk::WaitHandled() {
  const bool handled = XInputHandled(WindowManagerMs);
  // Input counts as an answer to the modal window, so a long run of steps in one dialog is not cut
  // off by GuardModal.
  FModalGuard.Since = g_get_monotonic_time();
  if (handled) return;
  ADD_FAILURE() << "the program did not get the input; the keyboard is on " << XKeyboardFocus()
                << "; " << XInputReport();
}

// A click at the middle of a widget that is on screen; false when it is not.
bool XClickWidget(GtkWidget* Widget) {
  if (!Widget || !gtk_widget_get_mapped(Widget)) return false;
  GtkAllocation area;
  gtk_widget_get_allocation(Widget, &area);
  int x = 0, y = 0;
  if (!XWidgetPoint(Widget, area.width / 2.0, area.height / 2.0, x, y)) return false;
  XClickAt(x, y);
  return true;
}

namespace {

// Owned by its timer: RunWhenShown deletes it on every path that removes the source. Only Done is
// shared with the walk.
struct TWhenShown {
  std::function<TzrCustomScene*()> FindScene;
  std::function<void()> Act;
  std::shared_ptr<bool> Done;
  int TurnsLeft;
};

// Looks once per turn until the window is there. GLib does not dispatch a source again while its
// callback runs, so Act may pump messages without being started a second time.
gboolean RunWhenShown(gpointer data) {
  auto* when = static_cast<TWhenShown*>(data);
  // The walk has let go of the flag: it no longer waits for the window.
  if (when->Done.use_count() == 1) {
    delete when;
    return G_SOURCE_REMOVE;
  }
  TzrCustomScene* scene = when->FindScene();
  // Being mapped is not enough: the scene must have drawn once, so that Act finds it painted.
  const bool shown =
      scene && scene->Handle() && gtk_widget_get_mapped(scene->Handle()) && scene->DrawCount() > 0;
  if (!shown) {
    // Giving up is silent. Done stays false, and the caller's own check has to report it.
    if (--when->TurnsLeft > 0) return G_SOURCE_CONTINUE;
    delete when;
    return G_SOURCE_REMOVE;
  }
  // Done is set after Act returns, also when an ASSERT inside Act ended it early: it tells that
  // the window was met, not that its checks passed.
  when->Act();
  *when->Done = true;
  delete when;
  return G_SOURCE_REMOVE;
}

}  // namespace

void TWalk::WaitPlaced(GtkWidget* Window) {
  EXPECT_TRUE(WaitActive(Window)) << "the window was not activated";
  EXPECT_TRUE(StandsStill(Window)) << "the window did not come to rest";
}

// Works for an item whose parent menu is already on screen to be clicked. Each step waits for the
// one before: the item shown, then at rest, then clicked, then gone with its closed menu.
void TWalk::PickMenu(TMenuItem* Item) {
  ASSERT_NE(Item, nullptr);
  ASSERT_TRUE(Item->GetVisible() && Item->GetEnabled()) << Item->GetName();
  TMenuItem* menu = Item->Parent();
  ASSERT_NE(menu, nullptr) << Item->GetName();
  ASSERT_TRUE(XClickWidget(menu->Widget())) << menu->GetName() << " is not on screen";
  WaitHandled();
  ASSERT_TRUE(PumpMessagesUntil(
      [&] { return Item->Widget() && gtk_widget_get_mapped(Item->Widget()); }, 5000))
      << Item->GetName() << " did not come on screen";
  ASSERT_TRUE(StandsStill(Item->Widget())) << Item->GetName() << " did not come to rest";
  ASSERT_TRUE(XClickWidget(Item->Widget())) << Item->GetName();
  WaitHandled();
  ASSERT_TRUE(PumpMessagesUntil([&] { return !gtk_widget_get_mapped(Item->Widget()); }, 5000))
      << "the menu stayed open after " << Item->GetName();
  // The program may put a pick aside for later; the walk goes on only when none is left waiting.
  WaitHeldPicks();
}

void TWalk::Choose(TMenuItem* Item) {
  EXPECT_TRUE(road::Choose(*Form, Item))
      << "the pick of " << Item->GetName() << " was held or did not tick it";
}

void TWalk::WaitHeldPicks() {
  EXPECT_TRUE(PumpMessagesUntil([this] { return TPeer::HeldClicks(*Form).empty(); }, 15000))
      << "the program held a menu pick";
}

void TWalk::WaitFramePainted(GtkWidget* Widget) {
  EXPECT_TRUE(WaitWindowPainted(Widget)) << "no frame was painted (or the widget is not on screen)";
}

// Call this before the action that opens the window and keep the returned flag: dropping it
// cancels the wait, which protects locals that Act refers to. Ms is cut into looks of 20 ms, so
// 15000 gives 750; below 20 there is still one look.
std::shared_ptr<bool> TWalk::WhenShown(std::function<TzrCustomScene*()> FindScene,
                                       std::function<void()> Act, int Ms) {
  auto done = std::make_shared<bool>(false);
  g_timeout_add(20, RunWhenShown,
                new TWhenShown{std::move(FindScene), std::move(Act), done, Ms / 20});
  return done;
}

std::shared_ptr<bool> TWalk::AnswerInfoBox(std::string& Text, int Ms) {
  return AnswerInfoBox(Text, nullptr, Ms);
}

std::shared_ptr<bool> TWalk::AnswerInfoBox(std::string& Text, std::string& Title, int Ms) {
  return AnswerInfoBox(Text, &Title, Ms);
}

// Also lists in Beside the quoted titles of this process's other windows that are viewable while
// the box is up, leaving out the main window and the box. Titles are appended to what Beside
// already holds. This form needs Form to be set.
std::shared_ptr<bool> TWalk::AnswerInfoBox(std::string& Text, std::vector<std::string>& Beside,
                                           int Ms) {
  return WhenShown(
      [this]() -> TzrCustomScene* {
        TfrmInfo* shown = TPeer::InfoForm(*Form);
        return shown && shown->GetVisible() ? shown->ControlsScene : nullptr;
      },
      [this, &Text, &Beside] {
        TfrmInfo* shown = TPeer::InfoForm(*Form);
        Text = UTF16ToUTF8(shown->Label1->GetText());
        const unsigned long own[] = {XWindowOf(Form->Handle()), XWindowOf(shown->Handle())};
        for (const unsigned long window : ClientWindowsOf(getpid()))
          if (window != own[0] && window != own[1] && XWindowViewable(window))
            Beside.push_back("\"" + ClientWindowTitle(window) + "\"");
        EXPECT_TRUE(WaitActive(shown->Handle())) << "the information box did not get the keyboard";
        Key(XK_Return);
      },
      Ms);
}

// Text and Title are written from the timer, so what they refer to must live as long as the flag
// is held. A null Title means that the title is not wanted.
std::shared_ptr<bool> TWalk::AnswerInfoBox(std::string& Text, std::string* Title, int Ms) {
  // The main window also while StartWindow makes and shows it: a box its
  // first activation shows comes before Form is set.
  const auto box = [this]() -> TfrmInfo* {
    TfrmInterface* window = Form ? Form : dynamic_cast<TfrmInterface*>(Application->MainForm());
    return window ? TPeer::InfoForm(*window) : nullptr;
  };
  return WhenShown(
      [box]() -> TzrCustomScene* {
        TfrmInfo* shown = box();
        return shown && shown->GetVisible() ? shown->ControlsScene : nullptr;
      },
      [this, box, &Text, Title] {
        TfrmInfo* shown = box();
        Text = UTF16ToUTF8(shown->Label1->GetText());
        // Read from the X window, so it is the title the window manager is given. Both readings
        // come before Enter, which ends the box.
        if (Title) *Title = ClientWindowTitle(XWindowOf(shown->Handle()));
        EXPECT_TRUE(WaitActive(shown->Handle())) << "the information box did not get the keyboard";
        Key(XK_Return);
        EXPECT_NE(shown->GetModalResult(), mrNone) << "the information box did not take Enter";
      },
      Ms);
}

}  // namespace walk
