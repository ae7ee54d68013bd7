#pragma once
// Building the parameter pages: value lists with their default marker "(*)",
// number texts of the page definition, starting curves of curve items, and
// the builder that turns one group list into rows of controls.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pages/PageDefinition.h"

class TParameterPages;
class TParameterPagesHost;
class TzrStringComboBox;
class TzrVisualObject;
class TzrGroupBox;
class TzrLayout;

// The marker of a list entry that is the item's default value.
inline constexpr char16_t kDefaultMarker[] = u"(*)";

// Index of the first entry that contains "(*)"; 0 when none does.
int IndexOfDefaultMarker(const std::vector<std::u16string>& List);
// Selects the first entry that contains "(*)", else entry 0.
void SelectDefaultEntry(TzrStringComboBox* Combo);

// A number text of the page definition ("5", "-2", "0.5"); nothing when the
// text is no number.
std::optional<double> ParseNumber(const std::string& Text);
// A decimal whole number within 32 bits (an optional sign and digits only,
// blanks around it allowed); nothing otherwise.
std::optional<int> ParseWholeNumber(const std::string& Text);
// The whole number in front of the first "rpm" of an entry ("3000rpm" gives
// 3000); nothing when there is none.
std::optional<int> RpmOfEntry(const std::u16string& Entry);

// The starting curve of a linked curve item: 64 values from Lo toward Hi,
// each high byte first.
std::vector<uint8_t> LinkedCurveBytes(int Lo, int Hi);
// The starting curve of the 64-sample and the 256-point items: 0, 1, ... Count-1.
std::vector<uint8_t> CountingCurveBytes(int Count);

// One line of an item's link rules: value, kind, target, argument.
struct TLinkRule {
  int Value = 0, Kind = 0, Target = 0, Argument = 0;
};
// The rule lines of a link text in order, up to the first line of fewer than
// four fields (Complete is then false). A line with a field that is no whole
// number, or a text that does not expand, is left out and added to
// Unreadable when given.
std::vector<TLinkRule> ReadLinkRules(const std::string& Link, bool& Complete,
                                     std::vector<std::string>* Unreadable = nullptr);

// Builds the rows of the groups, as the page's model plans them, into the
// window's fresh group layouts. The rows' handlers are the page's.
class TPageBuilder {
 public:
  TPageBuilder(TParameterPages& Pages, TParameterPagesHost& Host);
  // Group j's rows on the given layout.
  void BuildGroup(int Group, TzrVisualObject* Layout);

 private:
  struct TContainer {
    TzrVisualObject* Parent = nullptr;
    TzrGroupBox* Box = nullptr;
    float Left = 25;  // left edge of the rows
    int Row = 0;      // rows placed so far
  };
  void OpenBox(TContainer& C, TzrVisualObject* Layout);
  void AddModeRow(TContainer& C);
  void AddItemRow(TContainer& C, int N);
  // A row that names item N and says why it shows no controls.
  void AddNoticeRow(TContainer& C, int N);
  void Skip(const std::string& What, const std::string& Why);
  // Names a value list cut to the entries a combo lists.
  void NoteShortened(const std::string& What, size_t Listed);
  // Names the link rules of item N that cannot be read; the row stays.
  void NameUnreadableRules(int N);

  TParameterPages& P;
  TParameterPagesHost& H;
  TzrGroupBox* FLastBox = nullptr;
};

// The track bar's value in its value label ("l" and the bar's name): the
// value as a whole number, in the run-time library's fixed format.
void ShowTrackValue(const class TComponent& Owner, const class TzrCustomTrack& Track);
