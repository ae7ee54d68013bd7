#pragma once
// The program's lines for standard error, written so that no caller waits
// for them. Standard error may be a pipe that nobody reads (a program started
// by another with its output caught and never drained); a write to it waits
// once the pipe is full, and a wait on the window's thread freezes the
// window. Lines are queued and a thread of their own writes them; while that
// thread waits, new lines are kept up to a limit and counted beyond it, and
// the count is written once the output takes lines again. Where no thread
// can be had (the user's limit of processes is reached), a line is written
// as far as standard error takes it at once, and the end's wait writes the
// rest itself.

#include <cstdint>
#include <string>

// Queues Text as one line (a line break is added when it has none): the
// lines of several threads do not interleave.
void WriteErrorLine(const std::string& Text);

// Waits at most Ms for the lines queued so far to be written: before the
// process ends, so that its last words reach a reader that reads. What is
// not written by half that time (a slow reader) is left out from the next
// line break on, and the count of the lines left out goes in its place.
void FlushErrorLines(uint32_t Ms);

// Opens each of standard input, output and error that is closed (a start
// with "2>&-") on /dev/null, so that no file the program opens later takes
// its number and collects the lines meant for standard error. Called first
// thing in main.
void OpenClosedStandardStreams();

// GLib's and GTK's messages (warnings, g_print, g_printerr) take the same
// way. Called once, at the program's start.
void RouteLibraryMessages();
