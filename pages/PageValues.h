#pragma once
// What the parameter page shows, read by control name so that a rebuild of
// the page (a language switch) can put it back: the user's unwritten edits
// are the user's data and outlive the page's controls.

#include <string>
#include <vector>

class TfrmInterface;

struct TPageValue {
  std::string Name;
  int Index = -1;       // a list's entry
  double Number = 0;    // a spin box's or track bar's value
  std::u16string Text;  // a text box's text (the name, a curve)
};

// The entries, values and texts of the page's items, the mode and the name.
std::vector<TPageValue> ReadPageValues(const TfrmInterface& F);
// Puts them back into the controls of the same names that the rebuilt page
// has, lists first, through the controls' setters (so the link rules and the
// value boxes follow), as the device's values are shown; the caller holds the
// busy flag, so that no curve editor opens and the mode list reads nothing
// from the device.
void RestorePageValues(TfrmInterface& F, const std::vector<TPageValue>& Values);
