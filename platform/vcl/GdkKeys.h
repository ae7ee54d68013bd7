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
// arrows with it off), else the key without Shift in the event's group
// (Shift+1 is the key 1), else the event's value (a French layout's Shift+&
// is the digit 1).
unsigned KeyValOfEvent(const _GdkEventKey* Event);
// The key value a short-cut (Ctrl or Alt held) matches: KeyValOfEvent, and
// where that names no key the controls know, the same physical key in
// another group of the layout, as GTK's key bindings match: Ctrl+A, C and V
// work on a Russian layout too.
unsigned ShortCutKeyValOfEvent(const _GdkEventKey* Event);
// The virtual-key code of ShortCutKeyValOfEvent; 0 for a key that has none.
uint16_t VirtualKeyOfEvent(const _GdkEventKey* Event);
// The character a key types (its event's key value), 0 where it types none.
uint32_t TypedCharOfEvent(const _GdkEventKey* Event);
// The modifier keys and mouse buttons held in a GDK modifier mask.
TShiftState ShiftStateOf(unsigned State);
// The framework's mouse button of GDK button 1 (left), 2 (middle) or 3
// (right), with the shift state flag that a press of it holds; false for any
// other button (the side buttons), which the framework's controls ignore.
bool MouseButtonOf(unsigned Button, TMouseButton& Out, TShiftState& Flag);
// The UTF-16 unit a typed character is, or 0 for one that has none of its
// own: a surrogate code point (never a character) or one beyond U+FFFF.
char16_t TypedCharUnit(uint32_t Char);
