// The program's dialogs as a user meets them through the X server: Enter
// closes an information box, Enter in a file dialog's name field chooses the
// file, and every file dialog starts in the user's home, then in the folder
// of the file last chosen in any of them (never where the program was
// started from).

#include <X11/keysym.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "app/frmInfo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_grid.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/ShellOpen.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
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

// The labels in a window, the desktop's own parts included.
void AddWidgetLabels(GtkWidget* widget, std::set<std::string>* texts) {
  if (GTK_IS_LABEL(widget)) texts->insert(gtk_label_get_text(GTK_LABEL(widget)));
  if (!GTK_IS_CONTAINER(widget)) return;
  gtk_container_forall(
      GTK_CONTAINER(widget),
      [](GtkWidget* child, gpointer data) {
        AddWidgetLabels(child, static_cast<std::set<std::string>*>(data));
      },
      texts);
}

class DialogsWalk : public walk::TWalk {
 protected:
  static void SetUpTestSuite() {
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);  // the file chooser keeps its settings
    // A home of the walk's own (GLib reads HOME once, at its first need).
    const fs::path home = fs::temp_directory_path() / "home";
    fs::create_directories(home);
    g_setenv("HOME", home.c_str(), TRUE);
    walk::TWalk::SetUpTestSuite();
  }

  static fs::path Home() { return g_get_home_dir(); }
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

  // The main window with the airplane demo picked, whose settings can be
  // exported, and the folder Other made to export them to.
  void StartWithDemoPicked() {
    StartWindow();
    TMenuItem* demo = DemoItem("AIRPLANE DEMO-AP40_V1");
    ASSERT_NE(demo, nullptr);
    PickMenu(demo);
    fs::create_directories(Other);
  }

  // Runs Act once a file dialog is on screen with the keyboard, from within
  // its loop, with the folder it shows first. The dialog closes when its loop
  // has seen an answer; one that sees none within 30 s of Act (a loaded
  // machine's file chooser takes seconds) is cancelled (so that the walk goes
  // on) and counted in Stayed.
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
      if (g_get_monotonic_time() - state->ActedAt < 30 * G_USEC_PER_SEC) return false;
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
    if (save) PumpMessagesUntil([save] { return gtk_widget_is_sensitive(save); }, 3000);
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
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no information box for F1";
  EXPECT_TRUE(PumpMessagesUntil([&] { return !TPeer::InfoForm(*Form)->GetVisible(); }, 5000))
      << "the help's box stayed open on Enter";

  FileDialogHook = [&](TFileDialog& dialog) {
    dialog.SetFileName((Other / "missing.txt").string());
    return true;
  };
  done = AnswerInfoBox(text);
  Click(Scene, TPeer::Analyzer(*Form).btnLoad);
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no information box for the file";
  EXPECT_TRUE(PumpMessagesUntil([&] { return !TPeer::InfoForm(*Form)->GetVisible(); }, 5000))
      << "the record's box stayed open on Enter";
}

// The open dialog of the data recorder's Load and of the file menu's import
// starts in the user's home, then in the folder last used; a name typed and
// Enter opens the file.
TEST_P(DialogsWalk, OpenDialogsStartAtHomeThenWhereLastUsed) {
  OpenDataRecorder();
  const fs::path records = Folder.Path() / "records";
  const std::string sample = "analyzer_sample.txt";
  ASSERT_TRUE(fs::exists(records / sample));
  ASSERT_NE(Home(), records);

  std::string first;
  auto done = WhenFileDialog([&](const std::string& folder) {
    first = folder;
    Type((records / sample).string());
    WaitChoiceUsable();
    Key(XK_Return);
  });
  Click(Scene, TPeer::Analyzer(*Form).btnLoad);
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no open dialog";
  EXPECT_EQ(first, Home().string());
  EXPECT_EQ(UTF16ToUTF8(TPeer::Analyzer(*Form).StringGrid1->GetCells(1, 1)),
            IniValue(records / sample, "rpm1"))
      << "the sample was not loaded";

  // The import starts where the record came from.
  std::string imported;
  done = WhenFileDialog([&](const std::string& folder) {
    imported = folder;
    Key(XK_Escape);
  });
  PickMenu(TPeer::Import1(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no import dialog";
  EXPECT_EQ(imported, records.string());
  EXPECT_EQ(Stayed, 0) << "a dialog stayed open after Enter";
}

// Started from a folder of its own (as from "/" or a build folder), the
// program exports where its user lives: a name typed alone into the export's
// dialog saves the file at home, and the same name typed into the import's
// dialog then finds it. The file on disk, changed between the two, shows the
// import read it. A file chosen elsewhere moves the next export there.
TEST_P(DialogsWalk, AnExportIsFoundByAnImportOfItsName) {
  const fs::path started = fs::temp_directory_path() / "started";
  fs::create_directories(started);
  const fs::path before = fs::current_path();
  fs::current_path(started);
  StartWindow();
  TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  auto* protection = Find<TzrComboBox>("cbItem4");  // Temperature Protection
  ASSERT_NE(protection, nullptr);
  ASSERT_EQ(protection->GetItemIndex(), 0);

  std::string exportedIn;
  auto done = WhenFileDialog([&](const std::string& folder) {
    exportedIn = folder;
    Type("exp5.txt");
    WaitChoiceUsable();
    Key(XK_Return);
  });
  std::string told;
  auto answered = AnswerInfoBox(told);
  PickMenu(TPeer::Export1(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done && *answered; }, 15000)) << "no export";
  EXPECT_EQ(exportedIn, Home().string());
  EXPECT_FALSE(fs::exists(started / "exp5.txt")) << "the export went to the starting folder";
  ASSERT_TRUE(fs::exists(Home() / "exp5.txt")) << told;
  std::string text = ReadFileBytes(Home() / "exp5.txt");
  const size_t at = text.find("\r\n5=1\r\n");
  ASSERT_NE(at, std::string::npos) << text;
  text.replace(at, 7, "\r\n5=4\r\n");
  WriteFileBytes(Home() / "exp5.txt", text);

  // Ctrl+L opens the name field (a letter typed into the file list would
  // search the folder instead).
  std::string importedIn;
  done = WhenFileDialog([&](const std::string& folder) {
    importedIn = folder;
    Key(XK_l, false, true);
    Type("exp5.txt");
    WaitChoiceUsable();
    Key(XK_Return);
  });
  answered = AnswerInfoBox(told);
  PickMenu(TPeer::Import1(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no import dialog";
  PumpMessagesUntil([&] { return *answered; }, 5000);
  EXPECT_EQ(importedIn, Home().string());
  EXPECT_EQ(protection->GetItemIndex(), 3) << "the import did not read the export: " << told;

  // A file imported from another folder: the export starts there.
  fs::create_directories(Other);
  fs::copy_file(Home() / "exp5.txt", Other / "copy.txt");
  done = WhenFileDialog([&](const std::string&) {
    Type((Other / "copy.txt").string());
    WaitChoiceUsable();
    Key(XK_Return);
  });
  answered = AnswerInfoBox(told);
  PickMenu(TPeer::Import1(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no import dialog";
  PumpMessagesUntil([&] { return *answered; }, 5000);
  done = WhenFileDialog([&](const std::string& folder) {
    exportedIn = folder;
    Key(XK_Escape);
  });
  PickMenu(TPeer::Export1(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no export dialog";
  EXPECT_EQ(exportedIn, Other.string());
  EXPECT_EQ(Stayed, 0) << "a dialog stayed open after Enter";
  fs::current_path(before);
}

// The export of a demo's settings: the name typed into the save dialog and
// Enter save the file.
TEST_P(DialogsWalk, EnterInTheSaveDialogSaves) {
  ASSERT_NO_FATAL_FAILURE(StartWithDemoPicked());
  const fs::path saved = Other / "exported.txt";
  auto done = WhenFileDialog([&](const std::string&) {
    Type(saved.string());
    WaitChoiceUsable();
    Key(XK_Return);
  });
  std::string where;
  auto told = AnswerInfoBox(where);  // the export says where it saved
  PickMenu(TPeer::Export1(*Form));
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no save dialog";
  EXPECT_EQ(Stayed, 0) << "Enter in the save dialog did not save";
  EXPECT_TRUE(fs::exists(saved));
  PumpMessagesUntil([&] { return *told; }, 5000);
}

// A failure box naming a file of 253 characters wraps the name and lies
// within the work area as X has it, its whole text shown (no line runs past
// the label, nothing left out); so does a question box whose text is one
// long path.
TEST_P(DialogsWalk, ABoxWithALongUnbrokenPathWrapsItAndStaysOnTheScreen) {
  StartWindow();
  const std::string path = (Home() / (std::string(249, Chinese() ? 'c' : 'e') + ".txt")).string();
  TXRect area;
  ASSERT_TRUE(ScreenWorkAreaOfX(area)) << "the window manager names no work area";
  const auto check = [&](GtkWidget* Box) {
    TXRect rect;
    ASSERT_TRUE(ClientWindowOuterRect(XWindowOf(Box), rect));
    const std::string where = std::to_string(rect.Width) + " x " + std::to_string(rect.Height) +
                              " at " + std::to_string(rect.X) + ", " + std::to_string(rect.Y);
    EXPECT_GE(rect.X, area.X) << where;
    EXPECT_GE(rect.Y, area.Y) << where;
    EXPECT_LE(rect.X + rect.Width, area.X + area.Width) << where;
    EXPECT_LE(rect.Y + rect.Height, area.Y + area.Height) << where;
    GtkWidget* message = gtk_message_dialog_get_message_area(GTK_MESSAGE_DIALOG(Box));
    GList* children = gtk_container_get_children(GTK_CONTAINER(message));
    bool named = false;
    for (GList* child = children; child; child = child->next) {
      if (!GTK_IS_LABEL(child->data) || !gtk_widget_get_visible(GTK_WIDGET(child->data))) continue;
      GtkLabel* label = GTK_LABEL(child->data);
      named = named || std::string(gtk_label_get_text(label)).find(path) != std::string::npos;
      PangoLayout* layout = gtk_label_get_layout(label);
      int width = 0, height = 0;
      pango_layout_get_pixel_size(layout, &width, &height);
      GtkAllocation a;
      gtk_widget_get_allocation(GTK_WIDGET(label), &a);
      EXPECT_LE(width, a.width) << "a line runs past the label";
      EXPECT_FALSE(pango_layout_is_ellipsized(layout)) << "the text is cut";
    }
    g_list_free(children);
    EXPECT_TRUE(named) << "the box does not name the file";
  };
  WhileDialogShown(
      [](GtkWidget* W) { return bool(GTK_IS_MESSAGE_DIALOG(W)); }, check,
      [&] { Form->ShowWriteFailure("file_save_fail", path, EFCreateError("no room", ENOSPC)); });
  WhileDialogShown([](GtkWidget* W) { return bool(GTK_IS_MESSAGE_DIALOG(W)); }, check,
                   [&] { MessageBox(path, "esctool", MB_YESNO | MB_ICONQUESTION); });
}

// The desktop's dialogs speak the language in force: the export's, the
// setup sheet's and the import's file dialogs name their buttons and file
// types in it (and are titled in it, as the window manager shows), and so
// does a question box.
TEST_P(DialogsWalk, TheDesktopDialogsSpeakTheLanguageInForce) {
  StartWindow();
  TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  const bool chinese = Chinese();
  struct TSeen {
    std::string Title, Cancel, Accept, Filters;
  };
  const auto seen = [](GtkWidget* Dialog) {
    TSeen s;
    s.Title = ClientWindowTitle(XWindowOf(Dialog));
    const auto label = [Dialog](int Response) {
      GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(Dialog), Response);
      return std::string(button ? gtk_button_get_label(GTK_BUTTON(button)) : "?");
    };
    s.Cancel = label(GTK_RESPONSE_CANCEL);
    s.Accept = label(GTK_RESPONSE_ACCEPT);
    GSList* filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(Dialog));
    for (GSList* f = filters; f; f = f->next)
      s.Filters += std::string(gtk_file_filter_get_name(GTK_FILE_FILTER(f->data))) + "|";
    g_slist_free(filters);
    return s;
  };
  const struct {
    TMenuItem* Item;
    const char* Title;
    const char* Accept;
    const char* Filters;
  } dialogs[] = {
      {TPeer::Export1(*Form), chinese ? "另存为" : "Save As", chinese ? "保存(_S)" : "_Save",
       chinese ? "TXT 配置文件|" : "TXT Config File|"},
      {TPeer::Print1(*Form), chinese ? "另存为" : "Save As", chinese ? "保存(_S)" : "_Save",
       chinese ? "PDF 配置文件|" : "PDF Config File|"},
      {TPeer::Import1(*Form), chinese ? "打开" : "Open", chinese ? "打开(_O)" : "_Open",
       chinese ? "INI 文件 (*.txt)|所有文件|" : "INI File (*.txt)|All files|"},
  };
  for (const auto& d : dialogs) {
    SCOPED_TRACE(d.Item->GetName());
    TSeen shown;
    auto done = WhenFileDialog([&](const std::string&) {
      shown = seen(ActiveFileChooser());
      Key(XK_Escape);
    });
    PickMenu(d.Item);
    ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no file dialog";
    EXPECT_EQ(shown.Title, d.Title);
    EXPECT_EQ(shown.Cancel, chinese ? "取消(_C)" : "_Cancel");
    EXPECT_EQ(shown.Accept, d.Accept);
    EXPECT_EQ(shown.Filters, d.Filters);
  }
  std::string yes, no;
  WhileDialogShown([](GtkWidget* W) { return bool(GTK_IS_MESSAGE_DIALOG(W)); },
                   [&](GtkWidget* Box) {
                     yes = gtk_button_get_label(
                         GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(Box), IDYES)));
                     no = gtk_button_get_label(
                         GTK_BUTTON(gtk_dialog_get_widget_for_response(GTK_DIALOG(Box), IDNO)));
                   },
                   [] { MessageBox("?", "esctool", MB_YESNO | MB_ICONQUESTION); });
  EXPECT_EQ(yes, chinese ? "是(_Y)" : "_Yes");
  EXPECT_EQ(no, chinese ? "否(_N)" : "_No");
  EXPECT_EQ(Stayed, 0);
}

// The export and the setup sheet over a file that exists ask first, in the
// language in force whatever the session's locale: No (Escape) leaves the
// file as it was and the dialog open, Replace (Enter) saves over it. A name
// typed without its extension (the entry's completion declined) is asked
// about as the file it will be saved as. The file dialog's own places are
// named in that language too.
TEST_P(DialogsWalk, ASaveOverAFileAsksFirstInTheLanguageInForce) {
  StartWindow();
  TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
  ASSERT_NE(demo, nullptr);
  Choose(demo);
  const bool chinese = Chinese();
  fs::create_directories(Other);
  const struct {
    TMenuItem* Item;
    const char *File, *Typed;
  } cases[] = {{TPeer::Export1(*Form), "old.txt", "old.txt"},
               {TPeer::Print1(*Form), "old.pdf", "old.pdf"},
               {TPeer::Export1(*Form), "old.txt", "old"},
               {TPeer::Print1(*Form), "old.pdf", "old"}};
  for (const auto& c : cases) {
    TMenuItem* item = c.Item;
    SCOPED_TRACE(item->GetName() + " typed " + c.Typed);
    const fs::path file = Other / c.File, typed = Other / c.Typed;
    WriteFileBytes(file, "old");
    int step = 0;
    bool answering = false;
    std::vector<std::string> questions, whileAsked;
    std::set<std::string> labels;
    auto done = Watch([&] {
      if (GtkWidget* box = ActiveQuestionBox()) {
        if (answering) return false;
        answering = true;
        gchar* text = nullptr;
        g_object_get(box, "text", &text, nullptr);
        questions.push_back(text ? text : "");
        g_free(text);
        whileAsked.push_back(ReadFileBytes(file));
        Key(questions.size() == 1 ? XK_Escape : XK_Return);
        return false;
      }
      answering = false;
      GtkWidget* chooser = ActiveFileChooser();
      if (step == 0 && chooser) {
        AddWidgetLabels(chooser, &labels);
        Type(typed.string());
        Key(XK_Delete);  // what the entry completed, if anything
        WaitChoiceUsable();
        Key(XK_Return);
        step = 1;
      } else if (step == 1 && chooser && questions.size() == 1) {
        Key(XK_Return);
        step = 2;
      }
      return step == 2 && questions.size() == 2 && !chooser;
    });
    std::string told;
    auto answered = AnswerInfoBox(told);
    PickMenu(item);
    ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 20000))
        << "step " << step << ", asked " << questions.size();
    PumpMessagesUntil([&] { return *answered || ReadFileBytes(file) != "old"; }, 10000);
    const std::string question = chinese
                                     ? "已经存在名为“" + file.filename().string() +
                                           "”的文件。您想要替换它吗？"
                                     : "A file named “" + file.filename().string() +
                                           "” already exists.  Do you want to replace it?";
    EXPECT_EQ(questions, (std::vector<std::string>{question, question}));
    EXPECT_EQ(whileAsked, (std::vector<std::string>{"old", "old"}));
    EXPECT_NE(ReadFileBytes(file), "old") << "Replace did not save: " << told;
    EXPECT_TRUE(labels.count(chinese ? "其他位置" : "Other Locations"));
    PumpMessagesUntil([&] { return *answered; }, 5000);
  }
}

// The box that tells where an export went names a file of 255 bytes, typed
// without its extension, whole: the name wraps within a box narrower than
// the main window, where it once made the box as wide as the screen.
TEST_P(DialogsWalk, TheSavedBoxWrapsALongName) {
  ASSERT_NO_FATAL_FAILURE(StartWithDemoPicked());
  const std::string stem(251, Chinese() ? 'c' : 'e');
  auto done = WhenFileDialog([&](const std::string&) {
    Type((Other / stem).string());
    Key(XK_Delete);
    // Every key of the long name reached the entry before Enter does.
    PumpMessagesUntil(
        [&] {
          GtkWidget* chooser = ActiveFileChooser();
          if (!chooser) return false;
          gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
          const bool whole = name && std::string(name).ends_with(stem);
          g_free(name);
          return whole;
        },
        20000);
    WaitChoiceUsable();
    Key(XK_Return);
    // A completion list the entry opened meanwhile takes the first Enter.
    if (!PumpMessagesUntil([] { return !ActiveFileChooser(); }, 1500)) Key(XK_Return);
  });
  std::string text;
  TXRect box{}, window{};
  auto told = WhenShown(
      [this]() -> TzrCustomScene* {
        TfrmInfo* shown = TPeer::InfoForm(*Form);
        return shown && shown->GetVisible() ? shown->ControlsScene : nullptr;
      },
      [&] {
        TfrmInfo* shown = TPeer::InfoForm(*Form);
        text = UTF16ToUTF8(shown->Label1->GetText());
        EXPECT_TRUE(WaitActive(shown->Handle()));
        EXPECT_TRUE(ClientWindowOuterRect(XWindowOf(shown->Handle()), box));
        EXPECT_TRUE(ClientWindowOuterRect(XWindowOf(Form->Handle()), window));
        Key(XK_Return);
      });
  PickMenu(TPeer::Export1(*Form));
  // Typing a name of 255 bytes takes its time on a busy machine.
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 60000)) << "no save dialog";
  EXPECT_EQ(Stayed, 0) << "Enter in the save dialog did not save";
  ASSERT_TRUE(PumpMessagesUntil([&] { return *told; }, 15000)) << "no box";
  const fs::path saved = Other / (stem + ".txt");
  EXPECT_TRUE(fs::exists(saved));
  EXPECT_NE(text.find(saved.string()), std::string::npos) << text;
  EXPECT_GT(box.Width, 0);
  EXPECT_LT(box.Width, window.Width) << "the box spans " << box.Width << " of the screen";
}

INSTANTIATE_TEST_SUITE_P(Language, DialogsWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
