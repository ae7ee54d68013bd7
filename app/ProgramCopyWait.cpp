#include "app/ProgramCopyWait.h"

#include "app/ProgramCopy.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/ErrorOutput.h"

namespace {

// How long a wait lasts before the window says so: a running copy answers
// well within it.
constexpr uint32_t kWaitShowAfter = 400;

}  // namespace

TCopyWaitWindow::TCopyWaitWindow(const std::string& Folder)
    : FFolder(Folder), FStart(GetTickCount()) {}

bool TCopyWaitWindow::Turn() {
  if (!FShown && GetTickCount() - FStart >= kWaitShowAfter) Show();
  return FWindow.Turn();
}

void TCopyWaitWindow::Close() {
  FShown = false;  // a wait that follows is said anew
  FStart = GetTickCount();
  FWindow.Close();
}

// Said on standard error too, for a start from a terminal (and alone where
// there is no display).
void TCopyWaitWindow::Show() {
  FShown = true;
  const std::string text = FolderLangText(FFolder, "program_waiting");
  WriteErrorLine("esctool: " + text);
  FWindow.Show(FolderLangText(FFolder, "program_waiting_title"), text,
               FolderLangText(FFolder, "program_stop_waiting"));
}
