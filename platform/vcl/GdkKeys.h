#pragma once
// GDK input in the framework's terms: key values become virtual-key codes
// (the Windows codes the controls look at), modifier masks shift states, and
// a key's character the UTF-16 unit a control types. Both the native controls
// and the scene window read their GDK events through these, so a key reaches
// every box as it reaches a GTK entry.

#include <cstdint>

#include "platform/vcl/Types.h"

struct _GdkEventKey;

// The virtual-key code of a GDK key value: letters as their upper-case
// ASCII code, digits as their ASCII code, the numeric pad's digits 96-105
// and its decimal key 110, F1-F24 112-135, punctuation the OEM codes (186-222);
// 0 for a key value that has none.
uint16_t VirtualKeyOf(unsigned KeyVal);
// The GDK key value that gives a virtual-key code (the main keyboard's where
// two do); the code itself for one without an entry.
unsigned KeyValOfVirtualKey(uint16_t Key);
// The key value a key event stands for in the controls' key-down handlers.
// What the key types comes from the event's own key value, which GDK gives
// for its real state (NumLock, Shift, the layout's group); this is the key
// beside it: the numeric pad's own value (its digits with NumLock on, its
// arrows with it off), else, for a key that types a printable character
// without Ctrl or Alt, that character's value (Shift+6 on a US layout is
// "^", a French layout's Shift+& the digit 1, so a key that types carries no
// editing key), else the key without Shift in the event's group (Ctrl+Shift+1
// is the key 1, Shift+Left is Left), else the event's value.
unsigned KeyValOfEvent(const _GdkEventKey* Event);
// The key value a short-cut (Ctrl or Alt held) matches: KeyValOfEvent, and
// where that names no key the controls know, the same physical key in
// another group of the layout, as GTK's key bindings match: Ctrl+A, C and V
// work on a Russian layout too.
unsigned ShortCutKeyValOfEvent(const _GdkEventKey* Event);
// The virtual-key code of ShortCutKeyValOfEvent; 0 for a key that has none.
uint16_t VirtualKeyOfEvent(const _GdkEventKey* Event);
// The character of the event's key value, 0 where it has none.
uint32_t TypedCharOfEvent(const _GdkEventKey* Event);
// The character a key types, as the window system's character message
// carries it, for every control: Backspace 8, Tab 9, Enter 13, Escape 27;
// nothing for Delete or with Alt; with Ctrl only the control character of a
// Latin letter (Ctrl+A is 1, read in another group of the layout where the
// active one has no Latin letter on the key); otherwise the printable
// character of the event's key value; 0 where the key types none.
uint32_t KeyCharOfEvent(const _GdkEventKey* Event);
// The modifier keys and mouse buttons held in a GDK modifier mask.
TShiftState ShiftStateOf(unsigned State);
// The framework's mouse button of GDK button 1 (left), 2 (middle) or 3
// (right), with the shift state flag that a press of it holds; false for any
// other button (the side buttons), which the framework's controls ignore.
bool MouseButtonOf(unsigned Button, TMouseButton& Out, TShiftState& Flag);
// The UTF-16 unit a typed character is, or 0 for one that has none of its
// own: a surrogate code point (never a character) or one beyond U+FFFF.
char16_t TypedCharUnit(uint32_t Char);
