// A model section whose one group has more rows than the page holds: the
// rows stay inside the page area (the panels below it show the same pixels
// as on the About page) and the wheel, turned through the X server over the
// page, brings the last row into the page.

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "tests/support/SceneShot.h"
#include "tests/walks/page_walk.h"

namespace {

constexpr int kRows = 30;

// The number of pixels that differ clearly (by more than 48 in a channel):
// drawn rows differ in hundreds, a fading button edge in none.
int ClearlyDiffering(const std::vector<unsigned>& A, const std::vector<unsigned>& B) {
  if (A.size() != B.size()) return int(std::max(A.size(), B.size()));
  int count = 0;
  for (size_t i = 0; i < A.size(); ++i)
    for (int shift : {0, 8, 16}) {
      const int a = int(A[i] >> shift & 0xFF), b = int(B[i] >> shift & 0xFF);
      if (std::abs(a - b) > 48) {
        ++count;
        break;
      }
    }
  return count;
}

class LongPageWalk : public walk::TPageWalk {
 protected:
  // A demo section of kRows lists on its one page, added to the language file.
  void AddLongSection() {
    std::ofstream ini(Folder.Path() / "lang.ini", std::ios::app | std::ios::binary);
    ini << "\n[ROWS_ESC DEMO-R1]\nname=Long Page (demo)\ndemo=1\ntab=1\nitem=" << kRows
        << "\nmax=" << kRows << "\ntab1_cname=长页\ntab1_ename=Long\ntab1_group=";
    for (int n = 0; n < kRows; ++n) ini << (n ? "," : "") << n;
    ini << "\n";
    for (int n = 1; n <= kRows; ++n)
      ini << "item" << n << "_cname=项目" << n << "\nitem" << n << "_ename=Row " << n << "\nitem"
          << n << "_cvalue=A(*)|B\nitem" << n << "_evalue=A(*)|B\nitem" << n << "_mode=0\n";
  }

  TzrRect AbsoluteRect(TzrVisualObject* Node) {
    const TzrPoint a = Node->LocalToAbsolute({0, 0});
    return {a.X, a.Y, a.X + Node->GetWidth(), a.Y + Node->GetHeight()};
  }
};

TEST_P(LongPageWalk, RowsStayInsideThePageAndScrollIntoIt) {
  AddLongSection();
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(PickDemo("ROWS_ESC DEMO-R1"));
  auto* panels = Find<TzrVisualObject>("Panel4");  // the status and write panels
  auto* page = Find<TzrVisualObject>("Panel3");
  ASSERT_TRUE(panels && page);
  WaitAnimations(Scene);  // the write buttons' disabled look fades in
  const std::vector<unsigned> about = walk::ScreenPixels(Scene, panels);
  ASSERT_FALSE(about.empty());

  ASSERT_NO_FATAL_FAILURE(OpenGroup(2));
  WaitAnimations(Scene);
  auto* last = Find<TzrStringComboBox>("cbItem" + std::to_string(kRows - 1));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(ClearlyDiffering(walk::ScreenPixels(Scene, panels), about), 0)
      << "rows are drawn over the panels";

  // The wheel over the page brings the last row up into it.
  const TzrRect area = AbsoluteRect(page);
  int x = 0, y = 0;
  ASSERT_TRUE(XWidgetPoint(Scene->Handle(), area.Left + 100, area.Top + 200, x, y));
  XMoveTo(x, y);
  for (int turn = 0; turn < 30 && AbsoluteRect(last).Bottom > area.Bottom; ++turn) {
    XButton(5, true);
    XButton(5, false);
    WaitHandled();
    WaitAnimations(Scene);
  }
  const TzrRect row = AbsoluteRect(last);
  EXPECT_LE(row.Bottom, area.Bottom);
  EXPECT_GE(row.Top, area.Top);
  pagetest::WaitDrawn(Scene);
  EXPECT_EQ(ClearlyDiffering(walk::ScreenPixels(Scene, panels), about), 0)
      << "rows are drawn over the panels";
}

// Tab alone walks down the rows: each list that takes the keyboard lies
// within the page, the last one too.
TEST_P(LongPageWalk, TabShowsEachRowItReaches) {
  AddLongSection();
  StartWindow();
  ASSERT_NO_FATAL_FAILURE(PickDemo("ROWS_ESC DEMO-R1"));
  ASSERT_NO_FATAL_FAILURE(OpenGroup(2));
  auto* page = Find<TzrVisualObject>("Panel3");
  auto* last = Find<TzrStringComboBox>("cbItem" + std::to_string(kRows - 1));
  ASSERT_TRUE(page && last);
  const TzrRect area = AbsoluteRect(page);
  int hidden = 0;
  for (int press = 0; press < 3 * kRows && Scene->GetFocused() != last; ++press) {
    Key(XK_Tab);
    auto* row = dynamic_cast<TzrStringComboBox*>(Scene->GetFocused());
    if (!row) continue;
    const TzrRect r = AbsoluteRect(row);
    if (r.Top < area.Top || r.Bottom > area.Bottom) ++hidden;
  }
  ASSERT_EQ(Scene->GetFocused(), last) << "Tab did not reach the last row";
  EXPECT_EQ(hidden, 0) << "rows took the keyboard outside the page";
}

INSTANTIATE_TEST_SUITE_P(Language, LongPageWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
