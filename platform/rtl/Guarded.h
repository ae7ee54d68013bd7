#pragma once
// Callbacks handed to the C libraries (GLib and GTK's signals, idle, timeout,
// descriptor and signal sources, the device monitor's watch; libcurl's
// transfer callbacks keep their failure for the transfer's caller instead). No exception may unwind
// through their frames: they keep no state for it, and a signal emission or a main-loop dispatch
// left half done breaks the toolkit later (a crash in libgobject, a loop that no longer runs). Such
// a callback is handed over as Guarded<Function>() or Guarded([](...) { ... }): what it raises is
// kept and reported once the callback has returned (ReportAfterFree's report: the application shows
// it from its message loop), and the callback answers the library with a value-initialised result
// (FALSE: an event not handled, a source removed) or the one named.

#include <exception>

#include "platform/rtl/Freeing.h"

namespace guarded_detail {

// The answer of a callback that failed: R(Failed...), R() by default.
template <auto... Failed>
struct TFailed {
  template <class R>
  static R As() {
    return R(Failed...);
  }
};

template <class F, class Failed, class R, class... A>
R Call(A... Args) noexcept {
  try {
    return F{}(Args...);
  } catch (...) {
    ReportAfterFree(std::current_exception());
    return Failed::template As<R>();
  }
}

template <class F, class Failed, class R, class... A>
constexpr auto CallOf(R (F::*)(A...) const) {
  return &Call<F, Failed, R, A...>;
}

// The function F as a function object of its own type.
template <auto F>
struct TFunction;
template <class R, class... A, R (*F)(A...)>
struct TFunction<F> {
  R operator()(A... Args) const { return F(Args...); }
};

}  // namespace guarded_detail

// A plain function pointer calling the capture-less lambda L, guarded; a
// failure answers R(Failed...).
template <auto... Failed, class L>
constexpr auto Guarded(L) {
  return guarded_detail::CallOf<L, guarded_detail::TFailed<Failed...>>(&L::operator());
}

// A plain function pointer calling the function F, guarded; a failure
// answers R(Failed...) (Guarded<OnTick, G_SOURCE_CONTINUE>() keeps a source).
template <auto F, auto... Failed>
constexpr auto Guarded() {
  using Function = guarded_detail::TFunction<F>;
  return guarded_detail::CallOf<Function, guarded_detail::TFailed<Failed...>>(
      &Function::operator());
}
