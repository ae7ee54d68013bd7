#pragma once

// The lines of a chart's multi-line texts (titles, marks, labels, shapes):
// one place that says where a line ends, so that measuring and drawing agree.

#include <string>
#include <vector>

// Separates the lines of a multi-line text.
extern char PlotLineSeparator;

// The lines of Text: split at PlotLineSeparator, a "\n" right after a
// separator belongs to it, and a separator at the very end starts no further
// line. An empty text has no lines.
std::vector<std::string> PlotTextLines(const std::string& Text);
