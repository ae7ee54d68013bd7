// The write and default buttons as a user meets them: usable only while the
// link lamp is green, whatever the mode, the connect switch or a demo model
// did before; and the write button's caption names what it writes to.

#include <glib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>

#include "app/frmInfo.h"
#include "controls/zr_buttons.h"
#include "controls/zr_objects.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/SimController.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/walks/walk_fixture.h"

namespace {

class WriteButtonsWalk : public walk::TWalk {
 protected:
  bool LampGreen() const { return TPeer::Circle1(*Form)->GetFill()->GetColor() == "#FF00AA00"; }
  bool ButtonsUsable() const {
    return TPeer::btnUpdate(*Form)->GetEnabled() || TPeer::btnDefault(*Form)->GetEnabled();
  }
  // Watches the window from now on, at every turn of the message loop (the
  // link's own waits included): a button usable while the lamp is not green
  // is counted.
  void WatchLamp() {
    FWatch = g_timeout_add(
        2,
        [](gpointer data) -> gboolean {
          auto* self = static_cast<WriteButtonsWalk*>(data);
          if (self->ButtonsUsable() && self->Form->GetEnabled() && !self->LampGreen())
            ++self->FUsableWithoutLamp;
          return G_SOURCE_CONTINUE;
        },
        this);
  }
  void TearDown() override {
    if (FWatch) g_source_remove(FWatch);
  }
  // Watches until Done() holds: by then the link has done what might turn a
  // button on.
  void ExpectNoButtonWithoutLamp(const std::function<bool()>& Done, const char* Where) {
    EXPECT_TRUE(PumpMessagesUntil(Done, 30000)) << Where << ": the link did not get there";
    EXPECT_EQ(FUsableWithoutLamp, 0) << Where;
    FUsableWithoutLamp = 0;
  }
  // No link cycle runs now.
  bool LinkIdle() const { return !TPeer::Polling(*Form) && !TPeer::LinkBusy(*Form); }
  guint FWatch = 0;
  int FUsableWithoutLamp = 0;
  // The demo-model items of the version menu that are shown.
  std::vector<TMenuItem*> DemoItems() const {
    std::vector<TMenuItem*> items;
    for (int i = 2; i < TPeer::Version1(*Form)->Count(); ++i)
      if (TPeer::Version1(*Form)->Items(i)->GetVisible())
        items.push_back(TPeer::Version1(*Form)->Items(i));
    return items;
  }
  std::string LangText(const std::string& Key) const {
    return TPeer::LangIni(*Form)->ReadString("common", std::string(Lang()) + Key, "?");
  }
};

TEST_P(WriteButtonsWalk, WithoutADeviceNoToggleModeOrDemoMakesThemUsable) {
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  Click(Scene, TPeer::btnConnect(*Form));
  Click(Scene, TPeer::btnConnect(*Form));
  ASSERT_TRUE(TPeer::ConnectSwitch(*Form));
  EXPECT_FALSE(ButtonsUsable()) << "controller mode, after the switch went off and on";

  PickMenu(TPeer::LCDProgramCard1(*Form));
  EXPECT_FALSE(ButtonsUsable()) << "program card mode";
  Click(Scene, TPeer::btnConnect(*Form));
  Click(Scene, TPeer::btnConnect(*Form));
  EXPECT_FALSE(ButtonsUsable()) << "program card mode, after the switch went off and on";

  const std::vector<TMenuItem*> demos = DemoItems();
  ASSERT_FALSE(demos.empty());
  for (TMenuItem* demo : demos) {
    SCOPED_TRACE(demo->GetHint());
    PickMenu(demo);
    ASSERT_TRUE(TPeer::Demo1(*Form)->GetChecked());
    EXPECT_FALSE(ButtonsUsable());
    Click(Scene, TPeer::btnConnect(*Form));
    Click(Scene, TPeer::btnConnect(*Form));
    EXPECT_FALSE(ButtonsUsable()) << "after the switch went off and on";
    // A press says nothing.
    Click(Scene, TPeer::btnUpdate(*Form));
    Click(Scene, TPeer::btnDefault(*Form));
    EXPECT_EQ(TPeer::InfoForm(*Form), nullptr);
  }
}

TEST_P(WriteButtonsWalk, WithADeviceTheyAreUsableExactlyWhileTheLampIsGreen) {
  auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "V1.0");
  model->Settings.assign(4832, 0);
  TSimController& controller = *model;
  TSimDevice& adapter = Adapter.Plug(std::move(model));
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  ASSERT_TRUE(PumpMessagesUntil(
      [&] { return LampGreen() && ButtonsUsable() && !TPeer::LinkBusy(*Form); }, 30000))
      << "the controller did not connect";
  WatchLamp();

  const int disconnects = controller.Disconnects;
  Click(Scene, TPeer::btnConnect(*Form));
  ExpectNoButtonWithoutLamp([&] { return controller.Disconnects > disconnects && LinkIdle(); },
                            "switched off");
  EXPECT_FALSE(LampGreen());
  EXPECT_FALSE(ButtonsUsable()) << "switched off";
  const int handshakes = controller.Handshakes;
  // The controller answers the next handshakes late: the lamp stays dark a while.
  controller.IgnoreHandshakes = 3;
  Click(Scene, TPeer::btnConnect(*Form));
  ExpectNoButtonWithoutLamp([&] { return LampGreen() && ButtonsUsable() && LinkIdle(); },
                            "switched on again");
  EXPECT_GT(controller.Handshakes, handshakes);

  // Ten handshakes in the card's mode, none answered.
  const size_t written = adapter.Written.size();
  PickMenu(TPeer::LCDProgramCard1(*Form));
  ExpectNoButtonWithoutLamp([&] { return adapter.Written.size() >= written + 10; },
                            "program card mode, the controller does not answer it");
  EXPECT_FALSE(LampGreen());

  const std::vector<TMenuItem*> demos = DemoItems();
  ASSERT_FALSE(demos.empty());
  PickMenu(demos.front());
  ExpectNoButtonWithoutLamp([&] { return LinkIdle(); }, "demo model");
  EXPECT_FALSE(ButtonsUsable());
}

// The write's progress window stands on the screen only once the device has
// answered the connect command: the controller leaves the first three
// unanswered, and the first window of the program that X shows beside the
// main one (the information box apart) comes with the fourth or later.
TEST_P(WriteButtonsWalk, TheWritesProgressWindowComesWithTheConnectAnswer) {
  auto model = std::make_unique<TSimController>("CAR_ESC", "DEMO-VL450SD", "V1.0");
  model->Settings.assign(4832, 0);
  TSimController& controller = *model;
  Adapter.Plug(std::move(model));
  StartWindow();
  PickMenu(TPeer::ESCSpeedController1(*Form));
  ASSERT_TRUE(PumpMessagesUntil(
      [&] {
        return LampGreen() && TPeer::btnUpdate(*Form)->GetEnabled() && !TPeer::LinkBusy(*Form);
      },
      30000))
      << "the controller did not connect";
  struct TWatch {
    TfrmInterface* Window;
    TSimController* Device;
    int Before;
    int SeenAt = -1;  // connect commands the device had had when a window first stood
  } watch{Form, &controller, controller.Handshakes};
  const guint source = g_timeout_add(
      5,
      [](gpointer data) -> gboolean {
        auto* w = static_cast<TWatch*>(data);
        if (w->SeenAt >= 0) return G_SOURCE_CONTINUE;
        TfrmInfo* box = TPeer::InfoForm(*w->Window);
        const unsigned long main = XWindowOf(w->Window->Handle());
        const unsigned long info = box ? XWindowOf(box->Handle()) : 0;
        for (const unsigned long window : ClientWindowsOf(getpid()))
          if (window != main && window != info && XWindowViewable(window))
            w->SeenAt = w->Device->Handshakes - w->Before;
        return G_SOURCE_CONTINUE;
      },
      &watch);
  controller.IgnoreHandshakes = 3;
  std::string told;
  const auto answered = AnswerInfoBox(told, 60000);
  Click(Scene, TPeer::btnUpdate(*Form));
  EXPECT_TRUE(PumpMessagesUntil([&] { return *answered; }, 60000)) << "the write told nothing";
  g_source_remove(source);
  EXPECT_EQ(told, LangText("setting_succ"));
  // The window manager of a loaded machine may put the window on the screen
  // only after the link's next connect command: what the walk holds is that
  // it never stood there before the answer.
  EXPECT_GE(watch.SeenAt, 4) << "-1: no progress window came; below 4: it came before the answer";
}

TEST_P(WriteButtonsWalk, TheWriteButtonNamesWhatTheModeWritesTo) {
  StartWindow();
  const std::string writeController = LangText("Update");
  const std::string writeCard = LangText("UpdateCard");
  ASSERT_NE(writeCard, "?");
  ASSERT_NE(writeCard, writeController);
  const auto caption = [&] { return UTF16ToUTF8(TPeer::btnUpdate(*Form)->GetText()); };

  PickMenu(TPeer::LCDProgramCard1(*Form));
  EXPECT_EQ(caption(), writeCard);
  PickMenu(TPeer::ESCSpeedController1(*Form));
  EXPECT_EQ(caption(), writeController);
  PickMenu(TPeer::LCDProgramCard1(*Form));
  EXPECT_EQ(caption(), writeCard);

  // The other language, in the same mode.
  PickMenu(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
  const std::string other = Chinese() ? "eng" : "chs";
  EXPECT_EQ(caption(), TPeer::LangIni(*Form)->ReadString("common", other + "UpdateCard", "?"));
}

INSTANTIATE_TEST_SUITE_P(Language, WriteButtonsWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
