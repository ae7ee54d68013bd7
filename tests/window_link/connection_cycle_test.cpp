// The link timer's cycle: handshake, connection start, settings read,
// disconnect and the failure paths.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/MyThread.h"
#include "app/frmInfo.h"
#include "app/frmInterface.h"
#include "app/frmProgress.h"
#include "controls/XwTimer.h"
#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_controls.h"
#include "controls/zr_listbox.h"
#include "controls/zr_memo.h"
#include "controls/zr_objects.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/window_link/link_fixture.h"

namespace {

// Runs the link cycle against a simulated controller. Tests call the timer's handler themselves,
// so each step happens when they ask for it and its result can be checked at once, with no waiting
// for a real timer.
class CycleTest : public LinkFixture {
 protected:
  // Arrival only finds and opens the device; the connection itself is made by the next Tick.
  // Settings, faults and callbacks of the controller are therefore set between Plug and Tick.
  void Plug(const char* model, const char* hardware) {
    PlugController(model, hardware);
    Arrive();
  }
  void Tick() { TPeer::Timer1Timer(*Form, Form.get()); }
  // True for the connected colour alone; any other colour counts as off.
  bool Lamp() const { return TPeer::Circle1(*Form)->GetFill()->GetColor() == "#FF00AA00"; }
};

// The settings offset follows from model and hardware, and it is checked even where nothing is
// read. Whether a read happens also depends on the marked mode: AIRPLANE reads in controller mode
// but not in motor checker mode, and AIRPLANE_ESC with hardware "0" does not read even in
// controller mode.
TEST_F(CycleTest, PlugInToSettingsByModelFamily) {
  const struct {
    const char* model;
    const char* hardware;
    bool controllerMode;
    bool reads;
    int settingsOffset;
  } cases[] = {
      {"CAR_ESC", "VL46_SL01", false, true, 176}, {"CAR_ESC", "VL45_BSD01", false, true, 48},
      {"Ardent_V4", "H1", false, true, 48},       {"BOAT_ESC", "H1", false, true, 176},
      {"MOTOR_CHECKER", "H1", false, true, 176},  {"AIRPLANE_ESC", "H1", true, true, 176},
      {"AIRPLANE_ESC", "H1", false, false, 176},  {"AIRPLANE_ESC", "0", true, false, 176},
      {"AIRPLANE_PID_V2", "H1", true, true, 0},   {"AIRPLANE", "H1", true, true, 0},
      {"AIRPLANE", "H1", false, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.model) + " " + c.hardware);
    // Each case has a window of its own, so the identity, the attempt counter and the settings
    // buffer start afresh.
    Form.reset();
    Form = NewForm();
    TPeer::MarkMode(
        *Form, c.controllerMode ? TPeer::ESCSpeedController1(*Form) : TPeer::MotorChecker1(*Form));
    Plug(c.model, c.hardware);
    // The block must reach past the settings: 688 bytes from offset 48 end at 736, within 900,
    // while 64 bytes from offset 176 end exactly at 240.
    Controller->Settings.assign(c.settingsOffset == 48 ? 900 : 240, 0);
    // The first byte becomes 3, so a buffer that was read differs at once from the untouched one,
    // whose first byte is 0. Neighbouring bytes differ too, which shows a shifted copy.
    for (size_t i = 0; i < Controller->Settings.size(); ++i)
      Controller->Settings[i] = static_cast<uint8_t>(i + 3);
    Tick();
    EXPECT_TRUE(TPeer::Connected(*Form));
    EXPECT_TRUE(Lamp());
    EXPECT_EQ(TPeer::Identity(*Form).Model, c.model);
    EXPECT_EQ(TPeer::SettingsLayout(*Form).Settings, c.settingsOffset);
    EXPECT_EQ(Controller->SettingsRequests, c.reads ? 1 : 0);
    EXPECT_EQ(TPeer::SettingsRead(*Form), c.reads);
    // The whole block is compared from its first byte, not only the part from the settings offset
    // on.
    if (c.reads)
      EXPECT_TRUE(std::equal(Controller->Settings.begin(), Controller->Settings.end(),
                             Form->SettingsBuffer()));
    else
      EXPECT_EQ(Form->SettingsBuffer()[0], 0);
    EXPECT_TRUE(TPeer::DefinitionsLoaded(*Form).load());
    EXPECT_TRUE(Form->GetEnabled());
    EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
    EXPECT_FALSE(TPeer::LinkBusy(*Form) || TPeer::Polling(*Form) || TPeer::LoadingSettings(*Form));
    EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
    // Connected: the next tick is a keep-alive handshake only.
    const int infoRequests = Controller->InfoRequests;
    Tick();
    EXPECT_EQ(Controller->InfoRequests, infoRequests);
    EXPECT_TRUE(TPeer::Connected(*Form));
    Form.reset();
    Adapter.Unplug(*Device);
  }
}

// The progress window lives only during the read, so it is looked at from inside the controller's
// callback and must be gone once the tick returns.
TEST_F(CycleTest, ProgressOfTheSettingsRead) {
  const struct {
    const char* hardware;
    float maximum;
  } cases[] = {{"VL46_SD01", 4832}, {"VL46_SL01", 240}};
  for (const auto& c : cases) {
    Form.reset();
    Form = NewForm();
    Plug("CAR_ESC", c.hardware);
    // -1 is no value the bar should show: if the callback never runs, or its ASSERT leaves it
    // early, the checks after the tick fail.
    float maximum = -1, value = -1;
    Controller->OnSettingsRequest = [&] {
      ASSERT_NE(TPeer::ProgressForm(*Form), nullptr);
      maximum = TPeer::ProgressForm(*Form)->ProgressBar1->GetMax();
      value = TPeer::ProgressForm(*Form)->ProgressBar1->GetValue();
      EXPECT_EQ(TPeer::ProgressForm(*Form)->Label1->GetText(), u"处理中，请稍候...");
    };
    Tick();
    EXPECT_EQ(maximum, c.maximum) << c.hardware;
    EXPECT_EQ(value, 0) << c.hardware;
    EXPECT_TRUE(TPeer::Connected(*Form));
    EXPECT_EQ(TPeer::ProgressForm(*Form), nullptr);
    Adapter.Unplug(*Device);
  }
}

// The write must carry exactly the 688 bytes from offset 48 up to, but not including, 736. The XOR
// makes neighbouring bytes differ (byte 48 becomes 0x6C), so a block that starts one byte off is
// noticed.
TEST_F(CycleTest, ChangedSettingsReachTheDeviceByteForByte) {
  Plug("CAR_ESC", "VL45_BSD01");
  Controller->Settings.assign(900, 0x33);
  Tick();
  ASSERT_TRUE(TPeer::Connected(*Form));
  for (int i = 48; i < 48 + 688; ++i) Form->SettingsBuffer()[i] = static_cast<uint8_t>(i ^ 0x5C);
  // WriteSettings is called directly here, so the test raises the busy flag and lowers it itself.
  TPeer::LinkBusy(*Form) = true;
  EXPECT_EQ(TPeer::WriteSettings(*Form), protocol::TResult::Done);
  TPeer::LinkBusy(*Form) = false;
  EXPECT_EQ(Controller->LastWrite,
            std::vector<uint8_t>(Form->SettingsBuffer() + 48, Form->SettingsBuffer() + 736));
}

// Losing the device in mid-read must undo everything the tick had begun: the lamp, the device
// list, the device pointer and the busy flags, and the window must accept input again. Plugging in
// once more then shows that nothing left over blocks a new connection.
TEST_F(CycleTest, UnplugDuringTheSettingsReadResetsAndReEnumerates) {
  Plug("CAR_ESC", "VL46_SL01");
  Device->UnplugAfterReads = 6;  // handshake, information block, then a few chunks
  Tick();
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_FALSE(Lamp());
  EXPECT_EQ(TPeer::DevListBox(*Form)->Count(), 0);
  EXPECT_EQ(TPeer::Device(*Form), nullptr);
  EXPECT_FALSE(TPeer::LinkBusy(*Form) || TPeer::Polling(*Form));
  EXPECT_TRUE(Form->GetEnabled());
  // Plugged in again: found on arrival, connected on the next tick.
  Plug("CAR_ESC", "VL46_SL01");
  Tick();
  EXPECT_TRUE(TPeer::Connected(*Form));
  EXPECT_TRUE(TPeer::SettingsRead(*Form));
}

TEST_F(CycleTest, TwentyUnansweredHandshakesDropTheLink) {
  TPeer::MarkMode(*Form, TPeer::DATALINK1(*Form));
  Plug("CAR_ESC", "H1");
  TPeer::FrameStart(*Form) = 0xA5;  // the device behind a channel is selected
  TPeer::FrameEnd(*Form) = 0x5A;
  // Taken after Plug, so the calls made on arrival do not count and only those caused by the
  // dropped link are measured. The 1000 ignored handshakes lie far above the limit of 20, so none
  // is answered during the tick.
  Controller->IgnoreHandshakes = 1000;
  const int opens = Adapter.OpenCalls;
  const int inits = Adapter.InitCalls;
  Tick();
  EXPECT_EQ(Controller->Handshakes, 20);
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_GT(Adapter.InitCalls, inits);
  EXPECT_EQ(Adapter.OpenCalls, opens + 1);  // enumerated and opened again
  EXPECT_NE(TPeer::Device(*Form), nullptr);
  EXPECT_EQ(TPeer::FrameStart(*Form), 0xA8);  // the data link's own markers again
  EXPECT_FALSE(TPeer::Polling(*Form));
}

// The missing identity must not end the cycle: the window and the timer stay enabled, so a later
// tick can try again, while the write button stays off. Two ticks of ten requests make the 20.
TEST_F(CycleTest, DeviceThatNeverGivesItsIdentity) {
  Plug("CAR_ESC", "VL46_SL01");
  Controller->IgnoreInfo = true;
  for (int i = 0; i < 2; ++i) {
    Tick();
    EXPECT_FALSE(TPeer::Connected(*Form));
    EXPECT_TRUE(Form->GetEnabled());
    EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
    EXPECT_FALSE(TPeer::btnUpdate(*Form)->GetEnabled());
  }
  EXPECT_EQ(Controller->InfoRequests, 20);  // ten passes per start
}

// Every tick without a connection shows the disconnected display: what the
// message areas were told stays there to be read (an upgrade's outcome, the
// words of a refused adapter), on the device page and the channel page alike.
TEST_F(CycleTest, TheDisconnectedDisplayKeepsWhatTheAreasWereTold) {
  Plug("CAR_ESC", "VL46_SL01");
  Controller->IgnoreInfo = true;
  Form->ShowMessageText("told before", TMessageKind::Area);
  TPeer::zrmMessage(*Form)->Lines()->Add(u"told on the channel page");
  for (int i = 0; i < 2; ++i) {
    Tick();
    ASSERT_FALSE(TPeer::Connected(*Form));
  }
  // The full list of lines is compared, so a line added by the ticks fails the test as much as a
  // lost one.
  EXPECT_EQ(TPeer::eMessage(*Form)->GetUnwrapLines(), std::vector<std::u16string>{u"told before"});
  EXPECT_EQ(TPeer::zrmMessage(*Form)->GetUnwrapLines(),
            std::vector<std::u16string>{u"told on the channel page"});
}

// A settings request that goes unanswered, or a block the device always ends
// early with an end frame: no start takes the block for the device's.
TEST_F(CycleTest, ThirdFailedSettingsReadGivesUpWithItsMessage) {
  for (bool endFrame : {false, true}) {
    SCOPED_TRACE(endFrame ? "end frame at chunk 3" : "no answer");
    Form.reset();
    Form = NewForm();
    InfoTexts.clear();
    Plug("CAR_ESC", "VL46_SL01");
    Controller->Settings.assign(240, 9);
    Controller->IgnoreSettings = !endFrame;
    // The fault is set anew at every request, so the second read meets it as well as the first.
    if (endFrame)
      Controller->OnSettingsRequest = [this] {
        Controller->ChunkFaults[3] = TChunkFault::EndFrame;
      };
    Tick();
    Tick();
    EXPECT_FALSE(TPeer::Connected(*Form));
    EXPECT_EQ(TPeer::ReadAttempts(*Form), 2);
    EXPECT_TRUE(InfoTexts.empty());
    const int requests = Controller->SettingsRequests;
    Tick();
    EXPECT_TRUE(TPeer::Connected(*Form));
    EXPECT_EQ(Controller->SettingsRequests, requests);  // no read on the third start
    ASSERT_EQ(InfoTexts.size(), 1u);
    EXPECT_EQ(InfoTexts[0], "Error to Read Parameter.");
    EXPECT_TRUE(TPeer::eMessage(*Form)->GetUnwrapLines().empty());  // information box only
    // The device's bytes are all 9, so a 0 here shows that none of the broken block was kept.
    EXPECT_EQ(Form->SettingsBuffer()[0], 0) << "the block ended early was taken for the device's";
    EXPECT_FALSE(TPeer::SettingsRead(*Form));
    // A fourth start neither reads nor shows anything.
    TPeer::Reconnect(*Form) = true;
    Tick();
    EXPECT_EQ(InfoTexts.size(), 1u);
    EXPECT_EQ(Controller->SettingsRequests, requests);
    EXPECT_EQ(TPeer::ReadAttempts(*Form), 4);
    Form.reset();
    Adapter.Unplug(*Device);
  }
}

// The test sets the state of a switched-off link by hand: switch off, nothing sent yet, not
// connected. Of the two ticks that follow, only the first may send a disconnect. With the switch
// on again, one tick is enough to connect.
TEST_F(CycleTest, SwitchOffSendsOneDisconnect) {
  Plug("CAR_ESC", "VL46_SL01");
  Tick();
  ASSERT_TRUE(TPeer::Connected(*Form));
  TPeer::ConnectSwitch(*Form) = false;
  TPeer::DisconnectSent(*Form) = 0;
  TPeer::Connected(*Form) = false;
  Tick();
  Tick();
  EXPECT_EQ(Controller->Disconnects, 1);
  EXPECT_FALSE(Lamp());
  EXPECT_FALSE(TPeer::Connected(*Form));
  TPeer::ConnectSwitch(*Form) = true;
  Tick();
  EXPECT_TRUE(TPeer::Connected(*Form));
}

// Demo mode is ended before the upgrade flag is raised, so each has to hold back the cycle on its
// own. Not a single byte may reach the device, not even a handshake.
TEST_F(CycleTest, DemoModeAndBusyLinkRunNoCycle) {
  Plug("CAR_ESC", "VL46_SL01");
  TPeer::SetDemo(*Form, true);
  Tick();
  TPeer::SetDemo(*Form, false);
  TPeer::Upgrading(*Form) = true;
  Tick();
  EXPECT_EQ(Controller->Handshakes, 0);
  EXPECT_TRUE(Device->Written.empty());
}

// The simulated device must use the data link's frame markers, 0xA8 and 0x8A, before the tick, or
// the two sides would not understand each other. Once the mode is sent the connection stands, but
// the timer is left off, unlike after the other connections here.
TEST_F(CycleTest, DataLinkModeFiveLeavesTheTimerOff) {
  TPeer::MarkMode(*Form, TPeer::DATALINK5(*Form));
  Plug("VL_DATALINK_X", "H1");
  Controller->Start = 0xA8;
  Controller->End = 0x8A;
  Tick();
  EXPECT_TRUE(TPeer::Connected(*Form));
  ASSERT_EQ(Controller->LastDataLinkMode.size(), 8u);
  EXPECT_EQ(Controller->LastDataLinkMode[4], 3);
  EXPECT_FALSE(TPeer::LinkTimerEnabled(*Form));
}

// One tick does it all: it clears the flag, asks for the identity a second time and is connected
// again at its end.
TEST_F(CycleTest, ReconnectFlagStartsANewConnection) {
  Plug("CAR_ESC", "VL46_SL01");
  Tick();
  ASSERT_TRUE(TPeer::Connected(*Form));
  TPeer::Reconnect(*Form) = true;
  Tick();
  EXPECT_FALSE(TPeer::Reconnect(*Form));
  EXPECT_EQ(Controller->InfoRequests, 2);
  EXPECT_TRUE(TPeer::Connected(*Form));
}

// With the counter at 2, the next start is the third, the one that shows the message box. The box
// throws, so the exception leaves the cycle in the middle of a start, and the tick must still
// report it, lower the busy flags and enable the window and the timer.
TEST_F(CycleTest, ExceptionInATickIsReportedAndTheLinkGoesOn) {
  Plug("CAR_ESC", "VL46_SL01");
  Controller->IgnoreSettings = true;
  TPeer::ReadAttempts(*Form) = 2;
  TfrmInfo::ModalHandler = [](TfrmInfo&) -> int { throw Exception("box failed"); };
  Tick();
  ASSERT_FALSE(TPeer::eMessage(*Form)->GetUnwrapLines().empty());
  EXPECT_EQ(TPeer::eMessage(*Form)->GetUnwrapLines()[0], u"box failed");
  EXPECT_FALSE(TPeer::LinkBusy(*Form) || TPeer::Polling(*Form) || TPeer::LoadingSettings(*Form));
  EXPECT_TRUE(TPeer::LinkTimerEnabled(*Form));
  EXPECT_TRUE(Form->GetEnabled());
  // The page was never filled from the device: the connection is dropped,
  // and a write sends nothing over the device.
  EXPECT_FALSE(TPeer::Connected(*Form));
  EXPECT_FALSE(TPeer::btnUpdate(*Form)->GetEnabled());
  EXPECT_FALSE(Lamp());
  // The throwing handler is replaced by one that records, so a box shown by the write would be
  // seen in InfoTexts.
  TfrmInfo::ModalHandler = [this](TfrmInfo& box) {
    InfoTexts.push_back(UTF16ToUTF8(box.Label1->GetText()));
    return static_cast<int>(mrOk);
  };
  TPeer::btnUpdateClick(*Form, nullptr);
  EXPECT_TRUE(Controller->LastWrite.empty());
  EXPECT_TRUE(InfoTexts.empty());
  // The failed start has been counted, so this one is past the third: it neither reads nor shows a
  // box, and connects although the controller still ignores settings requests.
  Tick();  // the link runs on
  EXPECT_TRUE(TPeer::Connected(*Form));
}

// A link rule that cannot be read is left out and named; the page still
// shows the device's values, and a write sends them back unchanged.
TEST_F(CycleTest, UnreadableLinkRuleKeepsTheDevicesValues) {
  auto lang = std::make_unique<TMemIniFile>("");
  for (const auto& [key, value] :
       std::vector<std::pair<std::string, std::string>>{{"tab", "1"},
                                                        {"item", "2"},
                                                        {"max", "2"},
                                                        {"tab1_group", "0,1"},
                                                        {"item1_mode", "0"},
                                                        {"item1_evalue", "A|B|C|D"},
                                                        {"item1_link", "0,1,x,0"},
                                                        {"item2_mode", "0"},
                                                        {"item2_evalue", "A|B|C|D"}})
    lang->WriteString("BOAT_ESC", key, value);
  // The definitions must be in place before the tick, because the page is built from them during
  // the connection.
  TPeer::LangIni(*Form) = std::move(lang);
  Plug("BOAT_ESC", "H1");
  Controller->Settings.assign(240, 0);
  Controller->Settings[1] = 2;  // items the device knows
  for (int n = 0; n < 2; ++n) {
    // 192 is byte 16 of the block at 176, so the current entry is part of what a write sends back,
    // while the last valid entry at 96 lies outside it. Entry 2 of A|B|C|D is C, and entry 3 is
    // the last.
    Controller->Settings[192 + n] = 2;  // current entry
    Controller->Settings[96 + n] = 3;   // last valid entry
  }
  // The 64 bytes from 176 to 240 are kept before the tick, to be compared with what the write
  // sends.
  const std::vector<uint8_t> device(Controller->Settings.begin() + 176,
                                    Controller->Settings.begin() + 240);
  Tick();
  ASSERT_TRUE(TPeer::Connected(*Form));
  auto* combo = dynamic_cast<TzrStringComboBox*>(Form->FindComponent("cbItem0"));
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetItemIndex(), 2);
  std::string messages;
  for (const std::u16string& line : TPeer::eMessage(*Form)->GetUnwrapLines())
    messages += UTF16ToUTF8(line) + "\n";
  EXPECT_NE(messages.find("\"0,1,x,0\""), std::string::npos) << messages;
  TPeer::btnUpdateClick(*Form, nullptr);
  EXPECT_EQ(Controller->LastWrite, device);
  EXPECT_EQ(InfoTexts, std::vector<std::string>{"setting_succ"});
}

// The definitions are loaded by a worker thread, so a second connection must not build its page
// while that thread still runs.
TEST_F(CycleTest, NewConnectionStartsANewWorkerAfterTheOldOneEnded) {
  Plug("CAR_ESC", "VL46_SL01");
  Tick();
  ASSERT_NE(TPeer::Thread(*Form), nullptr);
  TPeer::Reconnect(*Form) = true;
  Tick();
  ASSERT_NE(TPeer::Thread(*Form), nullptr);
  // The page was built only after the worker of this connection had ended.
  EXPECT_TRUE(TPeer::DefinitionsLoaded(*Form).load());
  // WaitFor returns only when the thread has ended, so Finished can be checked without a race.
  TPeer::Thread(*Form)->WaitFor();
  EXPECT_TRUE(TPeer::Thread(*Form)->Finished());
}

// The other tests call the handler directly; this one checks the wiring that would call it in use.
// The window is made by its constructor alone, and at that point the timer must have its handler
// and interval but not yet run.
TEST_F(CycleTest, LinkTimerDrivesTheCycle) {
  Form.reset();
  Form = std::make_unique<TfrmInterface>(nullptr);
  EXPECT_EQ(TPeer::Timer1(*Form)->GetInterval(), 100u);
  EXPECT_TRUE(TPeer::Timer1(*Form)->HasOnTimer());
  EXPECT_FALSE(TPeer::Timer1(*Form)->GetEnabled());
}

}  // namespace
