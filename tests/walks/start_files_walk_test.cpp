// The files the program reads at start, spoilt as a user's folder may hold
// them: the started window says, once it shows, which could not be read and
// what applies instead; a language file another editor saved in another
// encoding is told in the built-in texts, keeps its model pages whole, gives
// no text GTK refuses, and at the end a word that the session's settings
// could not be saved (the file stays as it was). Read from outside: the
// information box on the screen with its title as X holds it, answered
// through X, the pages' lists, GLib's warnings and the files on disk.

#include <X11/keysym.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "lang/LangCommon.h"
#include "app/frmInfo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_resources.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/walks/walk_fixture.h"

namespace {

namespace fs = std::filesystem;

// A message of the program in the language of the walk, as built in.
std::string BuiltIn(const char* Key, bool Chinese) {
  const TLangPair* pair = FindLangMessage(Key);
  return pair ? (Chinese ? pair->Chinese : pair->English) : "?";
}

class StartFilesWalk : public walk::TWalk {};

// Every kind of file read at start, each spoilt another way: a damaged
// version file, a pipe for the name table and the help start page, a folder
// for a filter file, a link to /dev/zero for a model database, a style file
// that is no style sheet and a picture that is no picture. The window starts
// with its own look, and says all of it in one box once it shows.
TEST_P(StartFilesWalk, FilesThatCannotBeReadAreToldOnceTheWindowShows) {
  const fs::path folder = Folder.Path();
  WriteFileBytes(folder / "version_control.xml", "<VersionControl><Software>");
  fs::remove(folder / "parallel_table.ini");
  ASSERT_TRUE(MakeFifo((folder / "parallel_table.ini").string()));
  fs::remove(folder / "help" / "help.html");
  ASSERT_TRUE(MakeFifo((folder / "help" / "help.html").string()));
  fs::remove(folder / "car_version_control.ini");
  fs::create_directory(folder / "car_version_control.ini");
  fs::remove(folder / "esc_settings.db3");
  ASSERT_TRUE(LinkToDevZero((folder / "esc_settings.db3").string()));
  WriteFileBytes(folder / "vista.zrstyle", "object Root: TzrBackground\n  Width = \n");
  WriteFileBytes(folder / "about.png", "this is text, not a picture");

  std::string shown;
  const auto answered = AnswerInfoBox(shown);
  StartWindow();
  ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 20000)) << "no box came";

  EXPECT_EQ(shown.rfind(BuiltIn("start_files_fail", Chinese()), 0), 0u) << shown;
  const struct {
    fs::path File;
    const char* Reason;
    const char* Instead;
  } told[] = {
      {folder / "version_control.xml", "file_damaged", "start_versions_unknown"},
      {folder / "parallel_table.ini", "file_not_file", "start_names_own"},
      {folder / "help" / "help.html", "file_not_file", "start_help_none"},
      {folder / "car_version_control.ini", "file_not_file", "start_filter_none"},
      {folder / "esc_settings.db3", "file_not_file", "start_db_unused"},
      {folder / "vista.zrstyle", "file_damaged", "start_style_builtin"},
      {folder / "about.png", "file_not_picture", "start_picture_none"},
  };
  for (const auto& file : told) {
    SCOPED_TRACE(file.File.string());
    const std::string reason = BuiltIn(file.Reason, Chinese());
    const std::string instead = BuiltIn(file.Instead, Chinese());
    const size_t at = shown.find("\n\n" + file.File.string() + "\n" + reason);
    ASSERT_NE(at, std::string::npos) << shown;
    const size_t end = shown.find("\n\n", at + 2);
    const std::string entry = shown.substr(at, end == std::string::npos ? end : end - at);
    EXPECT_EQ(entry.size() - entry.rfind(" " + instead), instead.size() + 1) << entry;
  }
  // The damaged style file left the window its own look.
  EXPECT_NE(TPeer::SceneStyle(*Form)->FindStyle("labelstyle2"), nullptr);
}

// The bytes this process has read so far, as the kernel counts them.
uintmax_t BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string name;
  uintmax_t value = 0;
  while (io >> name >> value)
    if (name == "rchar:") return value;
  return 0;
}

// Model databases that are files but no database the program can use: an
// empty one and one of 2 GB that holds nothing (sparse). Each is told as the
// others are, by what the reader found, without reading the large one.
TEST_P(StartFilesWalk, AnEmptyOrHollowDatabaseIsTold) {
  const fs::path folder = Folder.Path();
  // Each is a link to the build's database: removed first, never written through.
  fs::remove(folder / "esc_settings.db3");
  WriteFileBytes(folder / "esc_settings.db3", "");
  fs::remove(folder / "car_settings.db3");
  ASSERT_TRUE(MakeSparseFile((folder / "car_settings.db3").string(), uintmax_t{2} << 30));

  std::string shown;
  const auto answered = AnswerInfoBox(shown);
  const uintmax_t before = BytesRead();
  StartWindow();
  ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 20000)) << "no box came";
  EXPECT_LT(BytesRead() - before, uintmax_t{256} << 20) << "the large file was read";

  EXPECT_EQ(shown.rfind(BuiltIn("start_files_fail", Chinese()), 0), 0u) << shown;
  for (const auto& [file, reason] : {std::pair{folder / "esc_settings.db3", "db_empty"},
                                     std::pair{folder / "car_settings.db3", "db_not_sqlite"}}) {
    const std::string entry = "\n\n" + file.string() + "\n" + BuiltIn(reason, Chinese()) + " " +
                              BuiltIn("start_db_unused", Chinese());
    EXPECT_NE(shown.find(entry), std::string::npos) << shown;
  }
}

// A folder without its ESC database, whose car database file holds the ESC
// family instead: the missing file and the file of the other family are
// told at the start, each with the update that repairs it.
TEST_P(StartFilesWalk, AMissingOrMisplacedDatabaseIsTold) {
  const fs::path folder = Folder.Path();
  fs::remove(folder / "car_settings.db3");
  fs::rename(folder / "esc_settings.db3", folder / "car_settings.db3");

  std::string shown;
  const auto answered = AnswerInfoBox(shown);
  StartWindow();
  ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 20000)) << "no box came";

  EXPECT_EQ(shown.rfind(BuiltIn("start_files_fail", Chinese()), 0), 0u) << shown;
  for (const auto& [file, reason] : {std::pair{folder / "esc_settings.db3", "file_missing"},
                                     std::pair{folder / "car_settings.db3", "db_other_family"}}) {
    const std::string entry = "\n\n" + file.string() + "\n" + BuiltIn(reason, Chinese()) + " " +
                              BuiltIn("start_db_unused", Chinese());
    EXPECT_NE(shown.find(entry), std::string::npos) << shown;
  }
  EXPECT_NE(shown.find(Chinese() ? "数据库更新" : "Database Update"), std::string::npos) << shown;
}

// The shipped language file as another editor saves it in Encoding: GBK,
// or Windows-1252 where each Chinese character becomes "?" (iconv's
// //TRANSLIT); characters the encoding lacks become "?".
std::string LanguageFileIn(const std::string& Utf8, const char* Encoding) {
  gsize written = 0;
  gchar* converted = g_convert_with_fallback(Utf8.data(), gssize(Utf8.size()), Encoding, "UTF-8",
                                             "?", nullptr, &written, nullptr);
  if (!converted) return "";
  std::string bytes(converted, written);
  g_free(converted);
  return bytes;
}

// The walk of a language file another editor saved in another encoding: the
// window says so once it shows, in the built-in texts (title, text and
// button), whatever the file's own became; the Ardent demo's pages keep their
// groups and value lists, so an export imports back; at the end the session's
// language choice is not saved and the file stays as it was.
class LanguageEncodingWalk : public walk::TWalk {
 protected:
  ~LanguageEncodingWalk() override {
    MessageBoxHook = nullptr;
    FileDialogHook = nullptr;
  }

  void Walk(const char* Encoding) {
    const fs::path lang = Folder.Path() / "lang.ini";
    const std::string bytes = LanguageFileIn(ReadFileBytes(lang), Encoding);
    ASSERT_FALSE(bytes.empty());
    ASSERT_FALSE(g_utf8_validate(bytes.data(), gssize(bytes.size()), nullptr));
    WriteFileBytes(lang, bytes);
    CountRefusedTexts();
    std::vector<std::string> boxes;
    MessageBoxHook = [&boxes](const TMessageBoxRequest& request) {
      boxes.push_back(request.Caption + "|" + request.Text);
      return 1;
    };

    std::string shown, title, button;
    const auto answered = WhenShown(
        [this]() -> TzrCustomScene* {
          TfrmInfo* box = InfoBox();
          return box && box->GetVisible() ? box->ControlsScene : nullptr;
        },
        [&] {
          TfrmInfo* box = InfoBox();
          shown = UTF16ToUTF8(box->Label1->GetText());
          title = ClientWindowTitle(XWindowOf(box->Handle()));
          button = UTF16ToUTF8(box->btnOk->GetText());
          EXPECT_TRUE(WaitActive(box->Handle())) << "the information box did not get the keyboard";
          Key(XK_Return);
        });
    StartWindow();
    ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 20000)) << "no box came";
    EXPECT_EQ(title, BuiltIn("ErrorTitle", Chinese()));
    EXPECT_EQ(button, BuiltIn("btn_Ok", Chinese()));
    EXPECT_EQ(shown, BuiltIn("start_files_fail", Chinese()) + "\n\n" + lang.string() + "\n" +
                         BuiltIn("file_not_utf8", Chinese()) + " " +
                         BuiltIn("start_lang_decoded", Chinese()));

    ASSERT_NO_FATAL_FAILURE(CheckArdentPages());

    // The other language, then the end of the program as File > Exit gives
    // it, once the menu bar has its new captions.
    Choose(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
    WaitFramePainted(Form->Handle());
    PickMenu(Find<TMenuItem>("Exit1"));
    Application->Finalize();
    Form = nullptr;
    MessageBoxHook = nullptr;

    EXPECT_EQ(Refused(), 0) << "warnings of texts GTK refused as not UTF-8";
    EXPECT_EQ(ReadFileBytes(lang), bytes) << "the file was changed";
    EXPECT_EQ(boxes,
              std::vector<std::string>{BuiltIn("SaveFailTitle", !Chinese()) + "|" +
                                       BuiltIn("lang_save_fail", !Chinese()) + "\n" +
                                       lang.string() + "\n" + BuiltIn("file_not_utf8", !Chinese()) +
                                       " " + BuiltIn("file_left_unchanged", !Chinese())});
  }

 private:
  TfrmInfo* InfoBox() const {
    TfrmInterface* window = Form ? Form : dynamic_cast<TfrmInterface*>(Application->MainForm());
    return window ? TPeer::InfoForm(*window) : nullptr;
  }

  // The Ardent demo: its groups are named by the file and its lists hold
  // their entries (the Chinese ones with U+FFFD, or "?" in Windows-1252, in
  // place of each character); an export with Temperature Protection set to
  // its last entry imports back.
  void CheckArdentPages() {
    TMenuItem* demo = DemoItem("Ardent_V4 DEMO-ARD80_V2");
    ASSERT_NE(demo, nullptr);
    Choose(demo);
    const struct {
      const char* Name;
      int Count;
    } lists[] = {{"cbMode", 2}, {"cbItem2", 2}, {"cbItem3", 5}, {"cbItem4", 4}, {"cbItem6", 2}};
    for (const auto& list : lists) {
      auto* combo = Find<TzrComboBox>(list.Name);
      ASSERT_NE(combo, nullptr) << list.Name;
      EXPECT_EQ(combo->GetCount(), list.Count) << list.Name;
    }
    for (int k = 1; k <= 3; ++k) {
      auto* group = Find<TzrLabel>("tabLabel" + std::to_string(k + 1));
      ASSERT_NE(group, nullptr);
      const std::string name = UTF16ToUTF8(group->GetText());
      EXPECT_FALSE(name.empty()) << "group " << k;
      EXPECT_NE(name, (Chinese() ? "标签 " : "Tab ") + std::to_string(k)) << "group " << k;
    }
    if (!Chinese()) {
      EXPECT_EQ(UTF16ToUTF8(Find<TzrLabel>("tabLabel2")->GetText()), "Governor");
    }

    auto* protection = Find<TzrComboBox>("cbItem4");
    ASSERT_EQ(protection->GetItemIndex(), 0);
    const fs::path file = Folder.Path() / "ardent.txt";
    ASSERT_NO_FATAL_FAILURE(WithFile(TPeer::Export1(*Form), file));
    std::string text = ReadFileBytes(file);
    const size_t at = text.find("\r\n5=1\r\n");
    ASSERT_NE(at, std::string::npos) << text;
    text.replace(at, 7, "\r\n5=4\r\n");
    WriteFileBytes(file, text);
    ASSERT_NO_FATAL_FAILURE(WithFile(TPeer::Import1(*Form), file));
    EXPECT_EQ(protection->GetItemIndex(), 3) << "the import was refused";
  }

  // Picks the menu item with the file dialog answered by File and closes
  // the information box that tells the result.
  void WithFile(TMenuItem* Item, const fs::path& File) {
    FileDialogHook = [File](TFileDialog& dialog) {
      dialog.SetFileName(File.string());
      return true;
    };
    std::string told;
    const auto answered = AnswerInfoBox(told);
    PickMenu(Item);
    ASSERT_TRUE(PumpMessagesUntil([&] { return *answered; }, 15000)) << "no message shown";
    FileDialogHook = nullptr;
  }

  // Every message GLib, GTK and Pango log passes the writer (a process sets
  // it once; each walk has a process of its own); the ones about text that is
  // not UTF-8 are counted: Pango names it, GTK's entries call it an invalid
  // input string.
  static void CountRefusedTexts() {
    g_log_set_writer_func(
        [](GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
          for (gsize i = 0; i < count; ++i) {
            if (std::string(fields[i].key) != "MESSAGE" || fields[i].length >= 0) continue;
            const std::string message = static_cast<const char*>(fields[i].value);
            if (message.find("UTF-8") != std::string::npos ||
                message.find("Invalid input string") != std::string::npos)
              ++Refused();
          }
          return g_log_writer_default(level, fields, count, nullptr);
        },
        nullptr, nullptr);
  }
  static int& Refused() {
    static int refused = 0;
    return refused;
  }
};

TEST_P(LanguageEncodingWalk, AFileSavedInGbk) { Walk("GBK"); }

TEST_P(LanguageEncodingWalk, AFileSavedInWindows1252) { Walk("WINDOWS-1252//TRANSLIT"); }

INSTANTIATE_TEST_SUITE_P(Language, LanguageEncodingWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

INSTANTIATE_TEST_SUITE_P(Language, StartFilesWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
