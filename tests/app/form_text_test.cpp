#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "tools/formtools/FormText.h"

// The lines of a text form that name a file beside it, as the build and the
// tests' form listing read them.

namespace {

TEST(FormFileLine, OnlyAKeyEqualsFileAndAQuotedNameIsAFileLine) {
  const struct {
    const char* line;
    bool file;
    const char *head, *key, *name;
  } cases[] = {
      {"    ResourcesBin = file 'style.txt'", true, "    ResourcesBin = ", "ResourcesBin",
       "style.txt"},
      {"\tBitmap.PNG = file 'logo.png' \t", true, "\tBitmap.PNG = ", "Bitmap.PNG", "logo.png"},
      {"Bitmap.PNG = file 'logo.png' x", false, "", "", ""},
      {"Bitmap.PNG = file ''", false, "", "", ""},
      {"Bitmap.PNG = file 'logo.png", false, "", "", ""},
      {" = file 'logo.png'", false, "", "", ""},
      {"Caption = 'file'", false, "", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const auto line = ParseFormFileLine(c.line);
    ASSERT_EQ(line.has_value(), c.file);
    if (!line) continue;
    EXPECT_EQ(line->Head, c.head);
    EXPECT_EQ(line->Key, c.key);
    EXPECT_EQ(line->Name, c.name);
  }
}

// A picture line becomes the file's bytes in hexadecimal, its line end kept;
// a line of another key and every other line stay as they are; a missing
// file fails the reading.
TEST(FormFileLine, PicturesAreInlinedAndOtherLinesKept) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path();
  std::ofstream(folder / "pic.png", std::ios::binary) << std::string("\x00\xAB\x10", 3);
  const std::string text =
      "object A: TzrImage\r\n"
      "  Bitmap.PNG = file 'pic.png'\r\n"
      "  Hint = file 'pic.png'\n"
      "  Bitmap.PNG = file 'pic.png'";
  EXPECT_EQ(InlineFormFiles(text, folder),
            "object A: TzrImage\r\n"
            "  Bitmap.PNG = {00AB10}\r\n"
            "  Hint = file 'pic.png'\n"
            "  Bitmap.PNG = {00AB10}");
  EXPECT_THROW(InlineFormFiles("  Bitmap.PNG = file 'missing.png'\n", folder), std::exception);

  std::ofstream(folder / "form.txt", std::ios::binary) << "  Logo.PNG = file 'pic.png'\n";
  EXPECT_EQ(ReadFormText(folder / "form.txt"), "  Logo.PNG = {00AB10}\n");
}

}  // namespace
