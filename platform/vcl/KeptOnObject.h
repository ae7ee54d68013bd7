#pragma once
// A value of the program's kept on a GObject under a key: made on first use,
// freed with the object.

#include <glib-object.h>

template <class T>
T& KeptOnObject(gpointer Object, const char* Key) {
  auto* kept = static_cast<T*>(g_object_get_data(G_OBJECT(Object), Key));
  if (kept) return *kept;
  kept = new T();
  g_object_set_data_full(G_OBJECT(Object), Key, kept,
                         [](gpointer Data) { delete static_cast<T*>(Data); });
  return *kept;
}
