// Texts and fields of the chart's utility routines.

#include "chart/PlotRoutines.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/UserNumbers.h"

// Shared by the field functions that take no separator argument, which read it anew at each call.
// The overloads with a Separator argument replace it for one call through WithSeparator.
std::string PlotFieldsSeparator = ";";
std::function<void(TComponent*, const std::vector<TComponent*>&)> PlotTranslateHook;
std::function<void(const std::string&, TStream&)> PlotDownloadURLProc;
std::function<std::string(const std::string&)> PlotTranslateStringHook;

std::string PlotStr(int Num) { return IntToStr(Num); }

// Positions count from 1, so 0 is free to mean not found. An empty SubText is found at once and
// gives 1.
int StringContains(const std::string& SubText, const std::string& Text) {
  const size_t at = Text.find(SubText);
  return at == std::string::npos ? 0 : int(at) + 1;
}

// A New of '\0' deletes each Old instead of replacing it, so the result can be shorter than Text.
std::string ReplaceChar(const std::string& Text, char Old, char New) {
  std::string out;
  out.reserve(Text.size());
  for (char c : Text) {
    if (c != Old)
      out += c;
    else if (New != '\0')
      out += New;
  }
  return out;
}

int PlotNumFields(const std::string& Text) {
  if (Text.empty()) return 0;
  const std::string& sep = PlotFieldsSeparator;
  if (sep.empty()) return 1;
  int count = 1;
  size_t from = 0;
  for (size_t at = Text.find(sep, from); at != std::string::npos; at = Text.find(sep, from)) {
    from = at + sep.size();
    // A separator that ends the text opens no further field: "a;b;" counts 2, while "a;;b" counts
    // 3 because the empty middle field has text after it.
    if (from < Text.size()) ++count;
  }
  return count;
}

namespace {

// Runs Fn with the separator set for its length only.
template <class Fn>
auto WithSeparator(const std::string& Separator, Fn fn) {
  // The destructor puts the old separator back after fn has produced its result, and also when fn
  // throws.
  struct Restore {
    std::string Old;
    ~Restore() { PlotFieldsSeparator = Old; }
  } restore{PlotFieldsSeparator};
  PlotFieldsSeparator = Separator;
  return fn();
}

}  // namespace

int PlotNumFields(const std::string& Text, const std::string& Separator) {
  return WithSeparator(Separator, [&] { return PlotNumFields(Text); });
}

std::string PlotExtractField(const std::string& Text, int Index) {
  if (Text.empty() || Index < 1) return "";
  const std::string& sep = PlotFieldsSeparator;
  size_t from = 0;
  // An empty separator would match at every position without moving on, so the loop is skipped and
  // the whole text is field 1.
  while (!sep.empty()) {
    const size_t at = Text.find(sep, from);
    if (at == std::string::npos) break;
    if (Index == 1) return Text.substr(from, at - from);
    from = at + sep.size();
    --Index;
  }
  // The last field has no separator behind it and is taken here. For "a;b" and Index 2 the loop
  // passes "a;", Index drops to 1 and "b" is returned; Index 3 would arrive as 2 and give an empty
  // string.
  return Index == 1 ? Text.substr(from) : "";
}

std::string PlotExtractField(const std::string& Text, int Index, const std::string& Separator) {
  return WithSeparator(Separator, [&] { return PlotExtractField(Text, Index); });
}

// Numbers are tried from 1 upwards, so a gap left by a removed component is filled first. Without
// an Owner nothing can clash and the name ending in 1 is returned.
std::string PlotGetUniqueName(TComponent* Owner, const std::string& StartName) {
  for (int n = 1;; ++n) {
    std::string name = StartName + IntToStr(n);
    if (!Owner || !Owner->FindComponent(name)) return name;
  }
}

std::string RemoveFileExtension(const std::string& FileName) {
  const std::string ext = ExtractFileExt(FileName);
  return ext.empty() ? FileName : FileName.substr(0, FileName.size() - ext.size());
}

bool PlotIsURL(const std::string& Text) {
  const std::string upper = AsciiUpperCase(Text);
  return upper.find("HTTP://") != std::string::npos || upper.find("FTP://") != std::string::npos;
}

std::string InvariantToLocalFormat(const std::string& Format) { return ToUserNumberText(Format); }

std::string LocalToInvariantFormat(const std::string& Format) { return FromUserNumberText(Format); }

std::string PlotTranslateString(const std::string& Text) {
  return PlotTranslateStringHook ? PlotTranslateStringHook(Text) : Text;
}

void PlotTranslateControl(TComponent* Control, const std::vector<TComponent*>& ExcludeChilds) {
  if (PlotTranslateHook) PlotTranslateHook(Control, ExcludeChilds);
}
