// Libraries the program opens on first use (dlopen) instead of linking them,
// so that they and what they pull in are not loaded at start.
#pragma once

#include <dlfcn.h>

// Sets Call to the function or variable Name of an opened library; false when
// the library lacks it.
template <class F>
bool BindLibraryCall(void* Library, const char* Name, F& Call) {
  Call = reinterpret_cast<F>(dlsym(Library, Name));
  return Call != nullptr;
}

// Opens the library SoName and fills the table of its calls through
// Bind(library, table); the table when the library opened and Bind succeeded,
// else null. Each table type has one table for the life of the process.
template <class T, class B>
const T* OpenLibraryCalls(const char* SoName, B Bind) {
  void* library = dlopen(SoName, RTLD_NOW | RTLD_LOCAL);
  if (!library) return nullptr;
  static T calls;
  return Bind(library, calls) ? &calls : nullptr;
}
