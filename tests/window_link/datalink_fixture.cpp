/*
 * Swaps a simulated data link box in behind the adapter, sets the form's mode before the arrival
 * is handled, and reads memo and control text back as UTF-8 for comparison with plain strings.
 */
#include "tests/window_link/datalink_fixture.h"

#include "app/frmInterface.h"
#include "controls/zr_controls.h"
#include "controls/zr_memo.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FrmInterfaceTestPeer.h"

TSimDataLink& DataLinkFixture::PlugDataLink() {
  if (Device) Adapter.Unplug(*Device);  // one adapter at a time: no picker
  auto link = std::make_unique<TSimDataLink>();
  // Taken before the move below empties the local pointer; Link only observes the box and is
  // replaced at the next plug.
  Link = link.get();
  Device = &Adapter.Plug(std::move(link), 0x0483, 0x5720, L"FS DATALINK");
  Device->InputReportLength = 49;
  Device->OutputReportLength = 49;
  return *Link;
}

TSimDataLink& DataLinkFixture::ArriveInMode(void (TfrmInterface::*mode)(TObject*)) {
  TSimDataLink& link = PlugDataLink();
  (Form.get()->*mode)(nullptr);
  Arrive();
  return link;
}

void DataLinkFixture::Tick() { TPeer::Timer1Timer(*Form, Form.get()); }

std::vector<std::string> DataLinkFixture::Lines(const TzrMemo* memo) {
  std::vector<std::string> lines;
  for (const std::u16string& line : memo->GetUnwrapLines()) lines.push_back(UTF16ToUTF8(line));
  return lines;
}

std::string DataLinkFixture::Text(const TzrTextControl* control) {
  return UTF16ToUTF8(control->GetText());
}
