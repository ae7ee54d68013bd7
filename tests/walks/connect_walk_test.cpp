// The connect button of the controller mode pressed with the mouse through
// the X server: the link is switched off and on, and the button names the
// next press.

#include <gtest/gtest.h>

#include "controls/zr_buttons.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Menus.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/walks/walk_fixture.h"

namespace {

class ConnectWalk : public walk::TWalk {};

TEST_P(ConnectWalk, TheConnectButtonSwitchesTheLinkOffAndOn) {
  StartWindow();
  // The program starts in a data-link mode, which has no connect button.
  PickMenu(Form->ESCSpeedController1);
  ASSERT_TRUE(Form->btnConnect->CheckParentVisible());
  ASSERT_TRUE(TPeer::ConnectSwitch(*Form));
  const std::string connect =
      Form->FLangIni->ReadString("common", std::string(Lang()) + "Connect", "?");
  ASSERT_NE(connect, "?");
  Click(Scene, Form->btnConnect);
  EXPECT_FALSE(TPeer::ConnectSwitch(*Form));
  EXPECT_EQ(UTF16ToUTF8(Form->btnConnect->GetText()), connect);
  Click(Scene, Form->btnConnect);
  EXPECT_TRUE(TPeer::ConnectSwitch(*Form));
  EXPECT_NE(UTF16ToUTF8(Form->btnConnect->GetText()), connect);
}

INSTANTIATE_TEST_SUITE_P(Language, ConnectWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
