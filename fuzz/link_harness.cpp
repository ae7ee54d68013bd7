/*
 * Feeds the fuzz input to a device link as reports of a simulated adapter: each frame or report
 * the link sends releases the next slice, and QueueRest releases what is left from the same read
 * position. Reset comes first, since it makes the link and view, then PlugReplying, then Open.
 */
#include "fuzz/link_harness.h"

#include <algorithm>
#include <vector>

void TFuzzLinkView::AdapterLost() {
  ++Lost;
  if (Link) Link->Close();
}

class TLinkHarness::TReplyModel : public TSimDeviceModel {
 public:
  // Only the pointer is kept, so the input must outlive the replies.
  TReplyModel(const uint8_t* Data, size_t Size) : FData(Data), FSize(Size) {}
  void OnFrame(const std::vector<uint8_t>&, TSimDevice& device) override { Next(device); }
  bool OnReport(const uint8_t*, size_t, TSimDevice& device) override {
    Next(device);
    return true;
  }
  // One report of the input, when any is left.
  bool Next(TSimDevice& device) {
    if (FPos >= FSize) return false;
    // With 64-byte reports, 100 bytes of input go out as 64 and then 36, the last one unpadded.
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

TLinkHarness& TLinkHarness::Get() {
  // Never freed: the adapter outlives every input, and the process ends with it.
  static TLinkHarness* harness = new TLinkHarness();
  return *harness;
}

void TLinkHarness::Reset() {
  // The link lets go of its handles and listing before the devices go.
  if (Link) Link->End();
  // The link was built on the view, so it goes first.
  Link.reset();
  View.reset();
  for (TSimDevice* device : Adapter.Devices())
    if (device->Plugged()) Adapter.Unplug(*device);
  Adapter.Clear();
  // The adapter was handed the model with its device, so both pointers would dangle after Clear.
  Device = nullptr;
  FModel = nullptr;
  View = std::make_unique<TFuzzLinkView>();
  Link = std::make_unique<TDeviceLink>(*View);
  View->Link = Link.get();
}

TSimDevice& TLinkHarness::PlugReplying(const uint8_t* Data, size_t Size, uint16_t Vendor,
                                       uint16_t Product) {
  auto model = std::make_unique<TReplyModel>(Data, Size);
  FModel = model.get();
  Device = &Adapter.Plug(std::move(model), Vendor, Product);
  return *Device;
}

bool TLinkHarness::Open(TDeviceLink::TDeviceKind Kind) {
  Link->ListAdapters(nullptr);
  Link->PickAdapter(0);
  if (!Link->DevicePath() || !Link->OpenPicked()) return false;
  Link->UseMarkersOf(Kind);
  return true;
}

void TLinkHarness::QueueRest() {
  while (FModel && FModel->Next(*Device)) {
  }
}
