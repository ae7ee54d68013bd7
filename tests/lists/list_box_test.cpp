// List boxes: layout in rows and columns, stripes, the current item and its
// notifications, removal rules, keys, mouse selection with Ctrl and Shift,
// the highlight and the focus, check boxes, sorting, drag reordering, the
// horizontal list and the navigation list's entries.

#include "controls/zr_checks.h"
#include "controls/zr_keys.h"
#include "controls/zr_labels.h"
#include "controls/zr_listbox.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_scroll_bar.h"
#include "tests/controls/controls_fixture.h"

namespace {

// Drives a list box as a user and a form would: tests fill it with Add, act on it through KeyDown,
// MouseDown, MouseUp and the setters, then read back the index, the layout, the highlights or
// painted pixels. The helpers work on whatever List points at, so a test must set it, through
// MakeList or by hand, before it adds or presses anything. Changes gathers the senders that
// OnChange reports, in order. Tests that read positions or pixels call Show first, because layout
// and painting depend on it.
class ListBoxTest : public ControlsTest {
 protected:
  // The items go with the owner after this fixture's members: changes made
  // while they leave are not recorded.
  ~ListBoxTest() override {
    // The handler captures this and writes into Changes, which is destroyed as soon as this body
    // ends. A removal reported later would push into a dead vector.
    if (List) List->OnChange = nullptr;
  }
  // Records the sender of each notification as it comes, null included, so a test can check both
  // how often the list reported and what it passed.
  TzrListBox* MakeList(float W = 150, float H = 190) {
    List = Make<TzrListBox>(0, 0);
    List->SetBounds(0, 0, W, H);
    List->OnChange = [this](TObject* Sender) { Changes.push_back(Sender); };
    return List;
  }
  // Text and height are set before the parent, so the list receives an item that already has its
  // final height. Width is left alone; tests that need one set it on the returned item.
  TzrListBoxItem* Add(const std::u16string& Text, float H = 20, TzrListBox* L = nullptr) {
    auto* item = new TzrListBoxItem(&Owner);
    item->SetText(Text);
    item->SetHeight(H);
    item->SetParent(L ? L : List);
    return item;
  }
  // A typed character travels with key code 0, and KeyOn does the reverse with character 0, so
  // each helper exercises one half of KeyDown.
  void Type(char16_t C) {
    uint16_t key = 0;
    List->KeyDown(key, C, 0);
  }
  void KeyOn(uint16_t K) {
    char16_t ch = 0;
    List->KeyDown(K, ch, 0);
  }
  // Centre of item I in the list's coordinates.
  TzrPoint Centre(int I) {
    // Going through absolute coordinates takes in the content's offset and the scroll position, so
    // the point is right for a scrolled list too. The index must be valid, as the item is used
    // unchecked.
    TzrListBoxItem* item = List->ItemByIndex(I);
    return List->AbsoluteToLocal(
        item->LocalToAbsolute({item->GetWidth() / 2, item->GetHeight() / 2}));
  }
  void PressItem(int I, TShiftState Shift = 0) {
    const TzrPoint p = Centre(I);
    // The press carries ssLeft beside the modifiers; the release carries the modifiers alone,
    // since the button is up by then.
    List->MouseDown(mbLeft, ssLeft | Shift, p.X, p.Y);
    List->MouseUp(mbLeft, Shift, p.X, p.Y);
  }
  int VisibleHighlights() {
    int n = 0;
    // Counts visible copies rather than the size of the collection, because a copy can stay in it
    // while hidden.
    for (TzrVisualObject* copy : List->GetSelections()) n += copy->GetVisible();
    return n;
  }
  std::vector<bool> Selected() {
    std::vector<bool> s;
    for (int i = 0; i < List->Count(); ++i) s.push_back(List->ItemByIndex(i)->GetIsSelected());
    return s;
  }

  TzrListBox* List = nullptr;
  std::vector<TObject*> Changes;
};

TEST_F(ListBoxTest, AnEmptyListIgnoresKeysAndKeepsTheViewport) {
  MakeList();
  Show();
  for (uint16_t k : {VkHome, VkEnd, VkDown, VkUp}) KeyOn(k);
  Type(u'a');
  EXPECT_EQ(List->GetItemIndex(), -1);
  EXPECT_TRUE(Changes.empty());
  EXPECT_EQ(List->GetData().ToWideString(), u"");
  // With no items to measure, the content bounds fall back to the viewport's own rectangle.
  EXPECT_EQ(List->GetContentBounds(), List->GetContentLayout()->GetLocalRect());
}

TEST_F(ListBoxTest, RowsOfThreeShareTheTallestHeight) {
  MakeList();
  List->SetColumns(3);
  // In threes the rows are 20 30 20, then 20 20 40, then 25 alone. Their tallest items give 30, 40
  // and 25, so the rows start at 0, 30 and 70 and end at 95. Item 4 is row 1, column 1, and grows
  // from 20 to 40.
  const float heights[] = {20, 30, 20, 20, 20, 40, 25};
  for (float h : heights) Add(u"x", h);
  Show();
  const float column = List->GetContentLayout()->GetWidth() / 3;
  struct {
    int Index;
    float X, Y, H;
  } cases[] = {{0, 0, 0, 30}, {2, 2 * column, 0, 30}, {4, column, 30, 40}, {6, 0, 70, 25}};
  for (auto c : cases) {
    TzrListBoxItem* item = List->ItemByIndex(c.Index);
    EXPECT_FLOAT_EQ(item->GetPosition()->GetX(), c.X) << c.Index;
    EXPECT_FLOAT_EQ(item->GetPosition()->GetY(), c.Y) << c.Index;
    EXPECT_FLOAT_EQ(item->GetHeight(), c.H) << c.Index;
    EXPECT_FLOAT_EQ(item->GetWidth(), column) << c.Index;
  }
  EXPECT_FLOAT_EQ(zrRectHeight(List->GetContentBounds()), 95);
}

TEST_F(ListBoxTest, ItemWidthFixesTheColumns) {
  MakeList(174, 190);
  Show();
  ASSERT_FLOAT_EQ(List->GetContentLayout()->GetWidth(), 170);
  for (int i = 0; i < 4; ++i) Add(u"x");
  // The 170 pixels of content hold three whole columns of 50. The 20 left over are not shared out,
  // so the content is 150 wide.
  List->SetItemWidth(50);
  EXPECT_EQ(List->GetColumns(), 3);
  EXPECT_FLOAT_EQ(zrRectWidth(List->GetContentBounds()), 150);
  EXPECT_FLOAT_EQ(List->ItemByIndex(3)->GetPosition()->GetY(), 20)
      << "the fourth item starts row 2";
}

TEST_F(ListBoxTest, ItemIndexFiresOnceAndOnlyOnAChange) {
  MakeList();
  TzrListBoxItem* a = Add(u"a");
  TzrListBoxItem* b = Add(u"b");
  List->SetItemIndex(0);
  ASSERT_EQ(Changes, std::vector<TObject*>{a});
  List->SetItemIndex(0);
  EXPECT_EQ(Changes.size(), 1u) << "the same index fires nothing";
  List->SetItemIndex(1);
  EXPECT_EQ(Changes.back(), b);
  EXPECT_FALSE(a->GetIsSelected());
  EXPECT_TRUE(b->GetIsSelected());
  // Clearing the index counts as a change and is reported with a null sender, the third entry
  // after a and b.
  List->SetItemIndex(-1);
  EXPECT_EQ(Changes.size(), 3u);
  EXPECT_EQ(Changes.back(), nullptr);
  List->BeginUpdate();
  // The index does move to 0 inside the update; only the report is dropped, and EndUpdate does not
  // send it late.
  List->SetItemIndex(0);
  List->EndUpdate();
  EXPECT_EQ(Changes.size(), 3u) << "silent inside an update";
  EXPECT_EQ(List->GetSelected(), a);
}

TEST_F(ListBoxTest, RemovalsMoveTheIndex) {
  MakeList();
  TzrListBoxItem* a = Add(u"a");
  Add(u"b");
  TzrListBoxItem* c = Add(u"c");
  List->SetItemIndex(2);
  // Drops the report made by choosing c, so that what follows shows the effect of the removals
  // alone.
  Changes.clear();
  // The item is deleted directly, without a call on the list, which has to notice it leaving. With
  // a gone, c slides from index 2 to 1 and stays selected.
  delete a;
  EXPECT_EQ(List->GetItemIndex(), 1) << "an item before the current one lowers the index";
  EXPECT_TRUE(Changes.empty()) << "silently";
  EXPECT_EQ(List->GetSelected(), c);
  // Losing the current item itself is a real change: no neighbour takes its place, and one null
  // sender is reported.
  delete c;
  EXPECT_EQ(List->GetItemIndex(), -1);
  EXPECT_EQ(Changes, std::vector<TObject*>{nullptr});
  List->Clear();
  EXPECT_EQ(List->Count(), 0);
}

// Each key searches from the top, not from the current item: a second B stays on beta at 1 and
// does not go on to Bravo at 2. A letter with no match leaves the index alone.
TEST_F(ListBoxTest, TypingALetterChoosesTheFirstItemIgnoringCase) {
  MakeList();
  Add(u"Alpha");
  Add(u"beta");
  Add(u"Bravo");
  Type(u'b');
  EXPECT_EQ(List->GetItemIndex(), 1);
  Type(u'B');
  EXPECT_EQ(List->GetItemIndex(), 1) << "beta each time";
  Type(u'z');
  EXPECT_EQ(List->GetItemIndex(), 1);
}

// Five items in two columns make the rows 0 1, 2 3 and 4. Down and Up move by 2, so Down goes 0,
// 2, 4 and then stays, as 6 does not exist; Right moves by one.
TEST_F(ListBoxTest, NavigationKeysWithTwoColumns) {
  MakeList();
  List->SetColumns(2);
  for (int i = 0; i < 5; ++i) Add(u"x");
  List->SetItemIndex(0);
  struct {
    uint16_t Key;
    int Index;
  } steps[] = {{VkDown, 2}, {VkDown, 4}, {VkDown, 4}, {VkUp, 2}, {VkRight, 3},
               {VkEnd, 3},  {VkLeft, 2}, {VkHome, 0}, {VkUp, 0}};
  for (auto s : steps) {
    // KeyDown writes to its arguments, so each step needs a fresh copy. The key must come back as
    // 0 even when the index cannot move, as with the second Down on item 4.
    uint16_t key = s.Key;
    char16_t ch = 0;
    List->KeyDown(key, ch, 0);
    EXPECT_EQ(List->GetItemIndex(), s.Index) << s.Key;
    EXPECT_EQ(key, 0) << "consumed";
  }
}

TEST_F(ListBoxTest, StripesFallOnEverySecondRow) {
  MakeList();
  List->SetAlternatingRowBackground(true);
  // The items have no text, so the sampled pixels show background only. The samples lie 20 apart,
  // one row height, and so fall in successive rows.
  Add(u"");
  Show();
  const TzrColor plain = Scene.Pixel(50, 12);
  EXPECT_EQ(Scene.Pixel(50, 32), plain) << "one item: no stripe";
  Add(u"");
  Add(u"");
  Show();
  EXPECT_EQ(Scene.Pixel(50, 12), plain);
  EXPECT_NE(Scene.Pixel(50, 32), plain) << "the second row is striped";
  EXPECT_EQ(Scene.Pixel(50, 52), plain);
  Scene.ExpectPictureMatchesReference("listbox_stripes");
}

TEST_F(ListBoxTest, TheHighlightFollowsTheFocus) {
  MakeList();
  for (int i = 0; i < 3; ++i) Add(u"x");
  Show();
  // The item is chosen before the list has the focus: the selection is kept, and gaining the focus
  // only makes its highlight visible.
  List->SetItemIndex(1);
  EXPECT_EQ(VisibleHighlights(), 0) << "hidden while unfocused";
  Scene.SetFocused(List);
  ASSERT_EQ(VisibleHighlights(), 1);
  TzrVisualObject* copy = List->GetSelections()[0];
  EXPECT_FLOAT_EQ(copy->GetPosition()->GetY(), 20);
  EXPECT_FLOAT_EQ(copy->GetHeight(), 20);
  Scene.SetFocused(nullptr);
  EXPECT_EQ(VisibleHighlights(), 0);
  List->SetHideSelectionUnfocused(false);
  // Runs with the focus still elsewhere, so the highlight can only come back through the changed
  // setting.
  List->UpdateSelection();
  EXPECT_EQ(VisibleHighlights(), 1);
}

TEST_F(ListBoxTest, CtrlAndShiftSelectInMultipleSelection) {
  MakeList();
  List->SetMultiSelect(true);
  for (int i = 0; i < 5; ++i) Add(u"x");
  Show();
  // The highlights counted below are hidden without the focus.
  Scene.SetFocused(List);
  PressItem(0);
  PressItem(2, ssCtrl);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true, false, false}));
  EXPECT_EQ(VisibleHighlights(), 2) << "two runs";
  // The range reaches back to item 0, not just to item 2 pressed last: item 1, never pressed,
  // becomes selected too. The two runs then merge into one.
  PressItem(3, ssShift);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, true, true, true, false}));
  EXPECT_EQ(List->GetItemIndex(), 3);
  EXPECT_EQ(VisibleHighlights(), 1) << "one run, one highlight";
  PressItem(4);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false, false, true}));
  List->SetMultiSelect(false);
  EXPECT_EQ(List->GetItemIndex(), -1) << "turning it off clears the selection";
}

TEST_F(ListBoxTest, ADropExchangesTwoItemsAndKeepsTheCurrentOne) {
  MakeList();
  TzrListBoxItem* a = Add(u"a");
  Add(u"b");
  TzrListBoxItem* c = Add(u"c");
  Show();
  List->SetAllowDrag(true);
  List->SetItemIndex(0);
  std::vector<std::pair<TzrListBoxItem*, TzrListBoxItem*>> told;
  List->OnDragChange = [&](TzrListBoxItem* S, TzrListBoxItem* D, bool) { told.push_back({S, D}); };
  TzrDragObject data;
  data.Source = a;
  // The drag calls take absolute coordinates, while Centre answers in the list's own.
  const TzrPoint over = List->LocalToAbsolute(Centre(2));
  bool accept = false;
  // DragOver comes first, as it marks the item under the pointer; the drop clears that mark.
  // Starting accept at false shows that the list itself agreed.
  List->DragOver(data, over, accept);
  EXPECT_TRUE(accept);
  EXPECT_EQ(List->GetDragItem(), c);
  List->DragDrop(data, over);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].first, a);
  EXPECT_EQ(told[0].second, c);
  // The order a b c becomes c b a. Inserting a after c would have given b c a instead. The current
  // item travels with a from index 0 to 2.
  EXPECT_EQ(List->ItemByIndex(0), c);
  EXPECT_EQ(List->ItemByIndex(2), a);
  EXPECT_EQ(List->GetSelected(), a) << "the current item stays current";
  EXPECT_EQ(List->GetDragItem(), nullptr);
}

TEST_F(ListBoxTest, CheckBoxesShowAndReportClicksOnly) {
  MakeList();
  TzrListBoxItem* a = Add(u"a");
  TzrListBoxItem* b = Add(u"b");
  Show();
  ASSERT_TRUE(b->GetCheck());
  EXPECT_FALSE(b->GetCheck()->GetVisible());
  List->SetShowCheckboxes(true);
  EXPECT_TRUE(a->GetCheck()->GetVisible());
  std::vector<TObject*> checks;
  List->OnChangeCheck = [&](TObject* Sender) { checks.push_back(Sender); };
  // Going from item to box is silent; the other direction, from box to item, also reports, selects
  // the item and focuses the list.
  a->SetIsChecked(true);
  EXPECT_TRUE(a->GetCheck()->GetIsChecked());
  EXPECT_TRUE(checks.empty()) << "a state set by code is no click";
  b->GetCheck()->SetIsChecked(true);  // what a click on the box does
  EXPECT_TRUE(b->GetIsChecked());
  EXPECT_EQ(checks, std::vector<TObject*>{b});
  EXPECT_EQ(List->GetSelected(), b);
  EXPECT_EQ(Scene.Focused, List);
}

TEST_F(ListBoxTest, SortedListsIgnoreCase) {
  MakeList();
  Add(u"charlie");
  Add(u"Beta");
  Add(u"alpha");
  // A comparison by character code would put Beta first, since capitals come before small letters.
  List->SetSorted(true);
  EXPECT_EQ(List->ItemByIndex(0)->GetText(), u"alpha");
  EXPECT_EQ(List->ItemByIndex(1)->GetText(), u"Beta");
  EXPECT_EQ(List->ItemByIndex(2)->GetText(), u"charlie");
  List->OnCompare = [](TzrListBoxItem* A, TzrListBoxItem* B) {
    // Answers 1 when A is the smaller, which reverses the order.
    return A->GetText() < B->GetText() ? 1 : A->GetText() == B->GetText() ? 0 : -1;
  };
  List->SetSorted(false);  // the next sort asks OnCompare
  List->SetSorted(true);
  EXPECT_EQ(List->ItemByIndex(0)->GetText(), u"charlie") << "OnCompare decides";
}

TEST_F(ListBoxTest, SelectingScrollsTheItemIntoView) {
  MakeList();
  for (int i = 0; i < 30; ++i) Add(u"x");
  Show();
  ASSERT_TRUE(List->GetVScrollBar()->GetVisible());
  // Thirty rows of 20 need 600 pixels in a list 190 high, so the last row starts out of view.
  List->SetItemIndex(29);
  const float bottom = List->ItemByIndex(29)->GetAbsoluteRect().Bottom;
  EXPECT_LE(bottom, List->GetContentLayout()->GetAbsoluteRect().Bottom + 0.01f);
  List->SetItemIndex(0);
  EXPECT_EQ(List->GetVScrollBar()->GetValue(), 0);
}

// A long list paints and re-places only what is near the view: rows far
// away keep their stale rectangles, while the rows in view, the stripes and
// the highlight follow the scroll position both ways.
TEST_F(ListBoxTest, ScrollingTouchesOnlyTheRowsInView) {
  MakeList();
  List->SetAlternatingRowBackground(true);
  for (int i = 0; i < 500; ++i) Add(u"x");
  Show();
  Scene.SetFocused(List);
  List->SetItemIndex(252);
  TzrScrollBar* bar = List->GetVScrollBar();
  ASSERT_TRUE(bar && bar->GetVisible());
  // At 5000 pixels row 250 is at the top, 251 is 20 below and 252 is 40 below. The samples at 10
  // and 30 hit the middles of the first two.
  bar->SetValue(250 * 20);
  Show();
  EXPECT_TRUE(List->ItemByIndex(400)->GetRecalcUpdateRect()) << "a row far below is not visited";
  EXPECT_TRUE(List->ItemByIndex(0)->GetRecalcUpdateRect()) << "a row scrolled away is stale";
  const float top = List->GetContentLayout()->GetAbsoluteRect().Top;
  EXPECT_FLOAT_EQ(List->ItemByIndex(250)->GetUpdateRect().Top, top);
  const TzrColor even = Scene.Pixel(50, int(top) + 10), odd = Scene.Pixel(50, int(top) + 30);
  EXPECT_NE(even, odd) << "row 251 is striped";
  ASSERT_EQ(VisibleHighlights(), 1);
  TzrVisualObject* copy = List->GetSelections()[0];
  EXPECT_FLOAT_EQ(copy->GetAbsoluteRect().Top, top + 40) << "the highlight sits on row 252";
  bar->SetValue(0);
  Show();
  EXPECT_FLOAT_EQ(List->ItemByIndex(0)->GetAbsoluteRect().Top, top) << "row 0 moved back";
  EXPECT_FLOAT_EQ(List->ItemByIndex(0)->GetUpdateRect().Top, top);
  // Rows 0 and 250 are both even, so the colours must match those sampled before.
  EXPECT_EQ(Scene.Pixel(50, int(top) + 10), even);
  EXPECT_EQ(Scene.Pixel(50, int(top) + 30), odd);
  EXPECT_EQ(zrRectHeight(List->ItemByIndex(252)->GetUpdateRect()), 0) << "row 252 is out of view";
}

// Rows more than 61440 pixels down the content: the stripes under the view
// still visit only the rows near it, not every row between that depth and
// the view.
TEST_F(ListBoxTest, StripesDeepInALongListTouchOnlyTheRowsInView) {
  MakeList();
  List->SetAlternatingRowBackground(true);
  // Groups the 4000 additions into one update.
  List->BeginUpdate();
  for (int i = 0; i < 4000; ++i) Add(u"x");
  List->EndUpdate();
  Show();
  TzrScrollBar* bar = List->GetVScrollBar();
  ASSERT_TRUE(bar && bar->GetVisible());
  bar->SetValue(3500 * 20);
  Show();
  // Row 3201 starts at 64020, past the 61440 mark but nearly 6000 pixels above the view at 70000.
  // It is odd, hence striped, and must still be left alone.
  EXPECT_TRUE(List->ItemByIndex(3201)->GetRecalcUpdateRect()) << "a striped row far above";
  const float top = List->GetContentLayout()->GetAbsoluteRect().Top;
  EXPECT_FLOAT_EQ(List->ItemByIndex(3500)->GetUpdateRect().Top, top);
  EXPECT_NE(Scene.Pixel(50, int(top) + 10), Scene.Pixel(50, int(top) + 30))
      << "row 3501 is striped";
}

TEST_F(ListBoxTest, HorizontalListPlacesItemsSideBySide) {
  auto* list = Make<TzrHorzListBox>(0, 0);
  list->SetBounds(0, 0, 190, 100);
  // Must precede Add and KeyOn, which use List. This list bypasses MakeList, so its changes are
  // not recorded.
  List = list;
  for (float w : {30.f, 50.f, 40.f}) Add(u"x", 20)->SetWidth(w);
  Show();
  EXPECT_EQ(list->GetListStyle(), zrListHorizontal);
  EXPECT_FLOAT_EQ(list->ItemByIndex(1)->GetPosition()->GetX(), 30);
  EXPECT_FLOAT_EQ(list->ItemByIndex(2)->GetPosition()->GetX(), 80);
  EXPECT_FLOAT_EQ(list->ItemByIndex(2)->GetHeight(), list->GetContentLayout()->GetHeight());
  list->SetItemIndex(0);
  KeyOn(VkDown);
  EXPECT_EQ(list->GetItemIndex(), 1) << "Down moves by a whole column";
}

// The main window's navigation list: entries 100 x 60 with an image and a
// label, not hit-testable, each bound to one click handler.
TEST_F(ListBoxTest, NavigationEntriesClickThroughTheList) {
  MakeList(104, 190);
  List->SetShowScrollBars(false);
  List->SetUseSmallScrollBars(true);
  List->SetDisableFocusEffect(true);
  List->SetHideSelectionUnfocused(false);
  std::vector<TObject*> clicks;
  for (int i = 0; i < 11; ++i) {
    TzrListBoxItem* entry = Add(u"", 60);
    entry->SetWidth(100);
    entry->GetPadding()->SetTop(2);
    entry->SetHitTest(false);
    auto* image = new TzrImage(&Owner);
    image->SetBounds(20, 4, 60, 38);  // under the entry's centre
    image->SetHitTest(false);
    image->SetParent(entry);
    auto* label = new TzrLabel(&Owner);
    label->SetText(u"entry");
    label->SetBounds(0, 42, 100, 16);
    label->SetHitTest(false);
    label->SetParent(entry);
    entry->OnClick = [&](TObject* Sender) { clicks.push_back(Sender); };
  }
  Show();
  // Each entry takes its height of 60 plus the top padding of 2, and the padding also shifts the
  // entry down within its slot.
  EXPECT_FLOAT_EQ(List->ItemByIndex(1)->GetPosition()->GetY(), 62 + 2);
  const TzrPoint p = Centre(2);
  // Neither the entry nor its scroll content takes the hit: the scene hands
  // the press to the list.
  const TzrPoint onScreen = List->LocalToAbsolute(p);
  EXPECT_EQ(Root->ObjectByPoint(onScreen.X, onScreen.Y), List);
  List->MouseDown(mbLeft, ssLeft, p.X, p.Y);
  List->MouseUp(mbLeft, 0, p.X, p.Y);
  EXPECT_EQ(List->GetItemIndex(), 2);
  EXPECT_EQ(clicks, std::vector<TObject*>{List->ItemByIndex(2)}) << "once, with the entry";
  EXPECT_EQ(Changes.size(), 1u);
  // No bar shows, yet the wheel scrolls the list.
  List->SetAnimated(false);
  bool handled = false;
  // Without animation the bar moves within this call, so its value can be read at once. The bar is
  // transparent yet still holds the scroll position.
  List->MouseWheel(0, -120, handled);
  EXPECT_TRUE(handled);
  EXPECT_GT(List->GetVScrollBar()->GetValue(), 0);
  EXPECT_EQ(List->GetVScrollBar()->GetOpacity(), 0);
}

}  // namespace
