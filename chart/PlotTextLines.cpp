/*
 * Cuts a text into its lines in one forward scan.
 */
#include "chart/PlotTextLines.h"

char PlotLineSeparator = '\r';

std::vector<std::string> PlotTextLines(const std::string& Text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < Text.size()) {
    const size_t sep = Text.find(PlotLineSeparator, start);
    if (sep == std::string::npos) {
      lines.push_back(Text.substr(start));
      break;
    }
    // Two separators in a row give an empty line between them: "a\r\rb" yields "a", "" and "b".
    lines.push_back(Text.substr(start, sep - start));
    start = sep + 1;
    if (start < Text.size() && Text[start] == '\n') start++;
  }
  return lines;
}
