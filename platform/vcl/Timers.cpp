/*
 * Keeps at most one GLib timeout per timer: the setters lead to UpdateTimer, which drops the old
 * source and arms a new one, and OnTick decides after the handler has run whether its source goes
 * on.
 */
#include "platform/vcl/Timers.h"

#include <glib.h>

#include "platform/rtl/ReportFromLoop.h"

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  *FAlive = false;
  if (FSource) g_source_remove(FSource);
}

void TTimer::SetEnabled(bool value) {
  if (FEnabled == value) return;
  FEnabled = value;
  UpdateTimer();
}

void TTimer::SetInterval(uint32_t value) {
  if (FInterval == value) return;
  FInterval = value;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent value) {
  FOnTimer = std::move(value);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  if (FSource) g_source_remove(FSource);
  FSource = 0;
  if (!FEnabled || FInterval == 0 || !FOnTimer) return;
  FSource = g_timeout_add(FInterval, reinterpret_cast<GSourceFunc>(OnTick), this);
}

int TTimer::OnTick(void* self) {
  auto* timer = static_cast<TTimer*>(self);
  // Copied before the handler runs, since the timer and its own pointer may be gone afterwards.
  const std::shared_ptr<bool> alive = timer->FAlive;
  const unsigned source = g_source_get_id(g_main_current_source());
  RunReportingFromLoop([timer] { timer->Timer(); });
  // The handler may have freed the timer or re-armed it with a new source.
  if (!*alive || timer->FSource != source) return G_SOURCE_REMOVE;
  return G_SOURCE_CONTINUE;
}

void TTimer::Timer() {
  if (FOnTimer) {
    // The copy keeps the running handler alive if it calls SetOnTimer.
    TNotifyEvent handler = FOnTimer;
    handler(this);
  }
}
