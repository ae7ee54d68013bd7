#pragma once
// Native text in the program's drawn windows has the height the window's
// layout gives it, which follows the screen scale but not the desktop's text
// size (GDK_DPI_SCALE, the font DPI). With large text a line of the
// desktop's font can be taller than such a field or bar: it then shows its
// text at the largest share of that size whose line fits.

#include <string>

typedef struct _GtkWidget GtkWidget;

// The share, in percent (at most 100, at least 10), of the font of Widget
// (as its Pango context has it, at the screen's resolution) at which one
// line is at most Room pixels high: a line of the font, and of Text where
// one is given (a fallback font for Chinese may make it taller).
int FittingTextPercent(GtkWidget* Widget, int Room, const std::string& Text = {});

// Gives Label's text the share of Widget's font at which it fits Room
// pixels (a style of the label's own, replaced on every call).
void FitLabelText(GtkWidget* Label, GtkWidget* Widget, int Room);
