#pragma once
// What GDK reads from the display's keyboard layout in force, for tests
// that switch layouts and wait until GTK has taken the new one.

#include <gdk/gdk.h>

// The key value GDK reads for a key of the first group, with Shift or
// without (NumLock off).
inline unsigned KeyValAt(unsigned Code, bool Shift) {
  guint keyval = 0;
  gdk_keymap_translate_keyboard_state(gdk_keymap_get_for_display(gdk_display_get_default()),
                                      Code, Shift ? GDK_SHIFT_MASK : GdkModifierType(0), 0,
                                      &keyval, nullptr, nullptr, nullptr);
  return keyval;
}

inline bool NumLockOn() {
  return gdk_keymap_get_num_lock_state(gdk_keymap_get_for_display(gdk_display_get_default()));
}
