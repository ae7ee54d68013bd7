// The desktop's dialogs in the program's language, whatever the session's
// locale: the texts GTK makes itself (the file dialog's places, the colour
// and font dialogs' labels and buttons, the question before a file is
// replaced) follow the language the dialogs' texts name. A save over a file
// that exists asks first; No keeps the file dialog open. Read from the real
// dialogs on the display.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/Waits.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct TDesktopTexts : ::testing::Test {
  void SetUp() override {
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);  // the file chooser saves its settings
    ASSERT_NO_THROW(Application->Initialize()) << "needs a display";
  }
  void TearDown() override {
    SetDialogTexts(TDialogTexts{});
    if (FSource) g_source_remove(FSource);
  }

  // Runs Step every 20 ms, from whichever loop runs then, until it answers true.
  void EveryTick(std::function<bool()> Step) {
    if (FSource) g_source_remove(FSource);
    FStep = std::move(Step);
    FSource = g_timeout_add(
        20,
        [](gpointer data) -> gboolean {
          auto* self = static_cast<TDesktopTexts*>(data);
          if (!self->FStep()) return G_SOURCE_CONTINUE;
          self->FSource = 0;
          return G_SOURCE_REMOVE;
        },
        this);
  }

  std::function<bool()> FStep;
  guint FSource = 0;
};

// The shown top-level window of the type, or null.
GtkWidget* ShownWindowOf(GType type) {
  return ShownToplevel(
      [type](GtkWidget* Window) { return G_TYPE_CHECK_INSTANCE_TYPE(Window, type); });
}

// Answers the dialog from the loop's next turn: an answer that opens a
// dialog of its own (the question before a file is replaced) runs that one's
// loop inside it, where the tick that gave it would not run again.
void RespondLater(GtkWidget* dialog, int response) {
  struct TAnswer {
    GtkWidget* Dialog;
    int Response;
  };
  g_object_ref(dialog);
  g_idle_add(
      [](gpointer data) -> gboolean {
        auto* answer = static_cast<TAnswer*>(data);
        gtk_dialog_response(GTK_DIALOG(answer->Dialog), answer->Response);
        g_object_unref(answer->Dialog);
        delete answer;
        return G_SOURCE_REMOVE;
      },
      new TAnswer{dialog, response});
}

// The labels of a widget and of everything in it, the desktop's own parts
// included, as written (with their mnemonic marks).
void AddLabels(GtkWidget* widget, std::set<std::string>* texts) {
  if (GTK_IS_LABEL(widget)) texts->insert(gtk_label_get_label(GTK_LABEL(widget)));
  if (!GTK_IS_CONTAINER(widget)) return;
  gtk_container_forall(
      GTK_CONTAINER(widget),
      [](GtkWidget* child, gpointer data) {
        AddLabels(child, static_cast<std::set<std::string>*>(data));
      },
      texts);
}

void UseLanguage(const char* language) {
  TDialogTexts texts;
  texts.Language = language;
  SetDialogTexts(texts);
}

TEST_F(TDesktopTexts, EveryDesktopDialogSpeaksTheProgramsLanguage) {
  const char* languageBefore = std::getenv("LANGUAGE");
  const std::string before = languageBefore ? languageBefore : "";
  const struct {
    const char* language;
    const char *place, *custom, *select;
  } languages[] = {
      {"zh_CN", "其他位置", "自定义", "选择(_S)"},
      {"en", "Other Locations", "Custom", "_Select"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    UseLanguage(l.language);
    const struct {
      const char* name;
      GType type;
      std::function<void()> show;
      std::vector<std::string> texts;
    } dialogs[] = {
        {"open", GTK_TYPE_FILE_CHOOSER_DIALOG, [] { TOpenDialog(nullptr).Execute(); }, {l.place}},
        {"save", GTK_TYPE_FILE_CHOOSER_DIALOG, [] { TSaveDialog(nullptr).Execute(); }, {l.place}},
        {"colour",
         GTK_TYPE_COLOR_CHOOSER_DIALOG,
         [] { TColorDialog(nullptr).Execute(); },
         {l.custom, l.select}},
        {"font", GTK_TYPE_FONT_CHOOSER_DIALOG, [] { TFontDialog(nullptr).Execute(); }, {l.select}},
    };
    for (const auto& d : dialogs) {
      SCOPED_TRACE(d.name);
      std::set<std::string> shown;
      EveryTick([&] {
        GtkWidget* dialog = ShownWindowOf(d.type);
        if (!dialog) return false;
        AddLabels(dialog, &shown);
        gtk_dialog_response(GTK_DIALOG(dialog), GTK_RESPONSE_CANCEL);
        return true;
      });
      d.show();
      for (const std::string& text : d.texts) EXPECT_TRUE(shown.count(text)) << text;
      const char* after = std::getenv("LANGUAGE");
      EXPECT_EQ(after ? after : "", before);
    }
  }
}

// A save over a file that exists asks first, in the program's language: No
// keeps the file dialog open, Replace chooses the file.
TEST_F(TDesktopTexts, ASaveOverAFileAsksFirst) {
  const fs::path folder = fs::temp_directory_path() / "desktop_texts";
  fs::create_directories(folder);
  std::ofstream(folder / "old.txt") << "old";
  const struct {
    const char *language, *question, *replace;
  } languages[] = {
      {"zh_CN", "已经存在名为“old.txt”的文件。您想要替换它吗？", "替换(_R)"},
      {"en", "A file named “old.txt” already exists.  Do you want to replace it?", "_Replace"},
  };
  for (const auto& l : languages) {
    SCOPED_TRACE(l.language);
    UseLanguage(l.language);
    TSaveDialog save(nullptr);
    save.SetInitialDir(folder.string());
    save.SetFileName("old.txt");
    int step = 0;
    std::vector<std::string> questions;
    std::set<std::string> labels;
    bool answering = false;  // the question shown has its answer on the way
    EveryTick([&] {
      GtkWidget* chooser = ShownWindowOf(GTK_TYPE_FILE_CHOOSER_DIALOG);
      GtkWidget* box = ShownWindowOf(GTK_TYPE_MESSAGE_DIALOG);
      if (!chooser) return step > 0;  // gone: chosen
      if (box && answering) return false;
      answering = box != nullptr;
      if (box) {
        gchar* text = nullptr;
        g_object_get(box, "text", &text, nullptr);
        questions.push_back(text ? text : "");
        g_free(text);
        AddLabels(box, &labels);
        // No the first time, Replace the second.
        RespondLater(box, questions.size() == 1 ? GTK_RESPONSE_CANCEL : GTK_RESPONSE_ACCEPT);
        return false;
      }
      if (step == static_cast<int>(questions.size()) && step < 2) {
        ++step;
        RespondLater(chooser, GTK_RESPONSE_ACCEPT);
      }
      return false;
    });
    ASSERT_TRUE(save.Execute());
    EXPECT_EQ(save.GetFileName(), (folder / "old.txt").string());
    EXPECT_EQ(questions, (std::vector<std::string>{l.question, l.question}));
    EXPECT_TRUE(labels.count(l.replace));
    EXPECT_EQ(step, 2) << "the dialog ended at the first answer";
  }
  fs::remove_all(folder);
}

// The program's end while the question before a replace stands (a logout):
// the question and the file dialog close unchosen, and no dialog comes again.
TEST_F(TDesktopTexts, AnEndWhileTheReplaceQuestionStandsChoosesNothing) {
  const fs::path folder = fs::temp_directory_path() / "desktop_texts_end";
  fs::create_directories(folder);
  std::ofstream(folder / "old.txt") << "old";
  TSaveDialog save(nullptr);
  save.SetInitialDir(folder.string());
  save.SetDefaultExt(".txt");
  save.SetFileName("old");
  bool asked = false, ended = false, again = false;
  EveryTick([&] {
    GtkWidget* chooser = ShownWindowOf(GTK_TYPE_FILE_CHOOSER_DIALOG);
    GtkWidget* box = ShownWindowOf(GTK_TYPE_MESSAGE_DIALOG);
    if (box && !ended) {
      ended = true;
      EndRunningDialogs();  // as the session's end does
    } else if (chooser && !box && !asked) {
      asked = true;
      RespondLater(chooser, GTK_RESPONSE_ACCEPT);
    } else if (chooser && !box && ended && !again) {
      again = true;  // shown again after the end: answer it, so the test ends
      RespondLater(chooser, GTK_RESPONSE_CANCEL);
    }
    return false;
  });
  EXPECT_FALSE(save.Execute());
  EXPECT_TRUE(ended) << "no question came";
  EXPECT_FALSE(again) << "the file dialog came again after the end";
  EXPECT_FALSE(save.ReplaceAgreed());
  fs::remove_all(folder);
}

// The file agreed to is the one that lay at the name when the question was
// answered: one put in its place afterwards is not replaced. The question
// asked then offers Replace, another name and Cancel, and Replace agrees to
// the file that lies there now.
TEST_F(TDesktopTexts, TheReplaceQuestionAgreesToTheFileItSaw) {
  const fs::path folder = fs::temp_directory_path() / "desktop_texts_agreed";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path old = folder / "old.txt";
  std::ofstream(old) << "old";
  TSaveDialog save(nullptr);
  save.SetInitialDir(folder.string());
  save.SetFileName("old.txt");
  bool chosen = false;
  EveryTick([&] {
    GtkWidget* chooser = ShownWindowOf(GTK_TYPE_FILE_CHOOSER_DIALOG);
    GtkWidget* box = ShownWindowOf(GTK_TYPE_MESSAGE_DIALOG);
    if (box) {
      RespondLater(box, GTK_RESPONSE_ACCEPT);
      return true;
    }
    if (chooser && !chosen) {
      chosen = true;
      RespondLater(chooser, GTK_RESPONSE_ACCEPT);
    }
    return false;
  });
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.GetFileName(), old.string());
  fs::remove(old);
  std::ofstream(old) << "put there since";
  EXPECT_THROW(WriteFileWhole(save.GetFileName(), "new", save.Replace()), EFileAppeared);
  EXPECT_EQ(ReadFileText(old), "put there since");

  std::vector<std::string> buttons;  // those of Replace, another name and Cancel
  EveryTick([&] {
    GtkWidget* box = ShownWindowOf(GTK_TYPE_MESSAGE_DIALOG);
    if (!box) return false;
    for (const int response : {IDYES, IDNO, IDCANCEL}) {
      GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
      buttons.push_back(button ? gtk_button_get_label(GTK_BUTTON(button)) : "");
    }
    RespondLater(box, IDYES);
    return true;
  });
  EXPECT_TRUE(save.AskAfterAppeared([](const TReplace&) { return "appeared"; }, "Another _Name"));
  EXPECT_EQ(buttons, (std::vector<std::string>{"_Replace", "Another _Name", "_Cancel"}));
  WriteFileWhole(save.GetFileName(), "new", save.Replace());
  EXPECT_EQ(ReadFileText(old), "new");
  fs::remove_all(folder);
}

}  // namespace
