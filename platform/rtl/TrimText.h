#pragma once
// Text without what surrounds it at either end.

#include <string>
#include <string_view>

// Without the spaces, tabs, carriage returns and line feeds.
inline std::string TrimBlanks(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Without the characters up to and including the space: spaces and control
// characters, NUL too. The view is of the text it is given.
inline std::string_view TrimSpacesAndControlsView(std::string_view text) {
  size_t first = 0, last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

inline std::string TrimSpacesAndControls(const std::string& text) {
  return std::string(TrimSpacesAndControlsView(text));
}
