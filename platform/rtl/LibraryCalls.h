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
