// The export command: the current page's parameters as a text file that a
// person can read and the import reads back, written from the page's model.
// The readable listing comes first, then the section named after the device
// identity with one machine line per value. The file is UTF-8 without byte-order mark, every line
// ends in CR LF, and it is written once through a partial file renamed over the chosen name, so a
// failed save leaves an older file whole and is told with its reason.

#include <glib.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "files/ChosenFileSave.h"
#include "files/FileChoice.h"
#include "files/ParameterFile.h"
#include "files/ParameterFiles.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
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

// An entry as the language file writes it (the page shows its decimals with
// the user's separator, the file keeps "."); empty for no entry.
std::string Entry(const std::vector<std::string>& entries, int index) {
  return index >= 0 && index < int(entries.size()) ? entries[size_t(index)] : std::string();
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

// Every entry of the list in rows of cells: the chosen cell is marked
// "(+)", every cell but the last is padded with blanks to the column width
// (in places as the cell shows, ShownWidth), and a row closes after each
// "columns"-th entry or once it is wider than the room of all columns but one.
void AddEntryRows(std::vector<std::string>& lines, const TItemRow& row, size_t width, int columns) {
  const int count = int(row.Entries.size());
  const size_t room = static_cast<size_t>(columns - 1) * width;
  std::string line;
  size_t lineWidth = 0;
  for (int k = 0; k < count; ++k) {
    std::string cell = Entry(row.Entries, k);
    if (k == row.Index) cell += "(+)";
    size_t cellWidth = ShownWidth(cell);
    if (k != count - 1 && cellWidth < width) {
      cell.append(width - cellWidth, ' ');
      cellWidth = width;
    }
    line += cell;
    lineWidth += cellWidth;
    if (k % columns == columns - 1 || lineWidth > room) {
      lines.push_back(line);
      line.clear();
      lineWidth = 0;
    }
  }
  if (!line.empty()) lines.push_back(line);
}

void AddRange(std::vector<std::string>& lines, const TItemRow& row) {
  lines.push_back("Min:" + FormatParameterValue(row.Min));
  lines.push_back("Max:" + FormatParameterValue(row.Max));
  lines.push_back("Val:" + FormatParameterValue(row.Value));
}

// The readable block and the machine lines of item n; nothing at all when
// the page shows no row of controls for it (a row that only names the item
// gives nothing either).
void AddItem(TExportLists& out, const TParameterModel& model, int n, size_t width, int columns) {
  const TItemRow* row = model.Row(n);
  if (!row) return;
  const TItemKind kind = row->Kind;
  if (kind == TItemKind::None || kind == TItemKind::ReadOnly) {
    out.listing.emplace_back();
    return;
  }
  if (row->Made != TRowMade::Controls) return;
  const std::string N = std::to_string(n + 1);
  const std::string heading = N + ".[" + row->Label + "]";
  out.listing.push_back(heading);
  if (kind == TItemKind::TrackBar) {
    AddRange(out.listing, *row);
    out.listing.emplace_back();
    out.machine.push_back(N + "=" + FormatParameterValue(row->Value));
    return;
  }
  AddEntryRows(out.listing, *row, width, columns);
  if (kind == TItemKind::ComboSpin) AddRange(out.listing, *row);
  out.listing.emplace_back();
  out.machine.push_back(N + "=" + std::to_string(std::max(row->Index, -1) + 1));
  if (kind == TItemKind::ComboSpin)
    out.machine.push_back(N + "t=" + FormatParameterValue(row->Value));
  if (kind == TItemKind::Curve) out.machine.push_back(N + "t=" + row->Curve);
}

void AddModeRow(TExportLists& out, const TModeRow& mode, const TParameterFileTexts& texts) {
  out.listing.push_back("[" + texts.Text("lMode", "Mode: ") + "]");
  out.listing.push_back(mode.Made ? Entry(mode.Entries, mode.Index) : std::string());
  out.listing.emplace_back();
  out.listing.push_back("[" + texts.Text("lName", "Name: ") + "]");
  const std::string text = mode.Made ? mode.Name : std::string();
  out.listing.push_back(text);
  if (mode.Made) out.machine.push_back("name=" + text);
}

}  // namespace

std::string ParameterFileText(const TParameterModel& model, const TParameterFileIdentity& identity,
                              const TParameterFileTexts& texts) {
  const size_t width =
      static_cast<size_t>(std::clamp(texts.Integer("colwidth", 30), 0, kMaxExportColumnWidth));
  const int columns = std::max(texts.Integer("colnumber", 3), 1);
  TExportLists out;
  out.listing = {texts.Text("export_top", "------------ESC Info------------"),
                 texts.Text("export_controller", "Controller: ") + identity.Model,
                 texts.Text("export_hardware", "Hardware version: ") + identity.Hardware,
                 texts.Text("export_firmware", "Firmware version: ") + identity.Firmware,
                 "",
                 texts.Text("export_bottom", "------------Setting------------")};
  if (model.Definition().site.enabled) AddModeRow(out, model.ModeRow(), texts);
  out.listing.emplace_back();
  for (int n : ParameterFileItems(model.Definition())) AddItem(out, model, n, width, columns);
  out.listing.push_back("[" + ParameterFileSection(identity) + "]");
  // A text with a line break (a name read from a device) stays on its line,
  // so it can never start a line, a key or a section of its own.
  std::string text;
  for (const auto* lines : {&out.listing, &out.machine})
    for (const std::string& line : *lines) text += OneLineText(line) + "\r\n";
  return text;
}

std::string TParameterFiles::ExportText() {
  FHost.TakePageValues();
  return ParameterFileText(FHost.PageModel(), FHost.PageIdentity(), FHost.ParameterFileTexts());
}

void TParameterFiles::ExportClick() {
  TFileChoice& dialog = FHost.SaveFileChoice();
  const TSaveEnd saveEnds(dialog);
  dialog.SetFileName("");
  dialog.SetFilter(FHost.LangText("filter_txt") + "|*.txt");
  dialog.SetDefaultExt(".txt");
  if (!FHost.PageHasGroups() || !dialog.Execute()) return;
  try {
    // Only the file the person agreed to replace is replaced, or a name that
    // is still free; anything else at the name by now is told and asked about.
    const auto text = [this](const std::string& key) { return FHost.LangText(key); };
    if (!SaveChosenFile(dialog, ExportText(), text)) return;
  } catch (const std::exception& e) {
    FHost.ShowWriteFailure("file_save_fail", dialog.GetFileName(), e);
    return;
  }
  FHost.ShowMessageText(FHost.LangText("export_done") + "\n" + dialog.GetFileName(),
                        TMessageKind::AreaAndBox);
}
