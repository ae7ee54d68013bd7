// The main window's life on the virtual clock: the create handler, the first
// and later activations, and what the destroy handler saves.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "lang/LangCommon.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "controls/zr_compound.h"
#include "controls/zr_controls.h"
#include "controls/zr_layouts.h"
#include "controls/zr_panels.h"
#include "controls/zr_text_box.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_popup.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/DatabaseFixture.h"
#include "tests/support/FileKinds.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/HttpServer.h"
#include "tests/support/SimAdapter.h"
#include "tests/support/SimController.h"
#include "tests/support/WriteFaults.h"

namespace {

namespace fs = std::filesystem;

// A missing or unreadable file gives an empty string, the same as an empty file, so a comparison
// with expected bytes fails instead of throwing. Binary mode keeps the CRLF line ends and any
// byte-order mark as they are on the disk.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces the whole file. The temporary stream is closed at the end of the statement, so the
// bytes are on hand for whatever opens the file next. The folder must exist already, and a failed
// write is not reported here.
void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The keys the destroy handler writes for a window started from a file
// without them: Chinese, and the calculator fields at their defaults.
std::string SavedKeys() {
  // In key order, since the callers compare whole files byte for byte: fields[k - 1] belongs to
  // "cacl" plus k, so "2300" is cacl1, "Governor_High" is cacl16 and "87975" is cacl19.
  const char* const fields[] = {
      "2300", "153",           "16",    "4",        "740",   "12",   "3.3V",
      "3.6V", "2.7V",          "39.6V", "42.2V",    "32.4V", "3064", "3343",
      "2507", "Governor_High", "77.5%", "21993.75", "87975"};
  std::string text = "lang=1\r\n";
  for (int k = 1; k <= 19; ++k) text += "cacl" + std::to_string(k) + "=" + fields[k - 1] + "\r\n";
  return text;
}

// A program folder of its own, the simulated adapter, the virtual clock, and
// the message boxes and information boxes answered and recorded.
struct TLife {
  // The folder must be set before a window is created, as the window's files are looked for there.
  // Tests put their own lang.ini in place between this constructor and Create().
  TLife() {
    std::string pattern = (fs::temp_directory_path() / "esclifeXXXXXX").string();
    // mkdtemp replaces the six X's in the string itself and creates the folder, so it needs the
    // writable buffer of pattern. The unique name keeps runs side by side from sharing files.
    Folder = mkdtemp(pattern.data());
    // The model databases a program folder holds, so that the start has
    // nothing to tell of them.
    CopyBuiltModelDatabases(Folder);
    SetProgramFolder(Folder.string() + "/");
    // Message boxes record text and title, information boxes below record text alone. An expected
    // entry in Titles therefore also shows that the text came through a message box.
    MessageBoxHook = [this](const TMessageBoxRequest& r) {
      Boxes.push_back(r.Text);
      Titles.push_back(r.Caption);
      return 1;
    };
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      Boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return static_cast<int>(mrOk);
    };
  }
  // The window goes first, while the hooks still answer its boxes and its folder is still set.
  // Both hooks hold this object's address, so they must be cleared before it ends. Removing a
  // folder that a case has already removed is no error.
  ~TLife() {
    Form.reset();
    MessageBoxHook = nullptr;
    TfrmInfo::ModalHandler = nullptr;
    SetProgramFolder("");
    fs::remove_all(Folder);
  }
  fs::path Lang() const { return Folder / "lang.ini"; }
  // The version file a program folder holds, so that the start has nothing to tell of it.
  void WriteVersionFile() const {
    WriteBytes(Folder / "version_control.xml",
               "<V><Software><Version>V1</Version></Software>"
               "<Database><Version>D1</Version></Database></V>");
  }
  // Constructs the window and runs its create handler, as the application does.
  void Create() {
    // Construction and DoCreate are separate steps: a case that must change the window before its
    // create handler runs does both by hand instead of calling this.
    Form = std::make_unique<TfrmInterface>(nullptr);
    Form->DoCreate();
  }
  // Time passes with the messages pumped, as in the message loop.
  void Run(uint32_t milliseconds) {
    // Goes in steps of 10 ms, rounded up: Run(1000) makes 100 rounds, Run(15) makes two and so
    // takes 20 ms. The last pump after the loop handles what fell due during the final Sleep, and
    // makes Run(0) a single pump.
    for (uint32_t t = 0; t < milliseconds; t += 10) {
      ProcessMessages();
      Sleep(10);
    }
    ProcessMessages();
  }

  // Declared first, so built first and destroyed last: the adapter and the window both live wholly
  // within the virtual clock's time.
  TScopedVirtualClock Clock;
  TSimAdapter Adapter;
  fs::path Folder;
  std::unique_ptr<TfrmInterface> Form;
  // Texts of message boxes and information boxes together, in the order they were asked for. A
  // case that checks a later stage clears it first.
  std::vector<std::string> Boxes;
  std::vector<std::string> Titles;  // of the message boxes
};

// One row of the table below. LangFile is written as lang.ini before Run is called; Run creates
// the window itself, so it can still change the folder beforehand.
struct TLifeCase {
  const char* Name;
  std::string LangFile;
  std::function<void(TLife&)> Run;
};

TEST(MainWindowLife, CreateActivateAndDestroy) {
  // Shared start of most language files. The saved keys are expected right after it, because they
  // join the same [common] section and autoupdate=0 keeps its place.
  const std::string common = "[common]\r\nautoupdate=0\r\n";
  const TLifeCase cases[] = {
      {"a byte-order mark is dropped when the file is saved", "\xEF\xBB\xBF" + common,
       [&](TLife& l) {
         l.Create();
         l.Form->DoDestroy();
         EXPECT_EQ(ReadBytes(l.Lang()), common + SavedKeys());
       }},
      {"a marked file holding the same keys keeps its mark", "\xEF\xBB\xBF" + common + SavedKeys(),
       [&](TLife& l) {
         l.Create();
         l.Form->DoDestroy();
         // The case before shows that a save drops the mark, so a mark that is still there means
         // the file was not rewritten.
         EXPECT_EQ(ReadBytes(l.Lang()), "\xEF\xBB\xBF" + common + SavedKeys());
       }},
      {"an unmarked file holding the same keys stays byte for byte", common + SavedKeys(),
       [&](TLife& l) {
         l.Create();
         l.Form->DoDestroy();
         EXPECT_EQ(ReadBytes(l.Lang()), common + SavedKeys());
       }},
      {"an empty file gets the keys and no mark", "",
       [](TLife& l) {
         l.Create();
         l.Form->DoDestroy();
         const std::string saved = ReadBytes(l.Lang());
         // rfind with position 0 looks at the start of the text alone, and gives 0 just when the
         // text begins with the mark.
         EXPECT_NE(saved.rfind("\xEF\xBB\xBF", 0), 0u);
         TMemIniFile ini(l.Lang().string());
         EXPECT_EQ(ini.ReadString("common", "lang", "?"), "1");
         EXPECT_EQ(ini.ReadString("common", "cacl19", "?"), "87975");
       }},
      {"a failed save leaves the old file whole", common,
       [&](TLife& l) {
         // The window is created before the fault is made, so the file is read normally and the
         // save is what fails. The fault's scope ends with this lambda, before ~TLife removes the
         // folder.
         l.Create();
         // A program folder the user may not write to.
         TFolderWriteFault fault(l.Folder.string(), TWriteFault::NoPermission);
         ASSERT_TRUE(fault.Made()) << fault.Why();
         l.Form->DoDestroy();
         EXPECT_EQ(ReadBytes(l.Lang()), common);
         // The failure and its reason are told in the language in force
         // (Chinese from this file).
         EXPECT_EQ(l.Boxes,
                   std::vector<std::string>{"本次的设置无法保存到语言文件：\n" + l.Lang().string() +
                                            "\n没有在此文件夹中写入的权限。"});
         // Titled as the failure it tells.
         EXPECT_EQ(l.Titles, std::vector<std::string>{"保存失败"});
       }},
      {"a program folder moved while the program runs gets the save where it went, never a "
       "new folder at its old path",
       common,
       [&](TLife& l) {
         l.Create();
         const fs::path moved = l.Folder.string() + "-moved";
         fs::rename(l.Folder, moved);
         // An empty folder now stands at the old path. A save that went by the path would land in
         // it without an error, and the emptiness check below would catch that.
         fs::create_directory(l.Folder);
         l.Form->DoDestroy();
         EXPECT_EQ(ReadBytes(moved / "lang.ini"), common + SavedKeys());
         EXPECT_TRUE(fs::is_empty(l.Folder));
         EXPECT_TRUE(l.Boxes.empty());
         // ~TLife removes Folder, which is the old path, so the moved one has to be removed here.
         fs::remove_all(moved);
       }},
      {"a program folder removed while the program runs is told, and nothing is written", common,
       [&](TLife& l) {
         l.Create();
         fs::remove_all(l.Folder);
         // The same path exists again but is another folder. The save must still report the loss
         // and leave the newcomer empty.
         fs::create_directory(l.Folder);
         l.Form->DoDestroy();
         EXPECT_TRUE(fs::is_empty(l.Folder));
         EXPECT_EQ(l.Boxes,
                   std::vector<std::string>{"本次的设置无法保存到语言文件：\n" + l.Lang().string() +
                                            "\n程序运行期间，程序文件夹已被删除。"});
       }},
      {"a file holding the same values is not written, so a failing save tells nothing",
       common + SavedKeys(),
       [&](TLife& l) {
         l.Create();
         // With this fault in place a save that was tried would put up a box, as in the failed
         // save above. No box therefore means that no save was tried.
         TFolderWriteFault fault(l.Folder.string(), TWriteFault::NoPermission);
         ASSERT_TRUE(fault.Made()) << fault.Why();
         l.Form->DoDestroy();
         EXPECT_EQ(ReadBytes(l.Lang()), common + SavedKeys());
         EXPECT_TRUE(l.Boxes.empty());
       }},
      {"a file that is not text is never rewritten, and the settings lost are told",
       std::string("\x8F\x00\xC3(\xFF[common]\r\nlang=7\r\n\x01\x02", 25),
       [](TLife& l) {
         l.Create();
         // Gives the window a setting that differs from its default, so there is something to lose
         // at exit.
         TPeer::Calculator(*l.Form).calcTextBox[0]->SetText(u"1234");
         l.Form->DoDestroy();
         // The length 25 is needed because the second byte is a NUL: built without it, the string
         // would end after its first byte and the comparison would be of one byte.
         EXPECT_EQ(ReadBytes(l.Lang()),
                   std::string("\x8F\x00\xC3(\xFF[common]\r\nlang=7\r\n\x01\x02", 25));
         EXPECT_EQ(l.Boxes,
                   std::vector<std::string>{
                       "本次的设置无法保存到语言文件：\n" + l.Lang().string() +
                       "\n它不是 UTF-8 文本：其他编辑器以别的编码保存了它。 文件保持原样。"});
         EXPECT_EQ(l.Titles, std::vector<std::string>{"保存失败"});
       }},
      {"a file saved in another encoding while the program runs is left so, and the loss told",
       common,
       [](TLife& l) {
         l.Create();
         // The title's first byte, 0xB5, cannot start a UTF-8 character, so the file is no valid
         // UTF-8. The lang=0 in it has no effect on the running window, which still reports in
         // Chinese.
         const std::string gbk = "[common]\r\nchsTitle=\xB5\xE7\xB5\xF7\r\nlang=0\r\n";
         WriteBytes(l.Lang(), gbk);
         l.Form->DoDestroy();
         EXPECT_EQ(ReadBytes(l.Lang()), gbk);
         EXPECT_EQ(l.Boxes,
                   std::vector<std::string>{
                       "本次的设置无法保存到语言文件：\n" + l.Lang().string() +
                       "\n它不是 UTF-8 文本：其他编辑器以别的编码保存了它。 文件保持原样。"});
       }},
      {"a file deleted while the program runs is written again whole", common,
       [&](TLife& l) {
         l.Create();
         fs::remove(l.Lang());
         l.Form->DoDestroy();
         // The autoupdate line is back as well, though the file was gone: the save writes what was
         // read at the start, not just the keys it sets itself.
         EXPECT_EQ(ReadBytes(l.Lang()), common + SavedKeys());
         EXPECT_TRUE(l.Boxes.empty());
       }},
      {"a language file that is no file is told once the window shows, and again at exit", "",
       [](TLife& l) {
         // The loop has already written an ordinary lang.ini, and a pipe cannot be made under a
         // name that is taken.
         fs::remove(l.Lang());
         ASSERT_TRUE(MakeFifo(l.Lang().string()));
         l.WriteVersionFile();
         l.Create();
         EXPECT_TRUE(l.Boxes.empty()) << "told before the window shows";
         l.Form->DoActivate();
         // The second activation must add nothing: the comparison below allows exactly one box.
         l.Form->DoActivate();
         const std::string reason = "它不是文件（而是文件夹、管道、设备或套接字）。";
         EXPECT_EQ(l.Boxes, std::vector<std::string>{"启动时无法读取程序的以下文件：\n\n" +
                                                     l.Lang().string() + "\n" + reason +
                                                     " 使用内置的文字和设置。"});
         l.Boxes.clear();
         TPeer::Calculator(*l.Form).calcTextBox[0]->SetText(u"1234");
         l.Form->DoDestroy();
         EXPECT_EQ(l.Boxes,
                   std::vector<std::string>{"本次的设置无法保存到语言文件：\n" + l.Lang().string() +
                                            "\n" + reason + " 文件保持原样。"});
         // The type is checked instead of the contents, since opening a pipe for reading waits
         // until someone opens it for writing.
         EXPECT_EQ(fs::status(l.Lang()).type(), fs::file_type::fifo);
       }},
      {"a language file over its size is told with the largest size", "",
       [](TLife& l) {
         // One byte over the limit, the smallest size that must be refused. LangFile is empty
         // here, so the loop's file is merely a placeholder for this one.
         ASSERT_TRUE(MakeSparseFile(l.Lang().string(), LangFileLimit + 1));
         l.Create();
         l.Form->DoActivate();
         ASSERT_FALSE(l.Boxes.empty());
         // A search instead of a whole comparison: this case writes no version file, so the same
         // box may have other files to tell of.
         EXPECT_NE(l.Boxes[0].find(
                       l.Lang().string() +
                       "\n文件大于此类文件应有的大小。 最大大小： 1 MB。 使用内置的文字和设置。"),
                   std::string::npos)
             << l.Boxes[0];
       }},
      {"calculator texts and the language are saved under their keys", common,
       [](TLife& l) {
         l.Create();
         // The boxes count from 0 and the keys from 1, so calcTextBox[8] is saved as cacl9. Key 16
         // belongs to a compound control, whose text sits in its inner text box.
         TPeer::Calculator(*l.Form).calcTextBox[8]->SetText(u"12.5");
         TPeer::Calculator(*l.Form).calcTextBox16->GetTextBox()->SetText(u"70%");
         TPeer::SetChinese(*l.Form, false);
         l.Form->DoDestroy();
         TMemIniFile ini(l.Lang().string());
         EXPECT_EQ(ini.ReadString("common", "cacl9", ""), "12.5");
         EXPECT_EQ(ini.ReadString("common", "cacl16", ""), "70%");
         // An untouched box next to the changed one keeps its default, and the "?" fallback would
         // show a key that was not written.
         EXPECT_EQ(ini.ReadString("common", "cacl8", "?"), "3.6V");
         EXPECT_EQ(ini.ReadString("common", "lang", ""), "0");
       }},
      {"under a German locale the boxes show decimal commas and the file keeps points", common,
       [](TLife& l) {
         // Must stand before Create, which fills the boxes with numbers in the locale's form. It
         // stays in force through DoDestroy, so the save has to turn "2,5V" back into "2.5V".
         const TCommaLocale german;
         ASSERT_TRUE(german.Active());
         l.Create();
         EXPECT_EQ(UTF16ToUTF8(TPeer::Calculator(*l.Form).calcTextBox[7]->GetText()), "3,6V");
         EXPECT_EQ(UTF16ToUTF8(TPeer::Calculator(*l.Form).calcTextBox[17]->GetText()), "21993,75");
         TPeer::Calculator(*l.Form).calcTextBox[8]->SetText(u"2,5V");
         l.Form->DoDestroy();
         TMemIniFile ini(l.Lang().string());
         EXPECT_EQ(ini.ReadString("common", "cacl9", ""), "2.5V");
         EXPECT_EQ(ini.ReadString("common", "cacl8", ""), "3.6V");
         EXPECT_EQ(ini.ReadString("common", "cacl18", ""), "21993.75");
       }},
      {"a calculator box closed on a text it refuses keeps the number it held", common,
       [](TLife& l) {
         l.Create();
         TzrCustomTextBox* box = TPeer::Calculator(*l.Form).calcTextBox[0];
         // Selects the four characters of "2300", so that the first typed key replaces them all.
         // Keys are sent instead of calling SetText, to leave the box in the middle of an edit
         // when the window closes.
         box->SetSelStart(0);
         box->SetSelLength(4);
         for (char16_t typed : {u'2', u',', u'5'}) {
           // A digit's key code equals its character, so both are passed. The comma goes as a
           // character with key code 0.
           uint16_t key = typed == u',' ? 0 : uint16_t(typed);
           char16_t ch = typed;
           box->OnKeyDown(box, key, ch, {});
         }
         ASSERT_EQ(UTF16ToUTF8(box->GetText()), "2,5");
         l.Form->DoDestroy();
         TMemIniFile ini(l.Lang().string());
         EXPECT_EQ(ini.ReadString("common", "cacl1", ""), "2300");
       }},
      {"the governor page at shutdown gives the first page", common,
       [](TLife& l) {
         l.Create();
         // Shows page 10 by hand in place of page 0; the destroy handler must swap them back.
         TPeer::tabLayout(*l.Form)[0]->SetVisible(false);
         TPeer::tabLayout(*l.Form)[10]->SetVisible(true);
         l.Form->DoDestroy();
         EXPECT_TRUE(TPeer::tabLayout(*l.Form)[0]->GetVisible());
         EXPECT_FALSE(TPeer::tabLayout(*l.Form)[10]->GetVisible());
       }},
      {"the create handler's steps", common,
       [](TLife& l) {
         l.Create();
         EXPECT_EQ(TPeer::FrameStart(*l.Form), 0xA8);  // data-link mode 1 ends it
         EXPECT_TRUE(TPeer::DATALINK1(*l.Form)->GetChecked());
         EXPECT_TRUE(TPeer::ConnectSwitch(*l.Form));
         EXPECT_NE(TPeer::LangIni(*l.Form), nullptr);
         EXPECT_EQ(TPeer::Panel2(*l.Form)->GetCalloutLength(), 0);
         EXPECT_TRUE(TPeer::tabLayout(*l.Form)[0]->GetVisible());
         EXPECT_TRUE(TPeer::LinkTimerEnabled(*l.Form));
         // The firmware lists were dropped down, and no popup is left open.
         EXPECT_TRUE(OpenPopups == nullptr || OpenPopups->empty());
       }},
      {"a failure while the texts are applied is dropped and the start goes on",
       "[common]\r\nlang=0\r\nengDATALINK1=Link box\r\n",
       [](TLife& l) {
         l.Form = std::make_unique<TfrmInterface>(nullptr);
         // Renamed between construction and DoCreate, so the lookup by the old name fails halfway
         // through applying the texts. What came before it stays applied, what followed in that
         // step is skipped, and the later steps of the create handler still run.
         l.Form->FindComponent("tabImage1")->SetName("tabImageGone");  // pictures fail
         ASSERT_NO_THROW(l.Form->DoCreate());
         EXPECT_EQ(TPeer::DATALINK1(*l.Form)->GetCaption(), "Link box");  // applied before it
         // The English captions after the pictures were not reached.
         EXPECT_NE(UTF16ToUTF8(TPeer::Label1(*l.Form)->GetText()), "ESC Speed Controller");
         EXPECT_TRUE(TPeer::DATALINK1(*l.Form)->GetChecked());  // the steps after it ran
         EXPECT_TRUE(TPeer::tabLayout(*l.Form)[0]->GetVisible());
       }},
      {"no link tick before the create handler has ended", common,
       [](TLife& l) {
         l.Form = std::make_unique<TfrmInterface>(nullptr);
         // ticksInCreate starts at -1, so the 0 expected below also proves that the wrapped
         // handler ran.
         int ticks = 0, ticksInCreate = -1;
         TPeer::Timer1(*l.Form)->SetOnTimer([&](TObject*) { ++ticks; });
         const TNotifyEvent create = l.Form->OnCreate;
         // Wraps the form's own create handler and lets a virtual second pass inside it, after its
         // work but before DoCreate returns. A timer started too early would tick in that time.
         l.Form->OnCreate = [&](TObject* s) {
           create(s);
           l.Run(1000);  // long after the markers were set and the file opened
           ticksInCreate = ticks;
         };
         l.Form->DoCreate();
         EXPECT_EQ(ticksInCreate, 0);
         // The link timer waits on a thread of its own, which a busy machine may
         // start late: give it real time (at most five seconds) to take a tick.
         for (int i = 0; i < 500 && ticks == 0; ++i) {
           // Each round moves the virtual clock by 100 ms but takes about 10 ms of real time, and
           // the loop ends at the first tick.
           l.Run(100);
           std::this_thread::sleep_for(std::chrono::milliseconds(10));
         }
         EXPECT_GT(ticks, 0);
       }},
      {"only the first activation registers and searches", common,
       [](TLife& l) {
         l.Create();
         l.Form->DoActivate();
         EXPECT_TRUE(TPeer::NotifyRegistered(*l.Form));
         ASSERT_NE(TPeer::DeviceRecords(*l.Form), nullptr);
         EXPECT_EQ(TPeer::DevListBox(*l.Form)->Count(), 0);
         // Counted instead of expected to be zero, because the first activation may itself have
         // put up a box, for example when registering failed.
         const size_t boxes = l.Boxes.size();
         // Plugged in after the first search, so a second search would find it and the list would
         // no longer be empty.
         l.Adapter.Plug(std::make_unique<TSimController>("CAR_ESC", "VL46_SL01", "V1.2.3"));
         l.Form->DoActivate();
         EXPECT_EQ(TPeer::DevListBox(*l.Form)->Count(), 0);  // no second search
         EXPECT_EQ(l.Boxes.size(), boxes);           // nor a second registration
       }},
  };
  for (const TLifeCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // A fresh folder, adapter, clock and window for each case. It must be built before the file is
    // written, as it creates the folder. A failed ASSERT inside a case leaves that case's function
    // alone, and the loop goes on to the next.
    TLife life;
    WriteBytes(life.Lang(), c.LangFile);
    c.Run(life);
  }
}

// "autoupdate" decides whether the first activation asks the update server.
TEST(MainWindowLife, AutoUpdateOption) {
  for (const bool autoupdate : {false, true}) {
    SCOPED_TRACE(autoupdate);
    // Declared before the window's fixture, so it still answers while the window is being
    // destroyed.
    TTestHttpServer server;
    TLife life;
    // The address of the local server is written into the file, so the check goes there and its
    // requests can be counted.
    WriteBytes(life.Lang(), "[common]\r\nautoupdate=" + std::string(autoupdate ? "1" : "0") +
                                "\r\nupdate_server=" + server.BaseUrl() + "\r\n");
    life.WriteVersionFile();
    life.Create();
    life.Form->DoActivate();
    // With autoupdate=1 the list must not be empty, with autoupdate=0 it must be.
    EXPECT_EQ(server.Requests().empty(), !autoupdate);
    const size_t requests = server.Requests().size();
    life.Form->DoActivate();
    // Holds for both settings: a count of 0 stays 0, and a check already made is not repeated.
    EXPECT_EQ(server.Requests().size(), requests);  // checked once at most
    // A failed quiet check says nothing (a machine without udev may tell
    // that the notifications could not be registered).
    for (const std::string& box : life.Boxes) EXPECT_EQ(box, "注册USB设备通知失败");
  }
}

}  // namespace
