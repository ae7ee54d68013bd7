#pragma once
// The parameter text file of a page: its export and import on the page's
// model, and what the two share (the items in file order, the identity
// section, the numbers in the file and the language file's texts).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pages/PageDefinition.h"
#include "pages/ParameterModel.h"

class TMemIniFile;

// The largest parameter file an import reads: the longest page with every
// curve written out takes some tens of kilobytes.
inline constexpr uintmax_t kParameterFileLimit = uintmax_t{1} << 20;

// The device a page was built for, as the file names it.
struct TParameterFileIdentity {
  std::string Model, Hardware, Firmware;
};

// The language file's texts in the language in force: the headings of the
// listing and the import's messages.
struct TParameterFileTexts {
  const TMemIniFile* Lang = nullptr;
  bool Chinese = false;
  // Section "common", key "chs" or "eng" followed by Base, else Default.
  std::string Text(const std::string& Base, const std::string& Default) const;
  // The same with the built-in default of the language in force.
  std::string Text(const std::string& Base) const;
  // Section "common", key Key as it stands, as a number.
  int Integer(const std::string& Key, int Default) const;
};

// Item numbers of the page in file order: groups 0 to tab - 1, each in the
// order of its group list; "-", pieces that are no number and numbers outside
// 0 .. item - 1 are left out.
std::vector<int> ParameterFileItems(const VERSION& def);

// "model hardware firmware": the section that holds the machine lines.
std::string ParameterFileSection(const TParameterFileIdentity& Identity);

// The file of the page the model holds: the readable listing, the section
// line and the machine lines, each line ending in CR LF.
std::string ParameterFileText(const TParameterModel& Model, const TParameterFileIdentity& Identity,
                              const TParameterFileTexts& Texts);

// An import of a parameter file into the page's model: taken, with the
// message that confirms it and the page's values it set, in the file's order;
// or refused, with the message that says why, and the model unchanged.
struct TParameterImportResult {
  bool Taken = false;
  std::string Message;
  std::vector<TPageValue> Set;
};
TParameterImportResult ImportParameterFile(TParameterModel& Model,
                                           const TParameterFileIdentity& Identity,
                                           const std::string& FileName,
                                           const TParameterFileTexts& Texts);

// A control value with exactly one decimal and "." whatever the locale.
std::string FormatParameterValue(double value);

// A number written with "." or "," as decimal separator; nothing when the
// text is no number.
std::optional<double> ParseParameterValue(const std::string& text);

// The text without the spaces and tabs at either end.
std::string TrimParameterText(const std::string& text);
