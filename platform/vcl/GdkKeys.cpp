// GDK key values, modifier masks and characters in the framework's terms.

#include "platform/vcl/GdkKeys.h"

#include <gtk/gtk.h>

#include "platform/rtl/AsciiCase.h"

namespace {

struct TKeyMap {
  unsigned KeyVal;
  uint16_t Key;
};

// Keys whose code does not follow from a letter, digit or function key. The
// first entry of a code is the key value KeyValOfVirtualKey gives.
constexpr TKeyMap kKeys[] = {
    {GDK_KEY_BackSpace, 8},
    {GDK_KEY_Tab, 9},
    {GDK_KEY_ISO_Left_Tab, 9},
    {GDK_KEY_Return, 13},
    {GDK_KEY_KP_Enter, 13},
    {GDK_KEY_Shift_L, 16},
    {GDK_KEY_Shift_R, 16},
    {GDK_KEY_Control_L, 17},
    {GDK_KEY_Control_R, 17},
    {GDK_KEY_Alt_L, 18},
    {GDK_KEY_Alt_R, 18},
    {GDK_KEY_Pause, 19},
    {GDK_KEY_Caps_Lock, 20},
    {GDK_KEY_Escape, 27},
    {GDK_KEY_space, 32},
    {GDK_KEY_Page_Up, 33},
    {GDK_KEY_Page_Down, 34},
    {GDK_KEY_End, 35},
    {GDK_KEY_Home, 36},
    {GDK_KEY_Left, 37},
    {GDK_KEY_Up, 38},
    {GDK_KEY_Right, 39},
    {GDK_KEY_Down, 40},
    {GDK_KEY_Insert, 45},
    {GDK_KEY_Delete, 46},
    {GDK_KEY_KP_Home, 36},
    {GDK_KEY_KP_End, 35},
    {GDK_KEY_KP_Left, 37},
    {GDK_KEY_KP_Up, 38},
    {GDK_KEY_KP_Right, 39},
    {GDK_KEY_KP_Down, 40},
    {GDK_KEY_KP_Page_Up, 33},
    {GDK_KEY_KP_Page_Down, 34},
    {GDK_KEY_KP_Insert, 45},
    {GDK_KEY_KP_Delete, 46},
    {GDK_KEY_Menu, 93},
    {GDK_KEY_KP_Multiply, 106},
    {GDK_KEY_KP_Add, 107},
    {GDK_KEY_KP_Subtract, 109},
    {GDK_KEY_KP_Decimal, 110},
    {GDK_KEY_KP_Separator, 110},
    {GDK_KEY_KP_Divide, 111},
    {GDK_KEY_Num_Lock, 144},
    {GDK_KEY_Scroll_Lock, 145},
    {GDK_KEY_semicolon, 186},
    {GDK_KEY_equal, 187},
    {GDK_KEY_plus, 187},
    {GDK_KEY_comma, 188},
    {GDK_KEY_minus, 189},
    {GDK_KEY_period, 190},
    {GDK_KEY_slash, 191},
    {GDK_KEY_grave, 192},
    {GDK_KEY_bracketleft, 219},
    {GDK_KEY_backslash, 220},
    {GDK_KEY_bracketright, 221},
    {GDK_KEY_apostrophe, 222},
};

GdkKeymap* KeymapOf(const GdkEventKey* E) {
  GdkDisplay* display = E->window ? gdk_window_get_display(E->window) : gdk_display_get_default();
  return gdk_keymap_get_for_display(display);
}

bool IsKeypadKeyVal(unsigned KeyVal) {
  return KeyVal >= GDK_KEY_KP_Space && KeyVal <= GDK_KEY_KP_9;
}

// The key value of the event's key in its group with the event's modifiers
// but Shift, Caps Lock, Ctrl and Alt (NumLock and AltGr still count); 0 when
// the keymap does not know the key.
unsigned UnshiftedKeyVal(const GdkEventKey* E) {
  if (!E->hardware_keycode) return 0;
  const auto state = GdkModifierType(
      E->state & ~(GDK_SHIFT_MASK | GDK_LOCK_MASK | GDK_CONTROL_MASK | GDK_MOD1_MASK));
  guint keyval = 0;
  if (!gdk_keymap_translate_keyboard_state(KeymapOf(E), E->hardware_keycode, state, E->group,
                                           &keyval, nullptr, nullptr, nullptr))
    return 0;
  return keyval;
}

// The key value of the same physical key, without modifiers, in the first
// other group of the layout where it names a key the controls know (the
// Latin "a" of the Russian "ф"); 0 where no group does.
unsigned OtherGroupKeyVal(const GdkEventKey* E) {
  GdkKeymapKey* keys = nullptr;
  guint* keyvals = nullptr;
  gint count = 0;
  if (!E->hardware_keycode || !gdk_keymap_get_entries_for_keycode(KeymapOf(E), E->hardware_keycode,
                                                                  &keys, &keyvals, &count))
    return 0;
  unsigned found = 0;
  for (gint i = 0; i < count && !found; ++i)
    if (keys[i].level == 0 && keys[i].group != E->group && VirtualKeyOf(keyvals[i]) != 0)
      found = keyvals[i];
  g_free(keys);
  g_free(keyvals);
  return found;
}

// Whether the event's key value is a character a box may take: a printable
// one, typed without Ctrl or Alt.
bool TypesPrintable(const GdkEventKey* E) {
  if (E->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) return false;
  const gunichar c = gdk_keyval_to_unicode(E->keyval);
  return c >= 32 && c != 127;
}

bool IsAsciiLetterChar(gunichar C) { return C < 128 && IsAsciiLetter(char(C)); }

}  // namespace

unsigned KeyValOfEvent(const GdkEventKey* E) {
  if (IsKeypadKeyVal(E->keyval)) return E->keyval;
  // A key that types a character is that character's key: Shift+6 on a US
  // layout is "^", never the digit, and Shift with the keypad's decimal key
  // that types "." is no Delete.
  if (TypesPrintable(E)) return E->keyval;
  const unsigned unshifted = UnshiftedKeyVal(E);
  if (VirtualKeyOf(unshifted) != 0) return unshifted;
  return E->keyval;
}

unsigned ShortCutKeyValOfEvent(const GdkEventKey* E) {
  const unsigned own = KeyValOfEvent(E);
  if (!(E->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)) || VirtualKeyOf(own) != 0) return own;
  const unsigned other = OtherGroupKeyVal(E);
  return other ? other : own;
}

uint16_t VirtualKeyOfEvent(const GdkEventKey* E) { return VirtualKeyOf(ShortCutKeyValOfEvent(E)); }

uint32_t TypedCharOfEvent(const GdkEventKey* E) { return gdk_keyval_to_unicode(E->keyval); }

uint32_t KeyCharOfEvent(const GdkEventKey* E) {
  switch (E->keyval) {
    case GDK_KEY_BackSpace:
      return 8;
    case GDK_KEY_Tab:
      return 9;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
      return 13;
    case GDK_KEY_Escape:
      return 27;
    case GDK_KEY_Delete:
    case GDK_KEY_KP_Delete:
      return 0;
    default:
      break;
  }
  if (E->state & GDK_MOD1_MASK) return 0;
  const gunichar c = gdk_keyval_to_unicode(E->keyval);
  if (!(E->state & GDK_CONTROL_MASK)) return c >= 32 && c != 127 ? c : 0;
  // Ctrl with a letter, read in another group where the active one has no
  // Latin letter on the key (Ctrl+A on a Russian layout).
  gunichar letter = c;
  if (!IsAsciiLetterChar(letter)) letter = gdk_keyval_to_unicode(ShortCutKeyValOfEvent(E));
  if (!IsAsciiLetterChar(letter)) return 0;
  return gunichar(AsciiLower(char(letter)) - 'a' + 1);
}

uint16_t VirtualKeyOf(unsigned KeyVal) {
  if (KeyVal >= GDK_KEY_a && KeyVal <= GDK_KEY_z) return uint16_t(KeyVal - GDK_KEY_a + 'A');
  if (KeyVal >= GDK_KEY_A && KeyVal <= GDK_KEY_Z) return uint16_t(KeyVal);
  if (KeyVal >= GDK_KEY_0 && KeyVal <= GDK_KEY_9) return uint16_t(KeyVal);
  if (KeyVal >= GDK_KEY_KP_0 && KeyVal <= GDK_KEY_KP_9) return uint16_t(96 + KeyVal - GDK_KEY_KP_0);
  if (KeyVal >= GDK_KEY_F1 && KeyVal <= GDK_KEY_F24) return uint16_t(112 + KeyVal - GDK_KEY_F1);
  for (const TKeyMap& m : kKeys)
    if (m.KeyVal == KeyVal) return m.Key;
  return 0;
}

unsigned KeyValOfVirtualKey(uint16_t Key) {
  if (Key >= 96 && Key <= 105) return GDK_KEY_KP_0 + (Key - 96);
  if (Key >= 112 && Key <= 135) return GDK_KEY_F1 + (Key - 112);
  for (const TKeyMap& m : kKeys)
    if (m.Key == Key) return m.KeyVal;
  return Key;
}

TShiftState ShiftStateOf(unsigned State) {
  TShiftState s = 0;
  if (State & GDK_SHIFT_MASK) s |= ssShift;
  if (State & GDK_CONTROL_MASK) s |= ssCtrl;
  if (State & GDK_MOD1_MASK) s |= ssAlt;
  if (State & GDK_BUTTON1_MASK) s |= ssLeft;
  if (State & GDK_BUTTON2_MASK) s |= ssMiddle;
  if (State & GDK_BUTTON3_MASK) s |= ssRight;
  return s;
}

bool MouseButtonOf(unsigned Button, TMouseButton& Out, TShiftState& Flag) {
  switch (Button) {
    case 1:
      Out = mbLeft;
      Flag = ssLeft;
      return true;
    case 2:
      Out = mbMiddle;
      Flag = ssMiddle;
      return true;
    case 3:
      Out = mbRight;
      Flag = ssRight;
      return true;
    default:
      return false;
  }
}

char16_t TypedCharUnit(uint32_t Char) {
  if (Char >= 0x10000 || (Char >= 0xD800 && Char <= 0xDFFF)) return 0;
  return char16_t(Char);
}
