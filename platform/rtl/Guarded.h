#pragma once
// Callbacks handed to the C libraries (GLib and GTK's signals, idle, timeout,
// descriptor and signal sources, the device monitor's watch; libcurl's
// transfer callbacks keep their failure for the transfer's caller instead). No exception may unwind
// through their frames: they keep no state for it, and a signal emission or a main-loop dispatch
// left half done breaks the toolkit later (a crash in libgobject, a loop that no longer runs). Such
// a callback is handed over as Guarded<Function>() or Guarded<[](...) { ... }>(): what it raises is
// kept and reported from the message loop once the callback has returned (ReportFromLoop), and the
// callback answers the library with a value-initialised result (FALSE: an event not handled, a
// source removed) or the one named after the callback (Guarded<OnTick, G_SOURCE_CONTINUE>()).
// A lambda whose body compares with ">" is written in parentheses,
// Guarded<([](...) { ... })>(), as the first ">" would end the template's
// arguments.

#include <exception>
#include <type_traits>

#include "platform/rtl/ReportFromLoop.h"

namespace guarded_detail {

// The answer of a callback that failed: R(Failed...), R() by default.
template <auto... Failed>
struct TFailed {
  template <class R>
  static R As() {
    return R(Failed...);
  }
};

template <auto F, class Failed, class R, class... A>
R Call(A... Args) noexcept {
  try {
    return F(Args...);
  } catch (...) {
    ReportFromLoop(std::current_exception());
    return Failed::template As<R>();
  }
}

template <auto F, class Failed, class R, class... A>
constexpr auto CallOf(R (*)(A...)) {
  return &Call<F, Failed, R, A...>;
}

template <auto F, class Failed, class C, class R, class... A>
constexpr auto CallOf(R (C::*)(A...) const) {
  return &Call<F, Failed, R, A...>;
}

}  // namespace guarded_detail

// A plain function pointer calling F, a function or a capture-less lambda,
// guarded; a failure answers R(Failed...).
template <auto F, auto... Failed>
constexpr auto Guarded() {
  using Answer = guarded_detail::TFailed<Failed...>;
  if constexpr (std::is_pointer_v<decltype(F)>)
    return guarded_detail::CallOf<F, Answer>(F);
  else
    return guarded_detail::CallOf<F, Answer>(&decltype(F)::operator());
}
