#pragma once
// What lies at the place of one of the program's locks (the user's lock,
// the folder's lock) when the program cannot use it there. The program
// removes and changes nothing there: it did not make what lies there.

#include <string>

// What lies at Path, named for standard error ("a folder", "a symbolic
// link" ...); Errno is what opening it gave (0: it was not opened).
std::string WhatLiesAtLockPlace(const std::string& Path, int Errno);
