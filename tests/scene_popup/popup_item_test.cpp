// Popup items: the entry's sub-items live in its popup and stream as its
// children; hovering opens the popup, leaving closes it unless the pointer
// went into it, and a closing popup closes the sub-menus the pointer left.

#include <gtk/gtk.h>

#include "platform/rtl/Streams.h"
#include "scene/zr_classes.h"
#include "scene/zr_popup_item.h"
#include "scene/zr_stream_text.h"
#include "tests/scene_popup/popup_fixture.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"

namespace {

// Drives popup items on a form that is really shown. The fixture puts one item under the scene's
// root, and the tests parent entries or a second item to it, which land in its popup. Hovering is
// simulated by calling MouseEnter and MouseLeave directly, but the real pointer is moved as well,
// because its position decides whether leaving closes the popup.
class PopupItemTest : public PopupTest {
 protected:
  void SetUp() override {
    Main.Show();
    Item = MakeItem(Main.Root, 20, 20);
  }
  // Parent may be another item, which makes the new one an entry of that item's popup. The form
  // owns the item either way. The tests below rely on the 100 wide item and the 120 x 80 popup.
  TzrPopupItem* MakeItem(TzrObject* Parent, float X, float Y) {
    auto* item = new TzrPopupItem(Main.Form);
    item->SetBounds(X, Y, 100, 24);
    item->SetParent(Parent);
    item->GetPopup()->SetBounds(0, 0, 120, 80);
    return item;
  }
  TSceneForm Main{140, 140, 320, 240};
  TzrPopupItem* Item = nullptr;
};

TEST_F(PopupItemTest, SubItemsLiveInThePopupAndStreamAsTheItemsChildren) {
  TBox* entry = Main.Box(0, 0, 120, 20, 0xFFC0C0C0, Item);
  EXPECT_EQ(entry->GetParent(), Item->GetPopup());
  EXPECT_EQ(Item->GetPopup()->GetParent(), Item);
  // The parent for streaming is the item although the visual parent is its popup, so the popup
  // does not show up as a level of its own in the stream.
  EXPECT_EQ(entry->GetParentComponent(), Item);
  std::vector<TComponent*> streamed;
  Item->GetChildren([&](TComponent* C) { streamed.push_back(C); }, Main.Form);
  ASSERT_EQ(streamed.size(), 1u);
  EXPECT_EQ(streamed[0], entry);
}

// "PopupSize" carries the popup's size through a stream; the sub-items are
// read back into the copy's popup.
TEST_F(PopupItemTest, PopupSizeAndSubItemsSurviveAStream) {
  // The reader creates objects from the class name in the stream, so the class must be registered
  // first; the suite setup has already registered TBox.
  RegisterClass(TzrPopupItem::Class());
  Item->GetPopup()->SetBounds(0, 0, 140, 95);
  Main.Box(0, 0, 120, 20, 0xFFC0C0C0, Item);
  TMemoryStream binary;
  Item->SaveToBinStream(&binary);
  // Writing leaves the position at the end, so the stream is rewound before the conversion to text
  // and again before the copy is read.
  binary.SetPosition(0);
  TMemoryStream text;
  ObjectBinaryToText(&binary, &text);
  const std::string written(static_cast<const char*>(text.Memory()), size_t(text.GetSize()));
  EXPECT_NE(written.find("PopupSize = '(0,0,140,95)'"), std::string::npos) << written;

  binary.SetPosition(0);
  TComponent owner(nullptr);
  auto* copy = dynamic_cast<TzrPopupItem*>(CreateObjectFromBinStream(&owner, &binary));
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->GetPopup()->GetWidth(), 140);
  EXPECT_FLOAT_EQ(copy->GetPopup()->GetHeight(), 95);
  ASSERT_EQ(copy->GetPopup()->GetChildrenCount(), 1) << "the entry went into the popup";
  auto* read = dynamic_cast<TBox*>(copy->GetPopup()->GetChild(0));
  ASSERT_NE(read, nullptr);
  EXPECT_FLOAT_EQ(read->GetWidth(), 120);
  delete copy;
}

TEST_F(PopupItemTest, HoverOpensAndLeavingClosesUnlessThePointerIsInThePopup) {
  // Set on the item before hovering, since opening is what must carry it over to the popup.
  Item->SetHorizontalOffset(4);
  Item->MouseEnter();
  TzrPopup* popup = Item->GetPopup();
  ASSERT_TRUE(popup->GetIsOpen());
  EXPECT_EQ(popup->GetHorizontalOffset(), 4);
  TzrPopupForm* window = popup->GetPopupForm();
  ASSERT_NE(window, nullptr);
  // The pointer targets are computed from the window's origin, so the window must have stopped
  // moving before it is read.
  EXPECT_TRUE(WaitWindowPlaced(window->Handle())) << "the window did not come to rest";
  int x = 0, y = 0;
  ASSERT_TRUE(XScreenOrigin(window->Handle(), x, y));
  bool stays = false, closes = false;
  // 30, 30 lies inside the 120 x 80 popup, while 300, 300 in the next step lies well outside it.
  // Both steps may be repeated, so they reopen a popup that an earlier attempt closed and only
  // record the outcome.
  WithPointerAt(x + 30, y + 30, [&] {
    if (!popup->GetIsOpen()) Item->MouseEnter();
    Item->MouseLeave();
    stays = popup->GetIsOpen();
  });
  WithPointerAt(x + 300, y + 300, [&] {
    if (!popup->GetIsOpen()) Item->MouseEnter();
    Item->MouseLeave();
    closes = !popup->GetIsOpen();
  });
  EXPECT_TRUE(stays) << "the pointer went into the popup";
  EXPECT_TRUE(closes);
}

TEST_F(PopupItemTest, ClosingMenuClosesTheSubMenuThePointerLeft) {
  TzrPopupItem* sub = MakeItem(Item, 0, 0);
  ASSERT_EQ(sub->GetParent(), Item->GetPopup());
  sub->SetPlacement(zrPlacementRight);
  Item->MouseEnter();
  ASSERT_TRUE(Item->GetPopup()->GetIsOpen());
  EXPECT_TRUE(WaitWindowPlaced(Item->GetPopup()->GetPopupForm()->Handle()))
      << "the window did not come to rest";
  sub->MouseEnter();
  ASSERT_TRUE(sub->GetPopup()->GetIsOpen());
  EXPECT_TRUE(WaitWindowPlaced(sub->GetPopup()->GetPopupForm()->Handle()))
      << "the window did not come to rest";
  int itemX = 0, itemY = 0, subX = 0, subY = 0;
  ASSERT_TRUE(XScreenOrigin(Item->GetPopup()->GetPopupForm()->Handle(), itemX, itemY));
  ASSERT_TRUE(XScreenOrigin(sub->GetPopup()->GetPopupForm()->Handle(), subX, subY));
  // The entry sits at 0 in the parent popup and is 100 wide, so a popup on its right starts 100
  // past that popup's left edge.
  EXPECT_EQ(subX, itemX + 100) << "to the right of its entry";
  bool subClosed = false;
  // The screen corner is clear of the form at (140, 140) and of both popups. A repeated attempt
  // reopens the parent first, because the sub-menu's entry lives inside it.
  WithPointerAt(5, 5, [&] {
    if (!Item->GetPopup()->GetIsOpen()) Item->MouseEnter();
    if (!sub->GetPopup()->GetIsOpen()) sub->MouseEnter();
    Item->GetPopup()->SetIsOpen(false);
    subClosed = !sub->GetPopup()->GetIsOpen();
  });
  EXPECT_TRUE(subClosed);
  // Matters when the check above failed: the teardown waits for the list of open popups to become
  // empty.
  sub->GetPopup()->SetIsOpen(false);
}

}  // namespace
