// The chart's per-user options, text export, files, embedded bitmaps, web
// links and editor registration.

#include <glob.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "chart/PlotOptionFile.h"
#include "chart/PlotPanel.h"
#include "chart/PlotRoutines.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/NumberText.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/StringList.h"
#include "platform/rtl/UserSettings.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ShellOpen.h"
#include "platform/vcl/WinControls.h"

const char* const PlotOptionsKey = "Software\\esctool\\PlotChart\\Editor";

// ---------------- options ----------------

namespace {

// The stored text, or false when there is none. The file is read afresh:
// no key stays open between calls.
bool ReadOption(const std::string& Name, std::string& Text) {
  TUserSettings settings;
  // Testing for existence first tells a stored empty text from a missing one; only the latter lets
  // the caller's default through.
  if (!settings.ValueExists(PlotOptionsKey, Name)) return false;
  Text = settings.ReadString(PlotOptionsKey, Name, "");
  return true;
}

int StoredInteger(const std::string& Name, const std::string& Text) {
  int32_t value = 0;
  // Text that is no integer raises instead of falling back to the default, so callers of the
  // Boolean and integer readers must expect the exception.
  if (!TryStrToInt(Text, value)) throw ERegistryException("Invalid data type for '" + Name + "'");
  return value;
}

}  // namespace

// Shared by the option and form savers. The folder has to exist before the file can be written, so
// it is created first. Saving is best effort: a std::exception, including one from Write, ends the
// call quietly. UpdateFile runs only after Write has returned, so a callback that throws skips it.
void PlotWriteOptionFile(const std::function<void(TMemIniFile&)>& Write) {
  try {
    const std::string file = TUserSettings::DefaultFileName();
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    TMemIniFile ini(file, kUserSettingsLimit);
    Write(ini);
    ini.UpdateFile();
  } catch (const std::exception&) {
  }
}

bool PlotReadBoolOption(const std::string& Name, bool Default) {
  std::string text;
  // A Boolean is kept as an integer, and any non-zero number reads as true.
  return ReadOption(Name, text) ? StoredInteger(Name, text) != 0 : Default;
}

int PlotReadIntegerOption(const std::string& Name, int Default) {
  std::string text;
  return ReadOption(Name, text) ? StoredInteger(Name, text) : Default;
}

std::string PlotReadStringOption(const std::string& Name, const std::string& Default) {
  std::string text;
  return ReadOption(Name, text) ? text : Default;
}

void PlotSaveBoolOption(const std::string& Name, bool Value) {
  // Capturing by reference is fine because the callback runs before PlotWriteOptionFile returns.
  PlotWriteOptionFile([&](TMemIniFile& ini) { ini.WriteBool(PlotOptionsKey, Name, Value); });
}

void PlotSaveIntegerOption(const std::string& Name, int Value) {
  PlotWriteOptionFile([&](TMemIniFile& ini) { ini.WriteInteger(PlotOptionsKey, Name, Value); });
}

void PlotSaveStringOption(const std::string& Name, const std::string& Value) {
  PlotWriteOptionFile([&](TMemIniFile& ini) { ini.WriteString(PlotOptionsKey, Name, Value); });
}

namespace {

// A stored integer of the form's key, when there is one.
bool ReadFormValue(const TUserSettings& Settings, const std::string& Key, const std::string& Name,
                   int& Value) {
  // Value stays untouched when the entry is missing, so callers must test the result before using
  // it.
  if (!Settings.ValueExists(Key, Name)) return false;
  Value = StoredInteger(Name, Settings.ReadString(Key, Name, ""));
  return true;
}

}  // namespace

void PlotLoadFormPosition(TForm* Form, const std::string& Key, bool DoPosition, bool DoSize) {
  TUserSettings settings;
  if (!settings.KeyExists(Key)) return;
  int value = 0;
  // Left decides for both: without a stored Left, Top is not looked at and the form keeps its own
  // placement mode. poDesigned is set first so that the stored coordinates are used instead of an
  // automatic placement.
  if (DoPosition && ReadFormValue(settings, Key, "Left", value)) {
    Form->SetPosition(poDesigned);
    Form->SetLeft(std::max(0, value));
    if (ReadFormValue(settings, Key, "Top", value)) Form->SetTop(std::max(0, value));
  }
  if (DoSize) {
    if (ReadFormValue(settings, Key, "Maximized", value))
      Form->SetWindowState(value != 0 ? wsMaximized : wsNormal);
    if (ReadFormValue(settings, Key, "Width", value)) Form->SetClientWidth(std::max(100, value));
    if (ReadFormValue(settings, Key, "Height", value)) Form->SetClientHeight(std::max(100, value));
  }
  // Runs after the size is restored, as it needs the final client size. Only a form whose left or
  // top edge lies past the screen is moved: with a screen 1920 wide, Left 2500 and client width
  // 800 give 1120, while Left 1900 stays. A screen size of 0 skips the correction.
  const TPoint screen = PlotGetScreenSize();
  if (screen.X > 0 && Form->GetLeft() > screen.X) Form->SetLeft(screen.X - Form->GetClientWidth());
  if (screen.Y > 0 && Form->GetTop() > screen.Y) Form->SetTop(screen.Y - Form->GetClientHeight());
}

void PlotSaveFormPosition(TForm* Form, const std::string& Key, bool DoPosition, bool DoSize) {
  const bool maximized = Form->GetWindowState() == wsMaximized;
  PlotWriteOptionFile([&](TMemIniFile& ini) {
    // The bounds of a maximized form would overwrite its normal place, so the entries saved
    // earlier are left as they are.
    if (DoPosition && !maximized) {
      ini.WriteInteger(Key, "Left", Form->GetLeft());
      ini.WriteInteger(Key, "Top", Form->GetTop());
    }
    // Leaves only the callback; the position written above still reaches the file through
    // UpdateFile. Without DoSize the Maximized entry is not touched either.
    if (!DoSize) return;
    if (!maximized) {
      ini.WriteInteger(Key, "Width", Form->GetClientWidth());
      ini.WriteInteger(Key, "Height", Form->GetClientHeight());
    }
    ini.WriteBool(Key, "Maximized", maximized);
  });
}

// ---------------- export ----------------

void TPlotExportData::SaveToStream(TStream& Stream) {
  // AsString is virtual, so a derived exporter supplies only its text, in UTF-8, and inherits the
  // encoding.
  const std::u16string text = UTF8ToUTF16(AsString());
  std::string bytes = "\xFF\xFE";
  for (char16_t unit : text) {
    // Splitting each unit by hand fixes the order whatever the machine's own: "A" (0x0041) becomes
    // 41 00. Characters beyond 16 bits arrive as two units and need no special case.
    bytes += char(unit & 0xFF);
    bytes += char(unit >> 8);
  }
  Stream.WriteBuffer(bytes.data(), int32_t(bytes.size()));
}

void TPlotExportData::SaveToFile(const std::string& FileName) {
  // fmCreate replaces the content of an existing file.
  TFileStream file(FileName, fmCreate);
  SaveToStream(file);
}

// ---------------- files, bitmaps, links ----------------

std::unique_ptr<TStringList> PlotGetFilesFromDir(const std::string& Mask) {
  auto list = std::make_unique<TStringList>();
  glob_t found{};
  // GLOB_PERIOD lets wildcards match a leading dot. That can also bring in "." and "..", which the
  // folder test below removes.
  if (glob(Mask.c_str(), GLOB_PERIOD, nullptr, &found) == 0) {
    for (size_t i = 0; i < found.gl_pathc; ++i) {
      struct stat info {};
      // stat follows symbolic links, so a link to a folder is skipped, and so is a link whose
      // target is gone.
      if (stat(found.gl_pathv[i], &info) != 0 || S_ISDIR(info.st_mode)) continue;
      list->Add(std::filesystem::path(found.gl_pathv[i]).filename().string());
    }
  }
  // Also reached when glob fails or matches nothing; found was zeroed at the start, so freeing it
  // is valid then too.
  globfree(&found);
  return list;
}

namespace {

bool LoadResourceBitmap(TBitmap* Bitmap, const std::string& Name) {
  if (Name.empty() || Name.size() > 255 || !FindResource(Name)) return false;
  try {
    // Decoding into a temporary keeps the caller's bitmap as it was if the stream turns out to be
    // unreadable halfway.
    TBitmap loaded;
    TResourceStream stream(Name);
    loaded.LoadFromStream(stream);
    Bitmap->Assign(&loaded);
    return true;
  } catch (const Exception&) {
    return false;  // a resource that is no picture counts as a miss
  }
}

}  // namespace

void PlotLoadBitmap(TBitmap* Bitmap, const std::string& Name1, const std::string& Name2) {
  if (!Bitmap) return;
  // Name2 is tried only after Name1 has missed. An empty name counts as a miss, which
  // PlotGetBitmapEditor relies on for a class without a parent.
  if (!LoadResourceBitmap(Bitmap, Name1)) LoadResourceBitmap(Bitmap, Name2);
}

void PlotGetBitmapEditor(TObject* Obj, TBitmap* Bitmap) {
  if (!Obj) return;
  const TClassInfo* c = Obj->ClassType();
  // Looks one level up only; a grandparent's picture is not tried.
  const TClassInfo* parent = c ? c->Parent() : nullptr;
  PlotLoadBitmap(Bitmap, Obj->ClassName(), parent ? parent->Name() : "");
}

void PlotGotoURL(void* /*Handle*/, const std::string& URL) { ShellOpen(URL.substr(0, 255)); }

void RegisterSeriesEditor(const TClassInfo* AClass) { RegisterClass(AClass); }

// Always takes child 0 and asks for the count again, because a control leaves its parent's list
// when it is destroyed; an index running upwards would skip children. A null Parent does nothing.
void RemoveControls(TWinControl* Parent) {
  while (Parent && Parent->ControlCount() > 0) delete Parent->GetControl(0);
}

void EnableControls(bool Enable, const std::vector<TControl*>& Controls) {
  for (TControl* control : Controls)
    if (control) control->SetEnabled(Enable);
}
