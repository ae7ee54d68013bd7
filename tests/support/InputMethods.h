#pragma once
// The input methods the tests type with: GTK's own ("gtk-im-context-simple",
// whose Unicode entry composes a character from Ctrl+Shift+U and its code)
// and the keeping method of tests/support/immodule/ ("keeping"), which
// composes as ibus does over XIM, keeps its word through a reset and holds
// its next message through a round trip asked for inside its signal. GTK
// reads the list of its input method modules once, from the file that
// GTK_IM_MODULE_FILE names, when it first looks for a method: a test program
// that types with the keeping method lists it before that, as it starts
// (a static initializer).

// Names a module file that lists the keeping method beside the system's
// modules (its XIM module among them); GTK's own is built in. True when the
// keeping method is there.
bool ListKeepingInputMethod();

// Every input context the program makes from now on types with the method
// of that id.
void UseInputMethod(const char* Id);
