/*
 * Turns udev events into handler calls on the thread that runs the GLib main loop. Register builds
 * the udev context, the monitor and a watch on its descriptor; when that turns readable,
 * OnReadable has Drain empty the queue and pass each event to Deliver. A nonzero FWatch is what
 * counts as registered. Nothing here is locked.
 */
#include "platform/hid/DeviceNotifier.h"

#include <glib-unix.h>
#include <glib.h>
#include <libudev.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/rtl/Guarded.h"

namespace hid {

namespace {

// Events come from the udev daemon once it has processed them; where no daemon
// runs (containers), straight from the kernel.
const char* MonitorSource() { return access("/run/udev/control", F_OK) == 0 ? "udev" : "kernel"; }

}  // namespace

THidDeviceNotifier::~THidDeviceNotifier() { Unregister(); }

bool THidDeviceNotifier::Register(
    std::function<void(TDeviceChange, const std::string& path)> handler) {
  // Set before the check, so a second call keeps the monitor but swaps the handler.
  FHandler = std::move(handler);
  if (Registered()) return true;
  FUdev = udev_new();
  if (!FUdev) return false;
  FMonitor = udev_monitor_new_from_netlink(FUdev, MonitorSource());
  // The filter goes in before receiving starts, so that events of other subsystems are not queued.
  if (!FMonitor ||
      udev_monitor_filter_add_match_subsystem_devtype(FMonitor, "hidraw", nullptr) < 0 ||
      udev_monitor_enable_receiving(FMonitor) < 0) {
    Unregister();
    return false;
  }
  const int fd = udev_monitor_get_fd(FMonitor);
  FWatch = g_unix_fd_add(
      fd, G_IO_IN, reinterpret_cast<GUnixFDSourceFunc>(Guarded<&OnReadable, G_SOURCE_CONTINUE>()),
      this);
  return FWatch != 0;
}

void THidDeviceNotifier::Unregister() {
  // The watch goes first, as the loop must not poll a descriptor the monitor has closed.
  if (FWatch) g_source_remove(FWatch);
  FWatch = 0;
  if (FMonitor) udev_monitor_unref(FMonitor);
  FMonitor = nullptr;
  if (FUdev) udev_unref(FUdev);
  FUdev = nullptr;
}

int THidDeviceNotifier::OnReadable(int, unsigned, void* self) {
  static_cast<THidDeviceNotifier*>(self)->Drain();
  return G_SOURCE_CONTINUE;
}

void THidDeviceNotifier::Drain() {
  while (udev_device* device = udev_monitor_receive_device(FMonitor)) {
    const char* action = udev_device_get_action(device);
    // The texts belong to the device, so they are copied before it is released.
    const std::string what = action ? action : "";
    const char* node = udev_device_get_devnode(device);
    const std::string path = node ? node : "";
    udev_device_unref(device);
    Deliver(what.c_str(), path);
    // The handler may unregister (and so free the monitor): stop reading then.
    if (!FMonitor) return;
  }
}

void THidDeviceNotifier::Deliver(const char* action, const std::string& path) {
  // The empty action Drain passes for a missing one matches nothing below.
  if (!FHandler || !action) return;
  if (std::strcmp(action, "add") == 0) FHandler(TDeviceChange::Arrival, path);
  if (std::strcmp(action, "remove") == 0) FHandler(TDeviceChange::Removal, path);
  if (std::strcmp(action, "change") == 0) FHandler(TDeviceChange::Change, path);
}

}  // namespace hid
