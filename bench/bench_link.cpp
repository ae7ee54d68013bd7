// The settings block moved over the simulated adapter with zero latency:
// CPU time per 16-byte chunk of a 688-byte settings write and read, and the
// heap allocations the link itself makes per chunk and per report (the
// simulated adapter's own allocations are not counted; goal: none per chunk,
// the "working" lamp's blinking included). The baseline is the simulated
// adapter alone carrying the same reports, the three interleaved in the same
// run.

// The counting operator new below is paired with the library's delete, which
// releases with free(); the compiler cannot see that pairing. The whole file
// is that program's.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <new>
#include <vector>

#include "app/frmInterface.h"
#include "bench/interleaved.h"
#include "controls/XwTimer.h"
#include "platform/hid/HidApi.h"
#include "platform/rtl/Clock.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimAdapter.h"
#include "tests/support/SimController.h"

namespace {

std::atomic<long> gAllocations{0};
thread_local bool gCounting = true;

// Forwards to the simulated adapter with allocation counting paused, so that
// the figures are the link's own.
class TUncountedBackend : public hid::THidBackend {
 public:
  explicit TUncountedBackend(hid::THidBackend& inner) : FInner(inner) {}
  struct TPause {
    TPause() { gCounting = false; }
    ~TPause() { gCounting = true; }
  };
  int Init() override {
    TPause p;
    return FInner.Init();
  }
  int Exit() override {
    TPause p;
    return FInner.Exit();
  }
  hid::hid_device_info* Enumerate(unsigned short v, unsigned short p) override {
    TPause pause;
    return FInner.Enumerate(v, p);
  }
  void FreeEnumeration(hid::hid_device_info* list) override {
    TPause p;
    FInner.FreeEnumeration(list);
  }
  hid::hid_device* OpenPath(const char* path) override {
    TPause p;
    return FInner.OpenPath(path);
  }
  void Close(hid::hid_device* device) override {
    TPause p;
    FInner.Close(device);
  }
  int ReadTimeout(hid::hid_device* d, unsigned char* data, size_t length, int ms) override {
    TPause p;
    return FInner.ReadTimeout(d, data, length, ms);
  }
  int WriteTimeout(hid::hid_device* d, const unsigned char* data, size_t length, int ms) override {
    TPause p;
    return FInner.WriteTimeout(d, data, length, ms);
  }

 private:
  hid::THidBackend& FInner;
};

constexpr int kSettingsLength = 688;
constexpr int kChunks = kSettingsLength / 16 + 1;  // 43 full chunks and the empty one
constexpr double kAllocationGoal = 0;
constexpr int kRounds = 501;

struct TBench {
  TScopedVirtualClock Clock{1000, 10};
  TSimAdapter Adapter;
  TUncountedBackend Uncounted{Adapter};
  std::unique_ptr<TfrmInterface> Form = std::make_unique<TfrmInterface>(nullptr);
  TSimController* Controller;
  TSimDevice* Device;

  TBench() {
    auto controller = std::make_unique<TSimController>("CAR_ESC", "VL45_BSD01", "V1");
    controller->Settings.assign(kSettingsLength, 0x5A);
    Controller = controller.get();
    Device = &Adapter.Plug(std::move(controller));
    // The benchmark drives the transfers itself; the link timer stays quiet.
    TPeer::Timer1(*Form)->SetOnTimer(nullptr);
    hid::SetHidBackend(&Uncounted);
    TPeer::HidCtlDeviceArrival(*Form);
    TPeer::Connected(*Form) = true;
    TPeer::LinkBusy(*Form) = true;
  }
};

// The simulated adapter's own share: the same reports written and read
// through the HID layer, without the link protocol around them.
void SimulatedTraffic(TSimDevice& device, hid::hid_device* handle, int reports) {
  uint8_t report[65] = {};
  const std::vector<uint8_t> frame = SimShortFrame(0xA5, 2, 0x5A);
  for (int i = 0; i < reports; ++i) {
    device.Reply(frame);
    report[0] = 1;
    hid::hid_write_to(handle, report, 25, 300);
    hid::hid_read_timeout(handle, report, 49, 150);
  }
}

// A transfer with the allocations made meanwhile added to Count (the
// device's record of written reports is cleared first, uncounted).
bool Counted(TBench& Bench, long& Count, const std::function<bool()>& Transfer) {
  Bench.Device->Written.clear();
  const long before = gAllocations.load();
  const bool ok = Transfer();
  Count += gAllocations.load() - before;
  return ok;
}

void BM_SettingsTransfers(benchmark::State& state) {
  TBench bench;
  const std::vector<uint8_t> data(kSettingsLength, 0xA5);
  std::vector<uint8_t> out(TDeviceLink::kBlockBufferSize);
  hid::hid_device* handle = hid::hid_open_path(bench.Device->Path().c_str());
  TDeviceLink& link = TPeer::Link(*bench.Form);
  const auto write = [&] {
    return TDeviceLinkTestPeer::WriteBlock(link, 8, data.data(), 500, kSettingsLength);
  };
  const auto read = [&] { return link.ReadBlock(9, out.data(), false); };
  // One of each first: what the first one sets up once is not counted.
  bool ok = write() && read();
  long writes = 0, reads = 0;
  std::vector<double> medians;
  for (auto _ : state)
    medians = InterleavedMedians(kRounds, {[&] { ok = Counted(bench, writes, write) && ok; },
                                           [&] { ok = Counted(bench, reads, read) && ok; },
                                           [&] {
                                             bench.Device->Written.clear();
                                             SimulatedTraffic(*bench.Device, handle, 2 * kChunks);
                                           }});
  hid::hid_close(handle);
  if (!ok) state.SkipWithError("a transfer failed");
  const double perChunk = double(kRounds) * kChunks;
  const double write_ns = medians[0] / kChunks * 1e9, read_ns = medians[1] / kChunks * 1e9,
               adapter_ns = medians[2] / kChunks * 1e9;
  state.counters["write_allocs_per_chunk"] = double(writes) / perChunk;
  state.counters["read_allocs_per_chunk"] = double(reads) / perChunk;
  state.counters["allocs_goal"] = kAllocationGoal;
  state.counters["write_ns_per_chunk"] = write_ns;
  state.counters["read_ns_per_chunk"] = read_ns;
  state.counters["adapter_ns_per_chunk"] = adapter_ns;
  std::printf(
      "settings write / read: %.2f / %.2f heap allocations per chunk (goal 0); %.0f / %.0f ns "
      "per chunk = %.1fx / %.1fx the simulated adapter alone carrying the same reports\n",
      double(writes) / perChunk, double(reads) / perChunk, write_ns, read_ns, write_ns / adapter_ns,
      read_ns / adapter_ns);
}

}  // namespace

BENCHMARK(BM_SettingsTransfers)->Iterations(1)->Unit(benchmark::kMillisecond);

// Counts every allocation; the library's operator delete releases with free().
void* operator new(std::size_t size) {
  if (gCounting) gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

#pragma GCC diagnostic pop
