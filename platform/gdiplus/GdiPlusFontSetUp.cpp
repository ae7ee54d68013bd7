#include "platform/gdiplus/GdiPlusFontSetUp.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <thread>

namespace Gdiplus {

namespace {

thread_local const FontSetUp* tRunningSetUp = nullptr;

// Never destroyed: the set-up thread may still run while the program ends.
FontSetUp& ProgramFontSetUp() {
  static FontSetUp* setUp = new FontSetUp;
  return *setUp;
}

}  // namespace

void FontSetUp::Start(std::function<void()> work) {
  std::lock_guard<std::mutex> guard(FLock);
  if (FStarted) return;
  FStarted = true;
  FRunning = true;
  std::thread([this, work = std::move(work)]() mutable { Run(std::move(work)); }).detach();
}

void FontSetUp::Run(std::function<void()> work) {
  tRunningSetUp = this;
  work();
  std::unique_lock<std::mutex> lock(FLock);
  while (!FSteps.empty()) {
    std::function<void()> step = std::move(FSteps.front());
    FSteps.pop_front();
    ++FStepsRan;
    lock.unlock();
    step();
    lock.lock();
  }
  FRunning = false;
  tRunningSetUp = nullptr;
  // Notified under the lock: a waiter may destroy the set-up once it returns.
  FDone.notify_all();
}

void FontSetUp::Wait() {
  if (tRunningSetUp == this) return;
  std::unique_lock<std::mutex> lock(FLock);
  FDone.wait(lock, [this] { return !FRunning; });
}

bool FontSetUp::After(std::function<void()> step) {
  {
    std::lock_guard<std::mutex> guard(FLock);
    if (FRunning && tRunningSetUp != this) {
      FSteps.push_back(std::move(step));
      return true;
    }
  }
  step();
  return false;
}

int FontSetUp::StepsRan() const {
  std::lock_guard<std::mutex> guard(FLock);
  return FStepsRan;
}

void StartFontSetUp() {
  ProgramFontSetUp().Start([] { FcInit(); });
}

void WaitForFontSetUp() {
  if (OnFontSetUpThread()) return;
  FontSetUp& setUp = ProgramFontSetUp();
  setUp.Wait();
  // Fonts the set-up's steps added are news to a font map made before they
  // ran: this thread's map is told once after they ran (made now if there is
  // none, before GTK or the drawing layer lays out text with it). A thread
  // may have waited before the set-up started.
  thread_local int heard = 0;
  const int ran = setUp.StepsRan();
  if (ran == heard) return;
  heard = ran;
  PangoFontMap* map = pango_cairo_font_map_get_default();
  if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_config_changed(PANGO_FC_FONT_MAP(map));
}

bool AfterFontSetUp(std::function<void()> step) {
  return ProgramFontSetUp().After(std::move(step));
}

bool OnFontSetUpThread() { return tRunningSetUp == &ProgramFontSetUp(); }

PangoFontMap* DefaultFontMap() {
  WaitForFontSetUp();
  return pango_cairo_font_map_get_default();
}

}  // namespace Gdiplus
