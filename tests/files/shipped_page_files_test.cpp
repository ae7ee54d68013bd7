#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "files/ParameterFile.h"
#include "link/HardwareClass.h"
#include "pages/PageDefinition.h"
#include "pages/ParameterModel.h"
#include "platform/rtl/IniFiles.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FileBytes.h"
#include "tests/support/FrmInterfaceTestPeer.h"

// The parameter text file of every model page the program ships, against
// files kept beside this test: each demo page as the version menu shows it,
// in English and Chinese, and each page filled from a device's settings
// block. With ESC_UPDATE_REFERENCES=1 in the environment the files are
// written anew; look at the difference before committing them.

namespace {

namespace fs = std::filesystem;

const fs::path kShippedLangFile = fs::path(ESCTOOL_SOURCE_DIR) / "resources/lang.ini";
const fs::path kKeptPageFiles = fs::path(ESCTOOL_SOURCE_DIR) / "tests/files/shipped_pages";

// The demo pages of the shipped language file: the sections marked "demo".
std::vector<std::string> ShippedDemoPages() {
  const TMemIniFile lang(kShippedLangFile.string());
  std::vector<std::string> sections;
  for (const std::string& section : lang.ReadSections())
    if (lang.ReadInteger(section, "demo", 0) == 1) sections.push_back(section);
  return sections;
}

// A settings block that gives every family's display something to do: a
// pattern of small values (entries, limits, defaults, curve bytes), the
// second of three modes, a name, and as many items as the page knows.
void FillPatternSettings(uint8_t* params, const std::string& model, const std::string& hardware,
                         int items) {
  for (int i = 0; i < kSettingsBufferSize; ++i) params[i] = static_cast<uint8_t>((i * 7 + 3) % 5);
  const TSettingsLayout layout = ClassifyHardware(model, hardware).Layout;
  if (ClassifyHardware(model, hardware).Family == TModelFamily::Airplane) return;
  params[layout.Settings] = 1;
  const std::string name = "Pattern 7";
  std::copy(name.begin(), name.end(), params + layout.Settings + 1);
  std::fill(params + layout.Settings + 1 + name.size(), params + layout.Settings + 16, 0);
  params[layout.ModeInfo] = 2;
  params[layout.ModeInfo + 1] = static_cast<uint8_t>(items);
}

void FillPatternSettings(TfrmInterface& form) {
  FillPatternSettings(form.SettingsBuffer(), TPeer::Identity(form).Model,
                      TPeer::Identity(form).Hardware, TPeer::PageDef(form).max);
}

// A device of the section's model and hardware.
TParameterFileIdentity DeviceOf(const std::string& section) {
  return {section.substr(0, section.find(' ')), section.substr(section.find(' ') + 1), "F1"};
}

std::string KeptPageFile(std::string section, const char* state) {
  for (char& c : section)
    if (c == ' ') c = '_';
  return section + "." + state + ".txt";
}

// Every value of the page away from what the settings block gave it: no
// entry chosen, the spin boxes and track bars at their lower end, the curves
// and the name empty.
void MoveEveryValue(TfrmInterface& form) {
  for (int i = 0; i < form.ComponentCount(); ++i) {
    TComponent* control = form.Component(i);
    const std::string name = control->GetName();
    if (name.rfind("cbItem", 0) != 0 && name.rfind("eItem", 0) != 0 && name != "eName") continue;
    if (auto* list = dynamic_cast<TzrComboBox*>(control))
      list->SetItemIndex(-1);
    else if (auto* spin = dynamic_cast<TzrSpinBox*>(control))
      spin->SetValue(spin->GetMin());
    else if (auto* track = dynamic_cast<TzrCustomTrack*>(control))
      track->SetValue(track->GetMin());
    else if (auto* box = dynamic_cast<TzrCustomTextBox*>(control))
      box->SetText(u"");
  }
}

class ShippedPageFiles : public ::testing::Test {
 protected:
  ShippedPageFiles() {
    TfrmInfo::ModalHandler = [](TfrmInfo&) { return static_cast<int>(mrOk); };
  }
  ~ShippedPageFiles() override { TfrmInfo::ModalHandler = nullptr; }

  // A window with the shipped language file and the given language.
  std::unique_ptr<TfrmInterface> NewForm(bool chinese) {
    auto form = std::make_unique<TfrmInterface>(nullptr);
    TPeer::LangIni(*form) = std::make_unique<TMemIniFile>(kShippedLangFile.string());
    TPeer::MarkMode(*form, TPeer::ESCSpeedController1(*form));
    TPeer::SetChinese(*form, chinese);
    return form;
  }

  // The demo page, as the version menu shows it: the section's name in
  // place of an identity, no device.
  std::string DemoPage(const std::string& section, bool chinese) {
    std::unique_ptr<TfrmInterface> form = NewForm(chinese);
    TPeer::SetDemo(*form, true);
    TPeer::LoadModelDefinition(*form, section);
    TPeer::BuildParameterPages(*form);
    return TPeer::ParameterExportText(*form);
  }

  // The page of a device of the section's model and hardware, filled from
  // its settings block.
  std::string DevicePage(const std::string& section) {
    return TPeer::ParameterExportText(*DeviceForm(section));
  }
  std::unique_ptr<TfrmInterface> DeviceForm(const std::string& section) {
    std::unique_ptr<TfrmInterface> form = NewForm(false);
    TPeer::LoadModelDefinition(*form, section);
    TPeer::Identity(*form).Model = section.substr(0, section.find(' '));
    TPeer::Identity(*form).Hardware = section.substr(section.find(' ') + 1);
    TPeer::Identity(*form).Firmware = "F1";
    FillPatternSettings(*form);
    TPeer::Connected(*form) = true;
    TPeer::BuildParameterPages(*form);
    return form;
  }

  static void ExpectKept(const std::string& name, const std::string& text) {
    SCOPED_TRACE(name);
    const fs::path path = kKeptPageFiles / name;
    const char* update = std::getenv("ESC_UPDATE_REFERENCES");
    if (update && std::string(update) == "1") {
      fs::create_directories(kKeptPageFiles);
      std::ofstream(path, std::ios::binary) << text;
    }
    ASSERT_TRUE(fs::exists(path)) << "no kept file (ESC_UPDATE_REFERENCES=1 writes it)";
    EXPECT_EQ(text, ReadFileBytes(path));
  }
};

TEST_F(ShippedPageFiles, EveryDemoPageAndDevicePageWritesTheKeptFile) {
  const std::vector<std::string> sections = ShippedDemoPages();
  ASSERT_EQ(sections.size(), 8u);
  for (const std::string& section : sections) {
    ExpectKept(KeptPageFile(section, "demo_en"), DemoPage(section, false));
    ExpectKept(KeptPageFile(section, "demo_zh"), DemoPage(section, true));
    ExpectKept(KeptPageFile(section, "device"), DevicePage(section));
  }
}

// The same files from the page's model alone, without a window or a control:
// the model of the section's definition, written as it was planned (the demo
// page) or after the device's settings block was shown in it.
class ShippedPageModels : public ::testing::Test {
 protected:
  VERSION Definition(const std::string& section) const {
    VERSION def;
    TPageIcons icons;
    ReadPageDefinition(&Lang, {section, "", "", ""}, def, icons);
    return def;
  }
  TParameterModel DemoModel(const std::string& section, bool chinese) const {
    return TParameterModel(Definition(section), ClassifyPage(section, ""), chinese);
  }
  std::string DemoFile(const std::string& section, bool chinese) const {
    return ParameterFileText(DemoModel(section, chinese), {section, "", ""}, {&Lang, chinese});
  }
  // The device's model with the pattern block shown in it; Params holds the block.
  TParameterModel DeviceModel(const std::string& section) {
    const TParameterFileIdentity device = DeviceOf(section);
    const VERSION def = Definition(section);
    TParameterModel model(def, ClassifyPage(device.Model, device.Hardware), false);
    FillPatternSettings(Params.data(), device.Model, device.Hardware, def.max);
    model.Show(Params.data(), kSettingsBufferSize);
    return model;
  }
  std::string FileOf(const TParameterModel& model, const std::string& section) const {
    return ParameterFileText(model, DeviceOf(section), {&Lang, false});
  }

  const TMemIniFile Lang{kShippedLangFile.string()};
  std::vector<uint8_t> Params = std::vector<uint8_t>(kSettingsBufferSize);
};

// Every value of the model away from what the settings block gave it, as
// MoveEveryValue does on the page.
void MoveEveryValue(TParameterModel& model) {
  for (const int n : model.ControlRows()) {
    TItemRow& row = *model.Row(n);
    row.Index = -1;
    row.Value = row.Min;
    row.Curve.clear();
  }
  model.ModeRow().Name.clear();
}

TEST_F(ShippedPageModels, EveryDemoPageAndDevicePageWritesTheKeptFile) {
  const std::vector<std::string> sections = ShippedDemoPages();
  ASSERT_EQ(sections.size(), 8u);
  for (const std::string& section : sections) {
    SCOPED_TRACE(section);
    EXPECT_EQ(DemoFile(section, false),
              ReadFileBytes(kKeptPageFiles / KeptPageFile(section, "demo_en")));
    EXPECT_EQ(DemoFile(section, true),
              ReadFileBytes(kKeptPageFiles / KeptPageFile(section, "demo_zh")));
    EXPECT_EQ(FileOf(DeviceModel(section), section),
              ReadFileBytes(kKeptPageFiles / KeptPageFile(section, "device")));
  }
}

// A kept device file imported into a model whose values were all moved away
// gives the kept file again, and the settings block a write would send holds
// the same bytes as from the model the device's block was shown in.
TEST_F(ShippedPageModels, EveryKeptDeviceFileImportsBackIntoTheModel) {
  for (const std::string& section : ShippedDemoPages()) {
    SCOPED_TRACE(section);
    const fs::path kept = kKeptPageFiles / KeptPageFile(section, "device");
    const TParameterModel shown = DeviceModel(section);
    std::vector<uint8_t> sent = Params;
    shown.Collect(sent.data(), kSettingsBufferSize);

    TParameterModel model = DeviceModel(section);
    MoveEveryValue(model);
    const bool items = model.Definition().tab > 0;
    if (items) {
      EXPECT_NE(FileOf(model, section), ReadFileBytes(kept));
    }
    const TParameterImportResult result =
        ImportParameterFile(model, DeviceOf(section), kept.string(), {&Lang, false});
    EXPECT_EQ(result.Taken, items) << result.Message;
    EXPECT_EQ(FileOf(model, section), ReadFileBytes(kept));
    model.Collect(Params.data(), kSettingsBufferSize);
    EXPECT_TRUE(Params == sent);
  }
}

// Each kept device file goes back into a page whose values were all moved
// away: the page then writes the kept file again.
TEST_F(ShippedPageFiles, EveryKeptDeviceFileImportsBackIntoItsPage) {
  for (const std::string& section : ShippedDemoPages()) {
    SCOPED_TRACE(section);
    std::unique_ptr<TfrmInterface> form = DeviceForm(section);
    MoveEveryValue(*form);
    const std::string kept = KeptPageFile(section, "device");
    // The analyzer's, program card's and data link's pages hold no item.
    const bool items = TPeer::PageDef(*form).tab > 0;
    if (items) {
      EXPECT_NE(TPeer::ParameterExportText(*form), ReadFileBytes(kKeptPageFiles / kept));
    }
    EXPECT_EQ(TPeer::ImportParameterFile(*form, (kKeptPageFiles / kept).string()), items);
    EXPECT_EQ(TPeer::ParameterExportText(*form), ReadFileBytes(kKeptPageFiles / kept));
  }
}

}  // namespace
