// An open drop-down list covers what lies under it: the rows of the list
// show their own entries on their own background, and nothing of the
// controls beneath shows through them.

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "controls/zr_combo_box.h"
#include "controls/zr_listbox.h"
#include "tests/support/SceneShot.h"
#include "tests/walks/page_walk.h"

namespace {

class ListCoverWalk : public walk::TPageWalk {};

// The colours of the row's right part (from 68% to 92% of its width, the
// middle of its height), where a centred short entry draws nothing, counted.
std::map<unsigned, int> RightPartColours(const std::vector<unsigned>& Pixels, int Width,
                                         int Height) {
  std::map<unsigned, int> colours;
  for (int row = Height / 5; row < Height - Height / 5; ++row)
    for (int col = Width * 68 / 100; col < Width * 92 / 100; ++col)
      ++colours[Pixels[size_t(row * Width + col)]];
  return colours;
}

TEST_P(ListCoverWalk, NothingUnderAnOpenListShowsThroughIt) {
  StartWindow();
  // Airplane 60A demo -> Basic: the Cutoff Voltage list opens over the rows
  // below it, whose boxes carry texts where the list's short entries leave
  // their rows empty.
  ASSERT_NO_FATAL_FAILURE(PickDemo("AIRPLANE_ESC DEMO-AP60_V1"));
  ASSERT_NO_FATAL_FAILURE(OpenGroup(2));
  auto* list = Find<TzrStringComboBox>("cbItem2");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(OpenList(Scene, list), 0u);
  TzrCustomScene* popup = list->GetPopup()->GetPopupScene();
  ASSERT_NE(popup, nullptr);
  for (int entry = 0; entry < list->Count(); ++entry) {
    if (entry == list->GetItemIndex()) continue;  // the highlight has a frame of its own
    TzrVisualObject* item = list->GetListBox()->ItemByIndex(entry);
    const int width = int(item->GetWidth()), height = int(item->GetHeight());
    const std::vector<unsigned> pixels = walk::ScreenPixels(popup, item);
    ASSERT_EQ(pixels.size(), size_t(width * height)) << "entry " << entry << " is not on screen";
    const std::map<unsigned, int> colours = RightPartColours(pixels, width, height);
    EXPECT_EQ(colours.size(), 1u) << "entry " << entry << ": " << colours.size()
                                  << " colours where the list's background alone belongs";
  }
}

INSTANTIATE_TEST_SUITE_P(Language, ListCoverWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
