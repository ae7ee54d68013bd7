#pragma once
// Reading a form or style sheet authored as a text object stream: the lines
// that name a file beside the form, which the build replaces by that file's
// bytes, so that sheets and pictures are kept as files beside the forms.
//
// In a text form, the line
//   ResourcesBin = file 'styles/vista.txt'
// (a style sheet's binary property) stands for the binary form of the named
// text stream, read relative to the form's folder. Likewise a picture's line
//   Bitmap.PNG = file 'logo.png'
// stands for the bytes of the named file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The line "<indent><key> = file '<name>'" (blanks after it allowed), cut
// into its head "<indent><key> = ", its key and its name.
struct TFormFileLine {
  std::string_view Head, Key, Name;
};
// Nothing for any other line.
std::optional<TFormFileLine> ParseFormFileLine(std::string_view Line);

// Text with every file line of a sheet or a picture replaced by
// "<indent><key> = {<the bytes in hexadecimal>}", the files read relative to
// Folder; other lines, line ends included, stay as they are. Raises when a
// named file cannot be read.
std::string InlineFormFiles(const std::string& Text, const std::filesystem::path& Folder);

// The text form in the file, with its sheets and pictures inlined.
std::string ReadFormText(const std::filesystem::path& File);
