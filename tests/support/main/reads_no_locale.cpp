// Linked into the test programs that read no locale from their environment
// (esc_test's READS_NO_LOCALE): the test command runs them in one locale
// only, on the ground that they behave alike in every locale. A call that
// would take the environment's locale (setlocale with an empty name, as a
// desktop toolkit's start makes) ends the process with the reason, so that a
// program that comes to read one fails rather than keeps that place. A locale
// set by its name (a test's decimal comma) is the test's own, alike
// everywhere, and passes.
//
// Defined in the program, this setlocale is the one every library of the
// process calls; the C library's is found after it.

#include <dlfcn.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

extern "C" char* setlocale(int Category, const char* Locale) noexcept {
  if (Locale && !*Locale) {
    std::fputs(
        "This test program is marked as reading no locale (READS_NO_LOCALE in "
        "tests/CMakeLists.txt), yet it takes the environment's locale: drop the mark, "
        "so that its tests run in every locale.\n",
        stderr);
    std::abort();
  }
  using TSetLocale = char* (*)(int, const char*);
  static const auto next = reinterpret_cast<TSetLocale>(dlsym(RTLD_NEXT, "setlocale"));
  return next ? next(Category, Locale) : nullptr;
}
