/*
 * Drives a real main window whose pages come from a short ini section, and checks the controls
 * against raw bytes of its settings buffer. A test calls Build, writes the buffer, then calls
 * Show, which fills the controls; CollectParameters takes the values back into the buffer. The
 * model and hardware names decide at which offsets the values lie, so the same kind of item is
 * tried under several families. One test also plugs in a simulated controller to see which mode
 * the window asks it for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "controls/XwTimer.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_labels.h"
#include "controls/zr_listbox.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "pages/SettingsName.h"
#include "pages/Utils.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/FlagHold.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "scene/zr_strings.h"
#include "tests/pages/PageFixtures.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimController.h"

// The settings block shown in the page by model family, collected back, and
// the round trip between the two.

namespace {

using pagetest::LangFixture;

// Holds the window under test and the texts of the message boxes it raised. An empty Boxes after
// Show means the page was filled without a complaint.
class ParameterPage : public ::testing::Test {
 protected:
  ParameterPage() {
    // Answers each box with mrOk at once, so a modal message cannot stop the test.
    TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
      Boxes.push_back(UTF16ToUTF8(box.Label1->GetText()));
      return static_cast<int>(mrOk);
    };
  }
  // The handler is static and captures this fixture. Boxes is destroyed before Form, so a handler
  // left in place could still be called while the window goes down and write to a dead vector.
  ~ParameterPage() override { TfrmInfo::ModalHandler = nullptr; }

  // Builds section "S" for a device of the given identity (connected, so the
  // build shows the settings buffer at its end).
  void Build(const std::string& section, const std::string& model, const std::string& hardware) {
    LangFixture lang("[S]\n" + section);
    Form = std::make_unique<TfrmInterface>(nullptr);
    // The window takes over the ini object, so it outlives the local fixture.
    TPeer::LangIni(*Form) = std::move(lang.Ini);
    TPeer::MarkMode(*Form, TPeer::ESCSpeedController1(*Form));
    TPeer::LoadModelDefinition(*Form, "S");
    TPeer::Identity(*Form).Model = model;
    TPeer::Identity(*Form).Hardware = hardware;
    TPeer::Identity(*Form).Firmware = "F1";
    TPeer::Connected(*Form) = true;
  }
  // Kept apart from Build so that a test can write the settings bytes in between; bytes written
  // after this call do not reach the controls.
  void Show() { TPeer::BuildParameterPages(*Form); }
  // Gives null when no component has the name or when it is not a combo; Entries does not check
  // for that, so its name must exist.
  TzrStringComboBox* Combo(const std::string& name) const {
    return dynamic_cast<TzrStringComboBox*>(Form->FindComponent(name));
  }
  std::vector<std::string> Entries(const std::string& name) const {
    std::vector<std::string> entries;
    TzrWideStrings* items = Combo(name)->GetItems();
    for (int i = 0; i < items->GetCount(); ++i) entries.push_back(UTF16ToUTF8(items->Get(i)));
    return entries;
  }
  // Offsets count from the start of the settings buffer and are not checked against its size.
  uint8_t& P(int offset) { return Form->SettingsBuffer()[offset]; }

  std::unique_ptr<TfrmInterface> Form;
  std::vector<std::string> Boxes;
};

// The numbers are the default, the current value and the last valid index, where -1 trims nothing.
// With last valid 2, A to F shrinks to A, B, C. A current value outside the list marks an enabled
// page outdated, leaves the entries unmarked and selects the default; a disabled item keeps its
// mark and raises no flag. An old "(*)" is removed from the text first, and its leading space
// stays.
TEST_F(ParameterPage, SetComboItemCases) {
  struct Case {
    const char* what;
    std::string values;
    int def, current, lastValid;
    bool enabled;
    std::vector<std::string> entries;
    int selected;
    bool comboEnabled, outdated;
  } cases[] = {
      {"trimmed to the last valid",
       "A|B|C|D|E|F",
       0,
       1,
       2,
       true,
       {"A(*)", "B", "C"},
       1,
       true,
       false},
      {"one valid entry disables", "A|B|C", 0, 0, 0, true, {"A(*)"}, 0, false, false},
      {"the mark moves",
       "A|Normal (*)|C",
       2,
       0,
       -1,
       true,
       {"A", "Normal ", "C(*)"},
       0,
       true,
       false},
      {"current beyond the list", "A|B|C|D", 1, 9, -1, true, {"A", "B", "C", "D"}, 1, true, true},
      {"disabled item is not outdated",
       "A|B|C|D",
       1,
       9,
       -1,
       false,
       {"A", "B(*)", "C", "D"},
       1,
       false,
       false},
      {"one past the list", "A|B|C", 0, 3, -1, true, {"A", "B", "C"}, 0, true, true},
      {"list shorter than the last valid", "A|B", 0, 0, 2, true, {"A", "B"}, 0, true, true},
      {"current below 0", "A|B|C", 1, -2, -1, true, {"A", "B", "C"}, 1, true, true},
      {"default outside the list", "A|B|C", 7, 1, -1, true, {"A", "B", "C"}, 1, true, false},
      {"nothing valid to select", "A|B", 5, 5, -1, false, {"A", "B"}, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Build("tab=1\ntab1_group=0\nitem=1\nitem1_mode=0\nitem1_evalue=" + c.values + "\n", "X", "H");
    // While disconnected, Show does not fill the combo from the buffer, so the direct call below
    // decides what it holds.
    TPeer::Connected(*Form) = false;
    Show();
    // Cleared so that the flag checked below is the work of SetComboItem.
    TPeer::PageOutdated(*Form) = false;
    TPeer::SetComboItem(*Form, "cbItem0", c.def, c.current, c.lastValid, c.enabled);
    EXPECT_EQ(Entries("cbItem0"), c.entries);
    EXPECT_EQ(Combo("cbItem0")->GetItemIndex(), c.selected);
    EXPECT_EQ(Combo("cbItem0")->GetEnabled(), c.comboEnabled);
    EXPECT_EQ(TPeer::Pages(*Form).Outdated(), c.outdated);
  }
}

const std::string kGeneral =
    "tab=1\ntab1_group=0,1,2,3,4\nitem=5\nmax=18\n"
    "item1_mode=1\nitem1_evalue=A|Custom\n"
    "item2_mode=2\nitem2_evalue=A|Custom\n"
    "item3_mode=0\nitem3_evalue=A|B|C|D\n"
    "item4_mode=5\nitem4_evalue=0-10/1\n"
    "item5_mode=10\n";

TEST_F(ParameterPage, GeneralFamily) {
  Build(kGeneral, "ESC_G", "HW");
  // Item n has its current value at C + n, its last valid entry at E + n and its default at F + n.
  const int C = 192, E = 96, F = 32;
  P(1) = 5;  // the device knows 5 items
  P(C + 0) = 1, P(C + 1) = 1, P(C + 2) = 2;
  P(E + 0) = 1, P(E + 1) = 1, P(E + 2) = 3;
  P(F + 2) = 1;
  // Custom values are two bytes, high byte first, from C + 16 on: 0x012C is 300. The second item
  // keeps tenths, so the same bytes mean 30.0.
  P(C + 16) = 0x01, P(C + 17) = 0x2C;  // item 0: 300
  P(C + 18) = 0x01, P(C + 19) = 0x2C;  // item 1: 30.0
  // Limits use the same form, minimum from E + 16 and maximum from E + 48: 0x0064 is 100 and
  // 0x03E8 is 1000, or 10.0 and 100.0 for the item in tenths.
  P(E + 16) = 0x00, P(E + 17) = 0x64, P(E + 48) = 0x03, P(E + 49) = 0xE8;
  P(E + 18) = 0x00, P(E + 19) = 0x64, P(E + 50) = 0x03, P(E + 51) = 0xE8;
  Show();
  EXPECT_TRUE(Boxes.empty());
  auto* whole = dynamic_cast<TzrSpinBox*>(Form->FindComponent("eItem0"));
  auto* tenths = dynamic_cast<TzrSpinBox*>(Form->FindComponent("eItem1"));
  EXPECT_EQ(whole->GetValue(), 300);
  EXPECT_EQ(whole->GetMin(), 100);
  EXPECT_EQ(whole->GetMax(), 1000);
  EXPECT_FLOAT_EQ(tenths->GetValue(), 30.f);
  EXPECT_FLOAT_EQ(tenths->GetMin(), 10.f);
  EXPECT_EQ(Entries("cbItem2"), (std::vector<std::string>{"A", "B(*)", "C", "D"}));
  EXPECT_EQ(Combo("cbItem2")->GetItemIndex(), 2);
  // Not a model with a group page of its own: the status page is shown.
  EXPECT_EQ(TPeer::ListBox1(*Form)->GetSelected(), TPeer::ListBoxItem8(*Form));

  // Collection: 300 back into 01 2C while the custom entry is selected; 2.3
  // becomes 23; another entry leaves the custom bytes alone.
  whole->SetValue(300);
  // The device's minimum is 10.0, so it is lowered to let 2.3 in.
  tenths->SetMin(0);
  // As a float 2.3 lies slightly below its decimal value, so ten times it must be rounded; cutting
  // it off could give 22.
  tenths->SetValue(2.3f);
  Combo("cbItem2")->SetItemIndex(3);
  // Cleared so that 01 2C can only come back through the collection.
  P(C + 16) = P(C + 17) = 0;
  TPeer::CollectParameters(*Form);
  EXPECT_EQ(P(C + 16), 0x01);
  EXPECT_EQ(P(C + 17), 0x2C);
  EXPECT_EQ(P(C + 18), 0x00);
  EXPECT_EQ(P(C + 19), 23);
  EXPECT_EQ(P(C + 2), 3);
  Combo("cbItem0")->SetItemIndex(0);
  // A marker that must survive, because entry A is selected and not Custom.
  P(C + 16) = 0x77;
  TPeer::CollectParameters(*Form);
  EXPECT_EQ(P(C + 0), 0);
  EXPECT_EQ(P(C + 16), 0x77);
  EXPECT_EQ(P(C + 3), 0);  // the track bar has no combo in this family: nothing collected
}

// The minimum table at E + 16 ends where the maximum table starts at E + 48, which is room for 16
// items. Index 17 would have its minimum at E + 50, inside the maximum of item 1, so its spin box
// stays disabled at 0.
TEST_F(ParameterPage, GeneralItemsBeyondTheCustomTables) {
  std::string section = "tab=1\ntab1_group=17\nitem=18\n";
  for (int k = 1; k <= 17; ++k) section += "item" + std::to_string(k) + "_mode=0\n";
  section += "item18_mode=1\nitem18_evalue=A|Custom\n";
  Build(section, "ESC_G", "HW");
  P(1) = 18;
  // Selects Custom, the entry with which a number would normally be collected.
  P(192 + 17) = 1;
  P(96 + 17) = 1;
  // Copied before Show, so the comparison covers both the display and the collection.
  std::vector<uint8_t> before(Form->SettingsBuffer(), Form->SettingsBuffer() + 512);
  Show();
  auto* spin = dynamic_cast<TzrSpinBox*>(Form->FindComponent("eItem17"));
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(spin->GetEnabled());
  EXPECT_EQ(spin->GetValue(), 0);
  spin->SetValue(5);
  TPeer::CollectParameters(*Form);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), Form->SettingsBuffer()));
}

TEST_F(ParameterPage, DeviceWithMoreItemsThanTheDefinitionKnows) {
  Build(kGeneral, "ESC_G", "HW");
  // 20 is above both the 5 items and the max of 18 in the section.
  P(1) = 20;
  // Enabled first, so that finding it disabled afterwards shows the effect of the page.
  TPeer::btnUpdate(*Form)->SetEnabled(true);
  Show();
  EXPECT_TRUE(TPeer::Pages(*Form).Outdated());
  EXPECT_EQ(Boxes, std::vector<std::string>{"please_upgrade_soft"});
  EXPECT_FALSE(TPeer::btnUpdate(*Form)->GetEnabled());
  EXPECT_EQ(TPeer::ListBox1(*Form)->GetItemIndex(), 0);
}

const std::string kBlock =
    "tab=1\ntab1_group=0,1,2,3,4,5\nitem=6\nsite_enabled=1\nsite_evalue=M\n"
    "item1_mode=0\nitem1_evalue=A|B|C|D|E|F\nitem1_min=2\n"
    "item2_mode=8\nitem2_evalue=L|C\n"
    "item3_mode=8\nitem3_evalue=L|C\n"
    "item4_mode=11\nitem4_evalue=L|C\n"
    "item5_mode=6\nitem5_evalue=0-10/1\n"
    "item6_mode=1\nitem6_evalue=A|B|C|D|E\nitem6_min=1\n";

// The curves first: in the Ardent layout the mode and limit bytes lie where
// the curve region would begin.
void FillBlock(uint8_t* p, int C, int D, int E, int F) {
  // Covers two curves of 256 bytes and one of 128. The bytes differ from their neighbours, so a
  // curve read from a shifted offset would show.
  for (int i = 0; i < 512 + 128; ++i) p[C + 32 + i] = static_cast<uint8_t>(i * 7);
  // The first byte is the last mode's index, so 2 stands for three modes; the second is the item
  // count.
  p[D] = 2, p[D + 1] = 6;
  p[C + 0] = 5, p[F + 0] = 4, p[E + 0] = 5;
  for (int n = 1; n <= 3; ++n) p[C + n] = 1, p[E + n] = 1;
  p[C + 4] = 7;
  p[C + 5] = 3, p[E + 5] = 4, p[F + 5] = 1;
}

TEST_F(ParameterPage, LargeCarAndArdentFamilies) {
  struct Family {
    const char* model;
    const char* hardware;
    // A holds the current mode with the name after it, C the current values, D the mode and item
    // counts, E the last valid values and F the defaults.
    int A, C, D, E, F;
    // Index of the entry marked as default. The stored default is 4: the large car takes off the
    // item's minimum of 2 and marks C, while Ardent uses it as it is and marks E.
    int marked;
    bool curvesWritten;  // the Ardent block (48 to 143) holds no curve
  } families[] = {{"CAR_ESC", "VL46_SD01", 48, 64, 1376, 1424, 16, 2, true},
                  {"Ardent_V4", "ARD", 48, 64, 96, 144, 16, 4, false}};
  for (const Family& f : families) {
    SCOPED_TRACE(f.model);
    Build(kBlock, f.model, f.hardware);
    FillBlock(Form->SettingsBuffer(), f.C, f.D, f.E, f.F);
    P(f.A) = 1;
    const char name[] = "Crawler        ";
    std::copy(name, name + 15, Form->SettingsBuffer() + f.A + 1);
    Show();
    EXPECT_TRUE(Boxes.empty());
    EXPECT_EQ(Combo("cbItem0")->GetItemIndex(), 3);  // value 5 less min 2
    EXPECT_EQ(Entries("cbItem0")[f.marked], std::string(1, char('A' + f.marked)) + "(*)");
    auto hex = [&](int n) {
      return UTF16ToUTF8(
          dynamic_cast<TzrTextBox*>(Form->FindComponent("eItem" + std::to_string(n)))->GetText());
    };
    // The curves lie one after another from C + 32: 256 bytes, 256 bytes from C + 288 and 128 from
    // C + 544, shown as hex text.
    EXPECT_EQ(hex(1), BytesToHex(Form->SettingsBuffer() + f.C + 32, 256));
    EXPECT_EQ(hex(2), BytesToHex(Form->SettingsBuffer() + f.C + 288, 256));
    EXPECT_EQ(hex(3), BytesToHex(Form->SettingsBuffer() + f.C + 544, 128));
    EXPECT_EQ(dynamic_cast<TzrTrackBar*>(Form->FindComponent("eItem4"))->GetValue(), 7);
    EXPECT_EQ(Combo("cbItem5")->GetItemIndex(), 2);  // modes 1 and 2 take min off too
    // Three entries although site_evalue names one mode: the count comes from the block.
    EXPECT_EQ(Entries("cbMode").size(), 3u);
    EXPECT_EQ(Combo("cbMode")->GetItemIndex(), 1);
    auto* nameBox = dynamic_cast<TzrTextBox*>(Form->FindComponent("eName"));
    EXPECT_EQ(UTF16ToUTF8(nameBox->GetText()), "Crawler        ");
    EXPECT_TRUE(nameBox->GetEnabled());

    // Round trip: display then collect leaves every byte of the block as it was.
    std::vector<uint8_t> before(Form->SettingsBuffer(), Form->SettingsBuffer() + 800);
    TPeer::CollectParameters(*Form);
    for (int i = 0; i < 800; ++i) ASSERT_EQ(Form->SettingsBuffer()[i], before[i]) << i;

    // Collection: the entry plus min, names trimmed, 255 without a selection,
    // a short curve text writes only its bytes.
    Combo("cbItem0")->SetItemIndex(2);
    nameBox->SetText(u"  AB");
    // 128 hex digits are 64 bytes, so offsets 0 to 63 of this curve change and offset 64 keeps its
    // value.
    dynamic_cast<TzrTextBox*>(Form->FindComponent("eItem3"))->SetText(std::u16string(128, u'F'));
    Combo("cbItem1")->SetItemIndex(-1);
    TPeer::CollectParameters(*Form);
    // Entry 2 plus the minimum of 2.
    EXPECT_EQ(P(f.C + 0), 4);
    EXPECT_EQ(P(f.C + 1), 255);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Form->SettingsBuffer() + f.A + 1), 15),
              "AB             ");
    EXPECT_EQ(P(f.C + 544), f.curvesWritten ? 0xFF : before[f.C + 544]);
    EXPECT_EQ(P(f.C + 544 + 63), f.curvesWritten ? 0xFF : before[f.C + 544 + 63]);
    EXPECT_EQ(P(f.C + 544 + 64), before[f.C + 544 + 64]);
    // An overlong text stops at its block.
    dynamic_cast<TzrTextBox*>(Form->FindComponent("eItem3"))->SetText(std::u16string(600, u'E'));
    // First byte after the 128 of this curve. The 600 digits stand for 300 bytes and would run
    // over it without the limit.
    const uint8_t after = P(f.C + 672);
    TPeer::CollectParameters(*Form);
    EXPECT_EQ(P(f.C + 671), f.curvesWritten ? 0xEE : before[f.C + 671]);
    EXPECT_EQ(P(f.C + 672), after);
  }
}

// The pages hold the mode row's controls they built, not their names: with
// both controls renamed, the shown mode and name still go to the block, a
// settings read and the defaults ask the device for the mode shown, and a
// read that fails puts the list back on the mode the page holds.
TEST_F(ParameterPage, TheModeRowIsReadFromTheControlsBuiltWhateverTheirNames) {
  const TScopedVirtualClock clock;
  TSimAdapter adapter;
  auto model = std::make_unique<TSimController>("CAR_ESC", "VL46_SD01", "F1");
  // The adapter takes ownership below, so this reference is valid only while the controller stays
  // plugged in.
  TSimController& controller = *model;
  adapter.Plug(std::move(model));
  // The window closes its adapter before the simulated one goes.
  struct TFormFirst {
    std::unique_ptr<TfrmInterface>& Form;
    // Locals are destroyed in reverse order, so this runs before the adapter's destructor. Form
    // itself is a fixture member and would otherwise outlive the adapter.
    ~TFormFirst() { Form.reset(); }
  } formFirst{Form};
  Build(kBlock, "CAR_ESC", "VL46_SD01");
  // The link timer's ticks stay out of the test's steps.
  TPeer::Timer1(*Form)->SetOnTimer(nullptr);
  TPeer::HidCtlDeviceArrival(*Form);
  TPeer::Identity(*Form).Model = "CAR_ESC";
  TPeer::Identity(*Form).Hardware = "VL46_SD01";
  TPeer::Identity(*Form).Firmware = "F1";
  TPeer::Connected(*Form) = true;
  TPeer::Link(*Form).SetLinkUp(true);
  FillBlock(Form->SettingsBuffer(), 64, 1376, 1424, 16);
  P(48) = 1;
  Show();
  auto* mode = Combo("cbMode");
  auto* name = dynamic_cast<TzrTextBox*>(Form->FindComponent("eName"));
  ASSERT_NE(mode, nullptr);
  ASSERT_NE(name, nullptr);
  // From here on a lookup by "cbMode" or "eName" finds nothing, so code that still depends on
  // those names fails the checks below.
  mode->SetName("modeList");
  name->SetName("nameBox");
  {
    // Picked while the link is held: no read yet.
    const TFlagHold busy(TPeer::LinkBusy(*Form));
    mode->SetItemIndex(2);
  }
  name->SetText(u"Rover");
  TPeer::CollectParameters(*Form);
  // The collection makes 2 the mode the page holds, which is where the list has to return after
  // the failed read.
  EXPECT_EQ(P(48), 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(Form->SettingsBuffer() + 49), 15),
            "Rover          ");

  // Mode 0 picked: its settings are asked for and do not come.
  controller.IgnoreSettings = true;
  mode->SetItemIndex(0);
  ASSERT_EQ(controller.LastModeFrame.size(), 9u);
  // Byte 1 is 9 for this read and 10 for the restore further down; byte 5 carries the mode in
  // both.
  EXPECT_EQ(controller.LastModeFrame[1], 9);
  EXPECT_EQ(controller.LastModeFrame[5], 0) << "the read asks for no mode";
  EXPECT_EQ(mode->GetItemIndex(), 2) << "the list stays on a mode the page does not hold";

  // The defaults are restored for the mode shown.
  controller.IgnoreSettings = false;
  TPeer::Connected(*Form) = true;
  std::vector<uint8_t> restoreFrame;
  // Copies the frame while the controller reports it, so a later mode frame does not replace it
  // unless the callback runs again.
  controller.OnTaken = [&] { restoreFrame = controller.LastModeFrame; };
  TPeer::btnDefaultClick(*Form, nullptr);
  ASSERT_EQ(restoreFrame.size(), 9u) << "no defaults were restored";
  EXPECT_EQ(restoreFrame[1], 10);
  EXPECT_EQ(restoreFrame[5], 2) << "the defaults of another mode";
}

// Ardent drops the spaces in front of a name, the general family keeps them, and both pad to 15
// bytes. In the last case four letters of 2 bytes and two characters of 3 make 14; a third would
// need 17, so it is left out whole and one space fills up.
TEST_F(ParameterPage, NamesPerFamily) {
  struct Case {
    const char* model;
    const char* hardware;
    int A;
    std::u16string text;
    std::string bytes;
  } cases[] = {
      {"Ardent_V4", "H", 48, u"  AB", "AB             "},
      {"ESC_G", "H", 176, u"  AB", "  AB           "},
      {"ESC_G", "H", 176, u"ÄÖÜÄ名前名", "ÄÖÜÄ名前"},  // 15 bytes end inside a character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.model);
    Build("tab=1\ntab1_group=0\nitem=1\nsite_enabled=1\nitem1_mode=0\n", c.model, c.hardware);
    TPeer::Connected(*Form) = false;
    Show();
    // The filler shows that the padding is really written and not just left over from an empty
    // buffer.
    std::fill(Form->SettingsBuffer() + c.A + 1, Form->SettingsBuffer() + c.A + 17, 0x55);
    dynamic_cast<TzrTextBox*>(Form->FindComponent("eName"))->SetText(c.text);
    TPeer::CollectParameters(*Form);
    std::string expected = c.bytes;
    expected.resize(15, ' ');
    EXPECT_EQ(std::string(reinterpret_cast<char*>(Form->SettingsBuffer() + c.A + 1), 15), expected);
  }
}

TEST(SettingsName, ReadAsUtf8ElseWindows1252AndCutAtACharacter) {
  // The text ends at the zero byte, so the x behind it is not part of the name.
  const uint8_t utf8[] = {0xE5, 0x90, 0x8D, 'A', 0, 'x'};
  EXPECT_EQ(SettingsNameText(utf8, 6), "名A");
  // 0xE9 opens a three-byte UTF-8 sequence, but A cannot continue it. The whole name is then read
  // as Windows-1252, where 0xE9 is é and 0x80 is €.
  const uint8_t ansi[15] = {'C', 0xE9, 0x80, 'A', 'B', 'C', 'D', 'E',
                            'F', 'G',  'H',  'I', 'J', 'K', 'L'};
  EXPECT_EQ(SettingsNameText(ansi, 15), "Cé€ABCDEFGHIJKL");
  EXPECT_EQ(SettingsNameBytes("ÄÖÜÄ名前名", 15), "ÄÖÜÄ名前");
  // Short names are not padded here; the spaces seen in the block are added when the page is
  // collected.
  EXPECT_EQ(SettingsNameBytes("AB", 15), "AB");
}

TEST_F(ParameterPage, AirplaneFixedCombos) {
  std::string section = "tab=1\ntab1_group=0,1,2,3,4,5,6,7,8\nitem=9\n";
  for (int k = 1; k <= 8; ++k)
    section +=
        "item" + std::to_string(k) + "_mode=0\nitem" + std::to_string(k) + "_evalue=A|B|C|D|E\n";
  section += "item9_mode=7\n";
  Build(section, "AIRPLANE_V2", "H");
  // The eight combos have their current values in bytes 7 to 14, one byte each.
  for (int i = 0; i < 8; ++i) P(7 + i) = 1;
  // Byte 15 would be next in line for the ninth item, which has no combo; the value must still be
  // there after the collection.
  P(15) = 0x42;
  Show();
  EXPECT_TRUE(Boxes.empty());
  // Both items have the same five entries and the same byte, yet one list ends at D and the other
  // at C, so the limit belongs to the item.
  EXPECT_EQ(Entries("cbItem0"), (std::vector<std::string>{"A", "B(*)", "C", "D"}));
  EXPECT_EQ(Entries("cbItem7"), (std::vector<std::string>{"A", "B(*)", "C"}));
  for (int i = 0; i < 8; ++i) Combo("cbItem" + std::to_string(i))->SetItemIndex(2);
  TPeer::CollectParameters(*Form);
  for (int i = 7; i <= 14; ++i) EXPECT_EQ(P(i), 2) << i;
  EXPECT_EQ(P(15), 0x42);
}

// The model name alone is not enough: CAR_ESC with this hardware gets the general layout, with
// current values at 192 and last valid ones at 96.
TEST_F(ParameterPage, LargeCarNeedsLargeCarHardware) {
  Build(kGeneral, "CAR_ESC", "VL80_SD01");
  EXPECT_EQ(TPeer::SettingsLayout(*Form).Value, 192);
  P(1) = 5;
  P(192 + 2) = 2;
  P(96 + 2) = 3;
  Show();
  EXPECT_EQ(Combo("cbItem2")->GetItemIndex(), 2);
  EXPECT_NE(Form->FindComponent("eItem0"), nullptr);
}

}  // namespace

namespace {

TEST_F(ParameterPage, ControlsDisabledByMode) {
  Build(
      "tab=1\ntab1_group=0,1,2,3\nitem=4\n"
      "item1_mode=0\nitem1_evalue=A|B\n"
      "item2_mode=1\nitem2_evalue=A|Custom\n"
      "item3_mode=8\nitem3_evalue=L|M|Custom\n"
      "item4_mode=5\nitem4_evalue=0-10/1\n",
      "X", "H");
  TPeer::Connected(*Form) = false;
  Show();
  // Switched on first, so that each disabled state found below comes from the call under test.
  for (const char* name : {"cbItem0", "cbItem1", "cbItem2", "eItem1", "eItem2", "eItem3"})
    dynamic_cast<TzrVisualObject*>(Form->FindComponent(name))->SetEnabled(true);
  TPeer::SetParameterControlsEnabled(*Form, false);
  for (const char* name : {"cbItem0", "cbItem1", "cbItem2", "eItem1", "eItem2"})
    EXPECT_FALSE(dynamic_cast<TzrVisualObject*>(Form->FindComponent(name))->GetEnabled()) << name;
  // The track bar of a mode 5 item is left as it was.
  EXPECT_TRUE(dynamic_cast<TzrVisualObject*>(Form->FindComponent("eItem3"))->GetEnabled());
  EXPECT_EQ(Combo("cbItem2")->GetItemIndex(), 2);  // a curve item goes to its last entry
  EXPECT_EQ(Combo("cbItem0")->GetItemIndex(), 0);
}

}  // namespace
