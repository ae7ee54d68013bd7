// The program's dialogs as a user meets them through the X server: Enter
// closes an information box, Enter in a file dialog's name field chooses the
// file, and the open dialog starts beside the shipped records, then in the
// folder last used.

#include <X11/keysym.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/frmInfo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_grid.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ShellOpen.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

namespace fs = std::filesystem;

// A key's value in an ini file on disk ("?" when missing).
std::string IniValue(const fs::path& File, const std::string& Name) {
  std::ifstream in(File);
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(Name + "=", 0) == 0) return line.substr(Name.size() + 1);
  return "?";
}

// The file dialog on screen with the keyboard, or null.
GtkWidget* ActiveFileChooser() {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w && !found; w = w->next)
    if (GTK_IS_FILE_CHOOSER_DIALOG(w->data) && gtk_widget_get_mapped(GTK_WIDGET(w->data)) &&
        gtk_window_is_active(GTK_WINDOW(w->data)))
      found = GTK_WIDGET(w->data);
  g_list_free(windows);
  return found;
}

class DialogsWalk : public walk::TWalk {
 protected:
  static void SetUpTestSuite() {
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);  // the file chooser keeps its settings
    walk::TWalk::SetUpTestSuite();
  }
  ~DialogsWalk() override {
    // A watch that never found its window must not outlive the walk.
    for (const guint source : FWatches) g_source_remove(source);
    ShellOpenHook = nullptr;
    FileDialogHook = nullptr;
    std::error_code ignored;
    fs::remove_all(Other, ignored);
  }

  // Runs Step every 50 ms from the message loop running then (a dialog's own)
  // until it answers true; the flag answered is set then.
  std::shared_ptr<bool> Watch(std::function<bool()> Step) {
    struct TWatch {
      DialogsWalk* Walk;
      std::function<bool()> Step;
      std::shared_ptr<bool> Done;
      guint Source = 0;
    };
    auto* watch = new TWatch{this, std::move(Step), std::make_shared<bool>(false)};
    watch->Source = g_timeout_add_full(
        G_PRIORITY_DEFAULT, 50,
        [](gpointer data) -> gboolean {
          auto* w = static_cast<TWatch*>(data);
          if (!w->Step()) return G_SOURCE_CONTINUE;
          *w->Done = true;
          w->Walk->FWatches.erase(w->Source);
          return G_SOURCE_REMOVE;
        },
        watch, [](gpointer data) { delete static_cast<TWatch*>(data); });
    FWatches.insert(watch->Source);
    return watch->Done;
  }

  // Runs Act once a file dialog is on screen with the keyboard, from within
  // its loop, with the folder it shows first. The dialog closes when its loop
  // has seen an answer; one that sees none within 3 s of Act is cancelled (so
  // that the walk goes on) and counted in Stayed.
  std::shared_ptr<bool> WhenFileDialog(std::function<void(const std::string& Folder)> Act) {
    struct TState {
      GtkWidget* Dialog = nullptr;
      gint64 ActedAt = 0;
      bool Answered = false;
    };
    auto state = std::make_shared<TState>();
    return Watch([this, Act, state] {
      if (!state->Dialog) {
        GtkWidget* dialog = ActiveFileChooser();
        if (!dialog) return false;
        state->Dialog = dialog;
        // The handler holds the state for as long as the dialog lives.
        g_signal_connect_data(
            dialog, "response", G_CALLBACK(+[](GtkDialog*, gint, gpointer data) {
              (*static_cast<std::shared_ptr<TState>*>(data))->Answered = true;
            }),
            new std::shared_ptr<TState>(state),
            [](gpointer data, GClosure*) { delete static_cast<std::shared_ptr<TState>*>(data); },
            GConnectFlags(0));
        gchar* folder = gtk_file_chooser_get_current_folder(GTK_FILE_CHOOSER(dialog));
        Act(folder ? folder : "");
        g_free(folder);
        state->ActedAt = g_get_monotonic_time();
        return state->Answered;
      }
      if (state->Answered) return true;
      if (g_get_monotonic_time() - state->ActedAt < 3000000) return false;
      ++Stayed;
      gtk_dialog_response(GTK_DIALOG(state->Dialog), GTK_RESPONSE_CANCEL);
      return true;
    });
  }

  // Waits until the shown file dialog's Open or Save button takes a press:
  // the dialog checks a typed folder before it lets a name be chosen.
  static void WaitChoiceUsable() {
    GtkWidget* dialog = ActiveFileChooser();
    GtkWidget* save =
        dialog ? gtk_dialog_get_widget_for_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT)
               : nullptr;
    if (save) road::RunUntil([save] { return gtk_widget_is_sensitive(save); }, 3000);
  }

  int Stayed = 0;
  std::set<guint> FWatches;
  fs::path Other = fs::temp_directory_path() / ("escdialogs" + std::to_string(getpid()));
};

// The box of F1 without a program for the help page, and the box of a file
// that is no record: each closes on Enter.
TEST_P(DialogsWalk, InformationBoxesCloseOnEnter) {
  ShellOpenHook = [](const std::string&) { return false; };
  OpenDataRecorder();
  std::string text;
  auto done = AnswerInfoBox(text);
  Key(XK_F1);
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no information box for F1";
  EXPECT_TRUE(road::RunUntil([&] { return !TPeer::InfoForm(*Form)->GetVisible(); }, 5000))
      << "the help's box stayed open on Enter";

  FileDialogHook = [&](TFileDialog& dialog) {
    dialog.SetFileName((Other / "missing.txt").string());
    return true;
  };
  done = AnswerInfoBox(text);
  Click(Scene, Form->Analyzer().btnLoad);
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no information box for the file";
  EXPECT_TRUE(road::RunUntil([&] { return !TPeer::InfoForm(*Form)->GetVisible(); }, 5000))
      << "the record's box stayed open on Enter";
}

// The open dialog of the data recorder's Load and of the file menu's import
// starts beside the shipped records, then in the folder last used; a name
// typed and Enter opens the file.
TEST_P(DialogsWalk, OpenDialogsStartBesideTheRecordsThenWhereLastUsed) {
  OpenDataRecorder();
  const fs::path records = Folder.Path() / "records";
  const std::string sample = "analyzer_sample.txt";
  ASSERT_TRUE(fs::exists(records / sample));
  fs::create_directories(Other);

  // The first open starts beside the shipped records.
  std::string first;
  auto done = WhenFileDialog([&](const std::string& folder) {
    first = folder;
    Type((records / sample).string());
    WaitChoiceUsable();
    Key(XK_Return);
  });
  Click(Scene, Form->Analyzer().btnLoad);
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no open dialog";
  EXPECT_EQ(first, records.string());
  EXPECT_EQ(UTF16ToUTF8(Form->Analyzer().StringGrid1->GetCells(1, 1)), IniValue(records / sample, "rpm1"))
      << "the sample was not loaded";

  // A record opened from another folder: the import starts there.
  const fs::path copy = Other / "copy.txt";
  fs::copy_file(records / sample, copy);
  done = WhenFileDialog([&](const std::string&) {
    Type(copy.string());
    WaitChoiceUsable();
    Key(XK_Return);
  });
  Click(Scene, Form->Analyzer().btnLoad);
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no open dialog";
  EXPECT_EQ(UTF16ToUTF8(Form->Analyzer().StringGrid1->GetCells(1, 1)), IniValue(copy, "rpm1"))
      << "the copy was not loaded";
  std::string imported;
  done = WhenFileDialog([&](const std::string& folder) {
    imported = folder;
    Key(XK_Escape);
  });
  PickMenu(Form->Import1);
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no import dialog";
  EXPECT_EQ(imported, Other.string());
  EXPECT_EQ(Stayed, 0) << "a dialog stayed open after Enter";
}

// The export of a demo's settings: the name typed into the save dialog and
// Enter save the file.
TEST_P(DialogsWalk, EnterInTheSaveDialogSaves) {
  StartWindow();
  TMenuItem* demo = DemoItem("AIRPLANE DEMO-AP40_V1");
  ASSERT_NE(demo, nullptr);
  PickMenu(demo);
  fs::create_directories(Other);
  const fs::path saved = Other / "exported.txt";
  auto done = WhenFileDialog([&](const std::string&) {
    Type(saved.string());
    WaitChoiceUsable();
    Key(XK_Return);
  });
  std::string where;
  auto told = AnswerInfoBox(where);  // the export says where it saved
  PickMenu(Form->Export1);
  ASSERT_TRUE(road::RunUntil([&] { return *done; }, 15000)) << "no save dialog";
  EXPECT_EQ(Stayed, 0) << "Enter in the save dialog did not save";
  EXPECT_TRUE(fs::exists(saved));
  road::RunUntil([&] { return *told; }, 5000);
}

INSTANTIATE_TEST_SUITE_P(Language, DialogsWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
