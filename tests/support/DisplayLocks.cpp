#include "tests/support/DisplayLocks.h"

#include <fcntl.h>
#include <gtk/gtk.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

// The file locking calls stay here: <fcntl.h> defines macros (LOCK_WRITE ...)
// that would reach the files after a test's in its batch.
TDisplayLock::TDisplayLock(const std::string& Name) {
  FFd = open(("/tmp/esctool-tests-" + Name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (FFd < 0) throw std::runtime_error(Name + " lock: " + std::strerror(errno));
  // A signal handled while another test holds the lock ends the wait early:
  // the wait goes on.
  int taken = 0;
  while ((taken = flock(FFd, LOCK_EX)) != 0 && errno == EINTR) {
  }
  if (taken == 0) return;
  const int error = errno;
  close(FFd);
  throw std::runtime_error(Name + " lock: " + std::strerror(error));
}

TDisplayLock::~TDisplayLock() {
  flock(FFd, LOCK_UN);
  close(FFd);
}

void TPointerLock::ParkPointer() {
  GdkDisplay* display = gdk_display_get_default();
  GdkScreen* screen = gdk_screen_get_default();
  if (!display || !screen) return;
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  if (!monitor) monitor = gdk_display_get_monitor(display, 0);
  if (!monitor) return;
  GdkRectangle r;
  gdk_monitor_get_geometry(monitor, &r);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  gdk_device_warp(pointer, screen, r.x + r.width - 1, r.y + r.height - 1);
  gdk_display_sync(display);
}
