// The files the program reads at start, spoilt as a user's folder may hold
// them: the started window says, once it shows, which could not be read and
// what applies instead; a language file another editor saved in another
// encoding gives readable menus, no text GTK refuses, and at the end a word
// that the session's settings could not be saved (the file stays as it was).
// Read from outside: the information box on the screen, answered through X,
// the menus and the title as GTK holds them, GLib's warnings and the file on
// disk after the end.

#include <X11/keysym.h>
#include <glib.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/LangCommon.h"
#include "app/frmInfo.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_resources.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FileKinds.h"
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
  ASSERT_TRUE(road::RunUntil([&] { return *answered; }, 20000)) << "no box came";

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
  EXPECT_NE(Form->SceneStyle->FindStyle("labelstyle2"), nullptr);
}

// A language file another editor saved in GBK (the Chinese walk) or in
// Windows-1252 (the English one): its UTF-8 texts apply and the built-in
// texts stand in for the others, so no text GTK refuses reaches it; the
// window says so once it shows, and at the end that the session's language
// choice could not be saved, leaving the file as it was.
TEST_P(StartFilesWalk, ALanguageFileInAnotherEncodingIsReadableAndTold) {
  const fs::path lang = Folder.Path() / "lang.ini";
  std::string bytes = ReadFileBytes(lang);
  if (Chinese()) {
    gsize written = 0;
    gchar* gbk = g_convert_with_fallback(bytes.data(), gssize(bytes.size()), "GBK", "UTF-8", "?",
                                         nullptr, &written, nullptr);
    ASSERT_NE(gbk, nullptr);
    bytes.assign(gbk, written);
    g_free(gbk);
  } else {
    // Windows-1252: an accented exit item that is no UTF-8, and an export
    // item in plain ASCII that is.
    const auto replace = [&bytes](const std::string& key, const std::string& value) {
      const size_t at = bytes.find("\n" + key + "=");
      ASSERT_NE(at, std::string::npos) << key;
      const size_t end = bytes.find_first_of("\r\n", at + 1);
      bytes.replace(at + 1, end - at - 1, key + "=" + value);
    };
    replace("engFile_menu_exit",
            "Quitter l'\xE9"
            "diteur");
    replace("engFile_menu_export", "Export now");
  }
  ASSERT_FALSE(g_utf8_validate(bytes.data(), gssize(bytes.size()), nullptr));
  WriteFileBytes(lang, bytes);

  // Every message GLib, GTK and Pango log passes the writer (a process sets
  // it once; each walk has a process of its own); the ones about text that is
  // not UTF-8 are counted: Pango names it, GTK's entries call it an invalid
  // input string.
  static int refused = 0;
  g_log_set_writer_func(
      [](GLogLevelFlags level, const GLogField* fields, gsize count, gpointer) {
        for (gsize i = 0; i < count; ++i) {
          if (std::string(fields[i].key) != "MESSAGE" || fields[i].length >= 0) continue;
          const std::string message = static_cast<const char*>(fields[i].value);
          if (message.find("UTF-8") != std::string::npos ||
              message.find("Invalid input string") != std::string::npos)
            ++refused;
        }
        return g_log_writer_default(level, fields, count, nullptr);
      },
      nullptr, nullptr);
  std::vector<std::string> boxes;
  MessageBoxHook = [&boxes](const TMessageBoxRequest& request) {
    boxes.push_back(request.Text);
    return 1;
  };

  std::string shown;
  const auto answered = AnswerInfoBox(shown);
  StartWindow();
  EXPECT_TRUE(road::RunUntil([&] { return *answered; }, 20000)) << "no box came";
  EXPECT_NE(shown.find(lang.string() + "\n" + BuiltIn("file_not_utf8", Chinese()) + " " +
                       BuiltIn("start_lang_utf8_only", Chinese())),
            std::string::npos)
      << shown;

  // The menus as GTK shows them: the built-in text where the file's is no
  // UTF-8, the file's own where it is.
  // GTK marks the access key with "_" where the caption has "&".
  const auto label = [](TMenuItem* item) {
    std::string text = gtk_menu_item_get_label(GTK_MENU_ITEM(item->Widget()));
    std::replace(text.begin(), text.end(), '_', '&');
    return text;
  };
  if (Chinese()) {
    EXPECT_EQ(label(Find<TMenuItem>("File1")), FindLangPair("File")->Chinese);
    EXPECT_EQ(label(Find<TMenuItem>("Exit1")), FindLangPair("File_menu_exit")->Chinese);
  } else {
    EXPECT_EQ(label(Find<TMenuItem>("Exit1")), FindLangPair("File_menu_exit")->English);
    EXPECT_EQ(label(Find<TMenuItem>("Export1")), "Export now");
  }
  if (Chinese()) {
    const char* title = gtk_window_get_title(GTK_WINDOW(Form->Handle()));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(std::string(title).rfind(FindLangPair("Title")->Chinese, 0), 0u) << title;
  }

  // The other language, then the end of the program as File > Exit gives it.
  Choose(Chinese() ? Form->English1 : Form->Chinese1);
  PickMenu(Find<TMenuItem>("Exit1"));
  Application->Finalize();
  Form = nullptr;
  MessageBoxHook = nullptr;

  EXPECT_EQ(refused, 0) << "warnings of texts GTK refused as not UTF-8";
  EXPECT_EQ(ReadFileBytes(lang), bytes) << "the file was changed";
  EXPECT_EQ(boxes,
            std::vector<std::string>{BuiltIn("lang_save_fail", !Chinese()) + "\n" + lang.string() +
                                     "\n" + BuiltIn("file_not_utf8", !Chinese()) + " " +
                                     BuiltIn("file_left_unchanged", !Chinese())});
}

INSTANTIATE_TEST_SUITE_P(Language, StartFilesWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
