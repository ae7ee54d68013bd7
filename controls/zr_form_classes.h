#pragma once
// The classes the program's forms and style sheets may name, registered for
// the stream reader: the program reads its forms with them, and the build
// tool checks and converts the authored forms with the same list.

// Registers every class the program's forms name (once).
void RegisterSceneFormClasses();
