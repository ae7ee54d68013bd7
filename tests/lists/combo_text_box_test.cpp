// Combo text boxes, combo track bars and the clear-button box: choosing an
// item, keys, the first letter of a read-only box, rebuilds, the drop-down
// sizes, the track bar's text and commits, and the clear button.

#include "controls/zr_buttons.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_combo_text_box.h"
#include "controls/zr_keys.h"
#include "controls/zr_tracks.h"
#include "scene/zr_strings.h"
#include "tests/controls/controls_fixture.h"

namespace {

// Two fixtures build the boxes and bars and hook OnChange so that each commit appends the
// control's text to Changes; comparing that list with a literal checks the number, order and
// content of commits together. Keys and characters go straight to a control's KeyDown, so a test
// can drive the box or its open list without focusing it first. DropDown is a toggle: the first
// call opens the popup and the next one closes it. Tests call Show before they open a popup.
class ComboTextBoxTest : public ControlsTest {
 protected:
  // The handler reads Box and Changes, and both members are gone by the time the base fixture's
  // destructor runs. Unhooking it here keeps a change fired during that teardown from reaching
  // them. A test that deletes the box itself must therefore set Box to null.
  ~ComboTextBoxTest() override {
    if (Box) Box->OnChange = nullptr;
  }
  // Binds the handler after the items are added, so filling the box is not recorded. The handler
  // reads the Box member rather than a captured pointer, so it reports on the box made last.
  TzrComboTextBox* MakeBox(std::initializer_list<const char16_t*> Items) {
    Box = Make<TzrComboTextBox>(10, 10);
    Box->SetWidth(120);
    Box->GetPopup()->SetPlacementScene(zrPlacementSceneTarget);
    for (const char16_t* s : Items) Box->GetItems()->Add(s);
    Box->OnChange = [this](TObject*) { Changes.push_back(Box->GetText()); };
    return Box;
  }
  // Sends a command key, which carries no character; Type does the reverse and sends a character
  // with key code 0.
  void KeyOn(TzrVisualObject* Target, uint16_t K) {
    char16_t ch = 0;
    Target->KeyDown(K, ch, 0);
  }
  void Type(TzrVisualObject* Target, char16_t C) {
    uint16_t key = 0;
    Target->KeyDown(key, C, 0);
  }

  TzrComboTextBox* Box = nullptr;
  std::vector<std::u16string> Changes;
};

TEST_F(ComboTextBoxTest, ChoosingAnItemSetsAndSelectsItsTextAndFiresEveryTime) {
  MakeBox({u"one", u"two", u"three"});
  Box->SetItemIndex(2);
  EXPECT_EQ(Box->GetText(), u"three");
  EXPECT_EQ(Box->GetSelText(), u"three");
  EXPECT_FALSE(Box->GetNeedChange());
  // Choosing the index that is already current still commits, which gives the second "three" in
  // Changes.
  Box->SetItemIndex(2);
  EXPECT_EQ(Changes, (std::vector<std::u16string>{u"three", u"three"}));
  Box->SetItemIndex(5);
  EXPECT_EQ(Box->GetText(), u"three");
  EXPECT_EQ(Changes.size(), 2u) << "an index outside the items fires nothing";
}

TEST_F(ComboTextBoxTest, UpAndDownStepThroughTheItemsAndStopAtTheEnds) {
  MakeBox({u"one", u"two", u"three"});
  Box->SetItemIndex(0);
  // The starting selection has committed "one" already; without this the lists below would begin
  // with it.
  Changes.clear();
  KeyOn(Box, VkUp);
  EXPECT_TRUE(Changes.empty()) << "Up on the first item";
  KeyOn(Box, VkDown);
  KeyOn(Box, VkDown);
  // From index 0 the first two presses reach 1 and 2. This third one has nowhere to go and must
  // not commit "three" again.
  KeyOn(Box, VkDown);
  EXPECT_EQ(Box->GetItemIndex(), 2);
  EXPECT_EQ(Changes, (std::vector<std::u16string>{u"two", u"three"})) << "Down on the last item";
  KeyOn(Box, VkUp);
  EXPECT_EQ(Box->GetText(), u"two");
}

TEST_F(ComboTextBoxTest, AReadOnlyBoxChoosesByTheFirstLetterIgnoringCase) {
  MakeBox({u"Apple", u"Banana", u"apricot"});
  Box->SetReadOnly(true);
  Type(Box, u'b');
  EXPECT_EQ(Box->GetItemIndex(), 1);
  // Both Apple (0) and apricot (2) match. The current item is Banana (1), so a search going on
  // from there would find apricot; the expected 0 shows that the first match in the list wins.
  Type(Box, u'a');
  EXPECT_EQ(Box->GetItemIndex(), 0);
  EXPECT_EQ(Box->GetText(), u"Apple");
  Type(Box, u'q');
  EXPECT_EQ(Box->GetText(), u"Apple") << "no match changes nothing and inserts nothing";
  EXPECT_EQ(Changes, (std::vector<std::u16string>{u"Banana", u"Apple"}));
}

TEST_F(ComboTextBoxTest, TypingInAnEditableBoxEditsTheTextOnly) {
  MakeBox({u"Apple", u"Banana"});
  Type(Box, u'B');
  EXPECT_EQ(Box->GetText(), u"B");
  // Banana starts with the typed B, yet no item is chosen: the choice by letter belongs to the
  // read-only box.
  EXPECT_EQ(Box->GetItemIndex(), -1);
}

TEST_F(ComboTextBoxTest, OnTypingStartsWithTheBoxsOwnHandlerWhichAUserHandlerReplaces) {
  MakeBox({u"Apple", u"Banana"});
  EXPECT_TRUE(bool(Box->OnTyping));
  Type(Box, u'A');
  EXPECT_EQ(Box->GetItemIndex(), -1);
  EXPECT_TRUE(Changes.empty());
  std::vector<std::u16string> typed;
  // The handler runs after the character is in the text: the "A" typed before plus this p is
  // already "Ap" when it reads the box.
  Box->OnTyping = [&](TObject*) { typed.push_back(Box->GetText()); };
  Type(Box, u'p');
  EXPECT_EQ(typed, (std::vector<std::u16string>{u"Ap"}));
  EXPECT_EQ(Box->GetItemIndex(), -1);
  // The list's popup stays the box's own child wherever the box goes.
  auto* panel = Make<TzrVisualObject>(0, 0);
  Box->SetParent(panel);
  EXPECT_EQ(Box->GetPopup()->GetParent(), Box);
}

TEST_F(ComboTextBoxTest, ARebuildWithFewerItemsClampsTheIndexAndLeavesTheText) {
  MakeBox({u"a", u"b", u"c", u"d", u"e"});
  Box->SetItemIndex(4);
  TzrWideStringList three;
  for (const char16_t* s : {u"x", u"y", u"z"}) three.Add(s);
  // Index 4 no longer exists among three items and becomes 2, the last one. The text stays "e"
  // instead of turning into "z", and the only commit is the one from SetItemIndex(4).
  Box->SetItems(&three);
  EXPECT_EQ(Box->GetItemIndex(), 2);
  EXPECT_EQ(Box->GetText(), u"e");
  EXPECT_EQ(Changes.size(), 1u);
}

// Rows of the item height and the list's frame of 4; without an item height
// each row is as high as the box less 4.
TEST_F(ComboTextBoxTest, DropDownHeightFollowsTheItems) {
  // At most eight rows are shown: 3 * 19 + 4 = 61, but 20 items give 8 * 19 + 4 = 156. An item
  // height of 0 or below selects rows of 22 - 4 = 18, and then no frame is added: 54 for three
  // items and 144 for twenty.
  struct {
    int Items;
    float ItemHeight, Height;
  } cases[] = {{3, 19, 61}, {20, 19, 156}, {3, 0, 3 * (22 - 4)}, {20, -1, 8 * (22 - 4)}};
  for (auto c : cases) {
    MakeBox({});
    Box->SetHeight(22);
    Box->SetItemHeight(c.ItemHeight);
    for (int i = 0; i < c.Items; ++i) Box->GetItems()->Add(u"item");
    Show();
    Box->DropDown();
    EXPECT_TRUE(Box->GetPopup()->GetIsOpen());
    EXPECT_FLOAT_EQ(Box->GetPopup()->GetHeight(), c.Height) << c.Items;
    EXPECT_FLOAT_EQ(Box->GetPopup()->GetWidth(), 120);
    Box->DropDown();
    EXPECT_FALSE(Box->GetPopup()->GetIsOpen());
    // Each case starts with a fresh box, and the null keeps the fixture's destructor from touching
    // the deleted one.
    delete Box;
    Box = nullptr;
  }
}

TEST_F(ComboTextBoxTest, APressOnTheArrowOpensTheListWhoseKeysMoveAndEnterCommits) {
  MakeBox({u"one", u"two", u"three"});
  Show();
  Press(Box, 40, 11);
  EXPECT_FALSE(Box->GetPopup()->GetIsOpen()) << "a press in the text places the caret";
  // The box is 120 wide, so this press lands at 114, on the arrow at the right edge.
  Press(Box, Box->GetWidth() - 6, 11);
  ASSERT_TRUE(Box->GetPopup()->GetIsOpen());
  TzrComboListBox* list = Box->GetListBox();
  KeyOn(list, VkDown);
  // Nothing is selected at first, so the first Down goes from -1 to 0 and the second to 1, which
  // is the "two" that Enter commits.
  KeyOn(list, VkDown);
  EXPECT_TRUE(Changes.empty()) << "the keys move the highlight only";
  EXPECT_TRUE(Box->GetPopup()->GetIsOpen());
  KeyOn(list, VkReturn);
  EXPECT_EQ(Changes, (std::vector<std::u16string>{u"two"}));
  EXPECT_EQ(Box->GetText(), u"two");
  EXPECT_FALSE(Box->GetPopup()->GetIsOpen());
}

class ComboTrackBarTest : public ControlsTest {
 protected:
  // The handler captures its own bar, so several bars made in one test all record into the same
  // Changes.
  TzrComboTrackBar* MakeBar(float W) {
    auto* bar = Make<TzrComboTrackBar>(10, 10);
    bar->SetWidth(W);
    bar->GetPopup()->SetPlacementScene(zrPlacementSceneTarget);
    bar->OnChange = [this, bar](TObject*) { Changes.push_back(bar->GetText()); };
    return bar;
  }
  std::vector<std::u16string> Changes;
};

TEST_F(ComboTrackBarTest, ThePopupIsAtLeast100Wide) {
  for (float w : {60.0f, 150.0f}) {
    TzrComboTrackBar* bar = MakeBar(w);
    Show();
    bar->DropDown();
    EXPECT_TRUE(bar->GetPopup()->GetIsOpen());
    // A bar 60 wide gets a popup of 100, while one of 150 keeps its own width.
    EXPECT_FLOAT_EQ(bar->GetPopup()->GetWidth(), std::max(w, 100.0f));
    EXPECT_FLOAT_EQ(bar->GetPopup()->GetHeight(), 30);
    bar->DropDown();
    EXPECT_FALSE(bar->GetPopup()->GetIsOpen());
    bar->OnChange = nullptr;
  }
}

TEST_F(ComboTrackBarTest, TheBarsValueBecomesTheTextWithAPoint) {
  TzrComboTrackBar* bar = MakeBar(100);
  // Lowers the range so that -3.25 below is a value the bar can hold.
  bar->SetMin(-10);
  struct {
    float Value;
    const char16_t* Text;
  } cases[] = {{2.5f, u"2.500"}, {40, u"40"}, {-3.25f, u"-3.250"}};
  for (auto c : cases) {
    // Sets the inner track bar, as a drag in the popup would, to check the way from there to the
    // text. Whole numbers are written without decimals and others with three.
    bar->GetTrackBar()->SetValue(c.Value);
    EXPECT_EQ(bar->GetText(), c.Text);
    EXPECT_EQ(bar->GetSelText(), c.Text);
  }
  EXPECT_EQ(Changes.size(), 3u);
}

TEST_F(ComboTrackBarTest, ACommitParsesTheTextOrPutsTheValueBack) {
  TzrComboTrackBar* bar = MakeBar(100);
  bar->SetValue(30);
  bar->SetText(u"12");
  bar->Change();
  EXPECT_FLOAT_EQ(bar->GetValue(), 12);
  bar->SetText(u"abc");
  // "abc" is no number, so the value stays 12 and the text is written back from it.
  bar->Change();
  EXPECT_FLOAT_EQ(bar->GetValue(), 12);
  EXPECT_EQ(bar->GetText(), u"12");
}

TEST_F(ComboTrackBarTest, ThePopupFollowsTheBoxToItsNewParent) {
  TzrComboTrackBar* bar = MakeBar(100);
  // Unlike the combo text box, whose popup is its own child, the closed popup here is a sibling of
  // the bar, so it has to follow each change of parent.
  EXPECT_EQ(bar->GetPopup()->GetParent(), Root);
  auto* left = Make<TzrVisualObject>(0, 0);
  auto* right = Make<TzrVisualObject>(200, 0);
  bar->SetParent(left);
  EXPECT_EQ(bar->GetPopup()->GetParent(), left);
  Show();
  bar->DropDown();
  ASSERT_TRUE(bar->GetPopup()->GetIsOpen());
  bar->DropDown();
  EXPECT_EQ(bar->GetPopup()->GetParent(), left) << "closing gives it back to the box's parent";
  // Moved while open: the popup closes and goes along.
  bar->DropDown();
  ASSERT_TRUE(bar->GetPopup()->GetIsOpen());
  bar->SetParent(right);
  EXPECT_FALSE(bar->GetPopup()->GetIsOpen());
  EXPECT_EQ(bar->GetPopup()->GetParent(), right);
  // Both the bar and its popup must have left the old parent.
  EXPECT_EQ(left->GetChildrenCount(), 0);
  bar->DropDown();
  EXPECT_TRUE(bar->GetPopup()->GetIsOpen());
  bar->DropDown();
  bar->OnChange = nullptr;
  delete bar;
  EXPECT_EQ(right->GetChildrenCount(), 0) << "the popup goes with the bar";
}

TEST_F(ComboTrackBarTest, ABarFreedWhileOpenClosesItsPopupFirst) {
  TzrComboTrackBar* bar = MakeBar(100);
  Show();
  bar->DropDown();
  ASSERT_TRUE(bar->GetPopup()->GetIsOpen());
  delete bar;
  // The list of open popups may be null as well as empty; either means that nothing is open.
  EXPECT_TRUE(!OpenPopups || OpenPopups->empty());
  EXPECT_EQ(Root->GetChildrenCount(), 0) << "the popup left the scene with the bar";
}

TEST_F(ControlsTest, TheClearButtonEmptiesTheBoxAndCommits) {
  auto* box = Make<TzrTextBoxClearBtn>(10, 10);
  box->SetWidth(150);
  int changes = 0;
  box->OnChange = [&](TObject*) { ++changes; };
  Show();
  ASSERT_NE(box->GetClearBtn(), nullptr) << "the style's clear button";
  box->SetText(u"to be cleared");
  // Calls the button's handler directly. The count of 1 afterwards also shows that SetText above
  // did not commit.
  box->GetClearBtn()->OnClick(box->GetClearBtn());
  EXPECT_EQ(box->GetText(), u"");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(box->GetIsFocused());
  // The handler refers to a local of this test, so it is unhooked before that local goes out of
  // scope.
  box->OnChange = nullptr;
}

}  // namespace
