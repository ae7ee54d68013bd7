// Message output: the message area of the current page, the information box,
// and pictures the language file names.

#include <cstring>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "controls/zr_objects_text.h"
#include "lang/LangCommon.h"
#include "lang/SaveFailures.h"
#include "platform/rtl/Debug.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/FileSave.h"
#include "platform/rtl/SaveTargets.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Dialogs.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_resources.h"
#include "scene/zr_scene.h"

TzrMemo* TfrmInterface::MessageArea() const { return InChannelMode() ? zrmMessage : eMessage; }

bool TfrmInterface::MessageAreaShown() const {
  TzrMemo* area = MessageArea();
  return area && area->CheckParentVisible();
}

void TfrmInterface::ShowFailureSeen(const std::string& text, const char* titleKey) {
  ShowTitledText(text, MessageAreaShown() ? TMessageKind::Area : TMessageKind::AreaAndBox,
                 titleKey);
}

void TfrmInterface::ShowMessageText(const std::string& text, TMessageKind kind) {
  ShowTitledText(text, kind, "InfoTitle");
}

void TfrmInterface::ShowFailureText(const std::string& text, TMessageKind kind) {
  ShowTitledText(text, kind, "ErrorTitle");
}

// The box runs a nested message loop in which timer ticks and device messages
// may report again: their texts reach the area at once and wait for the box,
// which shows them one after the other once the open one has closed.
void TfrmInterface::ShowTitledText(const std::string& text, TMessageKind kind,
                                   const char* titleKey) {
  if (kind != TMessageKind::Box) {
    if (TzrMemo* area = MessageArea()) {
      area->Lines()->Insert(0, UTF8ToUTF16(text));
      area->GoToTextBegin();
    }
  }
  if (kind == TMessageKind::Area) return;
  FPendingInfo.push_back({text, titleKey});
  if (FPendingInfo.size() > 1) return;  // the box is open; its loop shows this later
  while (!FPendingInfo.empty()) {
    try {
      ShowInfoBox(FPendingInfo.front().Text, FPendingInfo.front().TitleKey);
    } catch (...) {
      FPendingInfo.clear();
      throw;
    }
    FPendingInfo.erase(FPendingInfo.begin());
  }
}

void TfrmInterface::ShowInfoBox(const std::string& text, const char* titleKey) {
  if (!FInfoForm) FInfoForm = new TfrmInfo(this);
  FInfoForm->ControlsScene->SetStyle(SceneStyle);
  // Centred on the main window, wherever it stands; on a narrower window the
  // box starts left of it.
  FInfoForm->SetMessage(UTF8ToUTF16(text));
  FInfoForm->SetPosition(poMainFormCenter);
  FInfoForm->SetCaption(LangFileBoxText(titleKey));
  FInfoForm->btnOk->SetText(UTF8ToUTF16(LangFileBoxText("btn_Ok")));
  FInfoForm->ShowModal();
}

// A picture named by the language file: the image keeps what it had when the
// file cannot be read.
void TfrmInterface::LoadPicture(TzrImage* image, const std::string& name) {
  if (!image || name.empty()) return;
  TzrBitmap picture;
  if (!ReadPictureFile(ExtractProgramFolder() + name, picture)) return;
  image->GetBitmap()->Assign(&picture);
  image->Repaint();
}

// A file that is not there is passed over; one that is there but cannot be
// shown (no file, too large, not a picture) is told once the window shows.
bool TfrmInterface::ReadPictureFile(const std::string& path, TzrBitmap& picture) {
  const TFileReadFault fault = CheckFileKind(path, kImageFileLimit);
  if (fault != TFileReadFault::None) {
    if (fault != TFileReadFault::Missing)
      NoteStartRead(path, fault, kImageFileLimit, "start_picture_none");
    return false;
  }
  picture.LoadFromFile(path, 0);
  if (!picture.IsEmpty()) return true;
  NoteStartFault({path, "file_not_picture", "start_picture_none", 0, ""});
  return false;
}

std::string TfrmInterface::WriteFailureReason(int code) const {
  return ::WriteFailureReason(code, [this](const char* key) { return LangText(key); });
}

// A write that failed for want of memory says so; a save refused because its
// path leads to no file says what lies there; one refused because a file
// appeared at its name, or whose folder is gone, says so; any other failure
// gives the system's reason for the write, as the file's folder explains it.
std::string TfrmInterface::WriteFailureText(const std::string& headlineKey,
                                            const std::string& fileName,
                                            const std::exception& e) const {
  const int code = WriteErrorCode(e);
  const char* key = FailureReasonKey(e);
  const auto text = [this](const char* k) { return LangText(k); };
  std::string reason;
  if (code == 0 && key && std::strcmp(key, "fail_no_memory") == 0)
    reason = LangText(key);
  else if (dynamic_cast<const ESaveTargetNotFile*>(&e) || dynamic_cast<const EFileAppeared*>(&e) ||
           dynamic_cast<const EFolderGone*>(&e))
    reason = SaveFailureReason(e, text);
  else
    reason = ::WriteFailureReason(code, fileName, text);
  return LangText(headlineKey) + "\n" + fileName + "\n" + reason;
}

void TfrmInterface::ShowWriteFailure(const std::string& headlineKey, const std::string& fileName,
                                     const std::exception& e) {
  ShowSaveFailure(WriteFailureText(headlineKey, fileName, e));
}

void TfrmInterface::ShowSaveFailure(const std::string& text) {
  MessageBox(text, LangText("SaveFailTitle"), MB_OK | MB_ICONERROR);
}

std::string TfrmInterface::ActionFailureText(const std::exception& e,
                                             const char* notDoneKey) const {
  return ::ActionFailureText(e, notDoneKey, [this](const char* key) { return LangText(key); });
}

void TfrmInterface::ShowActionFailure(const std::exception& e, const char* notDoneKey) {
  OutputDebugString(std::string("failure: ") + e.what());
  MessageBox(ActionFailureText(e, notDoneKey), LangText("ErrorTitle"), MB_OK | MB_ICONERROR);
}
