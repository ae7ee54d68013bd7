// The import command: reads a parameter text file back into the current
// page's controls. Only the section named after the device identity counts.
//
// The import runs in two passes. The first reads every value and checks it
// against the control it goes to (the entries of a list, the limits and
// decimals of a spin box, the limits of a track bar, the length of the name,
// the block of a curve); a file with any value the page cannot hold is
// refused as a whole, naming the item, the key with its value and the
// allowed range, and no control changes. A value that is no number of the
// file's format (a whole number for a list, a number on the steps of a track
// bar or spin box) is refused the same way. The second pass sets the controls
// through their setters, so their change events reach the page's handlers as
// a user's choice would, while the busy flag holds back the curve editors
// that a custom entry would open. A key that is missing or empty leaves its
// control as it is, so a partial file never clears a control that the next
// write would then send to the device; the message after the import names
// the items such a file set.
//
// A file that cannot be read, is empty, holds no parameter section, holds
// only another device's section or none of this page's values is refused
// with a message of its own.

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "files/ParameterFile.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"
#include "platform/vcl/Dialogs.h"

namespace {

// The settings name goes into a 15-byte field; the box keeps 14 characters
// when typed and shows up to 15 read from the device.
constexpr size_t kMaxNameLength = 15;

// An item key: the item number plus one, with or without "t".
bool IsItemKey(std::string key) {
  if (!key.empty() && (key.back() == 't' || key.back() == 'T')) key.pop_back();
  return IsUserDigitText(key);
}

// The ini reader trims section names, so a page without identity (a demo
// page, whose section line is "[  ]") is looked up trimmed as well.
std::string ImportSection(const TfrmInterface& form) {
  const std::string section = ParameterFileSection(form);
  const size_t first = section.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return section.substr(first, section.find_last_not_of(' ') - first + 1);
}

bool HoldsItemKey(const TMemIniFile& file, const std::string& section) {
  for (const std::string& key : file.ReadSection(section))
    if (IsItemKey(key)) return true;
  return false;
}

// A limit as the message shows it: the shortest text that reads back as the
// same float, with the user's decimal separator.
std::string LimitText(float value) {
  char buffer[64];
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? ToUserNumberText(std::string(buffer, end)) : "0";
}

bool IsHexDigit(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// A value the page cannot hold: the item with its key and value, and the
// range its control allows.
// What was refused and the values the item takes; OffStep when the value lies
// within the item's range but between its steps (more decimals than it has).
struct TRefusal {
  std::string What, Range;
  bool OffStep = false;
};

bool IsUtf8(const std::string& text);

// A value as the message shows it: at most 24 characters; text of another
// encoding is left out rather than shown garbled.
std::string ShownValue(const std::string& value) {
  if (!IsUtf8(value)) return "...";
  const std::u16string text = UTF8ToUTF16(value);
  return text.size() <= 24 ? value : UTF16ToUTF8(text.substr(0, 24)) + "...";
}

bool IsUtf8(const std::string& text) {
  return g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr);
}

class TImport {
 public:
  TImport(TfrmInterface& form, const TMemIniFile& file)
      : FForm(form), FFile(file), FSection(ImportSection(form)) {}

  // Reads and checks every value; the first one the page cannot hold ends
  // the reading.
  std::optional<TRefusal> Read() {
    Name();
    for (int n : ParameterFileItems(FForm.FPageDef)) {
      if (FRefusal) break;
      FItem = n;
      const size_t before = FChanges.size();
      if (!Item(n)) continue;
      ++FItems;
      if (FChanges.size() > before) FSet.push_back(ItemName(n));
    }
    return FRefusal;
  }

  // The items of the page that hold a value, and the names of those the
  // file set.
  int Items() const { return FItems; }
  const std::vector<std::string>& Set() const { return FSet; }

  // Sets the controls to the values read.
  void Apply() const {
    for (const std::function<void()>& change : FChanges) change();
  }

 private:
  void Name() {
    if (!FForm.FindComponentAs<TzrCustomTextBox>("eName")) return;
    ++FItems;
    FItem = -1;
    if (!FFile.ValueExists(FSection, "name")) return;
    const std::string text = FFile.ReadString(FSection, "name", "");
    const std::string range = "0 .. " + std::to_string(kMaxNameLength) + " " +
                              Text("import_characters", "characters", "个字符");
    if (!IsUtf8(text)) {
      Refuse("name", text, range + ", " + FForm.LangText("import_utf8"));
      return;
    }
    const std::u16string name = UTF8ToUTF16(text);
    if (name.size() > kMaxNameLength) {
      Refuse("name", text, range);
      return;
    }
    FSet.push_back(ItemName(-1));
    Change<TzrCustomTextBox>("eName", [name](TzrCustomTextBox& box) { box.SetText(name); });
  }

  // False for an item that holds no value.
  bool Item(int n) {
    const TItemLayout* item = FForm.FLayout.Item(n);
    if (!item || item->Kind == TItemKind::None || item->Kind == TItemKind::ReadOnly) return false;
    const std::string N = std::to_string(n + 1);
    if (item->Kind == TItemKind::TrackBar) {
      Track(N, item->BoxName);
      return true;
    }
    Combo(N, item->ComboName);
    if (item->Kind == TItemKind::ComboSpin)
      Spin(N + "t", item->BoxName);
    else if (item->Kind == TItemKind::Curve)
      Curve(N + "t", item->BoxName, static_cast<size_t>(item->CurveBytes));
    return true;
  }

  // The item's name on the page in the language in force.
  std::string ItemName(int n) const {
    if (n < 0) {
      std::string name = FForm.LangText("lName", "Name: ");
      while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
      return name.empty() ? "name" : name;
    }
    const ITEM& item = FForm.FPageDef.items[n];
    const bool chinese = FForm.IsChinese();
    const std::string& name = chinese ? item.cname : item.ename;
    const std::string& other = chinese ? item.ename : item.cname;
    return !name.empty() ? name : !other.empty() ? other : "#" + std::to_string(n + 1);
  }

  // An entry number, 1 to Count, or 0 for no choice.
  void Combo(const std::string& key, const std::string& name) {
    auto* combo = FForm.FindComponentAs<TzrComboBox>(name);
    if (!combo || !FFile.ValueExists(FSection, key)) return;
    const std::string text = FFile.ReadString(FSection, key, "");
    if (TrimParameterText(text).empty()) return;
    int value = 0;
    const bool number = TryIniTextToInt(text, value) && IsUserWholeNumberText(text);
    const int count = combo->Count();
    // Entries count from 1; 0 (no entry chosen) is what the export writes
    // for a list without a choice.
    if (!number || value < 0 || value > count) {
      Refuse(key, text, "1 .. " + std::to_string(count));
      return;
    }
    Change<TzrComboBox>(name, [value](TzrComboBox& box) { box.SetItemIndex(value - 1); });
  }

  // A value within Min .. Max at the box's decimals (none for whole numbers).
  void Spin(const std::string& key, const std::string& name) {
    auto* spin = FForm.FindComponentAs<TzrSpinBox>(name);
    if (!spin) return;
    const bool whole = spin->GetValueType() == zrValueInteger;
    const int decimals = whole ? 0 : std::clamp(spin->GetDecimalDigits(), 0, 6);
    const double scale = std::pow(10.0, decimals);
    const float low = spin->GetMin(), high = spin->GetMax();
    const std::string range = LimitText(low) + " .. " + LimitText(high) + ", " +
                              (whole ? Text("import_whole", "whole numbers", "整数")
                                     : Text("import_decimals", "decimals:", "小数位数：") + " " +
                                           std::to_string(decimals));
    const std::optional<double> value = Number(key, range);
    if (!value) return;
    const double steps = *value * scale;
    const bool within = Within(*value, low, high);
    if (!within || std::abs(steps - std::round(steps)) > 1e-6 * scale) {
      Refuse(key, FFile.ReadString(FSection, key, ""), range, within);
      return;
    }
    const float shown = std::clamp(static_cast<float>(std::round(steps) / scale), low, high);
    Change<TzrSpinBox>(name, [shown](TzrSpinBox& box) { box.SetValue(shown); });
  }

  // A value within Min .. Max on the bar's steps. The file holds one
  // decimal, so a limit or step finer than that is met within half a tenth.
  void Track(const std::string& key, const std::string& name) {
    auto* track = FForm.FindComponentAs<TzrCustomTrack>(name);
    if (!track) return;
    const float low = track->GetMin(), high = track->GetMax(), step = track->GetFrequency();
    std::string range = LimitText(low) + " .. " + LimitText(high);
    if (step > 0) range += ", " + FForm.LangText("import_steps") + " " + LimitText(step);
    const std::optional<double> value = Number(key, range);
    if (!value) return;
    const double offset = step > 0 ? std::remainder(*value - low, double(step)) : 0;
    const bool within = *value >= low - 0.05 && *value <= high + 0.05;
    if (!within || std::abs(offset) > 0.05 + 1e-9) {
      Refuse(key, FFile.ReadString(FSection, key, ""), range, within);
      return;
    }
    const float position = std::clamp(static_cast<float>(*value), low, high);
    Change<TzrCustomTrack>(name, [position](TzrCustomTrack& bar) { bar.SetValue(position); });
  }

  // Pairs of hexadecimal digits, no more than the curve's block.
  void Curve(const std::string& key, const std::string& name, size_t bytes) {
    if (!FForm.FindComponentAs<TzrCustomTextBox>(name) || !FFile.ValueExists(FSection, key)) return;
    const std::string text = FFile.ReadString(FSection, key, "");
    if (text.size() % 2 != 0 || text.size() > 2 * bytes ||
        !std::all_of(text.begin(), text.end(), IsHexDigit)) {
      Refuse(key, text,
             "0 .. " + std::to_string(bytes) + " " +
                 Text("import_hex_bytes", "bytes in hexadecimal", "字节（十六进制）"));
      return;
    }
    const std::u16string curve = UTF8ToUTF16(text);
    Change<TzrCustomTextBox>(name, [curve](TzrCustomTextBox& box) { box.SetText(curve); });
  }

  // The key's number; nothing when the key is missing or empty. A text that
  // is no number, or a number too large to hold, is refused with the range.
  std::optional<double> Number(const std::string& key, const std::string& range) {
    if (!FFile.ValueExists(FSection, key)) return std::nullopt;
    const std::string text = FFile.ReadString(FSection, key, "");
    if (TrimParameterText(text).empty()) return std::nullopt;
    const std::optional<double> value = ParseParameterValue(text);
    if (!value) {
      Refuse(key, text, range);
      return std::nullopt;
    }
    return value;
  }

  // Within the limits as the controls hold them (single precision).
  static bool Within(double value, float low, float high) {
    const double slack = 1e-5 * std::max({1.0, std::abs(double(low)), std::abs(double(high))});
    return value >= low - slack && value <= high + slack;
  }

  // A text of the language file, with the default of the language in force.
  std::string Text(const char* key, const char* english, const char* chinese) const {
    return FForm.LangText(key, FForm.IsChinese() ? chinese : english);
  }

  // Names the item being read, the key and its value.
  void Refuse(const std::string& key, const std::string& value, const std::string& range,
              bool offStep = false) {
    if (FRefusal) return;
    FRefusal =
        TRefusal{ItemName(FItem) + " (" + key + "=" + ShownValue(value) + ")", range, offStep};
  }

  // Queues a setter for the control of this name, found again when it runs.
  template <class T, class F>
  void Change(const std::string& name, F set) {
    FChanges.push_back([this, name, set] {
      if (auto* control = FForm.FindComponentAs<T>(name)) set(*control);
    });
  }

  TfrmInterface& FForm;
  const TMemIniFile& FFile;
  std::string FSection;
  std::vector<std::function<void()>> FChanges;
  std::optional<TRefusal> FRefusal;
  int FItem = -1;  // the item being read; -1 for the name
  int FItems = 0;
  std::vector<std::string> FSet;
};

}  // namespace

namespace {

// A section name as a device's: text without control characters.
bool IsDeviceName(const std::string& name) {
  return IsUtf8(name) && std::none_of(name.begin(), name.end(), [](char c) {
           return static_cast<unsigned char>(c) < ' ' || c == '\x7F';
         });
}

// The first section of the file that holds item keys and is named as a
// device; "" when none is. Random bytes may by chance form a section with
// such a key, but not under a device's name.
std::string FirstParameterSection(const TMemIniFile& file) {
  for (const std::string& section : file.ReadSections())
    if (IsDeviceName(section) && HoldsItemKey(file, section)) return section;
  return {};
}

// The names as a list: "a, b, c", with at most 12 of them.
std::string NameList(const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size() && i < 12; ++i) list += (i ? ", " : "") + names[i];
  return names.size() > 12 ? list + ", ..." : list;
}

}  // namespace

// Why the file holds nothing to import into this page; "" when it does.
std::string TfrmInterface::ImportFileProblem(const TMemIniFile& file) const {
  switch (file.ReadFault()) {
    case TFileReadFault::None:
      break;
    case TFileReadFault::NotRegular:
      return LangText("import_not_file");
    case TFileReadFault::TooLarge:
      return LangText("import_too_large") + "\n" + LangText("file_size_limit") + " " +
             FileSizeLimitText(kParameterFileLimit);
    default:
      return LangText("import_unreadable");
  }
  if (file.Blank()) return LangText("import_empty");
  const std::string section = ImportSection(*this);
  if (file.SectionExists(section))
    return HoldsItemKey(file, section) ? "" : LangText("import_no_values");
  const std::string other = FirstParameterSection(file);
  if (other.empty()) return LangText("import_not_parameters");
  return LangText("importerror") + "\n" + LangText("import_file_device") + " " + other + "\n" +
         LangText("import_this_device") + " " + (section.empty() ? "-" : section);
}

bool TfrmInterface::ImportParameterFile(const std::string& fileName) {
  const TMemIniFile file(fileName, kParameterFileLimit);
  if (const std::string problem = ImportFileProblem(file); !problem.empty()) {
    ShowMessageText(problem + "\n" + fileName, 1);
    return false;
  }
  TImport import(*this, file);
  if (const std::optional<TRefusal> refusal = import.Read()) {
    const std::string head =
        refusal->OffStep
            ? LangText("import_off_step",
                       IsChinese() ? "未导入：文件中的数值不在该项目的步长上。"
                                   : "Nothing was imported: a value in the file lies between "
                                     "the steps of its item.")
            : LangText("import_out_of_range",
                       IsChinese() ? "未导入：文件中的数值超出了页面允许的范围。"
                                   : "Nothing was imported: a value in the file is outside "
                                     "what the page can hold.");
    ShowMessageText(head + "\n" + refusal->What + ": " + refusal->Range, 1);
    return false;
  }
  // The values are the file's, not the user's picks: a curve item set to its
  // custom entry opens no editor while the page is filled.
  {
    const TFlagHold busy(FBusy);
    import.Apply();
  }
  const std::vector<std::string>& set = import.Set();
  if (static_cast<int>(set.size()) >= import.Items())
    ShowMessageText(LangText("import_done") + "\n" + fileName, 2);
  else
    ShowMessageText(LangText("import_partial") + " " + std::to_string(set.size()) + " / " +
                        std::to_string(import.Items()) + ": " + NameList(set) + "\n" + fileName,
                    2);
  return true;
}

void TfrmInterface::Import1Click(TObject*) {
  // A running link operation owns the page's values.
  if (FBusy) return;
  OpenDialog1->SetFileName("");
  if (!OpenDialog1->Execute()) return;
  ImportParameterFile(OpenDialog1->GetFileName());
}
