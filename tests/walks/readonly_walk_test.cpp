// Controls of the parameter pages that take no typing, seen on the screen:
// a slider's value beside it is a read-out, drawn unlike an edit box, and a
// custom value box is drawn faded while its list does not stand on Custom
// (its arrows then do nothing) and as a live box once it does.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "controls/zr_labels.h"
#include "controls/zr_spin_box.h"
#include "controls/zr_text_box.h"
#include "controls/zr_tracks.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/SceneShot.h"
#include "tests/walks/page_walk.h"

namespace {

unsigned Grey(unsigned Pixel) {
  return (((Pixel >> 16) & 0xFF) + ((Pixel >> 8) & 0xFF) + (Pixel & 0xFF)) / 3;
}

// The colour that covers most of the pixels: a box's fill.
unsigned FillOf(const std::vector<unsigned>& Pixels) {
  std::map<unsigned, int> count;
  for (const unsigned p : Pixels) ++count[p];
  unsigned fill = 0;
  int most = 0;
  for (const auto& [colour, n] : count)
    if (n > most) fill = colour, most = n;
  return fill;
}

// The darkest pixel of a box's frame along its top edge, away from its
// ends (where a spin box has its arrows).
unsigned FrameOf(const std::vector<unsigned>& Pixels, int Width) {
  unsigned darkest = 255;
  for (int row = 0; row < 2; ++row)
    for (int col = Width / 3; col < 2 * Width / 3; ++col)
      if (size_t(row * Width + col) < Pixels.size())
        darkest = std::min(darkest, Grey(Pixels[size_t(row * Width + col)]));
  return darkest;
}

class ReadOnlyWalk : public walk::TPageWalk {
 protected:
  // The screen's pixels under the node once its scene has drawn.
  std::vector<unsigned> Shot(TzrVisualObject* Node) {
    WaitAnimations(Scene);
    return walk::ScreenPixels(Scene, Node);
  }
};

TEST_P(ReadOnlyWalk, ASlidersValueIsAReadOutThatFollowsTheSlider) {
  StartWindow();
  // Car demo -> Drive: the mode row's name box takes typing; Drag Brake's
  // value beside its slider does not.
  ASSERT_NO_FATAL_FAILURE(PickDemo("CAR_ESC DEMO-VL450SD"));
  ASSERT_NO_FATAL_FAILURE(OpenGroup(2));
  auto* name = Find<TzrTextBox>("eName");
  auto* slider = Find<TzrTrackBar>("eItem1");
  auto* value = Find<TzrValueLabel>("leItem1");
  ASSERT_TRUE(name && slider && value);

  Click(Scene, value);
  Type("55");
  EXPECT_EQ(UTF16ToUTF8(value->GetText()), "0") << "typing reached the read-out";
  EXPECT_EQ(slider->GetValue(), 0);

  const unsigned edit = FillOf(Shot(name));
  const unsigned readOut = FillOf(Shot(value));
  EXPECT_GE(int(Grey(edit)) - int(Grey(readOut)), 12)
      << std::hex << "the read-out is filled " << readOut << " like the edit box (" << edit << ")";

  // The read-out shows where the slider is dragged to.
  TzrThumb* thumb = slider->GetThumb();
  ASSERT_NE(thumb, nullptr);
  const TzrPoint from = thumb->LocalToAbsolute({thumb->GetWidth() / 2, thumb->GetHeight() / 2});
  int x = 0, y = 0;
  ASSERT_TRUE(XWidgetPoint(Scene->Handle(), from.X, from.Y, x, y));
  XDrag(x, y, x + int(slider->GetWidth() / 2), y);
  WaitHandled();
  EXPECT_GT(slider->GetValue(), 0);
  EXPECT_EQ(UTF16ToUTF8(value->GetText()), std::to_string(int(slider->GetValue())));
}

TEST_P(ReadOnlyWalk, ACustomValueBoxLooksDisabledUntilCustomIsChosen) {
  StartWindow();
  // Airplane 60A demo -> Basic -> Cutoff Voltage: its last entry is Custom.
  ASSERT_NO_FATAL_FAILURE(PickDemo("AIRPLANE_ESC DEMO-AP60_V1"));
  ASSERT_NO_FATAL_FAILURE(OpenGroup(2));
  auto* list = Find<TzrStringComboBox>("cbItem2");
  auto* box = Find<TzrSpinBox>("eItem2");
  ASSERT_TRUE(list && box);
  ASSERT_NE(list->GetItemIndex(), list->Count() - 1);
  auto* plus = dynamic_cast<TzrVisualObject*>(box->FindResource("plusbutton"));
  ASSERT_NE(plus, nullptr);
  const float start = box->GetValue();

  const int width = int(box->GetWidth());
  const unsigned faded = FrameOf(Shot(box), width);
  Click(Scene, plus);
  EXPECT_FLOAT_EQ(box->GetValue(), start) << "the arrow of a box that takes no input worked";

  ASSERT_NE(OpenList(Scene, list), 0u);
  ClickEntry(list, list->Count() - 1);
  ASSERT_TRUE(box->GetEnabled());
  const unsigned live = FrameOf(Shot(box), width);
  Click(Scene, plus);
  EXPECT_NEAR(box->GetValue(), start + 0.1f, 0.001f);

  // Another entry takes the input away again, and the look with it.
  ASSERT_NE(OpenList(Scene, list), 0u);
  ClickEntry(list, 1);
  ASSERT_FALSE(box->GetEnabled());
  const unsigned fadedAgain = FrameOf(Shot(box), width);

  EXPECT_LE(live, 0xC8u) << std::hex << "the live box's frame: " << live;
  EXPECT_GE(faded, 0xE0u) << std::hex << "the box that takes no input is framed " << faded
                          << " like a live one (" << live << ")";
  EXPECT_GE(fadedAgain, 0xE0u) << std::hex << "the box that takes no input is framed " << fadedAgain
                               << " like a live one (" << live << ")";
}

INSTANTIATE_TEST_SUITE_P(Language, ReadOnlyWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
