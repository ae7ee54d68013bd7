#pragma once
// Where each item of a parameter page lives in the parameter buffer and which
// controls its row has, worked out once from the page definition, the model
// family and the family's settings layout when the page is built. The
// display, the collection, the value boxes' editability, the parameter file
// and the setup sheet all read it, so that the running curve offsets and the
// items' minimum are computed in this one place.

#include <string>
#include <vector>

#include "link/HardwareClass.h"
#include "pages/PageDefinition.h"

// The controls of an item's row, by its mode.
enum class TItemKind {
  None,       // mode 7: no row
  Combo,      // modes 0 and above 11: a value combo
  ComboSpin,  // modes 1 and 2: a value combo and a spin box
  Curve,      // modes 3, 4, 8, 9 and 11: a value combo and a hidden curve text box
  TrackBar,   // modes 5 and 6: a track bar and its value label
  ReadOnly,   // mode 10: a read-only text box
};
TItemKind ItemKindOf(int Mode);

// Bytes of the parameter buffer from Offset on; none when Length is 0.
struct TBufferRegion {
  int Offset = 0, Length = 0;
  bool Empty() const { return Length <= 0; }
};

// The custom minimum, maximum and value tables hold items 0 to 15.
inline constexpr int kCustomItems = 16;

struct TItemLayout {
  int Mode = imHidden;
  TItemKind Kind = TItemKind::None;
  // The item's bytes: its entry index or track position (C+n), the last
  // valid entry (E+n) and the factory default (F+n).
  int Value = 0, Limit = 0, Default = 0;
  // What the value box holds: the custom value (general family, modes 1 and
  // 2, items 0 to 15), the curve block (large car and Ardent families) or the
  // track bar's byte (the same families); empty where the family keeps none.
  TBufferRegion Box;
  // Whether Box lies in the block a write sends: only then is it editable.
  bool BoxWritten = false;
  // The custom minimum and maximum beside the custom value (16 bits each).
  TBufferRegion BoxMin, BoxMax;
  // Subtracted from the value byte for the entry (and added back when it is
  // collected), and from the default byte: the list's start, the item's
  // number "min", in the large car and Ardent families (the Ardent default
  // keeps its byte); 0 elsewhere.
  int ValueMin = 0, DefaultMin = 0;
  // The spin box's unit in the custom value: 10 for tenths, else 1.
  int Scale = 1;
  // Bytes of the curve the curve text box holds, whatever the family: 256
  // for modes 4 and 8, 128 for modes 3, 9 and 11, else 0.
  int CurveBytes = 0;
  // The row's control names: "cbItem", "eItem" and "lItem" followed by n.
  std::string ComboName, BoxName, LabelName;
};

class TParameterLayout {
 public:
  TParameterLayout() = default;
  TParameterLayout(const VERSION& Def, TModelFamily Family, const TSettingsLayout& Offsets);

  TModelFamily Family() const { return FFamily; }
  int Count() const { return static_cast<int>(FItems.size()); }
  // Item N; nil when the definition holds no such item.
  const TItemLayout* Item(int N) const;

 private:
  TModelFamily FFamily = TModelFamily::General;
  std::vector<TItemLayout> FItems;
};
