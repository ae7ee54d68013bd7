// The program worked with the keyboard alone, keys sent through the X
// server: the navigation list, the about box, the RPM chart window, the
// report header dialog, the recorder's tab strip, and the pages changing
// under the keyboard. What the keys did is read from outside: the page
// shown, the windows open, the focus ring's pixels on the screen, the
// printed sheet's picture.

#include <X11/keysym.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/frmAbout.h"
#include "app/frmInterface.h"
#include "app/frmSpeed.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_compound.h"
#include "controls/zr_grid.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_panels.h"
#include "controls/zr_plot_grid.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_tab_control.h"
#include "controls/zr_text_box.h"
#include "app/frmInput.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/RunCommand.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/focus_holder.h"
#include "tests/walks/page_walk.h"

namespace {

// Bluish pixels in the band of Width pixels just outside the control, as X
// shows it: the focus ring's glow (the windows' backgrounds are grey or
// white, and no blue stands beside these buttons otherwise).
int RingPixels(TzrCustomScene* Scene, TzrVisualObject* Control, int Width = 5) {
  const TzrRect r = Control->GetAbsoluteRect();
  int left = 0, top = 0;
  if (!XWidgetPoint(Scene->Handle(), r.Left - Width, r.Top - Width, left, top)) return -1;
  const int w = int(r.Right - r.Left) + 2 * Width, h = int(r.Bottom - r.Top) + 2 * Width;
  GdkPixbuf* shot = ScreenPixels(left, top, w, h);
  if (!shot) return -1;
  const guchar* px = gdk_pixbuf_get_pixels(shot);
  const int stride = gdk_pixbuf_get_rowstride(shot), n = gdk_pixbuf_get_n_channels(shot);
  int count = 0;
  for (int row = 0; row < h; ++row)
    for (int col = 0; col < w; ++col) {
      const bool inside = row >= Width && row < h - Width && col >= Width && col < w - Width;
      const guchar* p = px + row * stride + col * n;
      if (!inside && p[2] > p[0] + 25) ++count;
    }
  g_object_unref(shot);
  return count;
}

// What has the keyboard in the window: the name of its scene's focused
// control while the scene has it, "entry" for a text field, else the
// widget's type ("" for nothing).
std::string KeyboardHolder(TForm& Window, TzrCustomScene* S) {
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(Window.Handle()));
  if (!focus || !gtk_widget_has_focus(focus)) return "";
  if (focus == S->Handle()) {
    TzrVisualObject* node = S->GetFocused();
    return node ? (node->GetName().empty() ? node->ClassName() : node->GetName()) : "";
  }
  return GTK_IS_ENTRY(focus) ? "entry" : G_OBJECT_TYPE_NAME(focus);
}

// The name of the scene's focused control when it is hidden or disabled
// (shown itself but on a page that is not), "" when it is shown and enabled
// or nothing has the focus.
std::string HiddenFocus(TzrCustomScene* S) {
  TzrVisualObject* f = S->GetFocused();
  if (!f || (f->CheckParentVisible() && f->GetAbsoluteEnabled())) return "";
  return f->GetName().empty() ? f->ClassName() : f->GetName();
}

class KeyboardWalk : public walk::TPageWalk {
 protected:
  // Presses Tab until Target has the keyboard; false when it did not come.
  bool TabTo(TzrCustomScene* S, TzrVisualObject* Target) {
    for (int press = 0; press < 80 && S->GetFocused() != Target; ++press) Key(XK_Tab);
    return S->GetFocused() == Target;
  }

  // The analyzer demo's data recorder, from any page.
  void ShowDataRecorder() {
    ASSERT_NO_FATAL_FAILURE(PickDemo("MOTOR_CHECKER DEMO-MC10_V1"));
    Click(Scene, Find<TzrListBoxItem>("ListBoxItem9"));
    ASSERT_TRUE(TPeer::Analyzer(*Form).btnLoad->CheckParentVisible())
        << "the data recorder is not shown";
  }

  // Opens a window with Open, and once it is shown checks that a control of
  // it has the keyboard and presses Esc; true when the window then closed.
  // A window Esc left open is closed with Close.
  bool EscCloses(const std::function<TForm*()>& Window,
                 const std::function<TzrCustomScene*()>& WindowScene,
                 const std::function<void()>& Open, const std::function<void()>& Close,
                 std::string& Holder) {
    bool closed = false;
    auto done = WhenShown(WindowScene, [&] {
      TForm* window = Window();
      WaitPlaced(window->Handle());
      WaitAnimations(WindowScene());
      Holder = KeyboardHolder(*window, WindowScene());
      Key(XK_Escape);
      closed = window->GetModalResult() != mrNone;
      if (!closed) Close();
    });
    Open();
    EXPECT_TRUE(PumpMessagesUntil([&] { return *done; }, 20000)) << "the window did not open";
    return closed;
  }
  void OpenArdentDemo() {
    StartWindow();
    TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
    ASSERT_NE(demo, nullptr);
    PickMenu(demo);
  }

  // The page of the navigation list's current entry and the page shown.
  int ShownPage() const {
    for (int k = 0; k < 13; ++k)
      if (TPeer::tabLayout(*Form)[k] && TPeer::tabLayout(*Form)[k]->GetVisible()) return k + 1;
    return 0;
  }
  int PageOfHighlight() const {
    TzrListBoxItem* item = TPeer::ListBox1(*Form)->GetSelected();
    return item ? TPeer::PageOfTag(*Form, item->GetTag()) : -1;
  }

  TfrmSpeed* SpeedWindow() const {
    for (int i = 0; i < Form->ComponentCount(); ++i)
      if (auto* window = dynamic_cast<TfrmSpeed*>(Form->Component(i))) return window;
    return nullptr;
  }
};

// Down moves the highlight; Enter and then Space open the page it stands on,
// so that the highlight and the page shown agree again.
TEST_P(KeyboardWalk, EnterAndSpaceOpenTheHighlightedPage) {
  OpenArdentDemo();
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem1"));
  ASSERT_TRUE(TPeer::ListBox1(*Form)->GetIsFocused()) << "the list did not take the keyboard";
  ASSERT_GE(TPeer::ListBox1(*Form)->GetCount(), 3);
  const int first = ShownPage();
  ASSERT_EQ(first, PageOfHighlight());
  for (unsigned long key : {XK_Return, XK_space}) {
    const int before = ShownPage();
    Key(XK_Down);
    ASSERT_NE(PageOfHighlight(), before);
    EXPECT_EQ(ShownPage(), before) << "the arrow alone opened a page";
    Key(key);
    EXPECT_EQ(ShownPage(), PageOfHighlight()) << (key == XK_Return ? "Enter" : "Space");
    EXPECT_NE(ShownPage(), before);
  }
}

// Enter closes the about box.
TEST_P(KeyboardWalk, EnterClosesTheAboutBox) {
  StartWindow();
  auto box = [this] { return dynamic_cast<TfrmAbout*>(Form->FindComponent("frmAbout")); };
  bool closed = false;
  auto done =
      WhenShown([box]() -> TzrCustomScene* { return box() ? box()->ControlsScene : nullptr; },
                [&, box] {
                  WaitActive(box()->Handle());
                  Key(XK_Return);
                  // The box's loop ends once this step returns.
                  closed = box()->GetModalResult() != mrNone;
                  if (!closed) Click(box()->ControlsScene, box()->Button2);
                });
  PickMenu(Find<TMenuItem>("About1"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no about box";
  EXPECT_TRUE(closed) << "the about box stayed open on Enter";
}

// Another program's window takes the keyboard while the about box is up and
// holds it longer than a window manager takes on a quiet machine (on a busy
// one it gives the focus back that late): Enter goes to the box once the box
// has the keyboard again, and closes it.
TEST_P(KeyboardWalk, EnterWaitsUntilTheBoxHasTheKeyboardAgain) {
  StartWindow();
  auto box = [this] { return dynamic_cast<TfrmAbout*>(Form->FindComponent("frmAbout")); };
  TFocusHolder other;
  bool taken = false, closed = false;
  auto done =
      WhenShown([box]() -> TzrCustomScene* { return box() ? box()->ControlsScene : nullptr; },
                [&, box] {
                  WaitActive(box()->Handle());
                  taken = other.Take();
                  if (taken) {
                    other.ReleaseAfter(12000);
                    Key(XK_Return);
                  }
                  closed = box()->GetModalResult() != mrNone;
                  if (!closed) Click(box()->ControlsScene, box()->Button2);
                });
  PickMenu(Find<TMenuItem>("About1"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 60000)) << "no about box";
  ASSERT_TRUE(taken) << "the other program's window did not get the keyboard";
  EXPECT_TRUE(closed) << "the about box stayed open on Enter";
}

// The chart window as a keyboard user meets it: Tab walks through the Exit
// button and both fields, the button shows a focus ring while it has the
// keyboard and none once a field has it, and Esc closes the window.
TEST_P(KeyboardWalk, TheRpmWindowIsWorkedByKeys) {
  OpenArdentDemo();
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem4"));
  ASSERT_TRUE(TPeer::tabLayout(*Form)[10]->GetVisible()) << "the governor page is not shown";
  std::vector<std::string> reached;
  int ringOnExit = -1, ringOffExit = -1;
  bool closed = false;
  auto done = WhenShown(
      [this]() -> TzrCustomScene* {
        TfrmSpeed* window = SpeedWindow();
        return window && window->GetVisible() ? window->ControlsScene : nullptr;
      },
      [&] {
        TfrmSpeed& window = *SpeedWindow();
        WaitPlaced(window.Handle());
        for (int press = 0; press < 6; ++press) {
          Key(XK_Tab);
          WaitAnimations(window.ControlsScene);  // the ring's glow
          if (gtk_widget_has_focus(window.editRadio->Entry())) {
            reached.push_back("ratio");
            ringOffExit = RingPixels(window.ControlsScene, window.btnExit);
          } else if (gtk_widget_has_focus(window.editPloes->Entry())) {
            reached.push_back("poles");
          } else if (gtk_widget_has_focus(window.ControlsScene->Handle()) &&
                     window.ControlsScene->GetFocused() == window.btnExit) {
            reached.push_back("exit");
            ringOnExit = RingPixels(window.ControlsScene, window.btnExit);
          } else {
            reached.push_back("?");
          }
        }
        Key(XK_Escape);
        closed = window.GetModalResult() != mrNone;
        if (!closed) Click(window.ControlsScene, window.btnExit);
      });
  Click(Scene, TPeer::Governor(*Form).btnShow);
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 20000)) << "no chart window";
  const std::string walk = ::testing::PrintToString(reached);
  for (const char* stop : {"exit", "ratio", "poles"})
    EXPECT_NE(std::find(reached.begin(), reached.end(), stop), reached.end()) << stop << walk;
  EXPECT_EQ(std::find(reached.begin(), reached.end(), "?"), reached.end()) << walk;
  EXPECT_GT(ringOnExit, 20) << "no focus ring on Exit";
  EXPECT_EQ(ringOffExit, 0) << "the ring stayed on Exit";
  EXPECT_TRUE(closed) << "Esc left the window open";
}

// Whatever takes the page out of sight while a control on it has the
// keyboard (another demo, another device mode, a language switch that
// builds the page anew), the keyboard goes to a control that is shown: Space
// and Enter act on nothing hidden (the recorder's Load button opened its
// file dialog over the program card's page), and Tab stops only at shown,
// enabled controls.
TEST_P(KeyboardWalk, KeysNeverReachAControlThatWentOutOfSight) {
  StartWindow();
  int dialogs = 0;
  FileDialogHook = [&](TFileDialog&) {
    ++dialogs;
    return false;
  };
  struct Way {
    const char* Name;
    std::function<void()> Hide;
  };
  const Way ways[] = {
      {"another demo", [this] { PickMenu(DemoItem("PROGRAMECARD DEMO-LCD10_V1")); }},
      {"another device mode", [this] { PickMenu(TPeer::ESCSpeedController1(*Form)); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.Name);
    ASSERT_NO_FATAL_FAILURE(ShowDataRecorder());
    ASSERT_TRUE(TabTo(Scene, TPeer::Analyzer(*Form).btnLoad)) << "Tab did not reach Load";
    way.Hide();
    ASSERT_FALSE(TPeer::Analyzer(*Form).btnLoad->CheckParentVisible())
        << "the recorder is still shown";
    EXPECT_EQ(HiddenFocus(Scene), "") << "the keyboard stayed on a hidden control";
    Key(XK_space);
    Key(XK_Return);
    EXPECT_EQ(dialogs, 0) << "a key reached the hidden Load button";
    for (int press = 0; press < 30; ++press) {
      Key(XK_Tab);
      EXPECT_EQ(HiddenFocus(Scene), "") << "Tab " << press + 1;
    }
    EXPECT_EQ(dialogs, 0);
  }
  FileDialogHook = nullptr;

  // A language switch builds the group pages anew: the control that had the
  // keyboard goes with its page, and the keyboard comes to a shown control.
  ASSERT_NO_FATAL_FAILURE(PickDemo("Ardent_V4 DEMO-ARD80_V2"));
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem2"));
  auto* combo = Find<TzrStringComboBox>("cbItem0");
  ASSERT_NE(combo, nullptr);
  ASSERT_TRUE(TabTo(Scene, combo)) << "Tab did not reach the page's first list";
  PickMenu(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
  EXPECT_TRUE(PumpMessagesUntil([this] { return Scene->GetFocused() != nullptr; }, 5000))
      << "no control has the keyboard after the language switch";
  EXPECT_EQ(HiddenFocus(Scene), "");
}

// Every window opens with a control holding the keyboard, and Esc closes
// it however it was opened: the about box from the menu, the RPM window by
// a click and by Space on its button (it ignored Esc until Tab was pressed).
TEST_P(KeyboardWalk, WindowsOpenWithTheKeyboardAndEscClosesThem) {
  OpenArdentDemo();
  auto about = [this] { return dynamic_cast<TfrmAbout*>(Form->FindComponent("frmAbout")); };
  std::string holder;
  EXPECT_TRUE(
      EscCloses([about] { return about(); },
                [about]() -> TzrCustomScene* { return about() ? about()->ControlsScene : nullptr; },
                [this] { PickMenu(Find<TMenuItem>("About1")); },
                [this, about] { Click(about()->ControlsScene, about()->Button2); }, holder))
      << "Esc left the about box open";
  EXPECT_EQ(holder, "Button2") << "the about box opened without its Close button focused";

  Click(Scene, Find<TzrListBoxItem>("ListBoxItem4"));
  ASSERT_TRUE(TPeer::Governor(*Form).btnShow->CheckParentVisible())
      << "the governor page is not shown";
  auto speed = [this]() -> TzrCustomScene* {
    TfrmSpeed* window = SpeedWindow();
    return window && window->GetVisible() ? window->ControlsScene : nullptr;
  };
  const std::pair<const char*, std::function<void()>> opens[] = {
      {"a click", [this] { Click(Scene, TPeer::Governor(*Form).btnShow); }},
      {"Space",
       [this] {
         ASSERT_TRUE(TabTo(Scene, TPeer::Governor(*Form).btnShow));
         Key(XK_space);
       }},
  };
  for (const auto& [how, open] : opens) {
    SCOPED_TRACE(how);
    holder.clear();
    EXPECT_TRUE(EscCloses([this] { return SpeedWindow(); }, speed, open,
                          [this] { Click(SpeedWindow()->ControlsScene, SpeedWindow()->btnExit); },
                          holder))
        << "Esc left the RPM window open";
    EXPECT_NE(holder, "") << "nothing in the RPM window had the keyboard";
  }
}

// The recorder's Table and Chart tabs by keys alone: Tab reaches the strip,
// whose tab then shows the focus ring; the arrows turn the pages there, and
// Ctrl+Tab, Ctrl+Page Up and Ctrl+Page Down from inside the table.
TEST_P(KeyboardWalk, TheRecordersTabsAnswerTheKeys) {
  OpenDataRecorder();
  TzrTabItem* table = TPeer::Analyzer(*Form).tabAnalyzerTable;
  const int ringBefore = RingPixels(Scene, table);
  ASSERT_TRUE(TabTo(Scene, table)) << "Tab did not reach the tab strip";
  WaitAnimations(Scene);
  EXPECT_GT(RingPixels(Scene, table), ringBefore + 20) << "no focus ring on the Table tab";
  const auto chartShown = [this] { return TPeer::Analyzer(*Form).PlotGrid1->CheckParentVisible(); };
  Key(XK_Right);
  EXPECT_TRUE(chartShown()) << "Right did not turn to the chart";
  EXPECT_EQ(Scene->GetFocused(), TPeer::Analyzer(*Form).tabAnalyzerChart);
  Key(XK_Left);
  EXPECT_FALSE(chartShown()) << "Left did not turn back to the table";
  Key(XK_Tab);  // into the table
  const auto inTable = [this] {
    for (TzrObject* n = Scene->GetFocused(); n; n = n->GetParent())
      if (n == TPeer::Analyzer(*Form).StringGrid1) return true;
    return false;
  };
  ASSERT_TRUE(inTable()) << "Tab after the strip did not go into the table";
  const struct {
    const char* Keys;
    unsigned long Sym;
    bool Shift;
    bool Chart;
  } turns[] = {{"Ctrl+Tab", XK_Tab, false, true},
               {"Ctrl+Page Up", XK_Page_Up, false, false},
               {"Ctrl+Page Down", XK_Page_Down, false, true},
               {"Ctrl+Shift+Tab", XK_Tab, true, false}};
  for (const auto& turn : turns) {
    Key(turn.Sym, turn.Shift, true);
    EXPECT_EQ(chartShown(), turn.Chart) << turn.Keys;
  }
}

// In the about box Enter acts on the focused button as Space does: on
// Credits it starts the credits and the box stays; on Close it closes.
TEST_P(KeyboardWalk, EnterActsOnTheFocusedButtonOfTheAboutBox) {
  StartWindow();
  auto box = [this] { return dynamic_cast<TfrmAbout*>(Form->FindComponent("frmAbout")); };
  bool stayed = false, credits = false, closed = false;
  auto done =
      WhenShown([box]() -> TzrCustomScene* { return box() ? box()->ControlsScene : nullptr; },
                [&, box] {
                  TfrmAbout& about = *box();
                  WaitPlaced(about.Handle());
                  ASSERT_TRUE(TabTo(about.ControlsScene, about.Button1));
                  Key(XK_Return);
                  stayed = about.GetModalResult() == mrNone;
                  credits = about.CreditsTimer->GetEnabled();
                  if (stayed && TabTo(about.ControlsScene, about.Button2)) Key(XK_Return);
                  closed = about.GetModalResult() != mrNone;
                  if (!closed) Click(about.ControlsScene, about.Button2);
                });
  PickMenu(Find<TMenuItem>("About1"));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 20000)) << "no about box";
  EXPECT_TRUE(stayed) << "Enter on Credits closed the box";
  EXPECT_TRUE(credits) << "Enter on Credits did not start the credits";
  EXPECT_TRUE(closed) << "Enter on Close left the box open";
}

// The caret shows only where typing goes: the cutoff voltage's custom box
// (set by its buttons and Up and Down, never by typing) shows none, while a
// calculator box, which takes typed digits, does.
TEST_P(KeyboardWalk, OnlyBoxesThatTakeTypingShowACaret) {
  OpenArdentDemo();
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem3"));
  auto* combo = Find<TzrStringComboBox>("cbItem3");
  auto* custom = Find<TzrSpinBox>("eItem3");
  ASSERT_NE(combo, nullptr);
  ASSERT_NE(custom, nullptr);
  ASSERT_NE(OpenList(Scene, combo), 0u) << "the list did not open";
  ClickEntry(combo, combo->Count() - 1);
  ASSERT_TRUE(custom->GetAbsoluteEnabled()) << "the custom box did not open to the custom entry";
  const std::u16string before = custom->GetText();
  Click(Scene, custom);
  ASSERT_TRUE(custom->GetIsFocused());
  WaitAnimations(Scene);
  EXPECT_FALSE(custom->GetCaret() && custom->GetCaret()->GetVisible())
      << "the custom box shows a caret";
  Type("35");
  EXPECT_EQ(custom->GetText(), before) << "the custom box took typing";

  TMenuItem* airplane = DemoItem("AIRPLANE_ESC DEMO-AP60_V1");
  ASSERT_NE(airplane, nullptr);
  SkipLeakCheckAtExit();  // the calculator's help is a web page
  PickMenu(airplane);
  Click(Scene, Find<TzrListBoxItem>("ListBoxItem10"));
  TzrCustomTextBox* gear = TPeer::Calculator(*Form).calcTextBox[0];
  Click(Scene, gear);
  ASSERT_TRUE(gear->GetIsFocused());
  EXPECT_TRUE(gear->GetCaret() && gear->GetCaret()->GetVisible())
      << "the calculator box, which takes typing, shows no caret";
}

class HeaderDialogWalk : public KeyboardWalk {
 protected:
  ~HeaderDialogWalk() override { FileDialogHook = nullptr; }

  // Prints the car demo's sheet to SheetFile, Act answering the header
  // dialog once it is shown; the information box that follows a sheet
  // written is answered, its text kept in Told.
  void PrintWith(const std::function<void(TfrmInput&)>& Act) {
    StartWindow();
    ASSERT_NE(PrintCarDemoSheet(SheetFile(), Told, Act), nullptr) << "no header dialog";
  }

  std::string SheetFile() const { return Folder.Path().string() + "/sheet.pdf"; }

  std::string Told;
};

// The dialog opens with the keyboard in its first box, DRIVER, its text
// selected; Enter in a one-line box confirms the dialog with what was typed.
TEST_P(HeaderDialogWalk, EnterInATextBoxConfirms) {
  bool closed = false;
  std::u16string typed;
  PrintWith([&](TfrmInput& dialog) {
    ASSERT_EQ(dialog.ControlsScene->GetFocused(), dialog.eDriver->GetTextBox());
    Type("Ann");
    Key(XK_Return);
    closed = dialog.GetModalResult() == mrOk;
    typed = dialog.eDriver->GetText();
    if (!closed) Click(dialog.ControlsScene, dialog.btnCancel);
  });
  EXPECT_TRUE(closed) << "Enter left the dialog open";
  EXPECT_EQ(typed, u"Ann");
}

// Ok and Cancel show a focus ring while they have the keyboard; Enter on a
// focused Cancel cancels.
TEST_P(HeaderDialogWalk, OkAndCancelShowAFocusRing) {
  int ringOk = -1, ringCancel = -1, ringOkAfter = -1;
  bool closed = false;
  PrintWith([&](TfrmInput& dialog) {
    dialog.btnOk->SetFocus();
    WaitAnimations(dialog.ControlsScene);
    ringOk = RingPixels(dialog.ControlsScene, dialog.btnOk);
    Key(XK_Tab);
    WaitAnimations(dialog.ControlsScene);
    ASSERT_EQ(dialog.ControlsScene->GetFocused(), dialog.btnCancel);
    ringCancel = RingPixels(dialog.ControlsScene, dialog.btnCancel);
    ringOkAfter = RingPixels(dialog.ControlsScene, dialog.btnOk);
    Key(XK_Return);
    closed = dialog.GetModalResult() == mrCancel;
    if (!closed) Click(dialog.ControlsScene, dialog.btnCancel);
  });
  EXPECT_GT(ringOk, 20) << "no ring on Ok";
  EXPECT_GT(ringCancel, 20) << "no ring on Cancel";
  EXPECT_EQ(ringOkAfter, 0) << "the ring stayed on Ok";
  EXPECT_TRUE(closed) << "Enter on Cancel left the dialog open";
}

// The sheet confirmed with Enter in the DRIVER box: its header picture, as
// pdfimages takes it out of the file, shows the typed text with no caret
// after it and no focus glow round the box.
TEST_P(HeaderDialogWalk, ThePrintedHeaderShowsNoCaretOrFocusRing) {
  TzrRect box{}, content{};
  float caretX = 0;
  int panelW = 0, panelH = 0, ringOnScreen = -1;
  PrintWith([&](TfrmInput& dialog) {
    TzrTextBox* driver = dialog.eDriver->GetTextBox();
    ASSERT_EQ(dialog.ControlsScene->GetFocused(), driver);
    Type("Ann ");  // the caret stands a space right of the text
    WaitAnimations(dialog.ControlsScene);
    ringOnScreen = RingPixels(dialog.ControlsScene, driver);
    box = driver->GetAbsoluteRect();
    const TzrRect c = driver->ContentRect();
    content = zrRect(box.Left + c.Left, box.Top + c.Top, box.Left + c.Right, box.Top + c.Bottom);
    caretX = box.Left + driver->GetCharX(int(driver->GetText().size()));
    panelW = int(dialog.Panel1->GetWidth());
    panelH = int(dialog.Panel1->GetHeight());
    Key(XK_Return);
    if (dialog.GetModalResult() == mrNone) Click(dialog.ControlsScene, dialog.btnOk);
  });
  ASSERT_GT(ringOnScreen, 20) << "the box shows no focus glow on the screen to start with";
  const std::string prefix = Folder.Path().string() + "/img";
  ASSERT_EQ(RunCommand("pdfimages -png '" + SheetFile() + "' '" + prefix + "'").Status, 0);
  GdkPixbuf* header = nullptr;
  for (const auto& entry : std::filesystem::directory_iterator(Folder.Path())) {
    if (entry.path().filename().string().rfind("img", 0) != 0) continue;
    GdkPixbuf* image = gdk_pixbuf_new_from_file(entry.path().c_str(), nullptr);
    if (image && gdk_pixbuf_get_width(image) == panelW && gdk_pixbuf_get_height(image) == panelH &&
        !header)
      header = image;
    else if (image)
      g_object_unref(image);
  }
  ASSERT_NE(header, nullptr) << "no header picture of " << panelW << " x " << panelH;
  const guchar* px = gdk_pixbuf_get_pixels(header);
  const int stride = gdk_pixbuf_get_rowstride(header), n = gdk_pixbuf_get_n_channels(header);
  const auto at = [&](int x, int y) { return px + y * stride + x * n; };
  int glow = 0, caret = 0;
  for (int y = int(box.Top) - 5; y < int(box.Bottom) + 5; ++y)
    for (int x = int(box.Left) - 5; x < int(box.Right) + 5; ++x) {
      const bool band =
          x < int(box.Left) || x >= int(box.Right) || y < int(box.Top) || y >= int(box.Bottom);
      if (!band || x < 0 || y < 0 || x >= panelW || y >= panelH) continue;
      const guchar* p = at(x, y);
      if (p[2] > p[0] + 25) ++glow;
    }
  for (int y = int(content.Top) + 2; y < int(content.Bottom) - 2; ++y)
    for (int x = int(caretX) - 1; x <= int(caretX) + 1; ++x) {
      const guchar* p = at(x, y);
      if (p[0] + p[1] + p[2] < 3 * 128) ++caret;
    }
  g_object_unref(header);
  EXPECT_LE(glow, 3) << "the printed header shows the focus glow (" << glow << " pixels)";
  EXPECT_EQ(caret, 0) << "the printed header shows the caret (" << caret << " pixels)";
}

// A printed sheet is told as an export is: where the file went, in the
// language in force.
TEST_P(HeaderDialogWalk, PrintSaysWhereTheSheetWent) {
  PrintWith([&](TfrmInput& dialog) { Click(dialog.ControlsScene, dialog.btnOk); });
  ASSERT_TRUE(std::filesystem::exists(SheetFile()));
  const std::string done =
      TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + "print_done", "?");
  ASSERT_NE(done, "?");
  EXPECT_EQ(Told, done + "\n" + SheetFile());
}

INSTANTIATE_TEST_SUITE_P(Language, KeyboardWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });
INSTANTIATE_TEST_SUITE_P(Language, HeaderDialogWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
