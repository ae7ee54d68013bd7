// The wait for the window manager's letting go counts the manager's time
// only: an X server that stood still during the wait (paused, here held by a
// server grab of another connection) is not the manager's silence, while a
// manager that never lets go still ends the wait.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/vcl/WindowWithdrawal.h"
#include "tests/support/ProgramRuns.h"
#include "tests/support/RunCommand.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"

namespace {

using namespace std::chrono_literals;

TEST(WindowWithdrawalWait, AnXServerThatStoodStillIsNotTheManagersSilence) {
  TOwnXServer server;
  ASSERT_TRUE(server.Ready()) << server.Why();
  GdkDisplay* display = gdk_display_open(server.Name().c_str());
  ASSERT_NE(display, nullptr);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_screen(GTK_WINDOW(window), gdk_display_get_default_screen(display));
  gtk_widget_realize(window);
  const unsigned long id = XWindowOf(window);
  UseXDisplay(server.Name());

  // The server stands still from 0.1 s to 1.6 s; the manager lets go at 1.8 s.
  SetClientWindowState(id, 1);
  const std::string letGo = "(sleep 1.8; xprop -display " + server.Name() + " -id " +
                            std::to_string(id) + " -remove WM_STATE)";
  ASSERT_EQ(RunCommand(letGo + " >/dev/null 2>&1 &").Status, 0);
  std::thread hold = HoldXServer(server.Name(), 100, 1500);
  EXPECT_TRUE(WaitWindowWithdrawn(window, 1000ms));
  hold.join();
  EXPECT_EQ(ClientWindowState(id), -1) << "the wait ended before the manager let go";

  // A manager that never lets go: the wait ends a bound after the stand.
  SetClientWindowState(id, 1);
  hold = HoldXServer(server.Name(), 100, 1500);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(WaitWindowWithdrawn(window, 1000ms));
  EXPECT_LT(std::chrono::steady_clock::now() - start, 100ms + 1500ms + 1000ms + 1500ms);
  hold.join();

  gtk_widget_destroy(window);
  UseXDisplay("");
  gdk_display_close(display);
}

}  // namespace
