// The mode list's re-read: the settings of the mode the user picked, read
// again from the device, with the window held as the write and default
// buttons hold it.

#include <cstring>
#include <string>
#include <vector>

#include "app/WindowHold.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "link/HardwareClass.h"
#include "link/Protocol.h"
#include "platform/rtl/FlagHold.h"

// The settings of the mode now selected in the mode combo, read again from
// the device. A failed read puts the combo back on the mode whose settings
// the page holds, so that the next write does not send them under another
// mode, and says so in the message area. The read pumps messages, and a lost
// adapter rebuilds the page meanwhile: the pages give the combo they hold
// afterwards (none once it is freed).
void TfrmInterface::ReReadModeSettings() {
  if (LinkBusy() || !FLink.Connected()) return;
  // As the write and default buttons do: the link busy and the window
  // disabled, both given back however the read ends.
  const TFlagHold busy = MarkLinkBusy();
  const TWindowHold window(*this);
  std::vector<uint8_t> held(SettingsBuffer(), SettingsBuffer() + kSettingsBufferSize);
  const protocol::TResult result = ReadSettingsWithProgress();
  if (result == protocol::TResult::Done) {
    FPageUnread = false;
    ShowParameters();
    return;
  }
  std::memcpy(SettingsBuffer(), held.data(), held.size());
  const int offset = FPages->Model().Layout().ModeRow().Mode;
  TzrStringComboBox* mode = FPages->ModeList();
  if (mode && offset >= 0 && offset < kSettingsBufferSize && held[offset] < mode->Count())
    mode->SetItemIndex(held[offset]);  // the link is still busy: no new read
  ShowMessageText(LangText("mode_read_failed") + " " + LinkResultText(result), TMessageKind::Area);
}
