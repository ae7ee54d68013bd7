// The import command: reads a parameter text file back into the current
// page's model, which the page then shows. Only the section named after the
// device identity counts.
//
// The import runs in two passes. The first reads every value and checks it
// against the row it goes to (the entries of a list, the limits and decimals
// of a spin box, the limits of a track bar, the length of the name, the block
// of a curve); a file with any value the page cannot hold is refused as a
// whole, naming the item, the key with its value and the allowed range, and
// nothing changes. A value that is no number of the file's format (a whole
// number for a list, a number on the steps of a track bar or spin box) is
// refused the same way. The second pass puts the values into the model, and
// the page shows them through its controls' setters, so their change events
// reach the page's handlers as a user's choice would, while the link's busy mark
// holds back the curve editors that a custom entry would open. A key that is
// missing or empty leaves its value as it is, so a partial file never clears
// a value that the next write would then send to the device; the message
// after the import names the items such a file set.
//
// A file that cannot be read, is empty, holds no parameter section, holds
// only another device's section or none of this page's values is refused
// with a message of its own.

#include <glib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "files/FileChoice.h"
#include "files/ParameterFile.h"
#include "files/ParameterFiles.h"
#include "platform/rtl/AsciiCase.h"
#include "platform/rtl/FileReads.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/RangeValues.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/UserNumbers.h"

namespace {

// The settings name goes into a 15-byte field; the box keeps 14 characters
// when typed and shows up to 15 read from the device.
constexpr size_t kMaxNameLength = 15;
// The spin boxes show one decimal.
constexpr int kSpinDecimals = 1;

// An item key: the item number plus one, with or without "t".
bool IsItemKey(std::string key) {
  if (!key.empty() && (key.back() == 't' || key.back() == 'T')) key.pop_back();
  return IsUserDigitText(key);
}

// The ini reader trims section names, so a page without identity (a demo
// page, whose section line is "[  ]") is looked up trimmed as well.
std::string ImportSection(const TParameterFileIdentity& identity) {
  const std::string section = ParameterFileSection(identity);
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
  TImport(const TParameterModel& model, const TMemIniFile& file, const std::string& section,
          const TParameterFileTexts& texts)
      : FModel(model), FFile(file), FSection(section), FTexts(texts) {}

  // Reads and checks every value; the first one the page cannot hold ends
  // the reading.
  std::optional<TRefusal> Read() {
    Name();
    for (int n : ParameterFileItems(FModel.Definition())) {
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

  // Puts the values read into the model; answers the page's values they
  // are, in the file's order.
  std::vector<TPageValue> Apply(TParameterModel& model) const {
    std::vector<TPageValue> values;
    for (const std::function<TPageValue(TParameterModel&)>& change : FChanges)
      values.push_back(change(model));
    return values;
  }

 private:
  void Name() {
    if (!FModel.ModeRow().Made) return;
    ++FItems;
    FItem = -1;
    if (!FFile.ValueExists(FSection, "name")) return;
    const std::string text = FFile.ReadString(FSection, "name", "");
    const std::string range = "0 .. " + std::to_string(kMaxNameLength) + " " +
                              Text("import_characters", "characters", "个字符");
    if (!IsUtf8(text)) {
      Refuse("name", text, range + ", " + FTexts.Text("import_utf8"));
      return;
    }
    if (UTF8ToUTF16(text).size() > kMaxNameLength) {
      Refuse("name", text, range);
      return;
    }
    FSet.push_back(ItemName(-1));
    FChanges.push_back([text](TParameterModel& model) {
      model.ModeRow().Name = text;
      return TPageValue{TPageValue::Name};
    });
  }

  // False for an item that holds no value.
  bool Item(int n) {
    const TItemRow* row = FModel.Row(n);
    if (!row || row->Kind == TItemKind::None || row->Kind == TItemKind::ReadOnly) return false;
    const std::string N = std::to_string(n + 1);
    if (row->Made != TRowMade::Controls) return true;
    if (row->Kind == TItemKind::TrackBar) {
      Track(N, n, *row);
      return true;
    }
    Combo(N, n, *row);
    if (row->Kind == TItemKind::ComboSpin)
      Spin(N + "t", n, *row);
    else if (row->Kind == TItemKind::Curve)
      Curve(N + "t", n, static_cast<size_t>(FModel.Layout().Item(n)->CurveBytes));
    return true;
  }

  // The item's name on the page in the language in force.
  std::string ItemName(int n) const {
    if (n < 0) {
      std::string name = FTexts.Text("lName", "Name: ");
      while (!name.empty() && (name.back() == ' ' || name.back() == ':')) name.pop_back();
      return name.empty() ? "name" : name;
    }
    const ITEM& item = FModel.Definition().items[n];
    const std::string& name = FTexts.Chinese ? item.cname : item.ename;
    const std::string& other = FTexts.Chinese ? item.ename : item.cname;
    return !name.empty() ? name : !other.empty() ? other : "#" + std::to_string(n + 1);
  }

  // An entry number, 1 to Count, or 0 for no choice.
  void Combo(const std::string& key, int n, const TItemRow& row) {
    if (!FFile.ValueExists(FSection, key)) return;
    const std::string text = FFile.ReadString(FSection, key, "");
    if (TrimParameterText(text).empty()) return;
    int value = 0;
    const bool number = TryIniTextToInt(text, value) && IsUserWholeNumberText(text);
    const int count = static_cast<int>(row.Entries.size());
    // Entries count from 1; 0 (no entry chosen) is what the export writes
    // for a list without a choice.
    if (!number || value < 0 || value > count) {
      Refuse(key, text, "1 .. " + std::to_string(count));
      return;
    }
    FChanges.push_back([n, value](TParameterModel& model) {
      model.Row(n)->Index = value - 1;
      return TPageValue{TPageValue::List, n};
    });
  }

  // A value within Min .. Max at the box's decimals (none for whole numbers).
  void Spin(const std::string& key, int n, const TItemRow& row) {
    const bool whole = !row.Tenths;
    const int decimals = whole ? 0 : kSpinDecimals;
    const double scale = std::pow(10.0, decimals);
    const float low = row.Min, high = row.Max;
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
    FChanges.push_back([n, shown](TParameterModel& model) {
      TItemRow& row = *model.Row(n);
      if (shown != row.Value) row.Value = SpinValue(row, shown);
      return TPageValue{TPageValue::Box, n};
    });
  }

  // A value within Min .. Max on the bar's steps. The file holds one
  // decimal, so a limit or step finer than that is met within half a tenth.
  void Track(const std::string& key, int n, const TItemRow& row) {
    const float low = row.Min, high = row.Max, step = row.Step;
    std::string range = LimitText(low) + " .. " + LimitText(high);
    if (step > 0) range += ", " + FTexts.Text("import_steps") + " " + LimitText(step);
    const std::optional<double> value = Number(key, range);
    if (!value) return;
    const double offset = step > 0 ? std::remainder(*value - low, double(step)) : 0;
    const bool within = *value >= low - 0.05 && *value <= high + 0.05;
    if (!within || std::abs(offset) > 0.05 + 1e-9) {
      Refuse(key, FFile.ReadString(FSection, key, ""), range, within);
      return;
    }
    const float position = std::clamp(static_cast<float>(*value), low, high);
    FChanges.push_back([n, position](TParameterModel& model) {
      TItemRow& row = *model.Row(n);
      row.Value = SteppedValue(position, row.Min, row.Max, row.Step);
      return TPageValue{TPageValue::Box, n};
    });
  }

  // Pairs of hexadecimal digits, no more than the curve's block.
  void Curve(const std::string& key, int n, size_t bytes) {
    if (!FFile.ValueExists(FSection, key)) return;
    const std::string text = FFile.ReadString(FSection, key, "");
    if (text.size() % 2 != 0 || text.size() > 2 * bytes ||
        !std::all_of(text.begin(), text.end(), IsAsciiHexDigit)) {
      Refuse(key, text,
             "0 .. " + std::to_string(bytes) + " " +
                 Text("import_hex_bytes", "bytes in hexadecimal", "字节（十六进制）"));
      return;
    }
    FChanges.push_back([n, text](TParameterModel& model) {
      model.Row(n)->Curve = text;
      return TPageValue{TPageValue::Box, n};
    });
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
    return FTexts.Text(key, FTexts.Chinese ? chinese : english);
  }

  // Names the item being read, the key and its value.
  void Refuse(const std::string& key, const std::string& value, const std::string& range,
              bool offStep = false) {
    if (FRefusal) return;
    FRefusal =
        TRefusal{ItemName(FItem) + " (" + key + "=" + ShownValue(value) + ")", range, offStep};
  }

  const TParameterModel& FModel;
  const TMemIniFile& FFile;
  std::string FSection;
  const TParameterFileTexts& FTexts;
  std::vector<std::function<TPageValue(TParameterModel&)>> FChanges;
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

// Why the file holds nothing to import into a page of that section; "" when
// it does.
std::string ImportFileProblem(const TMemIniFile& file, const std::string& section,
                              const TParameterFileTexts& texts) {
  switch (file.ReadFault()) {
    case TFileReadFault::None:
      break;
    case TFileReadFault::NotRegular:
      return texts.Text("import_not_file");
    case TFileReadFault::TooLarge:
      return texts.Text("import_too_large") + "\n" + texts.Text("file_size_limit") + " " +
             FileSizeLimitText(kParameterFileLimit);
    default:
      return texts.Text("import_unreadable");
  }
  if (file.Blank()) return texts.Text("import_empty");
  if (file.SectionExists(section))
    return HoldsItemKey(file, section) ? "" : texts.Text("import_no_values");
  const std::string other = FirstParameterSection(file);
  if (other.empty()) return texts.Text("import_not_parameters");
  return texts.Text("importerror") + "\n" + texts.Text("import_file_device") + " " + other + "\n" +
         texts.Text("import_this_device") + " " + (section.empty() ? "-" : section);
}

}  // namespace

TParameterImportResult ImportParameterFile(TParameterModel& model,
                                           const TParameterFileIdentity& identity,
                                           const std::string& fileName,
                                           const TParameterFileTexts& texts) {
  const TMemIniFile file(fileName, kParameterFileLimit);
  const std::string section = ImportSection(identity);
  if (const std::string problem = ImportFileProblem(file, section, texts); !problem.empty())
    return {false, problem + "\n" + fileName, {}};
  TImport import(model, file, section, texts);
  if (const std::optional<TRefusal> refusal = import.Read()) {
    const std::string head =
        refusal->OffStep
            ? texts.Text("import_off_step",
                         texts.Chinese ? "未导入：文件中的数值不在该项目的步长上。"
                                       : "Nothing was imported: a value in the file lies between "
                                         "the steps of its item.")
            : texts.Text("import_out_of_range",
                         texts.Chinese ? "未导入：文件中的数值超出了页面允许的范围。"
                                       : "Nothing was imported: a value in the file is outside "
                                         "what the page can hold.");
    return {false, head + "\n" + refusal->What + ": " + refusal->Range, {}};
  }
  TParameterImportResult result{true, "", import.Apply(model)};
  const std::vector<std::string>& set = import.Set();
  if (static_cast<int>(set.size()) >= import.Items())
    result.Message = texts.Text("import_done") + "\n" + fileName;
  else
    result.Message = texts.Text("import_partial") + " " + std::to_string(set.size()) + " / " +
                     std::to_string(import.Items()) + ": " + NameList(set) + "\n" + fileName;
  return result;
}

bool TParameterFiles::ImportFile(const std::string& fileName) {
  FHost.TakePageValues();
  const TParameterImportResult result = ImportParameterFile(FHost.PageModel(), FHost.PageIdentity(),
                                                            fileName, FHost.ParameterFileTexts());
  if (!result.Taken) {
    FHost.ShowFailureText(result.Message, TMessageKind::Box);
    return false;
  }
  // The values are the file's, not the user's picks: a curve item set to its
  // custom entry opens no editor while the page shows them.
  FHost.ShowImportedValues(result.Set);
  FHost.ShowMessageText(result.Message, TMessageKind::AreaAndBox);
  return true;
}

void TParameterFiles::ImportClick() {
  // A running link operation owns the page's values.
  if (FHost.LinkBusy()) return;
  TFileChoice& dialog = FHost.OpenFileChoice();
  dialog.SetFileName("");
  if (!dialog.Execute()) return;
  ImportFile(dialog.GetFileName());
}
