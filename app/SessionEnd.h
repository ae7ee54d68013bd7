#pragma once
// A session that ends without a close of the main window ends the program as
// that close does, with the same save of the session's settings (the main
// window's destroy handler: language, calculator values, into the language
// file through a partial file renamed over it).
//
// - TERM, INT, HUP (a logout, a kill, a closed terminal): the main loop stops
//   as a close stops it, the desktop's dialogs that are open are answered as
//   closed, the forms are destroyed and the program ends with status 0.
// - The X connection lost (the X server ended, as at a logout): no window can
//   be touched; the main window's save runs without X (its messages go to
//   standard error) and the program ends with status 0.

#include <functional>

// The program entry, once the application object has started.
void EndSessionOnSignals();
void SaveSessionWhenDisplayLost();

// The main window's save of the session, run when the X connection is lost;
// the window sets it once it is made and takes it back when it saves itself.
void SetSessionSave(std::function<void()> Save);
