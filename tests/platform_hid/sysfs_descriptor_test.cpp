// The kernel's copy of a node's report descriptor is read as every whole file
// is: a regular file is read, anything else in its place is not waited on.
// The test lays a folder of its own over /sys/class/hidraw, in a mount
// namespace of a thread of its own.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/hid/HidApi.h"
#include "platform/hid/ReportDescriptor.h"
#include "tests/support/Waits.h"

namespace {

const char* const kHidrawClass = "/sys/class/hidraw";

// One unnumbered input report of 32 bytes, no output report.
const std::vector<uint8_t> kInput32 = {
    0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,  // vendor page, application collection
    0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,  // logical 0..255, report size 8
    0x95, 0x20, 0x09, 0x01, 0x81, 0x02,        // count 32, input
    0xC0,
};

// The descriptor folder of NODE under the laid-over class folder.
std::string DeviceFolder(const std::string& node) {
  const std::string folder = std::string(kHidrawClass) + "/" + node + "/device";
  mkdir((std::string(kHidrawClass) + "/" + node).c_str(), 0755);
  mkdir(folder.c_str(), 0755);
  return folder;
}

struct TSysfsReads {
  std::string Why;  // empty when the folder could be laid over
  hid::TReportLengths Regular, Fifo;
  bool FifoWaitedOn = false;
};

// In a thread with a mount namespace of its own: reads a regular descriptor
// file and a FIFO in a descriptor's place. A read that waits on the FIFO is
// let go after 5 s by a writer that opens and closes it, and is told.
void ReadLaidOverDescriptors(TSysfsReads& reads) {
  if (unshare(CLONE_NEWNS) != 0 ||
      mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      mount("tmpfs", kHidrawClass, "tmpfs", 0, "size=1m") != 0) {
    reads.Why = "no mount namespace of the test's own (needs root)";
    return;
  }
  std::ofstream(DeviceFolder("hidraw90") + "/report_descriptor", std::ios::binary)
      .write(reinterpret_cast<const char*>(kInput32.data()), std::streamsize(kInput32.size()));
  reads.Regular = hid::ReportLengthsOfNode("/dev/hidraw90");

  const std::string fifo = DeviceFolder("hidraw91") + "/report_descriptor";
  mkfifo(fifo.c_str(), 0644);
  std::atomic<bool> read{false};
  std::thread writer([&] {
    if (WaitUntil([&] { return read.load(); }, std::chrono::seconds(5))) return;
    reads.FifoWaitedOn = true;
    const int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) ::close(fd);
  });
  reads.Fifo = hid::ReportLengthsOfNode("/dev/hidraw91");
  read = true;
  writer.join();
}

TEST(SysfsDescriptor, ARegularFileIsReadAndAFifoIsNotWaitedOn) {
  TSysfsReads reads;
  std::thread([&] { ReadLaidOverDescriptors(reads); }).join();
  ASSERT_EQ(reads.Why, "");
  EXPECT_EQ(reads.Regular.Input, 33);
  EXPECT_FALSE(reads.FifoWaitedOn) << "the descriptor read waited on a FIFO";
  EXPECT_EQ(reads.Fifo.Input, hid::kDefaultReportLength);
  EXPECT_EQ(reads.Fifo.Output, hid::kDefaultReportLength);
}

}  // namespace
