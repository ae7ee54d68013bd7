// A language switch from the File menu in the middle of editing: the boat
// demo's Throttle page, one list changed with the mouse and one track bar
// with the keys through the X server, nothing written. The page is built
// again in the other language with the edits still on it, and stays in view.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include "controls/zr_labels.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/walks/page_walk.h"

namespace {

class LanguageSwitchWalk : public walk::TPageWalk {};

TEST_P(LanguageSwitchWalk, TheUnwrittenEditsAndThePageOutliveTheSwitch) {
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(OpenBoatDemoGroup(3));
  auto* start = Find<TzrStringComboBox>("cbItem6");  // Start Speed, 2000rpm(*)
  auto* deadband = Find<TzrTrackBar>("eItem11");     // Throttle Deadband, 0 to 10
  ASSERT_TRUE(start && deadband);
  ASSERT_NE(OpenList(Scene, start), 0u);
  ClickEntry(start, 2);
  ASSERT_EQ(start->GetItemIndex(), 2);
  Click(Scene, deadband);
  const float before = deadband->GetValue();
  Key(XK_Right);
  Key(XK_Right);
  const float edited = deadband->GetValue();
  ASSERT_NE(edited, before) << "the keys moved the track bar";
  const std::string caption = UTF16ToUTF8(Find<TzrLabel>("lItem6")->GetText());

  Choose(Chinese() ? TPeer::English1(*Form) : TPeer::Chinese1(*Form));
  EXPECT_TRUE(TPeer::tabLayout(*Form)[2]->GetVisible()) << "the Throttle page stays in view";
  EXPECT_EQ(TPeer::ListBox1(*Form)->GetItemIndex(),
            Find<TzrListBoxItem>("ListBoxItem3")->GetIndex());
  start = Find<TzrStringComboBox>("cbItem6");
  deadband = Find<TzrTrackBar>("eItem11");
  ASSERT_TRUE(start && deadband);
  EXPECT_EQ(start->GetItemIndex(), 2);
  EXPECT_FLOAT_EQ(deadband->GetValue(), edited);
  EXPECT_NE(UTF16ToUTF8(Find<TzrLabel>("lItem6")->GetText()), caption)
      << "the page is in the other language";
}

INSTANTIATE_TEST_SUITE_P(Language, LanguageSwitchWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
