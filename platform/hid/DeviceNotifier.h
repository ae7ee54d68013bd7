#pragma once
// Device-change notifications: a libudev monitor of the "hidraw" subsystem
// watched on the GLib main loop. Each added node is reported as an arrival,
// each removed node as a removal, and a node udev changed (its rights set
// anew: a rule installed and "udevadm trigger" run) as a change, on the GUI
// thread, with the node's path ("/dev/hidraw3", the path the device is
// enumerated and opened by; empty when the event carries none).

#include <functional>
#include <string>

struct udev;
struct udev_monitor;

namespace hid {

enum class TDeviceChange { Arrival, Removal, Change };

class THidDeviceNotifier {
 public:
  THidDeviceNotifier() = default;
  ~THidDeviceNotifier();
  THidDeviceNotifier(const THidDeviceNotifier&) = delete;
  THidDeviceNotifier& operator=(const THidDeviceNotifier&) = delete;

  // Starts watching; returns false when no monitor can be made (then nothing
  // is reported). Starting again while registered changes nothing.
  bool Register(std::function<void(TDeviceChange, const std::string& path)> handler);
  void Unregister();
  bool Registered() const { return FWatch != 0; }
  // Reports one udev event ("add", "remove", "change"; others are passed
  // over) of the node to the handler given to Register. Every event the
  // monitor receives goes through here, and so may a test's.
  void Deliver(const char* action, const std::string& path);

 private:
  static int OnReadable(int fd, unsigned condition, void* self);
  void Drain();

  std::function<void(TDeviceChange, const std::string& path)> FHandler;
  struct udev* FUdev = nullptr;
  struct udev_monitor* FMonitor = nullptr;
  unsigned FWatch = 0;
};

}  // namespace hid
