#include "fuzz/link_harness.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include "app/MyThread.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "controls/zr_memo.h"
#include "fuzz/fuzz_support.h"
#include "platform/vcl/ListBox.h"
#include "tests/support/FrmInterfaceTestPeer.h"

class TLinkHarness::TReplyModel : public TSimDeviceModel {
 public:
  TReplyModel(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  void OnFrame(const std::vector<uint8_t>&, TSimDevice& device) override { Next(device); }
  bool OnReport(const uint8_t*, size_t, TSimDevice& device) override {
    Next(device);
    return true;
  }
  // One report of the input, when any is left.
  bool Next(TSimDevice& device) {
    if (FPos >= FSize) return false;
    const size_t n = std::min(FSize - FPos, size_t(device.InputReportLength));
    device.ReplyRaw(std::vector<uint8_t>(FData + FPos, FData + FPos + n));
    FPos += n;
    return true;
  }

 private:
  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// The link's counters, markers and buffers that a device's removal leaves
// as they were (the next arrival or connection sets them), kept from start.
struct TLinkHarness::TLinkFields {
  explicit TLinkFields(TfrmInterface& F)
      : FrameStart(TPeer::FrameStart(F)),
        FrameEnd(TPeer::FrameEnd(F)),
        ReadAttempts(TPeer::ReadAttempts(F)),
        SettingsRead(TPeer::SettingsRead(F)),
        Upgrading(TPeer::Upgrading(F)),
        Reconnect(TPeer::Reconnect(F)),
        ConnectSwitch(TPeer::ConnectSwitch(F)),
        DisconnectSent(TPeer::DisconnectSent(F)),
        StatusKey(TPeer::StatusKey(F)),
        PendingFirmware(TPeer::PendingFirmware(F)),
        BootWait(TPeer::BootWait(F)),
        Params(F.Params(), F.Params() + TfrmInterface::kParamsSize),
        DeviceData(TPeer::DeviceData(F), TPeer::DeviceData(F) + sizeof TPeer::DeviceData(F)),
        ChannelPresent(TPeer::ChannelPresent(F), TPeer::ChannelPresent(F) + 8),
        ChannelTuning(TPeer::ChannelTuning(F), TPeer::ChannelTuning(F) + 4) {}

  void Restore(TfrmInterface& F) const {
    TPeer::FrameStart(F) = FrameStart;
    TPeer::FrameEnd(F) = FrameEnd;
    TPeer::ReadAttempts(F) = ReadAttempts;
    TPeer::SettingsRead(F) = SettingsRead;
    TPeer::Upgrading(F) = Upgrading;
    TPeer::Reconnect(F) = Reconnect;
    TPeer::ConnectSwitch(F) = ConnectSwitch;
    TPeer::DisconnectSent(F) = DisconnectSent;
    TPeer::StatusKey(F) = StatusKey;
    TPeer::PendingFirmware(F) = PendingFirmware;
    TPeer::BootWait(F) = BootWait;
    std::copy(Params.begin(), Params.end(), F.Params());
    std::copy(DeviceData.begin(), DeviceData.end(), TPeer::DeviceData(F));
    std::fill(TPeer::BlockBuffer(F), TPeer::BlockBuffer(F) + TfrmInterface::kBlockBufferSize, 0);
    std::copy(ChannelPresent.begin(), ChannelPresent.end(), TPeer::ChannelPresent(F));
    std::copy(ChannelTuning.begin(), ChannelTuning.end(), TPeer::ChannelTuning(F));
  }

  uint8_t FrameStart, FrameEnd;
  int32_t ReadAttempts;
  bool SettingsRead, Upgrading, Reconnect, ConnectSwitch;
  int32_t DisconnectSent;
  std::string StatusKey;
  int32_t PendingFirmware;
  bool BootWait;
  std::vector<uint8_t> Params, DeviceData;
  std::vector<bool> ChannelPresent;
  std::vector<uint8_t> ChannelTuning;
};

TLinkHarness& TLinkHarness::Get() {
  // Never freed: the window outlives every input, and the process ends with it.
  static TLinkHarness* harness = new TLinkHarness();
  return *harness;
}

TLinkHarness::TLinkHarness() {
  Form = std::make_unique<TfrmInterface>(nullptr);
  // The harness runs the link's ticks itself.
  Form->Timer1->SetOnTimer(nullptr);
  TfrmInfo::ModalHandler = [](TfrmInfo&) { return static_cast<int>(mrOk); };
  FStartFields = std::make_unique<TLinkFields>(*Form);
  FStartState = State();
}

TLinkHarness::~TLinkHarness() {
  Form.reset();
  TfrmInfo::ModalHandler = nullptr;
}

std::string TLinkHarness::State() const {
  TfrmInterface& F = *Form;
  std::string state;
  for (bool flag :
       {TPeer::Device(F) != nullptr, TPeer::DevicePath(F) != nullptr, TPeer::Connected(F),
        TPeer::Polling(F), TPeer::Busy(F), TPeer::LoadingSettings(F),
        TPeer::Thread(F) && !TPeer::Thread(F)->Finished(), TPeer::ProgressForm(F) != nullptr})
    state += flag ? '1' : '0';
  state += " " + F.FModel + "/" + F.FHardware + "/" + F.FFirmware + "/" + F.FDeviceExtraId;
  state += " adapters " + std::to_string(F.DevListBox->Count());
  state += " messages " + std::to_string(F.eMessage ? F.eMessage->GetLineCount() : 0);
  return state;
}

void TLinkHarness::Reset() {
  bool plugged = false;
  for (TSimDevice* device : Adapter.Devices())
    if (device->Plugged()) {
      Adapter.Unplug(*device);
      plugged = true;
    }
  if (plugged) Form->HidCtlDeviceRemove();
  Adapter.Clear();
  Device = nullptr;
  FModel = nullptr;
  FStartFields->Restore(*Form);
  const std::string state = State();
  if (state != FStartState)
    std::fprintf(stderr, "after start: %s\nnow:         %s\n", FStartState.c_str(), state.c_str());
  FuzzCheck(state == FStartState, "the window is back in its state after start");
}

TSimDevice& TLinkHarness::PlugReplying(const uint8_t* Data, size_t Size, uint16_t Vendor,
                                       uint16_t Product) {
  auto model = std::make_unique<TReplyModel>(Data, Size);
  FModel = model.get();
  Device = &Adapter.Plug(std::move(model), Vendor, Product);
  return *Device;
}

void TLinkHarness::Arrive() { Form->HidCtlDeviceArrival(); }

void TLinkHarness::QueueRest() {
  while (FModel && FModel->Next(*Device)) {
  }
}
