/*
 * Moves HID reports between the program and simulated devices in memory. A written report is cut
 * down to its link frame and handed to the device's model; the replies the model queues wait in
 * FInput until a read takes them. On the way there Queue may hold back, double, halve or precede a
 * reply, judged together with FAnswered, which Write sets before it calls the model. The adapter
 * owns the devices and an open handle only points at one, so a handle must not be used once its
 * device has been cleared.
 */
#include "tests/support/SimAdapter.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <fstream>
#include <iterator>
#include <sstream>

#include "platform/rtl/Clock.h"
#include "platform/rtl/FileDescriptor.h"

using namespace hid;

// Works from the high bit down with polynomial 0x1021, start value 0 and no final inversion, so no
// bytes give 0. The single byte 0x01 enters as 0x0100, reaches 0x8000 after seven shifts, and the
// eighth drops that bit and leaves 0x1021.
uint16_t SimCrc16Xmodem(const uint8_t* data, size_t count) {
  uint16_t crc = 0;
  for (size_t i = 0; i < count; ++i) {
    crc ^= static_cast<uint16_t>(data[i] << 8);
    for (int bit = 0; bit < 8; ++bit)
      crc = (crc & 0x8000) ? static_cast<uint16_t>((crc << 1) ^ 0x1021)
                           : static_cast<uint16_t>(crc << 1);
  }
  return crc;
}

// The third byte is the command's complement: command 2 travels as 2, 253.
std::vector<uint8_t> SimShortFrame(uint8_t start, uint8_t command, uint8_t end) {
  return {start, command, static_cast<uint8_t>(255 - command), end};
}

// The start and end markers are not compared, so a caller that cares about them checks them
// itself.
bool SimIsShortFrame(const std::vector<uint8_t>& frame, uint8_t command) {
  return frame.size() == 4 && frame[1] == command && frame[2] == 255 - command;
}

// Both the index and the checksum go low byte first: index 300 becomes 44, 1. With n = 16 the
// frame has 24 bytes, data at 5 to 20, checksum at 21 and 22, end marker at 23. n must lie in 0 to
// 255 to fit its byte, and data must hold n bytes.
std::vector<uint8_t> SimDataFrame(uint8_t start, uint8_t command, uint16_t index,
                                  const uint8_t* data, int n, uint8_t end) {
  std::vector<uint8_t> frame(static_cast<size_t>(8 + n), 0);
  frame[0] = start;
  frame[1] = command;
  frame[2] = static_cast<uint8_t>(n);
  frame[3] = static_cast<uint8_t>(index & 0xFF);
  frame[4] = static_cast<uint8_t>(index >> 8);
  for (int i = 0; i < n; ++i) frame[5 + i] = data[i];
  // The checksum covers the start marker through the last data byte, not itself or the end marker.
  const uint16_t crc = SimCrc16Xmodem(frame.data(), static_cast<size_t>(5 + n));
  frame[5 + n] = static_cast<uint8_t>(crc & 0xFF);
  frame[6 + n] = static_cast<uint8_t>(crc >> 8);
  frame[7 + n] = end;
  return frame;
}

TReplyFaults SimFaultOnce(
    std::function<bool(const std::vector<uint8_t>& answered, const std::vector<uint8_t>& reply)>
        picks,
    TReplyFault fault) {
  // Copies of a std::function copy what it captured; the shared flag keeps the fault single across
  // all of them.
  auto fired = std::make_shared<bool>(false);
  return [=](const std::vector<uint8_t>& answered, const std::vector<uint8_t>& reply) {
    if (*fired || !picks(answered, reply)) return TReplyFault::None;
    *fired = true;
    return fault;
  };
}

bool SimIsChunk(const std::vector<uint8_t>& frame, uint8_t command, int index) {
  // The size test comes first because size() - 8 is unsigned and would wrap on a shorter frame.
  // The checksum is not looked at.
  return frame.size() >= 8 && frame[1] == command && frame[2] == frame.size() - 8 &&
         frame[3] + 256 * frame[4] == index;
}

uint8_t SimReportId(size_t frameLength) {
  switch (frameLength) {
    case 4:
      return 1;
    case 8:
      return 2;
    case 9:
      return 3;
    case 24:
      return 4;
    default:
      // Other lengths up to 24 travel in the 24-byte report and are padded there; longer frames
      // get identifier 0.
      return frameLength <= 24 ? 4 : 0;
  }
}

namespace {

// Frame length of an output report: by identifier for the short, command and
// mode frames; from the length byte for data frames.
size_t WrittenFrameLength(const unsigned char* report, size_t length) {
  size_t frame = 0;
  switch (report[0]) {
    case 1:
      frame = 4;
      break;
    case 2:
      frame = 8;
      break;
    case 3:
      frame = 9;
      break;
    default:
      // The identifier shifts the frame by one, so report[3] is the frame's length byte. With 5
      // there, the frame is 13 bytes and the rest of the report is padding to drop.
      frame = length > 3 ? 8 + report[3] : length - 1;
      break;
  }
  // A length byte that claims more than was written must not make the caller read past the report.
  // This needs a length of at least 1, which Write ensures.
  return std::min(frame, length - 1);
}

// Derives from the library's handle type so that the back end can pass it out as hid_device and
// cast it back. It does not own the device.
struct TSimHandle : hid_device {
  TSimDevice* Device = nullptr;
};

}  // namespace

TSimDevice::TSimDevice(std::string path, uint16_t vendor, uint16_t product,
                       std::wstring productText, std::unique_ptr<TSimDeviceModel> model)
    : FPath(std::move(path)),
      FVendor(vendor),
      FProduct(product),
      FProductText(std::move(productText)),
      FModel(std::move(model)) {}

void TSimDevice::SetPlugged(bool plugged) {
  // The knobs, counters, Written and the model keep their state across unplugging; only the
  // replies on their way are lost.
  FPlugged = plugged;
  if (plugged) return;
  FInput.clear();
  FHeld.clear();
}

namespace {

std::vector<uint8_t> ReportOf(const std::vector<uint8_t>& frame) {
  const uint8_t id = SimReportId(frame.size());
  const size_t slot = id == 1 ? 4 : id == 2 ? 8 : id == 3 ? 9 : id == 4 ? 24 : 48;
  // The device sends whole reports: a shorter frame is padded with zeros and
  // the report's last frame byte repeats the end marker, where the program
  // looks for it.
  std::vector<uint8_t> report(1 + std::max(slot, frame.size()), 0);
  report[0] = id;
  std::copy(frame.begin(), frame.end(), report.begin() + 1);
  // A 13-byte frame fills report bytes 1 to 13, bytes 14 to 23 stay zero, and byte 24 repeats its
  // end marker.
  if (!frame.empty() && frame.size() < slot) report[slot] = frame.back();
  return report;
}

}  // namespace

void TSimDevice::Queue(std::vector<uint8_t> report, const std::vector<uint8_t>& reply,
                       bool framed) {
  // The choice is made when the reply is queued, not when it is read, so changing ReplyFaults
  // leaves replies already queued as they are.
  const TReplyFault fault = ReplyFaults ? ReplyFaults(FAnswered, reply) : TReplyFault::None;
  switch (fault) {
    case TReplyFault::Late:
      FHeld.push_back(std::move(report));
      return;
    case TReplyFault::Stray:
      // The stray goes straight into FInput, so it draws no fault of its own. A raw reply begins
      // with an identifier instead of a marker, so it arrives without a stray.
      if (framed && !reply.empty())
        FInput.push_back(ReportOf(SimShortFrame(reply.front(), 2, reply.back())));
      break;
    case TReplyFault::Duplicate:
      // This is the extra copy; the push after the switch adds the other.
      FInput.push_back(report);
      break;
    case TReplyFault::Short:
      // A 25-byte report shrinks to 12 bytes. At least one byte remains, so the result is not
      // taken for a time-out.
      report.resize(std::max<size_t>(1, report.size() / 2));
      break;
    case TReplyFault::None:
      break;
  }
  FInput.push_back(std::move(report));
}

void TSimDevice::Reply(const std::vector<uint8_t>& frame) { Queue(ReportOf(frame), frame, true); }

void TSimDevice::ReplyRaw(const std::vector<uint8_t>& report) { Queue(report, report, false); }

int TSimDevice::Read(unsigned char* data, size_t length, int milliseconds) {
  // A poll leaves the knobs and the read count untouched, so draining the queue does not shift
  // when a planned fault strikes.
  if (milliseconds == 0) return TakeQueued(data, length);
  // Tested before counting down: with 2, two waiting reads run and the third finds the device
  // gone. The knob then stays at 0, so a device plugged in again is lost at its next waiting read
  // unless the knob is reset.
  if (UnplugAfterReads == 0) SetPlugged(false);
  if (UnplugAfterReads > 0) --UnplugAfterReads;
  if (!FPlugged) throw EHidError("The device is not connected.");
  ++Reads;
  if (SilentReads > 0 || FInput.empty()) {
    if (SilentReads > 0) --SilentReads;
    // A negative time-out sleeps for 0 here instead of waiting without end.
    Sleep(static_cast<uint32_t>(std::max(milliseconds, 0)));
    return 0;
  }
  return TakeQueued(data, length);
}

int TSimDevice::TakeQueued(unsigned char* data, size_t length) {
  if (!FPlugged) throw EHidError("The device is not connected.");
  if (FInput.empty()) return 0;
  std::vector<uint8_t> report = std::move(FInput.front());
  FInput.pop_front();
  // An empty report gives nothing, as a time-out does.
  if (report.empty()) return 0;
  // The report has already left the queue, so bytes beyond the caller's buffer are lost, not kept
  // for the next read.
  const size_t count = std::min(length, report.size());
  std::memcpy(data, report.data(), count);
  return static_cast<int>(count);
}

namespace {

// What names the run a written report belongs to: the test running, or the
// process's command line where no test runs (a corpus replay).
std::string RunName() {
  if (const auto* test = ::testing::UnitTest::GetInstance()->current_test_info())
    return std::string(test->test_suite_name()) + "." + test->name();
  std::ifstream cmdline("/proc/self/cmdline", std::ios::binary);
  std::string name((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
  // Arguments in cmdline are divided by null bytes; spaces keep the log line readable as text.
  std::replace(name.begin(), name.end(), '\0', ' ');
  return name;
}

// With ESCTOOL_REPORT_LOG naming a file, every report the program writes to
// a simulated device is appended to it as one line: the run, the device, the
// time on a virtual clock ("-" on the real one, whose times differ from run
// to run), what became of the write and the report's bytes in hex. Lines of
// one run keep their order, so two builds' logs compare run by run
// (scripts/device_reports.sh).
void LogReport(const std::string& path, const unsigned char* data, size_t length,
               const char* outcome) {
  const char* log = std::getenv("ESCTOOL_REPORT_LOG");
  if (!log || !*log) return;
  std::ostringstream line;
  line << RunName() << '\t' << path << '\t';
  if (dynamic_cast<TVirtualClock*>(&Clock()))
    line << GetTickCount();
  else
    line << '-';
  line << '\t' << outcome << '\t';
  static const char kDigits[] = "0123456789abcdef";
  for (size_t i = 0; i < length; ++i) line << kDigits[data[i] >> 4] << kDigits[data[i] & 15];
  line << '\n';
  // One write per line: lines of processes running side by side stay whole.
  std::FILE* file = std::fopen(log, "ab");
  // A log that cannot be opened is passed over and does not fail the test.
  if (!file) return;
  const std::string text = line.str();
  // Buffering has to be set before the first operation on the stream.
  std::setvbuf(file, nullptr, _IOFBF, text.size() + 1);
  std::fwrite(text.data(), 1, text.size(), file);
  std::fclose(file);
}

}  // namespace

// Returns the full length when the report is taken, 0 after a refused write has waited out its
// time-out, and -1 when the device is gone or the report holds no frame byte.
int TSimDevice::Write(const unsigned char* data, size_t length, int milliseconds) {
  if (!FPlugged) {
    LogReport(FPath, data, length, "gone");
    return -1;
  }
  if (RefuseWrites != 0) {
    LogReport(FPath, data, length, "refused");
    // A negative value is not counted down, so it refuses until it is changed. A refused write
    // neither releases late replies nor reaches Written.
    if (RefuseWrites > 0) --RefuseWrites;
    Sleep(static_cast<uint32_t>(std::max(milliseconds, 0)));
    return 0;
  }
  LogReport(FPath, data, length, length < 2 ? "short" : "taken");
  if (length < 2) return -1;
  // Late replies arrive now, after the program has given up waiting for them.
  for (std::vector<uint8_t>& held : FHeld) FInput.push_back(std::move(held));
  FHeld.clear();
  // While OnReport runs, replies answer the whole report; before OnFrame this is replaced by the
  // cut frame. Fault pickers see whichever form the model was given.
  FAnswered.assign(data, data + length);
  if (FModel && FModel->OnReport(data, length, *this)) return static_cast<int>(length);
  const size_t frameLength = WrittenFrameLength(data, length);
  std::vector<uint8_t> frame(data + 1, data + 1 + frameLength);
  Written.push_back(frame);
  FAnswered = frame;
  // Without a model the frame is recorded and taken but nothing answers. The write also counts as
  // taken if the model unplugs the device while handling it.
  if (FModel) FModel->OnFrame(frame, *this);
  return static_cast<int>(length);
}

TSimAdapter::TSimAdapter() { SetHidBackend(this); }

TSimAdapter::~TSimAdapter() { SetHidBackend(nullptr); }

TSimDevice& TSimAdapter::Plug(std::unique_ptr<TSimDeviceModel> model, uint16_t vendor,
                              uint16_t product, std::wstring productText) {
  const std::string path = "/dev/hidraw" + std::to_string(FNextNode++);
  // Devices are held by pointer, so the reference returned stays valid while more are plugged,
  // until Clear or the adapter's end.
  FDevices.push_back(std::make_unique<TSimDevice>(path, vendor, product, std::move(productText),
                                                  std::move(model)));
  return *FDevices.back();
}

void TSimAdapter::Unplug(TSimDevice& device) { device.SetPlugged(false); }

TSimDevice& TSimAdapter::PlugOther() { return Plug(nullptr, 0x046D, 0xC077, L"USB Optical Mouse"); }

std::vector<TSimDevice*> TSimAdapter::Devices() const {
  std::vector<TSimDevice*> devices;
  for (const auto& device : FDevices) devices.push_back(device.get());
  return devices;
}

void TSimAdapter::Clear() {
  FDevices.clear();
  FNextNode = 0;
}

int TSimAdapter::Init() {
  ++InitCalls;
  return 0;
}

int TSimAdapter::Exit() {
  ++ExitCalls;
  return 0;
}

// A vendor or product of 0 matches any. The list follows plugging order, is null when nothing
// matches, and goes back through FreeEnumeration.
hid_device_info* TSimAdapter::Enumerate(unsigned short vendor, unsigned short product) {
  hid_device_info* head = nullptr;
  // Points at the link to fill next, so the first entry needs no special case.
  hid_device_info** tail = &head;
  for (const auto& device : FDevices) {
    if (!device->Plugged()) continue;
    if (vendor && device->Vendor() != vendor) continue;
    if (product && device->Product() != product) continue;
    hid_device_info* info = NewDeviceInfo(device->Path().c_str(), device->Vendor(),
                                          device->Product(), device->ProductText().c_str(),
                                          device->InputReportLength, device->OutputReportLength);
    *tail = info;
    tail = &info->next;
  }
  return head;
}

void TSimAdapter::FreeEnumeration(hid_device_info* list) { FreeDeviceInfoList(list); }

hid_device* TSimAdapter::OpenPath(const char* path) {
  ++OpenCalls;
  for (const auto& device : FDevices) {
    if (device->Plugged() && device->Path() == path) {
      // This open only tests permission; reads and writes still go to the simulated queues.
      if (device->NodeFile() && !TFd(::open(path, O_RDWR | O_CLOEXEC)).Valid()) return nullptr;
      auto* handle = new TSimHandle;
      handle->Device = device.get();
      return handle;
    }
  }
  return nullptr;
}

// Only the handle goes: replies still queued stay with the device and meet the next handle opened
// on it.
void TSimAdapter::Close(hid_device* device) { delete static_cast<TSimHandle*>(device); }

int TSimAdapter::ReadTimeout(hid_device* device, unsigned char* data, size_t length,
                             int milliseconds) {
  return static_cast<TSimHandle*>(device)->Device->Read(data, length, milliseconds);
}

int TSimAdapter::WriteTimeout(hid_device* device, const unsigned char* data, size_t length,
                              int milliseconds) {
  return static_cast<TSimHandle*>(device)->Device->Write(data, length, milliseconds);
}
