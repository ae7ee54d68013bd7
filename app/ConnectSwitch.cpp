// The connect button: takes the device off the link and puts it back. The
// link timer's tick obeys the switch; the button's text names the next press.

#include "app/frmInterface.h"
#include "controls/zr_controls.h"
#include "controls/zr_objects.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"

void TfrmInterface::btnConnectClick(TObject*) {
  FLink.ConnectSwitchTurned(!FLink.SwitchedOn());
  if (FLink.SwitchedOn()) {
    // The next tick handshakes anew. A busy span ends; an operation still
    // running keeps the link busy until its own mark ends.
    EndLinkBusy();
    FPolling = false;
    // The lamp is dark until the link is up again: nothing to write yet.
    UpdateWriteButtons();
    if (btnConnect) btnConnect->SetText(UTF8ToUTF16(LangText("DisConnect", "DisConnect")));
    return;
  }
  // Off: the next tick sends the disconnect command once; until then nothing
  // may be written, and the lamp already shows the link as down.
  if (btnConnect) btnConnect->SetText(UTF8ToUTF16(LangText("Connect", "Connect")));
  UpdateWriteButtons();
}
