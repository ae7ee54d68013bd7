#pragma once
// The parameter page's model: the page definition, its layout table (where
// each item lives in the parameter buffer) and what each row of the page
// holds: its label, its list entries with the factory default marked and the
// chosen one, the number of its spin box or track bar with their range, its
// curve, and the mode row's modes, mode and name. It is made from the
// definition alone, as the page's build plans its rows, and needs no control:
// the page's controls show it. The display puts a settings block into it, the
// collection takes its values back into the block, the parameter file writes
// and reads it, and the setup sheet finds its pictures in it.

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include "link/HardwareClass.h"
#include "pages/PageDefinition.h"
#include "pages/ParameterLayout.h"

// A value list lists at most one entry per value of the byte the device
// keeps for it.
inline constexpr size_t kMaxListEntries = 256;

// Whether the page shows a row for an item.
enum class TRowMade {
  None,      // no row: hidden, never listed, listed again, or its definition unreadable
  Notice,    // its label and, in place of its controls, why it has none
  Controls,  // its label and the controls of its kind
};

// What an item's row holds.
struct TItemRow {
  TRowMade Made = TRowMade::None;
  TItemKind Kind = TItemKind::None;
  std::string Label;  // the item's name in the page's language
  // The list's entries as the language file writes them (decimals with
  // "."); the one holding "(*)" is the factory default. At most 256: one per
  // value of the byte the device keeps; ListedEntries counts them before the
  // cut. Index is the chosen entry, -1 for none.
  std::vector<std::string> Entries;
  size_t ListedEntries = 0;
  int Index = -1;
  // The list takes choices (the display disables an item the device does
  // not support or that has a single valid entry).
  bool ListEnabled = true;
  // The spin box's custom value (whole numbers, or tenths) or the track
  // bar's position, with their range; Step is the track bar's frequency.
  float Value = 0, Min = 0, Max = 0, Step = 0;
  bool Tenths = false;
  std::string Unit;   // shown after the spin box's number
  std::string Curve;  // the curve as hexadecimal text, two digits per byte

  // The row has the controls of its kind: a value list, a spin box, a
  // track bar, a curve.
  bool Has(TItemKind Of) const { return Made == TRowMade::Controls && Kind == Of; }
  bool HasList() const { return Made == TRowMade::Controls && HasValueList(Kind); }
  // The last entry, the custom value's, is the chosen one.
  bool CustomChosen() const;
};

// The value the row's spin box holds when given Value: wrapped round its
// range at one decimal.
float SpinValue(const TItemRow& Row, float Value);

// The mode row of the first page.
struct TModeRow {
  bool Made = false;
  std::vector<std::string> Entries;
  size_t ListedEntries = 0;
  int Index = -1;
  std::string Name;  // the settings name
};

// One value of the page that the model holds: an item's chosen entry or its
// value box (spin box, track bar, curve), the mode or the settings name.
struct TPageValue {
  enum TPart { List, Box, Mode, Name };
  TPart Part = List;
  int Item = -1;
};

// One entry of a group list as the page builds it.
struct TPageEntry {
  enum TKind {
    Box,      // "-": a framed box for the rows after it
    ModeRow,  // the mode row, before the first item of group 0
    Row,      // item Item's row (TItemRow::Made says what it shows)
    LeftOut,  // an entry, or a row's definition, left out: What and Why name it
  };
  TKind Kind = Row;
  int Item = -1;
  std::string What, Why;
  // A reason of the language file in place of Why (FailureReasonKey of
  // lang/LangCommon.h), for a failure whose own text no user can read.
  const char* WhyKey = nullptr;

  static TPageEntry Of(TKind Kind, int Item = -1) { return {Kind, Item, {}, {}}; }
  static TPageEntry LeftOutEntry(int Item, const std::string& What, const std::string& Why) {
    return {LeftOut, Item, What, Why};
  }
  // Left out for the exception e: its text, or the reason of the language
  // file where its text names no reason a user can read.
  static TPageEntry LeftOutFor(int Item, const std::string& What, const std::exception& e);
};

class TParameterModel {
 public:
  TParameterModel() = default;
  // The rows of the definition as the page's build plans them, in the
  // language given, with the layout of the page's hardware class.
  TParameterModel(const VERSION& Def, const THardwareClass& Page, bool Chinese);

  const VERSION& Definition() const { return FDef; }
  const TParameterLayout& Layout() const { return FLayout; }
  int Count() const { return static_cast<int>(FRows.size()); }
  // Item N's row; nil when the definition holds no such item.
  TItemRow* Row(int N);
  const TItemRow* Row(int N) const;
  TModeRow& ModeRow() { return FModeRow; }
  const TModeRow& ModeRow() const { return FModeRow; }
  // Group G's entries in build order; none for a group the page lacks.
  const std::vector<TPageEntry>& GroupEntries(int G) const;
  // The items that have a row of controls, group by group in order.
  std::vector<int> ControlRows() const;

  // The display: the settings block into the rows, by model family (lists
  // trimmed to the device's last valid entries with its default marked,
  // chosen entries, curves, custom values, track positions, the mode row).
  // Answers whether the page definition is older than the device.
  bool Show(const uint8_t* Params, int Size);
  // One list: trimmed to LastValid + 1 entries (none when negative), its
  // marker moved to Default, Current chosen (else Default, else the last
  // entry), enabled when Enabled and more than one entry is valid. Answers
  // whether the list is outdated: enabled, and shorter than the device says
  // or its current entry outside it.
  bool ShowList(TItemRow& Row, int Default, int Current, int LastValid, bool Enabled) const;
  // The collection: the rows' values into the settings block at the places
  // the display took them from; other bytes keep theirs.
  void Collect(uint8_t* Params, int Size) const;

 private:
  void Plan(bool Chinese);
  void PlanModeRow(bool Chinese);
  void PlanItemRow(int Group, int N, bool Chinese);
  void PlanCurve(int N, TItemRow& Row) const;
  void ShowModeRow(const uint8_t* Params, int Size);
  void ShowItem(int N, const uint8_t* Params, int Size, int Supported, bool& Outdated);
  void CollectModeRow(uint8_t* Params, int Size) const;
  void CollectItem(int N, uint8_t* Params, int Size) const;

  VERSION FDef;
  TParameterLayout FLayout;
  std::vector<TItemRow> FRows;
  TModeRow FModeRow;
  std::vector<std::vector<TPageEntry>> FGroups;
  std::vector<int> FControlRows;
  bool FModeRowPlanned = false;
};
