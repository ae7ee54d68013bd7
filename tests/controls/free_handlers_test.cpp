// Handlers that run while a window, a scene or a control is freed: a box that
// holds a text its change handler refuses commits it as it loses the focus, a
// framework edit checks its value as its window goes, a timer's tick handed
// over runs while another timer's worker is waited for. The process lives
// through the free, and the refusal is reported once, after the free, as
// the message box a user reads.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "controls/XwSpinEdit.h"
#include "controls/XwThreadTimer.h"
#include "controls/XwTimer.h"
#include "controls/zr_inspector.h"
#include "controls/zr_objects.h"
#include "controls/zr_text_box.h"
#include "controls_fixture.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "tests/controls/xw_gtk_fixture.h"
#include "tests/support/Waits.h"

namespace {

// The message boxes shown, each noted with whether the free had ended.
struct TShownBoxes {
  TShownBoxes() {
    MessageBoxHook = [this](const TMessageBoxRequest& R) {
      Texts.push_back(R.Text);
      DuringFree.push_back(!Freed);
      return IDOK;
    };
  }
  ~TShownBoxes() { MessageBoxHook = nullptr; }
  // Waits (bounded) for a first box, then lets the loop run on so that a
  // second one would show too.
  void WaitForReports() {
    PumpUntil([this] { return !Texts.empty(); });
    RunMainLoopFor(100);
  }
  // One line for the parent process: how many boxes, the first one's text
  // and whether one came while the free ran.
  std::string Summary() const {
    bool during = false;
    for (bool d : DuringFree) during = during || d;
    return "boxes " + std::to_string(Texts.size()) + (during ? " during the free" : "") + ": " +
           (Texts.empty() ? std::string() : Texts[0]);
  }
  std::vector<std::string> Texts;
  std::vector<bool> DuringFree;
  bool Freed = false;
};

// Ends the child process of a death test with what it saw.
[[noreturn]] void EndChild(const std::string& Summary, bool Sound) {
  std::fprintf(stderr, "%s\n", Summary.c_str());
  std::fflush(stderr);
  std::_Exit(Sound ? 0 : 1);
}

// A window with a scene, and a rectangle outside any scene whose width the
// boxes' handlers set, refusing what is no number.
class RefusedTextTest : public ControlsTest {
 public:
  static void SetUpTestSuite() {
    ControlsTest::SetUpTestSuite();
    Application->Initialize();
  }

 protected:
  RefusedTextTest() {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Form = new TForm(nullptr);
    Form->SetBounds(100, 100, 320, 240);
    View = new TzoRurev(Form);
    View->SetAlign(alClient);
    View->SetParent(Form);
    SceneRoot = new TzrVisualObject(Form);
    SceneRoot->SetBounds(0, 0, 320, 240);
    View->AddObject(SceneRoot);
  }

 public:
  // What this process's own free reports is drained here, under the hook.
  ~RefusedTextTest() override {
    TShownBoxes boxes;
    delete Form;
    Pump();
  }
  void ShowForm() {
    Form->Show();
    ASSERT_TRUE(PumpUntil([&] { return gtk_widget_get_realized(View->Handle()); }));
    Pump();
  }
  // Keys as GDK hands them to the scene's widget.
  void Type(const std::string& Text) {
    for (char c : Text)
      for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* e = gdk_event_new(type);
        e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(View->Handle())));
        e->key.keyval = gdk_unicode_to_keyval(guint32(c));
        gdk_event_set_device(
            e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
        gtk_widget_event(View->Handle(), e);
        gdk_event_free(e);
      }
  }

  TForm* Form = nullptr;
  TzoRurev* View = nullptr;
  TzrVisualObject* SceneRoot = nullptr;
  TzrRectangle Shape{nullptr};
};

// The property inspector's Width editor left holding "abc": the window's free
// runs its focus loss, which commits the text through the property setter.
TEST_F(RefusedTextTest, TheInspectorsRefusedWidthIsReportedOnceAfterItsWindowIsFreed) {
  auto* inspector = new TzrInspector(nullptr);  // the tree frees it, with the scene
  inspector->SetBounds(0, 0, 320, 240);
  inspector->SetParent(SceneRoot);
  ShowForm();
  inspector->SetSelectedObject(&Shape);
  TzrTreeViewItem* width = nullptr;
  for (int i = 0; i < inspector->GetCount(); ++i)
    if (inspector->GetItem(i)->GetTagString() == "Width") width = inspector->GetItem(i);
  ASSERT_NE(width, nullptr);
  inspector->SetSelected(width);
  ASSERT_EQ(View->GetFocused(), inspector->GetEditBox());
  Type("abc");
  ASSERT_EQ(inspector->GetEditBox()->GetText(), u"abc");
  EXPECT_EXIT(
      {
        TShownBoxes boxes;
        delete Form;
        Form = nullptr;
        boxes.Freed = true;
        boxes.WaitForReports();
        EndChild(boxes.Summary() + " width " + std::to_string(int(Shape.GetWidth())),
                 boxes.Texts.size() == 1 && Shape.GetWidth() == 50);
      },
      ::testing::ExitedWithCode(0), "boxes 1: .*abc.* width 50");
}

// A plain text box whose focus-loss handler refuses its text, freed with the
// focus by each way it can go: its window, its scene, or the box alone.
TEST_F(RefusedTextTest, ABoxWithARefusedTextLivesThroughEveryFree) {
  struct TCase {
    const char* Name;
    void (*Free)(RefusedTextTest&, TzrTextBox*);
  };
  const TCase cases[] = {
      {"window",
       [](RefusedTextTest& T, TzrTextBox*) {
         delete T.Form;
         T.Form = nullptr;
       }},
      {"scene", [](RefusedTextTest& T, TzrTextBox*) { delete T.View; }},
      {"box", [](RefusedTextTest&, TzrTextBox* Box) { delete Box; }},
  };
  auto* box = new TzrTextBox(Form);
  box->SetBounds(20, 20, 160, 22);
  box->SetParent(SceneRoot);
  box->OnKillFocus = [this](TObject* Sender) {
    Shape.SetWidth(float(StrToFloat(UTF16ToUTF8(static_cast<TzrTextBox*>(Sender)->GetText()))));
  };
  ShowForm();
  box->SetFocus();
  ASSERT_EQ(View->GetFocused(), box);
  Type("abc");
  ASSERT_EQ(box->GetText(), u"abc");
  for (const TCase& c : cases)
    EXPECT_EXIT(
        {
          TShownBoxes boxes;
          c.Free(*this, box);
          boxes.Freed = true;
          boxes.WaitForReports();
          EndChild(boxes.Summary(), boxes.Texts.size() == 1 && Shape.GetWidth() == 50);
        },
        ::testing::ExitedWithCode(0), "boxes 1: .*abc")
        << "freeing the " << c.Name;
  box->OnKillFocus = nullptr;
}

// A framework edit that checks its value on exit, holding 500 where 1 to 100
// is allowed, as the keyboard's window is freed: the focus leaves it on the
// way out (GTK tells the focused widget of an active window as it goes) and
// the check's refusal comes once the window is gone; the edit takes no focus
// back on the way out.
TEST(FreeHandlers, AnEditsRefusalOnExitComesAfterItsWindowIsFreed) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_NO_THROW(Application->Initialize());
  auto* form = new TForm(nullptr);
  form->SetBounds(120, 120, 240, 80);
  auto* edit = new TXwSpinEdit(form);
  edit->SetBounds(10, 10, 121, 24);
  edit->SetParent(form->Client());
  edit->SetMaxValue(100);
  edit->SetMinValue(1);
  edit->SetCheckOptions(CheckOptionBit(coCheckOnExit));
  form->Show();
  ASSERT_TRUE(PumpUntil([&] { return gtk_window_is_active(GTK_WINDOW(form->Handle())); }, 2500))
      << "the window manager gives the window the keyboard";
  edit->SetFocus();
  ASSERT_TRUE(PumpUntil([&] { return gtk_widget_has_focus(edit->Entry()); }));
  gtk_editable_select_region(GTK_EDITABLE(edit->Entry()), 0, -1);
  xwtest::Type(edit->Entry(), "500");
  ASSERT_EQ(edit->GetText(), "500");
  EXPECT_EXIT(
      {
        TShownBoxes boxes;
        delete form;
        boxes.Freed = true;
        boxes.WaitForReports();
        EndChild(boxes.Summary(), boxes.Texts.size() == 1 && !boxes.DuringFree[0]);
      },
      ::testing::ExitedWithCode(0), "boxes 1: Value must be between 1 and 100");
  TShownBoxes boxes;
  delete form;
  Pump();
}

// A thread timer's tick that fails, handed over while a window's own thread
// timer is freed with it: the free waits for that timer's worker and runs
// the ticks handed over meanwhile, and the failure is shown once the free is
// over, not from inside it.
TEST(FreeHandlers, ATickThatFailsDuringAWindowsFreeIsShownAfterIt) {
  ASSERT_NO_THROW(Application->Initialize());
  TShownBoxes boxes;
  // Each timer hands over one tick and waits for it to run.
  std::atomic<int> handedOver{0};
  SetSynchronizeWakeup([&] { ++handedOver; });
  TXwThreadTimer failing(nullptr);
  int ticks = 0;
  failing.SetInterval(1);
  failing.SetOnTimer([&](TObject*) {
    if (ticks++ == 0) throw Exception("tick refused");
  });
  auto* form = new TForm(nullptr);
  auto* own = new TXwThreadTimer(form);
  own->SetInterval(1);
  own->SetOnTimer([](TObject*) {});
  failing.SetEnabled(true);
  own->SetEnabled(true);
  for (int i = 0; i < 5000 && handedOver.load() < 2; ++i) g_usleep(1000);
  SetSynchronizeWakeup(nullptr);
  ASSERT_EQ(handedOver.load(), 2) << "both ticks wait for the GUI thread";
  delete form;
  boxes.Freed = true;
  boxes.WaitForReports();
  failing.SetEnabled(false);
  EXPECT_EQ(boxes.Summary(), "boxes 1: tick refused");
}

}  // namespace
