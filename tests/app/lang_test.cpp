/*
 * Looks up the window's texts in English and Chinese and checks where each one comes from. The
 * fixture builds a main window over a temporary folder, and Open puts a language file there and
 * hands it to the window. A lookup joins the language's prefix to a base name, reads that key, and
 * falls back to the built-in catalogue when the key is missing. The later tests put the same
 * lookups to work on unreadable files and on exceptions turned into messages.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "lang/LangCommon.h"
#include "app/frmInterface.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"

namespace {

class LangTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the six X's, so the pattern has to be a writable
    // string and is the folder's path afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "lang_XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    FDir = pattern;
    FForm = std::make_unique<TfrmInterface>(nullptr);
    // SetChinese and LangKey work on this menu item, so a window that comes without one is given
    // one, with the form as its owner.
    if (!TPeer::Chinese1(*FForm)) TPeer::Chinese1(*FForm) = new TMenuItem(FForm.get());
    TPeer::SetChinese(*FForm, false);
  }
  void TearDown() override { std::filesystem::remove_all(FDir); }

  void Open(const std::string& text) {
    // The stream is a temporary: it is closed at the end of this statement, so the whole text is
    // on disk before the next line reads it.
    std::ofstream(FDir + "/lang.ini", std::ios::binary) << text;
    TPeer::LangIni(*FForm) = std::make_unique<TMemIniFile>(FDir + "/lang.ini");
  }

  std::string FDir;
  std::unique_ptr<TfrmInterface> FForm;
};

TEST_F(LangTest, LangKeyFollowsTheChineseMenuItem) {
  EXPECT_EQ(TPeer::LangKey(*FForm, "Connect"), "engConnect");
  TPeer::SetChinese(*FForm, true);
  EXPECT_EQ(TPeer::LangKey(*FForm, "Connect"), "chsConnect");
  // The menu item still says Chinese, so the "eng" prefix here comes from the missing language
  // object alone.
  TPeer::Language(*FForm).reset();  // no language read yet: English
  EXPECT_EQ(TPeer::LangKey(*FForm, "Connect"), "engConnect");
}

TEST_F(LangTest, TextsReadTheirKeyOrTheBuiltInDefault) {
  // Keys are found whatever their case: "chsconnect" answers for chsConnect. TabAbout has only its
  // Chinese key, so the English lookup must take the default and not borrow the Chinese text.
  Open(
      "[COMMON]\nengConnect=Link up\nchsconnect=连接\nengInfoTitle=\n"
      "chsTabAbout=关于本程序\n");
  EXPECT_EQ(FForm->LangText("Connect"), "Link up");
  EXPECT_EQ(FForm->LangText("InfoTitle"), "");  // present and empty: empty
  EXPECT_EQ(FForm->LangText("btn_Ok"), "Ok");   // missing: the catalogue's default
  // A name the catalogue lacks as well gets the caller's second argument.
  EXPECT_EQ(FForm->LangText("Unknown", "fallback"), "fallback");
  EXPECT_EQ(FForm->LangPairText("TabAbout"), "About");
  EXPECT_EQ(FForm->LangPairText("Title"), "Quenby ESC System V3.0");

  // The same open file serves both languages; switching changes only the prefix of the keys looked
  // up.
  TPeer::SetChinese(*FForm, true);
  EXPECT_EQ(FForm->LangText("Connect"), "连接");
  EXPECT_EQ(FForm->LangText("ThHigh"), "TH is too high");  // one default for both languages
  EXPECT_EQ(FForm->LangPairText("TabAbout"), "关于本程序");
  EXPECT_EQ(FForm->LangPairText("TabFirmware"), "固件更新");
  EXPECT_EQ(FForm->LangPairText("About_title"), "关于");
}

TEST_F(LangTest, WithoutALanguageFileEveryTextHasItsDefault) {
  TPeer::LangIni(*FForm).reset();
  EXPECT_EQ(FForm->LangText("DisConnect"), "DisConnect");
  EXPECT_EQ(FForm->LangPairText("File_menu_version"), "Suppor Version");
  // Unlike the null pointer above, this is an ini object over a file that does not exist, so each
  // read returns the default passed to it.
  TPeer::LangIni(*FForm) = std::make_unique<TMemIniFile>(FDir + "/missing.ini");
  EXPECT_EQ(FForm->LangText("Channel3"), "Channel 3");
  EXPECT_TRUE(
      TPeer::LangIni(*FForm)->ReadBool(LangCommonSection, "lang", FindLangOption("lang")->Default));
}

TEST(LangCatalogue, DefaultsOfTheCommonSection) {
  EXPECT_TRUE(FindLangOption("esc_option")->Default);
  EXPECT_FALSE(FindLangOption("MC_OPTION")->Default);
  EXPECT_TRUE(FindLangOption("datalink5_option")->Default);
  EXPECT_FALSE(FindLangOption("datalink5_2_option")->Default);
  EXPECT_EQ(FindLangInteger("aboutimage_w")->Default, 589);
  EXPECT_STREQ(FindLangPlainText("cacl16")->Default, "Governor_High");
  EXPECT_STREQ(FindLangPlainText("software_version")->Default, "V1.0.0");
  EXPECT_STREQ(FindLangPair("Device_menu_lcd")->Chinese, "2合1设定盒");
  EXPECT_EQ(FindLangPair("nothing"), nullptr);
  // Every base name of a table is unique.
  for (const auto& row : LangCaptionPairs()) EXPECT_EQ(FindLangPair(row.Base), &row) << row.Base;
  // Addresses are compared, hence the references: were a key repeated, the lookup could return
  // only one of its rows and the other would fail here.
  for (const auto& row : LangKeyTexts()) EXPECT_EQ(FindLangKeyText(row.Key), &row) << row.Key;
}

// A language file that is no regular file or is too large is not read (a
// pipe would hold the start for good, /dev/zero fill the memory): the
// program starts with the built-in texts.
TEST_F(LangTest, ALanguageFileThatCannotBeReadLeavesTheDefaults) {
  // The program folder is global and is where OpenLanguageFile looks; it is cleared at the end for
  // the tests that follow.
  SetProgramFolder(FDir + "/");
  const std::string path = FDir + "/" + LangFileName;
  // Each maker runs only inside the loop, once the path is free again. The last makes a file one
  // byte over the limit, sparse so that it needs hardly any disk space.
  const std::function<bool()> makers[] = {
      [&] { return MakeFifo(path); },
      [&] { return LinkToDevZero(path); },
      [&] { return MakeSparseFile(path, LangFileLimit + 1); },
  };
  for (const auto& make : makers) {
    std::filesystem::remove(path);
    ASSERT_TRUE(make());
    TPeer::OpenLanguageFile(*FForm);
    // The ini object exists even after a refused read and keeps the reason.
    EXPECT_NE(TPeer::LangIni(*FForm)->ReadFault(), TFileReadFault::None);
    EXPECT_EQ(FForm->LangText("Channel3"), "Channel 3");
    EXPECT_FALSE(TPeer::LangIni(*FForm)->ReadAsText()) << "a save must not replace it";
  }
  // A readable file at the same path is then picked up by the same window, so an earlier refusal
  // does not stick.
  std::filesystem::remove(path);
  std::ofstream(path, std::ios::binary) << "[common]\nengChannel3=Third\n";
  TPeer::OpenLanguageFile(*FForm);
  EXPECT_EQ(FForm->LangText("Channel3"), "Third");
  SetProgramFolder("");
}

// A failure says why and what was not done, in the language in force, from
// the shipped language file; an exception of the standard library never
// shows its own text (a type or a library function), the program's own
// exceptions show theirs.
TEST_F(LangTest, FailuresSayWhyAndWhatWasNotDoneInTheLanguageInForce) {
  TPeer::LangIni(*FForm) =
      std::make_unique<TMemIniFile>(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
  // Keeps the exception alive past its handler. If nothing was thrown the pointer is null, which
  // the ASSERT_TRUE in the loop below reports.
  const auto caught = [](const std::function<void()>& fail) {
    try {
      fail();
    } catch (...) {
      return std::current_exception();
    }
    return std::exception_ptr();
  };
  // Volatile hides the value from the compiler, so the impossible array size is met at run time:
  // size_t(-1) / 2 ints is more than can be addressed.
  volatile int negative = -1;
  // The oversized vector throws std::length_error, a logic_error like those of stoi and at(), yet
  // it must read as a lack of memory and not as an internal error. EConvertError is the program's
  // own, so its text is the same in both languages.
  struct TCase {
    std::exception_ptr Fault;
    const char* English;
    const char* Chinese;
  } cases[] = {
      {std::make_exception_ptr(std::bad_alloc()), "There is not enough memory.", "内存不足。"},
      {caught([&] { delete[] new int[size_t(negative) / 2]; }), "There is not enough memory.",
       "内存不足。"},
      {caught([] { std::vector<int64_t>(std::vector<int64_t>().max_size() + 1); }),
       "There is not enough memory.", "内存不足。"},
      {std::make_exception_ptr(std::system_error(EAGAIN, std::generic_category(), "thread")),
       "The system refused the operation (EAGAIN)", "系统拒绝了该操作 (EAGAIN)"},
      {caught([] { (void)std::stoi("motor"); }), "The program met an internal error.",
       "程序内部出错。"},
      {caught([] { (void)std::string().at(3); }), "The program met an internal error.",
       "程序内部出错。"},
      {std::make_exception_ptr(EConvertError("'x' is not a valid integer value")),
       "'x' is not a valid integer value", "'x' is not a valid integer value"},
  };
  for (const bool chinese : {false, true}) {
    TPeer::SetChinese(*FForm, chinese);
    for (const TCase& c : cases) {
      ASSERT_TRUE(c.Fault);
      try {
        // Rethrowing gives the handler a reference with the exception's real type behind it, and
        // the same pointer can be thrown again for the second language.
        std::rethrow_exception(c.Fault);
      } catch (const std::exception& e) {
        EXPECT_EQ(TPeer::ActionFailureText(*FForm, e, "not_done_sheet"),
                  std::string(chinese ? c.Chinese : c.English) + "\n" +
                      (chinese ? "设置参数表未写入。" : "The settings sheet was not written."))
            << e.what();
      }
    }
  }
}

// What a handler leaves to the application object (a menu command that ran
// out of memory) is shown in the window's language, not as "std::bad_alloc".
TEST_F(LangTest, TheWindowShowsAFailureLeftToTheApplicationInItsLanguage) {
  TPeer::LangIni(*FForm) =
      std::make_unique<TMemIniFile>(std::string(ESCTOOL_BINARY_DIR) + "/lang.ini");
  std::vector<std::string> shown;
  // The hook answers in place of a dialog, so nothing waits for a click. It refers to a local
  // vector and must be cleared before the test returns.
  MessageBoxHook = [&](const TMessageBoxRequest& r) {
    shown.push_back(r.Text);
    return IDOK;
  };
  for (const bool chinese : {false, true}) {
    TPeer::SetChinese(*FForm, chinese);
    try {
      throw std::bad_alloc();
    } catch (...) {
      // Called inside the handler because it is passed no exception: the one in flight is what it
      // has to report.
      Application->HandleException(FForm.get());
    }
  }
  MessageBoxHook = nullptr;
  // Comparing the whole list also proves that each failure showed exactly one box.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"There is not enough memory.\nThe action was not finished.",
                                      "内存不足。\n操作未完成。"}));
}

}  // namespace
