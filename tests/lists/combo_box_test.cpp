// Combo boxes: the drop-down's size, rebuilds of the string lists, the
// change event, the wheel and keys of the closed box, commits from the open
// list (Enter, a release over an entry; keys only move its highlight, and a
// list closed without a choice goes back), change handlers that close
// the popup or free the box, painting of the current entry, and the sorted
// string list box; streaming by class name.

#include "controls/zr_combo_box.h"
#include "controls/zr_keys.h"
#include "controls/zr_scroll_bar.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_strings.h"
#include "tests/controls/controls_fixture.h"

namespace {

// Works combo boxes as a user would, through key, wheel and mouse calls, and checks the current
// index, the popup's state and the OnChange events. MakeCombo creates the box in Combo, which the
// helpers use, and logs the index at each event in Changes. SetItemIndex fires the event too, so
// tests clear Changes after choosing a starting entry. A test that frees the box sets Combo to
// null, because the fixture's destructor still reaches for it.
class ComboBoxTest : public ControlsTest {
 protected:
  ~ComboBoxTest() override {
    // The handler captures this, and Changes is gone by the time the base class is torn down. An
    // event fired that late must not find it.
    if (Combo) Combo->OnChange = nullptr;
  }
  // A string combo box with N strings "entry 0" ... whose popup opens over
  // the test scene.
  TzrStringComboBox* MakeCombo(int N, float W = 100) {
    Combo = Make<TzrStringComboBox>(10, 10);
    Combo->SetWidth(W);
    Combo->GetPopup()->SetPlacementScene(zrPlacementSceneTarget);
    for (int i = 0; i < N; ++i) Combo->GetItems()->Add(u"entry " + UTF8ToUTF16(std::to_string(i)));
    // Hooked up after the strings are added, so the log starts with what the test itself does.
    Combo->OnChange = [this](TObject* Sender) {
      ASSERT_EQ(Sender, Combo);
      Changes.push_back(Combo->GetItemIndex());
    };
    return Combo;
  }
  // KeyDown takes the key by reference and may clear it. That result is lost here, so a test that
  // needs it calls KeyDown directly.
  void KeyOn(TzrVisualObject* Target, uint16_t K, TShiftState Shift = 0) {
    char16_t ch = 0;
    Target->KeyDown(K, ch, Shift);
  }
  // A typed character comes with key code 0, so it is handled as text and not as a command key.
  void Type(TzrVisualObject* Target, char16_t C) {
    uint16_t key = 0;
    Target->KeyDown(key, C, 0);
  }
  bool IsOpen() { return Combo->GetPopup()->GetIsOpen(); }
  // The centre of entry I in the list's coordinates.
  TzrPoint EntryCentre(int I) {
    // Goes through absolute coordinates, because the entry does not sit directly at the list's
    // origin.
    TzrComboListBox* list = Combo->GetListBox();
    TzrListBoxItem* entry = list->ItemByIndex(I);
    return list->AbsoluteToLocal(
        entry->LocalToAbsolute({entry->GetWidth() / 2, entry->GetHeight() / 2}));
  }
  // Press and release at the same point, in the list's coordinates. The left button counts as held
  // for the press and no longer for the release.
  void ReleaseInList(float X, float Y) {
    TzrComboListBox* list = Combo->GetListBox();
    list->MouseDown(mbLeft, ssLeft, X, Y);
    list->MouseUp(mbLeft, 0, X, Y);
  }

  TzrStringComboBox* Combo = nullptr;
  std::vector<int> Changes;
};

TEST_F(ComboBoxTest, DropDownSizesThePopupAndASecondCallClosesIt) {
  // The popup is the shown rows times their height plus 4, with at most 8 rows and a height of 19
  // if the list has 0. Twenty strings at 25 give 8 * 25 + 4 = 204, and no strings leave just the
  // 4.
  struct {
    int Strings;
    float ListItemHeight, Height;
  } cases[] = {
      {3, 0, 3 * 19 + 4}, {20, 0, 8 * 19 + 4}, {20, 25, 8 * 25 + 4}, {0, 0, 4}, {0, 19, 4}};
  for (auto c : cases) {
    MakeCombo(c.Strings, 130);
    Combo->GetListBox()->SetItemHeight(c.ListItemHeight);
    Show();
    Combo->DropDown();
    EXPECT_TRUE(IsOpen()) << c.Strings;
    EXPECT_FLOAT_EQ(Combo->GetPopup()->GetHeight(), c.Height)
        << c.Strings << " " << c.ListItemHeight;
    EXPECT_FLOAT_EQ(Combo->GetPopup()->GetWidth(), 130) << c.Strings;
    Combo->DropDown();
    EXPECT_FALSE(IsOpen()) << c.Strings;
    delete Combo;
    // Each case makes a new box, and the pointer must not be left on the freed one.
    Combo = nullptr;
  }
  EXPECT_TRUE(Changes.empty());
}

// An empty list with an empty-list text drops down one line high, the line
// saying why; entries added later take its place and the line is gone.
TEST_F(ComboBoxTest, AnEmptyListDropsDownWithItsOneLine) {
  MakeCombo(0, 130);
  Combo->SetEmptyText(u"nothing here");
  Show();
  Combo->DropDown();
  ASSERT_NE(Combo->GetEmptyLine(), nullptr);
  EXPECT_FLOAT_EQ(Combo->GetPopup()->GetHeight(), 19 + 4);
  EXPECT_EQ(Combo->GetEmptyLine()->GetText(), u"nothing here");
  // The line is only shown, not counted as an entry.
  EXPECT_EQ(Combo->GetCount(), 0);
  // Closes the list, so the new entry is there before it opens again.
  Combo->DropDown();
  Combo->GetItems()->Add(u"entry 0");
  Combo->DropDown();
  EXPECT_FLOAT_EQ(Combo->GetPopup()->GetHeight(), 19 + 4);
  // The line object still exists after the entry has taken its place; it is merely hidden.
  EXPECT_FALSE(Combo->GetEmptyLine()->GetVisible());
  Combo->DropDown();
  EXPECT_TRUE(Changes.empty());
}

// Up to DropDownCount entries every entry of the open list shows whole and
// no scroll bar shows, whatever the box's own height; past it the list
// scrolls.
TEST_F(ComboBoxTest, TheOpenListShowsItsRowsWhole) {
  // Includes the limit itself: 8 entries fit without a bar, 12 do not. A box 30 high and entries
  // 25 high check that neither size disturbs the fit.
  struct {
    int Strings;
    float BoxHeight, EntryHeight;
  } cases[] = {{1, 22, 19}, {2, 22, 19}, {3, 22, 19}, {6, 22, 19},
               {8, 22, 19}, {4, 30, 19}, {3, 22, 25}, {12, 22, 19}};
  for (auto c : cases) {
    MakeCombo(c.Strings, 130);
    Combo->SetHeight(c.BoxHeight);
    Combo->SetItemHeight(c.EntryHeight);
    Show();
    Combo->DropDown();
    // The opened popup needs a layout pass before its rectangles can be measured.
    Show();
    ASSERT_TRUE(IsOpen());
    TzrComboListBox* list = Combo->GetListBox();
    const bool scrolls = c.Strings > Combo->GetDropDownCount();
    ASSERT_NE(list->GetVScrollBar(), nullptr);
    EXPECT_EQ(list->GetVScrollBar()->GetVisible(), scrolls) << c.Strings << " " << c.BoxHeight;
    // View and entries are both taken in absolute coordinates to be comparable. The 0.01 below
    // allows for rounding.
    const TzrRect view = list->GetContentLayout()->GetAbsoluteRect();
    // When the list scrolls, only the first screenful can be whole in view.
    const int shown = std::min(c.Strings, Combo->GetDropDownCount());
    for (int i = 0; i < shown; ++i) {
      const TzrRect r = list->ItemByIndex(i)->GetAbsoluteRect();
      EXPECT_GE(r.Top, view.Top - 0.01f) << c.Strings << " entry " << i;
      EXPECT_LE(r.Bottom, view.Bottom + 0.01f)
          << c.Strings << " " << c.BoxHeight << " " << c.EntryHeight << " entry " << i;
    }
    Combo->DropDown();
    delete Combo;
    Combo = nullptr;
  }
}

TEST_F(ComboBoxTest, RebuildKeepsOrClampsTheIndexWithoutOnChange) {
  MakeCombo(5);
  Combo->SetItemIndex(3);
  ASSERT_EQ(Changes, std::vector<int>{3});
  Combo->GetItems()->Add(u"more");
  EXPECT_EQ(Combo->GetItemIndex(), 3);
  EXPECT_EQ(Combo->GetCount(), 6);
  // Taken from the back, so the indexes of the strings still to go do not shift. Entries 0 to 2
  // remain, and index 3 no longer exists.
  Combo->GetItems()->Delete(5);
  Combo->GetItems()->Delete(4);
  Combo->GetItems()->Delete(3);
  EXPECT_EQ(Combo->GetItemIndex(), 2) << "clamped to the last entry";
  EXPECT_EQ(zrComboText(Combo), u"entry 2");
  Combo->GetItems()->Clear();
  EXPECT_EQ(Combo->GetItemIndex(), -1);
  // A new entry height must not fire the event either, even with the list empty.
  Combo->SetItemHeight(25);
  EXPECT_EQ(Changes, std::vector<int>{3}) << "no rebuild fires OnChange";
}

TEST_F(ComboBoxTest, SetItemIndexFiresOnEveryCall) {
  MakeCombo(3);
  Combo->SetItemIndex(1);
  Combo->SetItemIndex(1);
  // Index 7 of three entries is stored and reported as it is, not clamped as after a rebuild.
  Combo->SetItemIndex(7);
  EXPECT_EQ(Changes, (std::vector<int>{1, 1, 7}));
  EXPECT_EQ(Combo->GetSelected(), nullptr) << "an index without entry leaves none current";
  EXPECT_EQ(Combo->GetData().ToWideString(), u"");
  Combo->SetItemIndex(2);
  EXPECT_EQ(Combo->GetData().ToWideString(), u"entry 2");
  // Writing the data changes the text of the current entry, here the one at index 2.
  Combo->SetData(Variant(std::u16string(u"changed")));
  EXPECT_EQ(zrComboText(Combo), u"changed");
}

TEST_F(ComboBoxTest, TheWheelMovesOneEntryPerMessage) {
  MakeCombo(3);
  // Only the sign of the delta counts: -720 moves one entry, and so does -1. From -1 the index
  // runs 0, 1, 2, stays at 2, then goes back 1, 0 and stays at 0.
  struct {
    int Delta, Index;
  } steps[] = {{-120, 0}, {-720, 1}, {-1, 2}, {-120, 2}, {360, 1}, {120, 0}, {120, 0}};
  Combo->SetItemIndex(-1);
  Changes.clear();
  int fired = 0;
  for (auto s : steps) {
    bool handled = false;
    const int before = Combo->GetItemIndex();
    Combo->MouseWheel(0, s.Delta, handled);
    // The message counts as handled even at the ends, where nothing moves.
    EXPECT_TRUE(handled);
    EXPECT_EQ(Combo->GetItemIndex(), s.Index) << s.Delta;
    // Counts the moves the table expects, five of the seven steps.
    fired += before != s.Index;
  }
  EXPECT_EQ(int(Changes.size()), fired) << "one OnChange per move, none at the ends";
}

TEST_F(ComboBoxTest, KeysOfTheClosedBox) {
  // Left and Up go back one, Right and Down go on one, and neither end wraps. With nothing
  // current, Down starts at entry 0.
  struct {
    int Start;
    uint16_t Key;
    TShiftState Shift;
    int Index;
    bool Fires;
  } cases[] = {
      {2, VkHome, 0, 0, true},  {0, VkEnd, 0, 4, true},   {2, VkLeft, 0, 1, true},
      {0, VkLeft, 0, 0, false}, {2, VkRight, 0, 3, true}, {4, VkRight, 0, 4, false},
      {2, VkUp, 0, 1, true},    {0, VkUp, 0, 0, false},   {2, VkDown, 0, 3, true},
      {4, VkDown, 0, 4, false}, {-1, VkDown, 0, 0, true},
  };
  MakeCombo(5);
  for (auto c : cases) {
    Combo->SetItemIndex(c.Start);
    Changes.clear();
    uint16_t key = c.Key;
    char16_t ch = 0;
    Combo->KeyDown(key, ch, c.Shift);
    // The key is used up even when the index cannot move, as with Left at entry 0.
    EXPECT_EQ(key, 0) << "consumed: " << c.Key;
    EXPECT_EQ(Combo->GetItemIndex(), c.Index) << c.Key << " from " << c.Start;
    EXPECT_EQ(Changes.size(), c.Fires ? 1u : 0u) << c.Key << " from " << c.Start;
    EXPECT_FALSE(IsOpen());
  }
  Show();
  KeyOn(Combo, VkDown, ssAlt);
  EXPECT_TRUE(IsOpen()) << "Alt+Down opens the list";
  KeyOn(Combo, VkDown, ssAlt);
  EXPECT_FALSE(IsOpen());
}

TEST_F(ComboBoxTest, ALetterChoosesTheFirstEntryWithItIgnoringCase) {
  MakeCombo(0);
  // The empty string has no first letter and must be passed over. Both "beta" at 2 and "Bravo" at
  // 3 fit a b.
  for (const char16_t* s : {u"", u"Alpha", u"beta", u"Bravo"}) Combo->GetItems()->Add(s);
  Type(Combo, u'B');
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  // The same letter again does not step on to "Bravo". It finds entry 2 once more and fires again,
  // while z finds nothing and fires nothing.
  Type(Combo, u'b');
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  Type(Combo, u'z');
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  EXPECT_EQ(Changes, (std::vector<int>{2, 2}));
}

TEST_F(ComboBoxTest, APressOpensTheListAndEnterCommitsAndCloses) {
  MakeCombo(4);
  Combo->SetItemIndex(1);
  Changes.clear();
  Show();
  ClickOn(Combo);
  ASSERT_TRUE(IsOpen());
  TzrComboListBox* list = Combo->GetListBox();
  // The focus has to move to the list for the keys of the open list to reach it.
  EXPECT_TRUE(list->GetIsFocused());
  KeyOn(list, VkReturn);
  // Enter reports a choice even though the index was 1 before.
  EXPECT_EQ(Changes, std::vector<int>{1});
  EXPECT_FALSE(IsOpen());
}

TEST_F(ComboBoxTest, KeysInTheOpenListMoveTheHighlightAndAListClosedWithoutAChoiceGoesBack) {
  MakeCombo(5);
  Combo->SetItemIndex(0);
  Changes.clear();
  Show();
  Combo->DropDown();
  // Fetched once and used through several openings, since closing the popup does not free the
  // list.
  TzrComboListBox* list = Combo->GetListBox();
  KeyOn(list, VkDown);
  KeyOn(list, VkDown);
  EXPECT_EQ(Combo->GetItemIndex(), 2) << "the box shows the highlighted entry";
  // Both End and a letter choose at once in the closed box; here they must only move the
  // highlight.
  KeyOn(list, VkEnd);
  Type(list, u'e');
  EXPECT_TRUE(Changes.empty()) << "nothing is chosen yet";
  EXPECT_TRUE(IsOpen());
  // Closed by a click elsewhere (or Escape, or the box pressed again), the
  // box has its entry back, and no change is told.
  Combo->GetPopup()->ClosePopup();
  EXPECT_EQ(Combo->GetItemIndex(), 0);
  EXPECT_TRUE(Changes.empty());
  Combo->DropDown();
  KeyOn(list, VkDown);
  // A second DropDown closes the list from the box, and that undoes the highlight just as
  // ClosePopup does.
  Combo->DropDown();
  EXPECT_EQ(Combo->GetItemIndex(), 0);
  // Enter chooses the highlighted entry.
  Combo->DropDown();
  KeyOn(list, VkEnd);
  KeyOn(list, VkReturn);
  EXPECT_EQ(Changes, std::vector<int>{4});
  EXPECT_EQ(Combo->GetItemIndex(), 4);
  EXPECT_FALSE(IsOpen());
}

TEST_F(ComboBoxTest, AReleaseOverAnEntryCommitsAndBelowTheEntriesOnlyCloses) {
  MakeCombo(3);
  Show();
  Combo->DropDown();
  // Measured while the list is open and laid out.
  const TzrPoint centre = EntryCentre(2);
  ReleaseInList(centre.X, centre.Y);
  EXPECT_EQ(Changes, std::vector<int>{2});
  EXPECT_FALSE(IsOpen());

  Combo->DropDown();
  // Three entries of 19 end near 60, so a popup 150 high leaves free space, and y = 140 is well
  // below the last one.
  Combo->GetPopup()->SetHeight(150);
  Show();
  ReleaseInList(20, 140);
  EXPECT_EQ(Changes, std::vector<int>{2}) << "below the last entry nothing is chosen";
  EXPECT_FALSE(IsOpen());
}

TEST_F(ComboBoxTest, AChangeHandlerThatClosesOrFreesLeavesNothingBehind) {
  MakeCombo(3);
  Show();
  // Closes the popup from within the commit, so the list's own closing afterwards finds it closed
  // already. The choice must still be reported just once.
  Combo->OnChange = [this](TObject*) {
    Changes.push_back(Combo->GetItemIndex());
    Combo->GetPopup()->ClosePopup();
  };
  Combo->DropDown();
  const TzrPoint centre = EntryCentre(1);
  ReleaseInList(centre.X, centre.Y);
  EXPECT_EQ(Changes, std::vector<int>{1});
  EXPECT_FALSE(IsOpen());
  // The list of open popups may not exist at all; if it does, the closed one must have left it.
  EXPECT_TRUE(!OpenPopups || OpenPopups->empty());

  // Frees the box from its own event, while the list's key handling is still running.
  Combo->OnChange = [this](TObject*) {
    delete Combo;
    Combo = nullptr;
  };
  Combo->DropDown();
  // The list taking this key belongs to the box that the handler deletes, so the code after the
  // event must not touch either.
  KeyOn(Combo->GetListBox(), VkReturn);
  EXPECT_EQ(Combo, nullptr);
  EXPECT_TRUE(!OpenPopups || OpenPopups->empty());
}

TEST_F(ComboBoxTest, TheCurrentEntryIsPaintedAndKeepsItsPlaceInTheList) {
  GalleryCanvas(200, 60, 0xFF000000);
  MakeCombo(3, 150);
  Show();
  TzrListBoxItem* entry = Combo->GetListBox()->ItemByIndex(1);
  const float w = entry->GetWidth(), h = entry->GetHeight();
  IzoRurev* scene = entry->GetScene();
  // Looks for a bright pixel, by its lowest colour byte, in an area inside the box that leaves out
  // its edges.
  const auto textDrawn = [this] {
    Scene.DrawAll();
    for (int x = 14; x < 100; ++x)
      for (int y = 14; y < 28; ++y)
        if ((Scene.Pixel(x, y) & 0xFF) > 0xB0) return true;
    return false;
  };
  // Also proves the method: nothing else in that area is bright enough to pass for text.
  EXPECT_FALSE(textDrawn()) << "no current entry, nothing in the box";
  Combo->SetItemIndex(1);
  EXPECT_TRUE(textDrawn()) << "the entry's light text is drawn in the box";
  // The box paints the list's own entry, so size and scene must afterwards be those the list gave
  // it.
  EXPECT_FLOAT_EQ(entry->GetWidth(), w);
  EXPECT_FLOAT_EQ(entry->GetHeight(), h);
  EXPECT_EQ(entry->GetScene(), scene);
}

TEST_F(ComboBoxTest, ASortedStringListBoxSortsItsStringsOnce) {
  auto* list = Make<TzrStringListBox>(0, 0);
  list->SetBounds(0, 0, 150, 150);
  int changes = 0;
  static_cast<TzrWideStringList*>(list->GetItems())->OnChanging = [&](TObject*) { ++changes; };
  for (const char16_t* s : {u"pear", u"Apple", u"fig"}) list->GetItems()->Add(s);
  list->SetItemIndex(0);
  // Adding the strings counted as well; from here on only the sort should.
  changes = 0;
  list->SetSorted(true);
  // Two passes, so a sort repeated at each one would be counted twice.
  Show();
  Show();
  ASSERT_EQ(list->GetCount(), 3);
  EXPECT_EQ(list->ItemByIndex(0)->GetText(), u"Apple");
  EXPECT_EQ(list->ItemByIndex(2)->GetText(), u"pear");
  EXPECT_EQ(changes, 1) << "sorted once, then found in order";
  // The index stays while the strings move, so entry 0 was "pear" and is now "Apple".
  EXPECT_EQ(list->GetItemIndex(), 0) << "the rebuild keeps the index";
  EXPECT_EQ(list->GetData().ToWideString(), u"Apple");
}

// Written by one combo box and read by a new one of the registered class.
template <class T>
T* RoundTrip(TzrObject* Source, TComponent* Owner) {
  // The copy is created from the registered class name and not from T, so the lookup is tested
  // too. The result is null if the class is unknown or is not a T; the owner given is the copy's
  // owner.
  TMemoryStream text;
  Source->SaveToStream(&text);
  text.SetPosition(0);
  const TClassInfo* info = GetClass(Source->ClassName());
  if (!info) return nullptr;
  auto* copy = dynamic_cast<T*>(info->Create(Owner));
  if (copy) copy->LoadFromStream(&text);
  return copy;
}

TEST_F(ComboBoxTest, CombosStreamTheirStringsAndDesignedEntries) {
  MakeCombo(3);
  Combo->SetItemIndex(2);
  // Differs from the 8 rows seen in the other tests, so the 5 must have come through the stream.
  Combo->SetDropDownCount(5);
  auto* strings = RoundTrip<TzrStringComboBox>(Combo, &Owner);
  ASSERT_NE(strings, nullptr);
  EXPECT_EQ(strings->GetCount(), 3);
  EXPECT_EQ(strings->GetItemIndex(), 2);
  EXPECT_EQ(zrComboText(strings), u"entry 2");
  EXPECT_EQ(strings->GetDropDownCount(), 5);

  // This box has entries of its own instead of a string list, so the entries themselves must be
  // streamed.
  auto* designed = Make<TzrComboBox>(10, 40);
  for (const char16_t* s : {u"first", u"second"}) zrComboAddText(designed, s);
  designed->SetItemIndex(1);
  EXPECT_EQ(designed->GetListBox()->GetCount(), 2) << "entries go into the list";
  auto* copy = RoundTrip<TzrComboBox>(designed, &Owner);
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->GetCount(), 2);
  EXPECT_EQ(zrComboText(copy), u"second");
}

}  // namespace
