// Every identity the shipped data serves, met as a device: a simulated
// controller behind the simulated adapter reports the identity of a shipped
// model section and holds a settings block laid out for its family from that
// section, every value differing from what the page shows without a device.
// It connects in its device mode; its firmware list comes from the shipped
// database; the page is not outdated and every control shows the device's
// byte; one entry picked with the mouse and written with the write button
// changes exactly that entry's byte in the device's memory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "link/HardwareClass.h"
#include "pages/PageBuilder.h"
#include "pages/PageDefinition.h"
#include "pages/Utils.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_scene.h"
#include "scene/zr_strings.h"
#include "tests/road/road_fixture.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SceneShot.h"
#include "tests/support/SimController.h"
#include "tests/support/Waits.h"

namespace {

enum class TShippedMode { Controller, Analyzer, ProgramCard, DataLink };

struct TShippedIdentity {
  const char* model;
  const char* hardware;
  const char* firmware;
  TShippedMode mode;
  bool reads;  // the settings are read in that mode
  std::vector<std::string> firmwareList;
};

const TShippedIdentity kShippedIdentities[] = {
    {"AIRPLANE",
     "DEMO-AP40_V1",
     "AP_1.1.0",
     TShippedMode::Controller,
     true,
     {"AP 2.0 Sport", "AP_1.1.0", "AP_1.1.0", "AP_1.0.0"}},
    {"CAR_ESC",
     "DEMO-VL450SD",
     "CAR_3.0",
     TShippedMode::Controller,
     true,
     {"CAR_3.2", "CAR_3.1", "CAR_3.0"}},
    {"Ardent_V4",
     "DEMO-ARD80_V2",
     "ARD_4.0",
     TShippedMode::Controller,
     true,
     {"Ardent 4.1", "ARD_4.0"}},
    {"BOAT_ESC", "DEMO-G60_HW1", "G60_1.0", TShippedMode::Controller, true, {"G60_1.1", "G60_1.0"}},
    {"AIRPLANE_ESC",
     "DEMO-AP60_V1",
     "APE_1.0",
     TShippedMode::Controller,
     true,
     {"APE_1.1", "APE_1.0"}},
    {"MOTOR_CHECKER", "DEMO-MC10_V1", "MC_1.0", TShippedMode::Analyzer, true, {"MC_1.1", "MC_1.0"}},
    {"PROGRAMECARD",
     "DEMO-LCD10_V1",
     "LCD_1.0",
     TShippedMode::ProgramCard,
     false,
     {"LCD_1.1", "LCD_1.0"}},
    {"VL_DATALINK", "DEMO-DL8_V1", "DL_1.0", TShippedMode::DataLink, false, {"DL_1.1", "DL_1.0"}},
};

// Where the family keeps the mode (A), the values (C), the mode count (D),
// the last valid entries (E) and the defaults (F), and how long a block the
// device sends; the airplane family has values alone.
struct TShippedLayout {
  int A, C, D, E, F, size;
};

TShippedLayout ShippedLayoutOf(TModelFamily family) {
  switch (family) {
    case TModelFamily::Airplane:
      return {0, 7, -1, -1, -1, 16};
    case TModelFamily::LargeCar:
      return {48, 64, 1376, 1424, 16, 4832};
    case TModelFamily::Ardent:
      return {48, 64, 96, 144, 16, 1024};
    case TModelFamily::General:
      break;
  }
  return {176, 192, 0, 96, 32, 256};
}

// The airplane family's fixed display table: last valid entry and default
// of items 0 to 6.
constexpr int kAirplaneLastValid[] = {2, 2, 2, 3, 2, 3, 2};
constexpr int kAirplaneDefault[] = {0, 0, 0, 2, 0, 1, 0};

bool ShippedHasCombo(int mode) {
  return mode != imTrackBar && mode != imTrackBar2 && mode != imHidden && mode != imReadOnly;
}
bool ShippedIsCurve(int mode) {
  return mode == imLinkedCurve64 || mode == imCurve256Adjust || mode == imCurve256 ||
         mode == imLinkedCurve256 || mode == imCurve64;
}

int ShippedMin(const ITEM& item) { return item.min == "0" ? 0 : std::stoi(item.min); }

const char kDeviceName[] = "ROAD DEVICE 60A";  // 15 bytes: the whole name field

// What a device of the section holds: every byte the page does not read has
// a pattern of its own; the mode row on the second mode; each entry one past
// its default (curves on their default, so no editor opens), its last valid
// entry the list's last, its default the marked entry; the custom values in
// the middle of their range; track bars two steps above their minimum.
std::vector<uint8_t> ShippedDeviceBlock(const VERSION& def, TModelFamily family) {
  const TShippedLayout L = ShippedLayoutOf(family);
  std::vector<uint8_t> block(L.size);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 37 + 11);
  if (family == TModelFamily::Airplane) {
    for (int n = 0; n < 7; ++n)
      block[L.C + n] =
          static_cast<uint8_t>((kAirplaneDefault[n] + 1) % (kAirplaneLastValid[n] + 1));
    return block;
  }
  const int modes = static_cast<int>(ExpandValueList(UTF8ToUTF16(def.site.evalue)).size());
  block[L.D] = static_cast<uint8_t>(std::max(modes, 1) - 1);
  block[L.D + 1] = static_cast<uint8_t>(def.max);
  if (def.site.enabled) {
    block[L.A] = modes > 1 ? 1 : 0;
    std::copy(kDeviceName, kDeviceName + 15, block.begin() + L.A + 1);
  }
  for (int n = 0; n < def.item && n < def.max; ++n) {
    const ITEM& item = def.items[n];
    const auto list = ExpandValueList(UTF8ToUTF16(item.evalue));
    const int entries = static_cast<int>(list.size());
    if (item.mode == imTrackBar || item.mode == imTrackBar2) {
      if (family != TModelFamily::General)
        block[L.C + n] = static_cast<uint8_t>(item.max == "0" ? std::stod(UTF16ToUTF8(list[0])) + 2
                                                              : std::stod(item.min) + 2);
      continue;
    }
    if (!ShippedHasCombo(item.mode) || entries == 0) continue;
    const int marked = IndexOfDefaultMarker(list);
    const int current = ShippedIsCurve(item.mode) ? marked : (marked + 1) % entries;
    const int offset = family == TModelFamily::General ? 0 : ShippedMin(item);
    block[L.C + n] = static_cast<uint8_t>(current + offset);
    block[L.E + n] = static_cast<uint8_t>(entries - 1);
    block[L.F + n] = static_cast<uint8_t>(marked + (family == TModelFamily::LargeCar ? offset : 0));
    if (family == TModelFamily::General && n < 16 &&
        (item.mode == imComboSpin || item.mode == imComboSpinTenths)) {
      const int low = std::stoi(item.mincustom), high = std::stoi(item.maxcustom);
      const int value = (low + high) / 2;
      for (const auto& [at, v] :
           {std::pair{L.E + 16 + 2 * n, low}, std::pair{L.E + 48 + 2 * n, high},
            std::pair{L.C + 16 + 2 * n, value}}) {
        block[at] = static_cast<uint8_t>(v >> 8);
        block[at + 1] = static_cast<uint8_t>(v & 0xFF);
      }
    }
  }
  return block;
}

std::string ShippedHex(const std::vector<uint8_t>& block, int offset, int count) {
  static const char digits[] = "0123456789ABCDEF";
  std::string text;
  for (int i = 0; i < count; ++i) {
    text += digits[block[offset + i] >> 4];
    text += digits[block[offset + i] & 15];
  }
  return text;
}

class ShippedIdentity : public ::testing::TestWithParam<int> {
 protected:
  static void SetUpTestSuite() { road::StartProgram(); }

  ShippedIdentity() : Folder(false), Id(kShippedIdentities[GetParam()]) {}
  void SetUp() override {
    ASSERT_FALSE(Application->Terminated()) << "the program has ended in this process";
    const TMemIniFile lang(ESCTOOL_BINARY_DIR "/lang.ini");
    Section = std::string(Id.model) + " " + Id.hardware;
    ASSERT_TRUE(lang.SectionExists(Section));
    TPageIcons icons;
    ReadPageDefinition(&lang, {Section, "", "", ""}, Def, icons);
    Family = ClassifyPage(Section, "").Family;
    Layout = ShippedLayoutOf(Family);
  }
  ~ShippedIdentity() override {
    TfrmInfo::ModalHandler = nullptr;
    Application->Finalize();
    Pump();  // what the destroyed windows left pending
  }

  // The device, with the markers of its mode.
  void PlugDevice() {
    auto model = std::make_unique<TSimController>(Id.model, Id.hardware, Id.firmware);
    Controller = model.get();
    switch (Id.mode) {
      case TShippedMode::Controller:
        break;
      case TShippedMode::Analyzer:
        Controller->Start = 0xA6, Controller->End = 0x6A;
        break;
      case TShippedMode::ProgramCard:
        Controller->Start = 0xC3, Controller->End = 0x3C;
        break;
      case TShippedMode::DataLink:
        Controller->Start = 0xA8, Controller->End = 0x8A;
        break;
    }
    Controller->Settings = ShippedDeviceBlock(Def, Family);
    Controller->KeepWritesAt = Layout.A;
    Adapter.Plug(std::move(model));
  }

  void StartWindow() {
    Form = road::StartMainWindow();
    Scene = TPeer::ControlsScene(*Form);
  }

  // The device's mode from the Device menu (the window starts in data-link
  // mode 1); the analyzer's item, which the shipped options leave out of the
  // menu, is run as its pick runs it.
  void PickDeviceMode() {
    switch (Id.mode) {
      case TShippedMode::Controller:
        road::PickMenu(TPeer::ESCSpeedController1(*Form));
        break;
      case TShippedMode::Analyzer:
        TPeer::MotorChecker1(*Form)->Click();
        break;
      case TShippedMode::ProgramCard:
        road::PickMenu(TPeer::LCDProgramCard1(*Form));
        break;
      case TShippedMode::DataLink:
        break;
    }
  }

  bool Connected() const {
    if (!TPeer::Settled(*Form) || TPeer::Identity(*Form).Model != Id.model) return false;
    if (!Id.reads) return TPeer::cbFirmware(*Form)->Count() > 0;
    return TPeer::SettingsRead(*Form) && TPeer::cbFirmware(*Form)->Count() > 0 &&
           (Def.tab == 0 || TPeer::btnUpdate(*Form)->GetEnabled());
  }

  template <class T>
  T* Find(const std::string& name) const {
    return dynamic_cast<T*>(Form->FindComponent(name));
  }
  std::string Text(TzrListBoxItem* item) const { return UTF16ToUTF8(item->GetText()); }

  // Items that made a row, with their group.
  std::vector<std::pair<int, int>> Rows() const {
    std::vector<std::pair<int, int>> rows;
    for (int g = 0; g < Def.tab; ++g)
      for (const std::u16string& entry : SplitString(u",", UTF8ToUTF16(Def.tabs[g].group), 0))
        if (entry != u"-") rows.push_back({std::stoi(UTF16ToUTF8(entry)), g});
    return rows;
  }

  // Every control of the page shows the device's byte.
  void ExpectDeviceValues() {
    const std::vector<uint8_t>& block = Controller->Settings;
    const TShippedLayout& L = Layout;
    if (Def.site.enabled && Family != TModelFamily::Airplane) {
      EXPECT_EQ(Find<TzrStringComboBox>("cbMode")->GetItemIndex(), block[L.A]);
      EXPECT_EQ(UTF16ToUTF8(Find<TzrTextBox>("eName")->GetText()), kDeviceName);
    }
    int curve256 = L.C + 32, curve128 = L.C + 544;
    for (int n = 0; n < Def.item; ++n) {
      const ITEM& item = Def.items[n];
      const std::string name = std::to_string(n);
      SCOPED_TRACE("item " + name + " " + item.ename);
      const bool curve = ShippedIsCurve(item.mode);
      const int curveAt =
          item.mode == imCurve256Adjust || item.mode == imCurve256 ? curve256 : curve128;
      const int curveLength = curveAt == curve256 ? 256 : 128;
      if (curve) (curveAt == curve256 ? curve256 : curve128) += curveLength;
      if (n >= Def.max && Family != TModelFamily::Airplane) continue;
      if (Family == TModelFamily::Airplane) {
        if (n >= 7) continue;
        auto* combo = Find<TzrStringComboBox>("cbItem" + name);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->GetItemIndex(), block[L.C + n]);
        EXPECT_EQ(combo->Count(), kAirplaneLastValid[n] + 1);
        continue;
      }
      if (item.mode == imTrackBar || item.mode == imTrackBar2) {
        if (Family == TModelFamily::General) continue;  // the family keeps no positions
        auto* track = Find<TzrTrackBar>("eItem" + name);
        ASSERT_NE(track, nullptr);
        EXPECT_EQ(std::lround(track->GetValue()), block[L.C + n]);
        continue;
      }
      if (!ShippedHasCombo(item.mode)) continue;
      auto* combo = Find<TzrStringComboBox>("cbItem" + name);
      ASSERT_NE(combo, nullptr);
      EXPECT_EQ(combo->GetItemIndex(), block[L.C + n] - ShippedMin(item));
      EXPECT_EQ(combo->Count(), block[L.E + n] + 1);
      const std::string marked =
          UTF16ToUTF8(combo->GetItems()->Get(block[L.F + n] - ShippedMin(item)));
      EXPECT_NE(marked.find("(*)"), std::string::npos) << marked;
      if ((item.mode == imComboSpin || item.mode == imComboSpinTenths) &&
          Family == TModelFamily::General) {
        auto* spin = Find<TzrSpinBox>("eItem" + name);
        ASSERT_NE(spin, nullptr);
        const int raw = block[L.C + 16 + 2 * n] << 8 | block[L.C + 17 + 2 * n];
        EXPECT_FLOAT_EQ(spin->GetValue(), item.mode == imComboSpinTenths ? raw / 10.0f : raw);
      }
      if (curve && Family != TModelFamily::General) {
        auto* box = Find<TzrTextBox>("eItem" + name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(UTF16ToUTF8(box->GetText()), ShippedHex(block, curveAt, curveLength));
      }
    }
  }

  // The combo a user changes: the first plain entry of the page that no rule
  // governs and no rule follows.
  std::pair<int, int> ChangedRow() const {
    std::vector<int> governed;
    for (int n = 0; n < Def.item; ++n) {
      bool complete = false;
      for (const TLinkRule& rule : ReadLinkRules(Def.items[n].link, complete))
        governed.push_back(rule.Target);
    }
    for (const auto& [n, group] : Rows()) {
      const ITEM& item = Def.items[n];
      if (item.mode != imCombo || !item.link.empty() || n >= Def.max ||
          std::count(governed.begin(), governed.end(), n))
        continue;
      auto* combo = Find<TzrStringComboBox>("cbItem" + std::to_string(n));
      if (combo && combo->GetEnabled() && combo->Count() > 1) return {n, group};
    }
    return {-1, -1};
  }

  void OpenGroup(int group) {
    auto* entry = Find<TzrListBoxItem>("ListBoxItem" + std::to_string(group + 2));
    ASSERT_NE(entry, nullptr);
    ASSERT_EQ(entry->ListBox(), TPeer::ListBox1(*Form));
    pagetest::WaitDrawn(Scene);
    road::ClickObject(Scene, entry);
    ASSERT_TRUE(
        PumpMessagesUntil([&] { return TPeer::tabLayout(*Form)[group + 1]->GetVisible(); }, 2000));
    pagetest::WaitDrawn(Scene);
  }

  road::TProgramFolder Folder;
  const TShippedIdentity& Id;
  std::string Section;
  VERSION Def;
  TModelFamily Family = TModelFamily::General;
  TShippedLayout Layout{};
  TSimAdapter Adapter;
  TSimController* Controller = nullptr;
  TfrmInterface* Form = nullptr;
  TzrCustomScene* Scene = nullptr;
};

TEST_P(ShippedIdentity, ConnectsShowsTheDeviceAndWritesOneEntry) {
  // A box while connecting (an outdated page's "please upgrade") is noted
  // and answered.
  std::vector<std::string> boxes;
  TfrmInfo::ModalHandler = [&](TfrmInfo& box) {
    boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
    return static_cast<int>(mrOk);
  };
  PlugDevice();
  StartWindow();
  PickDeviceMode();
  ASSERT_TRUE(PumpMessagesUntil([&] { return Connected(); }, 30000))
      << "connected " << TPeer::Connected(*Form) << ", model " << TPeer::Identity(*Form).Model
      << ", busy " << TPeer::LinkBusy(*Form) << ", settings read " << TPeer::SettingsRead(*Form)
      << ", firmware entries " << TPeer::cbFirmware(*Form)->Count() << ", outdated "
      << TPeer::Pages(*Form).Outdated() << ", handshakes " << Controller->Handshakes;
  EXPECT_EQ(TPeer::Identity(*Form).Hardware, Id.hardware);
  EXPECT_EQ(Controller->SettingsRequests > 0, Id.reads);
  EXPECT_FALSE(TPeer::Pages(*Form).Outdated());
  EXPECT_TRUE(boxes.empty()) << boxes.front();
  TfrmInfo::ModalHandler = nullptr;

  // The firmware list of the shipped database and filter file, and the
  // status page of the mode.
  std::vector<std::string> names;
  for (int i = 0; i < TPeer::cbFirmware(*Form)->Count(); ++i)
    names.push_back(Text(TPeer::cbFirmware(*Form)->GetListBox()->ItemByIndex(i)));
  EXPECT_EQ(names, Id.firmwareList);
  EXPECT_EQ(Find<TzrListBoxItem>("ListBoxItem8")->ListBox(), TPeer::ListBox1(*Form));
  EXPECT_EQ(Find<TzrListBoxItem>("ListBoxItem9")->ListBox() == TPeer::ListBox1(*Form),
            Id.mode == TShippedMode::Analyzer);
  if (Def.tab == 0) return;

  ASSERT_NO_FATAL_FAILURE(ExpectDeviceValues());

  // One entry picked with the mouse and written.
  const auto [n, group] = ChangedRow();
  ASSERT_GE(n, 0) << "no plain entry to change";
  SCOPED_TRACE("changed item " + std::to_string(n));
  ASSERT_NO_FATAL_FAILURE(OpenGroup(group));
  auto* combo = Find<TzrStringComboBox>("cbItem" + std::to_string(n));
  const int entry = (combo->GetItemIndex() + 1) % combo->Count();
  const std::vector<uint8_t> before = Controller->Settings;
  ASSERT_TRUE(road::PickEntry(Scene, combo, entry));
  pagetest::WaitDrawn(Scene);
  EXPECT_EQ(road::PressAndAnswer(*Form, Scene, TPeer::btnUpdate(*Form)),
            TPeer::LangIni(*Form)->ReadString("common", "engsetting_succ", "?"));
  std::vector<uint8_t> expected = before;
  const int offset = Family == TModelFamily::General ? 0 : ShippedMin(Def.items[n]);
  expected[Layout.C + n] = static_cast<uint8_t>(entry + offset);
  ASSERT_EQ(Controller->Settings.size(), expected.size());
  int changed = 0;
  for (size_t i = 0; i < expected.size(); ++i)
    if (Controller->Settings[i] != expected[i] && ++changed <= 10)
      ADD_FAILURE() << "byte " << i << ": " << int(Controller->Settings[i]) << " in place of "
                    << int(expected[i]);
  EXPECT_EQ(changed, 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedIdentity,
                         ::testing::Range(0, static_cast<int>(std::size(kShippedIdentities))),
                         [](const auto& info) {
                           return std::string(kShippedIdentities[info.param].model);
                         });

// The table above is every identity the shipped data serves: each demo
// section of the language file and each hardware of the shipped databases.
TEST(ShippedIdentities, TheTableHoldsEveryShippedIdentity) {
  const TMemIniFile lang(ESCTOOL_BINARY_DIR "/lang.ini");
  std::vector<std::string> sections, table;
  for (const std::string& section : lang.ReadSections())
    if (lang.ReadBool(section, "demo", false)) sections.push_back(section);
  for (const auto& id : kShippedIdentities)
    table.push_back(std::string(id.model) + " " + id.hardware);
  std::sort(sections.begin(), sections.end());
  std::sort(table.begin(), table.end());
  EXPECT_EQ(sections, table);
}

}  // namespace
