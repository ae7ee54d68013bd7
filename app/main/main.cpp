// Program entry: keep what each thread reserves of the address space small
// (platform/rtl/ThreadReserves.h: one heap for all threads, 512 KB stacks, some kept, so
// that a limit on the address space still leaves room for GLib's threads),
// grow the heap in large pages (platform/rtl/HeapPages.h: some
// ten thousand objects of the main window then fault in 2 MB pages instead
// of 4 KB ones), start the application object,
// the drawing layers, the scene toolkit (its classes registered) and the
// chart texts, register the shape, effect and plot grid classes and the
// add-on widgets, create the main window from its form and run the message
// loop. An exception that leaves these steps is told in the language of the
// folder's language file: why, and that the program could not start. The
// toolkit shuts down after the last form is gone.
//
// One copy runs per program folder and user (app/ProgramCopy.h): a later
// start of the user brings the first copy's window to the front and says so
// once the first answered that it did; when the first copy ends meanwhile,
// the later start runs in its place. A wait for the first copy that lasts (a
// stopped copy) is said in a window at once, and the person may end it there
// (app/ProgramCopyWait.h). A start that does not hold the folder's lock
// (another user's copy, another program or a process it cannot see holds it,
// or what lies at its place is no usable lock file) goes on and says why and
// that its settings are not saved. A copy of the user started in another
// session is named as such, and the start ends.
//
// A start where this user cannot replace the language file (a folder on a
// read-only mount or closed to this user, another user's file in a shared
// folder with the sticky bit, a full disk) says so and why: nothing else
// would warn before the session's settings are lost.
//
// A logout, a kill (TERM, INT, HUP) or a lost X connection ends the program
// as a close of its window does, with the same save (app/SessionEnd.h).
//
// A start that fails (no X display, a window that could not be made) says
// why on standard error and in a box where it can, and ends with status 1.
// So does a start where this user may not start the threads that GTK needs
// (the limit of the user's processes), or may not open the files the window
// needs (the limit of open files), before GTK starts: in a box too where
// the threads and files of a box are there, else on standard error alone.
//
// With ESCTOOL_EXIT_AFTER_FIRST_FRAME set in the environment the program ends
// (status 0, nothing saved) as soon as the main window has drawn its first
// frame and the X server has it: the start-up benchmark times that from outside.

#include <gtk/gtk.h>

#include <cstdlib>
#include <stdexcept>

#include "app/DialogTexts.h"
#include "app/FileNeeds.h"
#include "app/MemoryNeeds.h"
#include "app/ProgramCopy.h"
#include "app/ProgramCopyWait.h"
#include "app/ProgramStart.h"
#include "app/SessionEnd.h"
#include "app/StartFiles.h"
#include "app/ThreadNeeds.h"
#include "app/WindowRaise.h"
#include "app/frmInterface.h"
#include "app/main/FirstFrameExit.h"
#include "lang/LangCommon.h"
#include "platform/rtl/ErrorOutput.h"
#include "platform/rtl/HeapPages.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/ThreadReserves.h"
#include "platform/rtl/ThreadRoom.h"
#include "platform/vcl/Dialogs.h"

namespace {

// How long a later start waits for the first copy's answer (the first may
// still be starting: it answers once its window shows), and for a first copy
// that is closing to end.
constexpr uint32_t kFirstCopyAnswerWait = 20000;
constexpr uint32_t kFirstCopyEndWait = 20000;
// How long the last lines for standard error may take at the end.
constexpr uint32_t kLastLinesWait = 250;
// How many more threads a message box may start: measured 3 (Pango's font
// matching and sorting, GLib's worker), and 2 more for a desktop's settings
// and bus workers. Where the start's threads are short but these are not,
// the refusal is shown in a box too.
constexpr long kBoxThreads = 5;

void MainExitAfterFirstFrame() {
  if (!std::getenv("ESCTOOL_EXIT_AFTER_FIRST_FRAME") || !Application->MainForm()) return;
  first_frame::ExitAfterFirstFrame(Application->MainForm()->Handle());
}

// Said on standard error too, for a start from a terminal.
void Tell(const std::string& Folder, const std::string& Text) {
  WriteErrorLine("esctool: " + Text);
  try {
    Application->Initialize();
  } catch (const std::exception&) {
    return;  // no display: standard error has said it
  }
  SetDialogTexts(
      LanguageDialogTexts([&Folder](const char* key) { return FolderLangText(Folder, key); }));
  MessageBox(Text, FolderLangText(Folder, "InfoTitle"), MB_OK | MB_ICONINFORMATION);
}

// A start refused for want of room (threads, files): said on standard error
// and, where Box says one can be shown whole, in a box, for a start from a
// menu, where standard error is read by nobody.
void ShowStartRefusal(const std::string& Folder, const std::string& Text, bool Box) {
  WriteErrorLine("esctool: " + Text);
  if (!Box) return;
  try {
    Application->Initialize();
    const auto text = [&Folder](const char* key) { return FolderLangText(Folder, key); };
    SetDialogTexts(LanguageDialogTexts(text));
    MessageBox(Text, text("ErrorTitle"), MB_OK | MB_ICONERROR);
  } catch (const std::exception&) {
    // No display: standard error has said it.
  }
}

// A start that failed: why, and that the program could not start, in the
// language of the folder's language file (on standard error too).
void ShowStartFailure(const std::string& Folder, const std::exception& e) {
  WriteErrorLine(std::string("esctool: ") + e.what());
  if (!Application->Initialized()) return;  // no display: standard error has said it
  try {
    const auto text = [&Folder](const char* key) { return FolderLangText(Folder, key); };
    SetDialogTexts(LanguageDialogTexts(text));
    MessageBox(ActionFailureText(e, "not_done_start", text), text("ErrorTitle"),
               MB_OK | MB_ICONERROR);
  } catch (const std::exception&) {
    // Not even the message could be made: standard error has said it.
  }
}

bool StoppedWaiting(const std::string& Folder) {
  WriteErrorLine("esctool: " + FolderLangText(Folder, "program_wait_stopped"));
  return false;
}

// A later start: true when the first copy has ended and this start takes its
// place, false when it has said what it found and ends. The first copy's
// window is said to come forward only when the first answered that it did;
// if the first copy ends while that is shown, the message closes and this
// start runs in its place.
bool ReferToFirstCopy(TProgramCopy& Copy, const std::string& Folder) {
  TCopyWaitWindow wait(Folder);
  Copy.SetWaitTurn([&wait] { return wait.Turn(); });
  const TComeForwardAnswer answer = Copy.AskFirstToComeForward(kFirstCopyAnswerWait);
  wait.Close();
  if (answer == TComeForwardAnswer::Stopped) return StoppedWaiting(Folder);
  if (answer == TComeForwardAnswer::Raised) {
    bool firstEnded = false;
    Copy.WatchFirstEnd([&firstEnded] {
      firstEnded = true;
      EndRunningDialogs();
    });
    Tell(Folder, FolderLangText(Folder, "program_running"));
    if (!firstEnded && Copy.FirstRuns()) return false;
  }
  const bool tookOver =
      answer != TComeForwardAnswer::NoAnswer && Copy.TakeOverWhenEnded(kFirstCopyEndWait);
  wait.Close();
  Copy.SetWaitTurn(nullptr);
  if (tookOver) return true;
  if (wait.Stopped()) return StoppedWaiting(Folder);
  Tell(Folder, FolderLangText(Folder, "program_not_answering"));
  return false;
}

TComeForward BringMainFormForward() {
  TForm* form = Application->MainForm();
  if (Application->Terminated() || !form) return TComeForward::Closing;
  if (!form->GetVisible()) return TComeForward::NotYet;
  BringWindowForward(form->Handle());
  return TComeForward::Raised;
}

// The program's status: 0 after a session, 1 when the start failed.
int RunProgram(const std::string& Folder) {
  int status = EXIT_SUCCESS;
  try {
    StartProgramLayers();
    EndSessionOnSignals();
    SaveSessionWhenDisplayLost();
    const auto text = [&Folder](const char* key) { return FolderLangText(Folder, key); };
    const std::string lang = Folder + LangFileName;
    std::string notice = FolderUnkeptReason(text);
    if (!notice.empty()) notice += "\n" + text("other_user_session");
    if (const std::string why = LangFileSaveFault(lang, text); !why.empty())
      notice += (notice.empty() ? "" : "\n\n") + text("lang_not_replaceable") + "\n" + lang + "\n" +
                why + " " + text("start_lang_unsaved");
    if (!notice.empty()) Tell(Folder, notice);
    Application->CreateForm<TfrmInterface>();
    SetComeForwardHandler(BringMainFormForward);
    MainExitAfterFirstFrame();
    Application->Run();
  } catch (const std::exception& e) {
    ShowStartFailure(Folder, e);
    status = EXIT_FAILURE;
  } catch (...) {
    ShowStartFailure(Folder, std::runtime_error("unknown exception"));
    status = EXIT_FAILURE;
  }
  SetComeForwardHandler([] { return TComeForward::Closing; });
  StopProgramLayers();
  return status;
}

// Why this start cannot be made whole ("" when it can): GTK ends the
// process where a thread it needs cannot be had, a file refused midway
// leaves a window half built, and a font refused for want of memory leaves
// its texts as empty boxes. A room too small is told before any window.
// Box is set where a box can still be shown whole: the threads a box needs
// are there, the files, and the memory.
std::string StartShortage(const std::string& Folder, bool& Box) {
  const auto text = [&Folder](const char* key) { return FolderLangText(Folder, key); };
  const std::string files = FileShortage("files_start_short", kStartFiles, text);
  const std::string threads = ThreadShortage("threads_start_short", kStartThreads, text);
  const std::string memory = MemoryShortage("memory_start_short", kStartMemory, text);
  if (files.empty() && threads.empty() && memory.empty()) return "";
  Box = files.empty() && ThreadRoomFor(kBoxThreads) &&
        MemoryShortage("memory_start_short", kBoxMemory, text).empty();
  return !threads.empty() ? threads : !files.empty() ? files : memory;
}

int Start() {
  const std::string folder = ExtractProgramFolder();
  bool box = false;
  if (const std::string shortage = StartShortage(folder, box); !shortage.empty()) {
    ShowStartRefusal(folder, shortage, box);
    return EXIT_FAILURE;
  }
  TProgramCopy copy(folder);
  if (copy.Role() == TCopyRole::Later && !ReferToFirstCopy(copy, folder)) return 0;
  if (copy.Role() == TCopyRole::Unreached) {
    Tell(folder,
         copy.UnreachedText([&folder](const char* key) { return FolderLangText(folder, key); }));
    return 0;
  }
  return RunProgram(folder);
}

}  // namespace

// What the program and its libraries say on standard error never makes the
// window wait (platform/rtl/ErrorOutput.h); at the end the last lines get a
// moment to be written.
int main() {
  OpenClosedStandardStreams();
  KeepThreadReservesSmall();
  UseLargeHeapPages();
  RouteLibraryMessages();
  const int status = Start();
  FlushErrorLines(kLastLinesWait);
  return status;
}
