// Pictures of the tree views, image lists and HUD lists compared with their references in
// tests/reference/: trees.png (trees expanded and collapsed, with check boxes
// and a selection, English and Chinese items), image_lists.png (vertical and
// horizontal image lists with and without file names, pictures loaded from
// files by the loaders) and hud_lists.png (the HUD list, horizontal list,
// string list, combo boxes and image list). Each also checks that the
// controls drew over the backdrop.

#include <unistd.h>

#include <filesystem>

#include "controls/zr_checks.h"
#include "controls/zr_combo_box.h"
#include "controls/zr_hud_lists.h"
#include "controls/zr_image_list_box.h"
#include "controls/zr_objects_text.h"
#include "controls/zr_tree_view.h"
#include "scene/zr_bitmap.h"
#include "scene/zr_canvas.h"
#include "scene/zr_strings.h"
#include "tests/controls/controls_fixture.h"
#include "tests/scene/png_filter.h"
#include "tests/support/TestColors.h"

namespace {

namespace fs = std::filesystem;

// Builds groups of controls at fixed places on a canvas, compares the drawn scene with a stored
// picture, and then checks counts, check boxes and loaded bitmaps that a picture alone would not
// explain. Canvas and Drawn use the same backdrop, so what Drawn looks for is what Canvas painted.
// Box places a control, while Node and Settings fill trees whose items belong to the fixture's
// Owner. The tests set up the controls first, call Show, then wait for loaders where there are
// some and set the focus, and take the picture last, because the focus affects which selections
// are drawn.
class TreesGallery : public ControlsTest {
 protected:
  void Canvas(int W, int H) { GalleryCanvas(W, H, GalleryBackdrop); }
  bool Drawn(TzrVisualObject* C) { return DrawnOver(C, GalleryBackdrop); }
  template <class T>
  T* Box(float X, float Y, float W, float H) {
    T* box = Make<T>(X, Y);
    box->SetBounds(X, Y, W, H);
    return box;
  }
  // Parent may be the tree itself or another item, which is how Settings nests its entries. The
  // new item belongs to Owner, so callers never delete it.
  TzrTreeViewItem* Node(TzrObject* Parent, const std::u16string& Text) {
    auto* item = new TzrTreeViewItem(&Owner);
    item->SetText(Text);
    item->SetParent(Parent);
    return item;
  }
  // Two groups of settings with nested entries, in English and Chinese.
  TzrTreeView* Settings(float X, float Y) {
    // Ten items in all: three at the top level, three under Motor, two under Start-up and two
    // under Battery. The tests address them by position, so a changed order here changes what they
    // select and check.
    auto* tree = Box<TzrTreeView>(X, Y, 200, 230);
    TzrTreeViewItem* motor = Node(tree, u"Motor 电机");
    Node(motor, u"Timing 进角");
    TzrTreeViewItem* start = Node(motor, u"Start-up 启动");
    Node(start, u"Power 功率");
    Node(start, u"Ramp 斜率");
    Node(motor, u"Direction 方向");
    TzrTreeViewItem* battery = Node(tree, u"Battery 电池");
    Node(battery, u"Cut-off voltage 低压保护");
    Node(battery, u"Cells 节数");
    Node(tree, u"Governor 定速");
    return tree;
  }
  // A picture of stripes in two colours, written as PNG into the folder.
  static void Picture(const fs::path& Path, int W, int H, TzrColor A, TzrColor B) {
    TzrBitmap bitmap(W, H);
    bitmap.Clear(A);
    // Cells of 16 by 16 pixels alternate over the cleared background. At x = 20, y = 0 the sum is
    // 1 + 0, odd, so the pixel becomes B; at x = 20, y = 20 it is 1 + 1, even, and A stays.
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if ((x / 16 + y / 16) % 2) bitmap.GetScanline(y)[x] = B;
    bitmap.SaveToFile(Path.string());
  }
};

TEST_F(TreesGallery, Trees) {
  Canvas(650, 250);
  TzrTreeView* collapsed = Settings(10, 10);
  // Battery, the second item at the top level. No group has to open to show it, so the count below
  // stays at 3.
  collapsed->SetSelected(collapsed->ItemByIndex(1));
  TzrTreeView* expanded = Settings(220, 10);
  // The focus goes to the collapsed tree later, so this tree has to keep its selection visible
  // without it.
  expanded->SetHideSelectionUnfocused(false);
  expanded->ExpandAll();
  // Start-up is opened by name here, as its entries Power and Ramp belong to the ten visible items
  // counted below.
  expanded->ItemByIndex(0)->ItemByIndex(1)->SetIsExpanded(true);
  expanded->SetSelected(expanded->ItemByIndex(0)->ItemByIndex(1)->ItemByIndex(0));
  TzrTreeView* checks = Settings(430, 10);
  checks->SetShowCheckboxes(true);
  checks->SetMultiSelect(true);
  checks->SetHideSelectionUnfocused(false);
  checks->ExpandAll();
  checks->ItemByIndex(0)->ItemByIndex(0)->SetIsChecked(true);
  checks->ItemByIndex(1)->SetIsChecked(true);
  Show();
  // Global indexes run over the visible items from the top: Motor is 0, Timing 1 and Start-up 2,
  // so the range marks Timing and Start-up.
  checks->SelectRange(checks->ItemByGlobalIndex(1), checks->ItemByGlobalIndex(2));
  Scene.SetFocused(collapsed);
  ExpectPictureMatchesReference("trees");
  for (TzrVisualObject* c : std::initializer_list<TzrVisualObject*>{collapsed, expanded, checks})
    EXPECT_TRUE(Drawn(c));
  EXPECT_EQ(expanded->GetGlobalCount(), 10);
  EXPECT_EQ(collapsed->GetGlobalCount(), 3);
}

TEST_F(TreesGallery, ImageLists) {
  // Lives until the end of the test, so it covers both the writing of the PNG files and their
  // loading by the lists.
  TScopedPngFilter png;
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("image_gallery_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const TzrColor colours[][2] = {{0xFFD04040, 0xFFF0C0C0},
                                 {0xFF40A040, 0xFFC0F0C0},
                                 {0xFF4060D0, 0xFFC0D0F0},
                                 {0xFFD0A030, 0xFF402000}};
  // The last name holds a space and Chinese characters, so paths outside ASCII go through saving,
  // loading and the file name captions.
  const char* names[] = {"red.png", "green.png", "blue.png", "0 图片.png"};
  // Widths of 160, 200, 240 and 280 at one height give four different proportions for the lists to
  // fit.
  for (int i = 0; i < 4; ++i)
    Picture(folder / names[i], 160 + 40 * i, 120, colours[i][0], colours[i][1]);
  Canvas(640, 330);
  auto* plain = Box<TzrImageListBox>(10, 10, 130, 310);
  plain->AddFolder(folder.string());
  auto* named = Box<TzrImageListBox>(150, 10, 130, 310);
  named->SetShowFileName(true);
  named->AddFolder(folder.string());
  named->SetItemIndex(1);
  auto* horz = Box<TzrHorzImageListBox>(290, 10, 340, 140);
  horz->SetShowFileName(true);
  horz->AddFolder(folder.string());
  auto* hud = Box<TzrHudHorzImageListBox>(290, 170, 340, 150);
  hud->SetShowFileName(true);
  // These pictures come from memory and not from files, which is why this list is absent from the
  // wait below.
  for (int i = 0; i < 4; ++i) {
    TzrBitmap bitmap(90, 60);
    bitmap.Clear(colours[i][1]);
    hud->AddBitmap(std::string("memory ") + std::to_string(i + 1), &bitmap);
  }
  Show();
  // The picture must not be taken before the loaders are done, or its content would depend on
  // timing. The element type is spelled out because the list mixes two pointer types, from which
  // the loop could not deduce one.
  for (TzrImageListBox* list : std::initializer_list<TzrImageListBox*>{plain, named, horz})
    list->WaitForLoaders();
  Scene.SetFocused(named);
  ExpectPictureMatchesReference("image_lists");
  for (TzrVisualObject* c : std::initializer_list<TzrVisualObject*>{plain, named, horz, hud})
    EXPECT_TRUE(Drawn(c));
  EXPECT_FALSE(named->GetImage(0)->GetBitmap()->IsEmpty());
  // Comes after the wait, since the loaders read their pictures from this folder.
  fs::remove_all(folder);
}

TEST_F(TreesGallery, HudLists) {
  Canvas(660, 240);
  auto* list = Box<TzrHudListBox>(10, 10, 150, 220);
  for (const char16_t* t : {u"Throttle range", u"刹车力度", u"Timing", u"电池类型", u"Governor"}) {
    auto* item = new TzrListBoxItem(&Owner);
    item->SetText(t);
    item->SetHeight(22);
    item->SetParent(list);
  }
  // This list gets the focus before the picture, so unlike the next two it needs no setting to
  // keep its selection visible.
  list->SetItemIndex(1);
  auto* strings = Box<TzrHudStringListBox>(170, 10, 150, 220);
  // Switched on before any string exists, so entries added afterwards have to pick it up; the loop
  // after the picture checks that for all of them.
  strings->SetShowCheckboxes(true);
  for (const char16_t* t : {u"Soft", u"柔和", u"Normal", u"标准", u"Hard"})
    strings->GetItems()->Add(t);
  strings->SetHideSelectionUnfocused(false);
  strings->SetItemIndex(2);
  auto* horz = Box<TzrHudHorzListBox>(330, 10, 320, 100);
  for (const char16_t* t : {u"Low", u"低", u"Medium", u"中", u"High", u"高"}) {
    auto* item = new TzrListBoxItem(&Owner);
    item->SetText(t);
    // Six items of 60 need 360, more than the list's width of 320, so the row does not fit
    // completely.
    item->SetWidth(60);
    item->SetParent(horz);
  }
  horz->SetHideSelectionUnfocused(false);
  horz->SetItemIndex(3);
  auto* combo = Box<TzrHudComboBox>(330, 130, 150, 24);
  // This combo box gets its entries through a helper function, the string combo box below through
  // its Items.
  zrComboAddText(combo, u"Auto 自动");
  zrComboAddText(combo, u"Manual");
  combo->SetItemIndex(0);
  auto* stringCombo = Box<TzrHudStringComboBox>(500, 130, 150, 24);
  for (const char16_t* t : {u"2S", u"3S 锂电", u"4S"}) stringCombo->GetItems()->Add(t);
  stringCombo->SetItemIndex(1);
  Show();
  Scene.SetFocused(list);
  ExpectPictureMatchesReference("hud_lists");
  for (int i = 0; i < strings->Count(); ++i)
    EXPECT_TRUE(strings->ItemByIndex(i)->GetCheck()->GetVisible()) << "entry " << i;
  for (TzrVisualObject* c :
       std::initializer_list<TzrVisualObject*>{list, strings, horz, combo, stringCombo})
    EXPECT_TRUE(Drawn(c));
}

}  // namespace
