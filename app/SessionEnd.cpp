/*
 * Gives a session two ways to end: signals stop the main loop and open dialogs, while a lost
 * display runs the save callback kept in one shared slot.
 */
#include "app/SessionEnd.h"

#include <glib-unix.h>
#include <signal.h>

#include <utility>

#include "platform/rtl/Guarded.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

namespace {

std::function<void()>& SessionSave() {
  static std::function<void()> save;
  return save;
}

// Runs on the main loop (a nested one too), never inside the signal handler.
gboolean OnSessionEndSignal(gpointer) {
  Application->Terminate();
  EndRunningDialogs();
  // Keeps the handler installed for later signals.
  return G_SOURCE_CONTINUE;
}

}  // namespace

void EndSessionOnSignals() {
  for (const int signal : {SIGTERM, SIGINT, SIGHUP})
    g_unix_signal_add(signal, Guarded<OnSessionEndSignal, G_SOURCE_CONTINUE>(), nullptr);
}

void SaveSessionWhenDisplayLost() {
  Application->OnDisplayLost = [] {
    // The slot is emptied before the save runs, so a repeated loss cannot run it twice.
    if (SessionSave()) std::exchange(SessionSave(), nullptr)();
  };
}

void SetSessionSave(std::function<void()> Save) { SessionSave() = std::move(Save); }
