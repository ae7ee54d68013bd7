// The export command: the current page's parameters as a text file that a
// person can read and the import reads back. The readable listing comes
// first, then the section named after the device identity with one machine
// line per value. The file is UTF-8 without byte-order mark, every line ends
// in CR LF, and it is written once through a partial file renamed over the
// chosen name, so a failed save leaves an older file whole and is told with
// its reason.

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_text_control.h"
#include "controls/zr_tracks.h"
#include "files/ParameterFile.h"
#include "platform/rtl/PartFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_strings.h"

namespace {

// The widest column of the entry rows, in places: far wider than any line a
// reader sees whole, and short enough that a width read from the language
// file cannot ask for megabytes of blanks per cell.
constexpr int kMaxExportColumnWidth = 256;

struct TExportLists {
  std::vector<std::string> listing;
  std::vector<std::string> machine;
};

// An entry as the language file writes it: the page shows its decimals with
// the user's separator, the file keeps ".".
std::string ComboEntry(const TzrStringComboBox& combo, int index) {
  TzrWideStrings* items = combo.GetItems();
  if (!items || index < 0 || index >= items->GetCount()) return {};
  return FromUserNumbersAmongWords(UTF16ToUTF8(items->Get(index)));
}

// The places Text takes in a monospaced view, where the file's readers line
// its columns up (a text editor, a terminal): a wide or full-width character
// (Chinese among them) takes two, a combining mark none, any other character
// one, as terminals and editors lay them out. Bytes that are no UTF-8 take one
// place each.
size_t ShownWidth(const std::string& text) {
  size_t width = 0;
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end) {
    const gunichar c = g_utf8_get_char_validated(p, end - p);
    if (c == static_cast<gunichar>(-1) || c == static_cast<gunichar>(-2)) {
      ++width;
      ++p;
      continue;
    }
    width += g_unichar_iszerowidth(c) ? 0 : g_unichar_iswide(c) ? 2 : 1;
    p = g_utf8_next_char(p);
  }
  return width;
}

// Every entry of the combo in rows of cells: the chosen cell is marked
// "(+)", every cell but the last is padded with blanks to the column width
// (in places as the cell shows, ShownWidth), and a row closes after each
// "columns"-th entry or once it is wider than the room of all columns but one.
void AddEntryRows(std::vector<std::string>& lines, const TzrStringComboBox& combo, size_t width,
                  int columns) {
  TzrWideStrings* items = combo.GetItems();
  const int count = items ? items->GetCount() : 0;
  const int chosen = combo.GetItemIndex();
  const size_t room = static_cast<size_t>(columns - 1) * width;
  std::string row;
  size_t rowWidth = 0;
  for (int k = 0; k < count; ++k) {
    std::string cell = ComboEntry(combo, k);
    if (k == chosen) cell += "(+)";
    size_t cellWidth = ShownWidth(cell);
    if (k != count - 1 && cellWidth < width) {
      cell.append(width - cellWidth, ' ');
      cellWidth = width;
    }
    row += cell;
    rowWidth += cellWidth;
    if (k % columns == columns - 1 || rowWidth > room) {
      lines.push_back(row);
      row.clear();
      rowWidth = 0;
    }
  }
  if (!row.empty()) lines.push_back(row);
}

template <class T>
void AddRange(std::vector<std::string>& lines, const T& control) {
  lines.push_back("Min:" + FormatParameterValue(control.GetMin()));
  lines.push_back("Max:" + FormatParameterValue(control.GetMax()));
  lines.push_back("Val:" + FormatParameterValue(control.GetValue()));
}

// The readable block and the machine lines of item n; nothing at all when a
// control the block reads is missing.
void AddItem(TExportLists& out, const TfrmInterface& form, int n, size_t width, int columns) {
  const TItemLayout* item = form.FLayout.Item(n);
  if (!item) return;
  const TItemKind kind = item->Kind;
  if (kind == TItemKind::None || kind == TItemKind::ReadOnly) {
    out.listing.emplace_back();
    return;
  }
  const std::string N = std::to_string(n + 1);
  auto* label = ItemLabel<TzrTextControl>(form, n);
  if (!label) return;
  const std::string heading = N + ".[" + UTF16ToUTF8(label->GetText()) + "]";
  if (kind == TItemKind::TrackBar) {
    auto* track = ItemBox<TzrCustomTrack>(form, n);
    if (!track) return;
    out.listing.push_back(heading);
    AddRange(out.listing, *track);
    out.listing.emplace_back();
    out.machine.push_back(N + "=" + FormatParameterValue(track->GetValue()));
    return;
  }
  auto* combo = ItemCombo(form, n);
  if (!combo) return;
  const std::string choice = N + "=" + std::to_string(std::max(combo->GetItemIndex(), -1) + 1);
  if (kind == TItemKind::ComboSpin) {
    auto* spin = ItemBox<TzrSpinBox>(form, n);
    if (!spin) return;
    out.listing.push_back(heading);
    AddEntryRows(out.listing, *combo, width, columns);
    AddRange(out.listing, *spin);
    out.listing.emplace_back();
    out.machine.push_back(choice);
    out.machine.push_back(N + "t=" + FormatParameterValue(spin->GetValue()));
    return;
  }
  auto* curve = kind == TItemKind::Curve ? ItemBox<TzrCustomTextBox>(form, n) : nullptr;
  if (kind == TItemKind::Curve && !curve) return;
  out.listing.push_back(heading);
  AddEntryRows(out.listing, *combo, width, columns);
  out.listing.emplace_back();
  out.machine.push_back(choice);
  if (curve) out.machine.push_back(N + "t=" + UTF16ToUTF8(curve->GetText()));
}

// A label read from the language file has lost its trailing blank (the file's
// values are trimmed), so a label ending in an ASCII colon gets it back.
std::string Labelled(const std::string& label, const std::string& value) {
  if (!label.empty() && label.back() == ':') return label + " " + value;
  return label + value;
}

void AddModeRow(TExportLists& out, const TfrmInterface& form) {
  auto* mode = form.FindComponentAs<TzrStringComboBox>("cbMode");
  auto* name = form.FindComponentAs<TzrCustomTextBox>("eName");
  out.listing.push_back("[" + form.LangText("lMode", "Mode: ") + "]");
  out.listing.push_back(mode ? ComboEntry(*mode, mode->GetItemIndex()) : std::string());
  out.listing.emplace_back();
  out.listing.push_back("[" + form.LangText("lName", "Name: ") + "]");
  const std::string text = name ? UTF16ToUTF8(name->GetText()) : std::string();
  out.listing.push_back(text);
  if (name) out.machine.push_back("name=" + text);
}

}  // namespace

std::string TfrmInterface::ParameterExportText() const {
  const size_t width = static_cast<size_t>(std::clamp(
      FLangIni ? FLangIni->ReadInteger("common", "colwidth", 30) : 30, 0, kMaxExportColumnWidth));
  const int columns = std::max(FLangIni ? FLangIni->ReadInteger("common", "colnumber", 3) : 3, 1);
  TExportLists out;
  out.listing = {LangText("export_top", "------------ESC Info------------"),
                 Labelled(LangText("export_controller", "Controller: "), FModel),
                 Labelled(LangText("export_hardware", "Hardware version: "), FHardware),
                 Labelled(LangText("export_firmware", "Firmware version: "), FFirmware),
                 "",
                 LangText("export_bottom", "------------Setting------------")};
  if (FPageDef.site.enabled) AddModeRow(out, *this);
  out.listing.emplace_back();
  for (int n : ParameterFileItems(FPageDef)) AddItem(out, *this, n, width, columns);
  out.listing.push_back("[" + ParameterFileSection(*this) + "]");
  std::string text;
  for (const auto* lines : {&out.listing, &out.machine})
    for (const std::string& line : *lines) text += line + "\r\n";
  return text;
}

void TfrmInterface::Export1Click(TObject*) {
  SaveDialog1->SetFileName("");
  SaveDialog1->SetFilter("TXT Config File|*.txt");
  SaveDialog1->SetDefaultExt(".txt");
  if (FPageDef.tab < 1 || !SaveDialog1->Execute()) return;
  try {
    WriteFileWhole(SaveDialog1->GetFileName(), ParameterExportText());
  } catch (const std::exception& e) {
    ShowWriteFailure("file_save_fail", SaveDialog1->GetFileName(), e);
    return;
  }
  ShowMessageText(LangText("export_done") + "\n" + SaveDialog1->GetFileName(), 2);
}
