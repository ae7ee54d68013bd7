// The data recorder's record files walked through the window: a record cut
// short is named in the language in force and leaves the table; a large
// record loads with the progress window on screen and the window busy.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "app/frmProgress.h"
#include "controls/zr_buttons.h"
#include "controls/zr_grid.h"
#include "controls/zr_listbox.h"
#include "controls/zr_scroll_bar.h"
#include "platform/hid/DeviceNotifier.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Cursors.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "scene/zr_scene.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

class RecordFileWalk : public walk::TWalk {
 protected:
  ~RecordFileWalk() override { FileDialogHook = nullptr; }

  // Loads the file through the page's button as a user picks it.
  void Load(const std::string& File) {
    FileDialogHook = [File](TFileDialog& dialog) {
      dialog.SetFileName(File);
      return true;
    };
    Click(Scene, TPeer::Analyzer(*Form).btnLoad);
  }
  // The data recorder open with a record of Samples rows loaded, refused by
  // no box; the sample table it shows.
  TzrStringGrid* LoadedTable(const std::string& Name, int Samples) {
    OpenDataRecorder();
    std::string unexpected;
    const auto refused = AnswerInfoBox(unexpected);
    Load(Write(Name, Record(Samples, Samples)));
    EXPECT_FALSE(*refused) << unexpected;
    TzrStringGrid* grid = TPeer::Analyzer(*Form).StringGrid1;
    EXPECT_EQ(grid->GetRowCount(), Samples + 1);
    return grid;
  }
  std::string Cell(int Col, int Row) const {
    return UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(Col, Row));
  }
  std::string Shipped(const std::string& Key) const {
    std::ifstream in(Folder.Path() / "lang.ini");
    const std::string head = std::string(Lang()) + Key + "=";
    std::string line;
    while (std::getline(in, line))
      if (line.rfind(head, 0) == 0) return line.substr(head.size());
    return "?";
  }
  static std::string Record(int Samples, int Written) {
    std::string text = "[setup]\ncount=" + std::to_string(Samples + 1) + "\n";
    for (int i = 1; i <= Written; ++i) {
      const std::string n = std::to_string(i);
      text += "rpm" + n + "=" + std::to_string(3000 + i % 5000) + "\nvoltage" + n +
              "=16.25\ncurrent" + n + "=0.75\n";
    }
    if (Written < Samples) return text;
    return text +
           "rpmavg=3000\nrpmmax=7999\nrpmmin=3000\nvoltageavg=16.25\nvoltagemax=16.25\n"
           "voltagemin=16.25\ncurrentavg=0.75\ncurrentmax=0.75\ncurrentmin=0.75\n";
  }
  // The progress window's scene once a load has shown it (for WhenShown).
  std::function<TzrCustomScene*()> ProgressScene(TfrmProgress*& Progress) {
    return [this, &Progress]() -> TzrCustomScene* {
      for (int i = 0; i < Form->ComponentCount() && !Progress; ++i)
        Progress = dynamic_cast<TfrmProgress*>(Form->Component(i));
      return Progress ? Progress->ControlsScene : nullptr;
    };
  }

  // The window takes input again and shows the usual pointer.
  bool LoadOver() const {
    return gtk_widget_is_sensitive(TPeer::ControlsScene(*Form)->Handle()) &&
           Screen().GetCursor() == crDefault;
  }
  // Whether a file dialog is on the screen.
  static bool ShownFileDialog() {
    return ShownToplevel([](GtkWidget* Window) { return GTK_IS_FILE_CHOOSER_DIALOG(Window); });
  }

  std::string Write(const std::string& Name, const std::string& Text) const {
    const std::string path = (Folder.Path() / Name).string();
    std::ofstream(path, std::ios::binary) << Text;
    return path;
  }
};

TEST_P(RecordFileWalk, ARecordCutShortIsNamedAndTheTableStays) {
  OpenDataRecorder();
  {
    std::string unexpected;
    const auto refused = AnswerInfoBox(unexpected);
    Load(Write("good.txt", Record(40, 40)));
    ASSERT_FALSE(*refused) << unexpected;
  }  // no box is awaited any more
  ASSERT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 41);
  // The table shows the locale's decimal separator; the file holds ".".
  EXPECT_EQ(Cell(2, 40), WithLocalePoint("16.25"));

  std::string told;
  const auto answered = AnswerInfoBox(told);
  const std::string cut = Write("cut.txt", Record(40, 16));
  Load(cut);
  ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 15000)) << "no message shown";
  EXPECT_EQ(told, Shipped("record_incomplete") + "\n" + Shipped("record_missing_row") +
                      " 17 (rpm17)\n" + cut);
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), 41);
  EXPECT_EQ(Cell(1, 40), "3040");
}

TEST_P(RecordFileWalk, ALargeRecordLoadsWithTheProgressWindowOnScreen) {
  OpenDataRecorder();
  const int samples = 60000;
  const std::string large = Write("large.txt", Record(samples, samples));
  TfrmProgress* progress = nullptr;
  bool viewable = false, busy = false, hourglass = false;
  const auto seen = WhenShown(ProgressScene(progress), [&] {
    viewable = XWindowViewable(XWindowOf(progress->ControlsScene->Handle()));
    busy = !gtk_widget_is_sensitive(TPeer::ControlsScene(*Form)->Handle());
    GdkWindow* window = gtk_widget_get_window(TPeer::ControlsScene(*Form)->Handle());
    hourglass = Screen().GetCursor() == crHourGlass && window &&
                gdk_window_get_cursor(gdk_window_get_toplevel(window)) != nullptr;
  });
  Load(large);
  ASSERT_TRUE(PumpMessagesUntil(
      [&] { return TPeer::Analyzer(*Form).StringGrid1->GetRowCount() == samples + 1; }, 60000));
  EXPECT_TRUE(PumpMessagesUntil([&] { return LoadOver(); }, 15000)) << "the window stayed busy";
  EXPECT_TRUE(*seen) << "no progress window was drawn";
  EXPECT_TRUE(viewable) << "the progress window was not on the screen";
  EXPECT_TRUE(busy) << "the window took input while the file was read";
  EXPECT_TRUE(hourglass);
  EXPECT_EQ(Cell(1, samples), std::to_string(3000 + samples % 5000));
  EXPECT_TRUE(gtk_widget_is_sensitive(TPeer::ControlsScene(*Form)->Handle()));
  EXPECT_EQ(Screen().GetCursor(), crDefault);
}

// A device plugged in while a large record loads (here a mouse: the adapter
// list comes out empty, which sends the window to its start page) waits for
// the load: the window stays closed, a press on Load meanwhile starts no
// second load, and the table holds the one file whole.
TEST_P(RecordFileWalk, ADeviceChangeDuringALoadLeavesTheWindowClosed) {
  OpenDataRecorder();
  const int samples = 60000;
  const std::string large = Write("large.txt", Record(samples, samples));
  const std::string small = Write("small.txt", Record(40, 40));
  TfrmProgress* progress = nullptr;
  bool closedAfterChange = false, stillLoading = false;
  const auto seen = WhenShown(ProgressScene(progress), [&] {
    TSimDevice& mouse = Adapter.PlugOther();
    TPeer::HidDeviceChanged(*Form, hid::TDeviceChange::Arrival, mouse.Path());
    Application->ProcessMessages();
    closedAfterChange = !gtk_widget_is_sensitive(TPeer::ControlsScene(*Form)->Handle());
    FileDialogHook = [small](TFileDialog& dialog) {
      dialog.SetFileName(small);
      return true;
    };
    road::XClickObject(Scene, TPeer::Analyzer(*Form).btnLoad);
    WaitHandled();
    stillLoading = TPeer::Analyzer(*Form).StringGrid1->GetRowCount() != samples + 1;
  });
  Load(large);
  ASSERT_TRUE(PumpMessagesUntil([&] { return *seen; }, 60000)) << "no progress window was drawn";
  ASSERT_TRUE(stillLoading) << "the load ended before the device came";
  EXPECT_TRUE(closedAfterChange) << "a device change opened the window during the load";
  ASSERT_TRUE(PumpMessagesUntil([&] { return LoadOver(); }, 60000));
  // The change held during the load is handled after it.
  EXPECT_TRUE(
      PumpMessagesUntil([&] { return !TPeer::DeviceChangeTimer(*Form)->GetEnabled(); }, 15000))
      << "the device change stayed held";
  EXPECT_EQ(TPeer::Analyzer(*Form).StringGrid1->GetRowCount(), samples + 1);
  EXPECT_EQ(Cell(1, samples), std::to_string(3000 + samples % 5000));
  EXPECT_EQ(Cell(1, 1000), std::to_string(3000 + 1000 % 5000));
  EXPECT_TRUE(gtk_widget_is_sensitive(TPeer::ControlsScene(*Form)->Handle()));
}

// A touchpad's sideways stroke: a smooth scroll event put into GDK's queue as
// the X server's input extension delivers it (XTest sends no such stroke).
void SmoothStroke(GtkWidget* Widget, double X, double Y, double Dx, double Dy) {
  GdkEvent* event = gdk_event_new(GDK_SCROLL);
  event->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(Widget)));
  event->scroll.send_event = FALSE;
  event->scroll.time = GDK_CURRENT_TIME;
  event->scroll.x = X;
  event->scroll.y = Y;
  event->scroll.direction = GDK_SCROLL_SMOOTH;
  event->scroll.delta_x = Dx;
  event->scroll.delta_y = Dy;
  gdk_event_set_device(event, gdk_seat_get_pointer(gdk_display_get_default_seat(
                                  gdk_display_get_default())));
  gdk_event_put(event);
  gdk_event_free(event);
}

// The record table scrolls sideways as a GTK view does: buttons 7 and 6 (a
// tilted wheel) to the right and back, Shift with the wheel likewise, and a
// touchpad's sideways stroke; the plain wheel still scrolls down. Each step
// is sent over the table through the X server and read from the table's bars.
TEST_P(RecordFileWalk, TheTableScrollsSidewaysAsAGtkViewDoes) {
  TzrStringGrid* grid = LoadedTable("good.txt", 40);
  ASSERT_FALSE(HasFailure());
  TzrScrollBar* h = grid->GetHScrollBar();
  TzrScrollBar* v = grid->GetVScrollBar();
  ASSERT_TRUE(h && v && h->GetVisible() && v->GetVisible());
  ASSERT_GT(h->GetMax() - h->GetViewportSize(), 10) << "the table is too narrow to scroll";
  const TzrPoint centre = road::Centre(grid);
  int x = 0, y = 0;
  ASSERT_TRUE(XWidgetPoint(Scene->Handle(), centre.X, centre.Y, x, y));
  XMoveTo(x, y);
  // Where a step of Notches (positive: right or down) leaves the bar.
  const auto target = [](TzrScrollBar* Bar, float Before, float Notches) {
    const float end = std::max(Bar->GetMin(), Bar->GetMax() - Bar->GetViewportSize());
    return std::clamp(Before + Notches * 3 * Bar->GetSmallChange(), Bar->GetMin(), end);
  };
  const struct {
    const char* name;
    unsigned button;  // 0: the touchpad's stroke
    bool shift;
    float right, down;  // notches
  } steps[] = {
      {"button 7", 7, false, 1, 0},        {"button 6", 6, false, -1, 0},
      {"Shift+wheel down", 5, true, 1, 0}, {"Shift+wheel up", 4, true, -1, 0},
      {"a sideways stroke", 0, false, 1, 0}, {"wheel down", 5, false, 0, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const float hWanted = target(h, h->GetValue(), s.right);
    const float vWanted = target(v, v->GetValue(), s.down);
    if (s.button == 0) {
      SmoothStroke(Scene->Handle(), centre.X, centre.Y, s.right, 0);
    } else {
      if (s.shift) XModifier(XK_Shift_L, true);
      XButton(s.button, true);
      XButton(s.button, false);
      if (s.shift) XModifier(XK_Shift_L, false);
      WaitHandled();
    }
    EXPECT_TRUE(PumpMessagesUntil(
        [&] {
          return std::abs(h->GetValue() - hWanted) < 0.5f &&
                 std::abs(v->GetValue() - vWanted) < 0.5f;
        },
        15000))
        << "sideways " << h->GetValue() << " (wanted " << hWanted << "), down " << v->GetValue()
        << " (wanted " << vWanted << ")";
  }
}

// Runs the main loop for Ms of real time: the pause a hand makes between two
// turns of the wheel.
void RunLoopFor(int Ms) {
  const gint64 end = g_get_monotonic_time() + gint64(Ms) * 1000;
  while (g_get_monotonic_time() < end) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    g_usleep(1000);
  }
}

// The wheel and a touchpad's stroke over the table move as far however fast
// they come: six notches 30 ms apart as far as six 900 ms apart (through the
// X server), and a stroke of 20 quarter notches as far as five notches. Each
// step eases for 0.7 s, so the fast ones come while the last still runs.
TEST_P(RecordFileWalk, TheTableScrollsAsFarHoweverFastTheWheelTurns) {
  TzrStringGrid* grid = LoadedTable("long.txt", 300);
  ASSERT_FALSE(HasFailure());
  TzrScrollBar* v = grid->GetVScrollBar();
  ASSERT_TRUE(v && v->GetVisible());
  const float notch = 3 * v->GetSmallChange();
  ASSERT_GT(v->GetMax() - v->GetViewportSize(), 7 * notch) << "the table is too short";
  const TzrPoint centre = road::Centre(grid);
  int x = 0, y = 0;
  ASSERT_TRUE(XWidgetPoint(Scene->Handle(), centre.X, centre.Y, x, y));
  XMoveTo(x, y);
  const struct {
    const char* name;
    int steps;
    bool stroke;  // a touchpad's quarter notches, else button 5
    int gap;      // ms
    float notches;
  } cases[] = {
      {"six notches 30 ms apart", 6, false, 30, 6},
      {"six notches 900 ms apart", 6, false, 900, 6},
      {"a stroke of 20 quarter notches 16 ms apart", 20, true, 16, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    v->SetValue(0);
    for (int i = 0; i < c.steps; ++i) {
      if (c.stroke) {
        SmoothStroke(Scene->Handle(), centre.X, centre.Y, 0, 0.25);
      } else {
        XButton(5, true);
        XButton(5, false);
        WaitHandled();
      }
      RunLoopFor(c.gap);
    }
    const float wanted = c.notches * notch;
    EXPECT_TRUE(PumpMessagesUntil([&] { return std::abs(v->GetValue() - wanted) < 0.5f; }, 15000))
        << "moved " << v->GetValue() / notch << " notches of " << c.notches;
  }
}

// The file dialogs come up titled in the language in force: the title is
// read from the GTK dialog on screen, which is then cancelled.
TEST_P(RecordFileWalk, TheFileDialogsAreTitledInTheLanguage) {
  OpenDataRecorder();
  FileDialogHook = nullptr;
  for (TzrButton* button : {TPeer::Analyzer(*Form).btnLoad, TPeer::Analyzer(*Form).btnSave}) {
    std::string title;
    bool closed = false;
    struct TSeen {
      std::string* Title;
      bool* Closed;
      int TurnsLeft;
    };
    g_timeout_add(
        50,
        [](gpointer data) -> gboolean {
          auto* seen = static_cast<TSeen*>(data);
          GtkWidget* dialog = ShownToplevel(
              [](GtkWidget* Window) { return GTK_IS_FILE_CHOOSER_DIALOG(Window); });
          if (dialog) {
            *seen->Title = gtk_window_get_title(GTK_WINDOW(dialog));
            gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
            *seen->Closed = true;
          }
          if (*seen->Closed || --seen->TurnsLeft <= 0) {
            delete seen;
            return G_SOURCE_REMOVE;
          }
          return G_SOURCE_CONTINUE;
        },
        new TSeen{&title, &closed, 150});
    // Load through a click; Save, off while the table is empty, through its
    // handler: either dialog is GTK's own, read as it stands on the screen.
    if (button == TPeer::Analyzer(*Form).btnLoad)
      Click(Scene, button);
    else
      TPeer::btnSaveClick(*Form, button);
    const bool came = PumpMessagesUntil([&] { return closed; }, 10000);
    EXPECT_TRUE(came) << "no file dialog came";
    EXPECT_EQ(title, Shipped(button == TPeer::Analyzer(*Form).btnLoad ? "dlg_open" : "dlg_save"));
    // The dialog's window goes and the main window has the keyboard again
    // before the next click.
    EXPECT_TRUE(PumpMessagesUntil([] { return !ShownFileDialog(); }, 10000));
    EXPECT_TRUE(WaitActive(Form->Handle()));
  }
}

// A named pipe, a socket or a link to /dev/zero picked as a record is named
// as no file at once, and the window takes input again: the load neither
// waits for a writer nor reads without end.
TEST_P(RecordFileWalk, APipeOrADeviceIsNamedAndTheWindowStaysUsable) {
  OpenDataRecorder();
  const std::string pipe = (Folder.Path() / "pipe.txt").string();
  const std::string socket = (Folder.Path() / "socket.txt").string();
  const std::string zero = (Folder.Path() / "zero.txt").string();
  ASSERT_TRUE(MakeFifo(pipe));
  ASSERT_TRUE(MakeSocket(socket));
  ASSERT_TRUE(LinkToDevZero(zero));
  for (const std::string& file : {pipe, socket, zero}) {
    SCOPED_TRACE(file);
    std::string told;
    const auto answered = AnswerInfoBox(told);
    Load(file);
    ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 15000)) << "no message shown";
    EXPECT_EQ(told, Shipped("record_not_file") + "\n" + file);
    EXPECT_TRUE(PumpMessagesUntil([&] { return LoadOver(); }, 15000)) << "the window stayed busy";
  }
}

INSTANTIATE_TEST_SUITE_P(Language, RecordFileWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
