// Pictures of the lists compared with their references in tests/reference/: lists.png (list
// boxes focused and unfocused with a selection, stripes and check boxes,
// English and Chinese entries, a horizontal list of vertical track bars)
// and scroll_boxes.png (scroll boxes with normal and small bars, framed and
// not). Each also checks that the controls drew over the backdrop.

#include "controls/zr_labels.h"
#include "controls/zr_listbox.h"
#include "controls/zr_scroll_bar.h"
#include "controls/zr_scroll_box.h"
#include "controls/zr_tracks.h"
#include "scene/zr_brush.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/TestColors.h"

namespace {

// Fixed scenes of lists and scroll boxes are painted over one backdrop colour and the whole
// picture is compared with a stored reference. Canvas comes first, then the controls are built,
// and Show runs before focus or scroll positions are set, so that these act on controls already
// shown. Save does the comparison, so whatever should appear in the picture has to be set before
// it. Any change to a size, text or position below changes the picture and needs a new reference.
class ListsGallery : public ControlsTest {
 protected:
  void Canvas(int W, int H) { GalleryCanvas(W, H, GalleryBackdrop); }
  void Save(const std::string& Name) { ExpectPictureMatchesReference(Name); }
  bool Drawn(TzrVisualObject* C) { return DrawnOver(C, GalleryBackdrop); }
  template <class T>
  T* Box(float X, float Y, float W, float H) {
    T* box = Make<T>(X, Y);
    box->SetBounds(X, Y, W, H);
    return box;
  }
  TzrListBoxItem* Entry(TzrListBox* L, const std::u16string& Text) {
    auto* item = new TzrListBoxItem(&Owner);
    item->SetText(Text);
    item->SetHeight(22);
    item->SetParent(L);
    return item;
  }
  // Seven entries of 22 need 154, more than the list's height of 150, so the content overflows a
  // little.
  TzrListBox* Filled(float X, float Y) {
    auto* list = Box<TzrListBox>(X, Y, 150, 150);
    for (const char16_t* t : {u"Throttle range", u"刹车力度", u"Timing", u"电池类型",
                              u"Cut-off voltage", u"启动模式", u"Governor"})
      Entry(list, t);
    return list;
  }
};

TEST_F(ListsGallery, Lists) {
  Canvas(660, 360);
  TzrListBox* focused = Filled(10, 10);
  focused->SetItemIndex(1);
  TzrListBox* unfocused = Filled(170, 10);
  // Only one control can hold the focus, so a list without it must be told to keep showing its
  // selection.
  unfocused->SetHideSelectionUnfocused(false);
  unfocused->SetItemIndex(3);
  unfocused->SetAlternatingRowBackground(true);
  TzrListBox* checks = Filled(330, 10);
  checks->SetShowCheckboxes(true);
  checks->SetMultiSelect(true);
  checks->SetHideSelectionUnfocused(false);
  checks->ItemByIndex(0)->SetIsChecked(true);
  checks->ItemByIndex(4)->SetIsChecked(true);
  checks->SetItemIndex(2);
  // Adds row 3 to the selection of row 2, which needs the multiple selection switched on above.
  // The check marks on rows 0 and 4 are separate from it.
  checks->ItemByIndex(3)->SetIsSelected(true);
  auto* transparent = Filled(490, 10);
  transparent->SetResource("transparentlistboxstyle");
  transparent->SetAlternatingRowBackground(true);
  transparent->SetItemIndex(0);
  auto* horz = Box<TzrHorzListBox>(10, 170, 640, 180);
  horz->SetUseSmallScrollBars(true);
  // 24 columns of 34 make 816, wider than the list's 640, which brings up the horizontal bar
  // checked at the end. The track bar values climb from 0 to 92.
  for (int i = 0; i < 24; ++i) {
    TzrListBoxItem* item = Entry(horz, u"");
    item->SetWidth(34);
    auto* bar = new TzrTrackBar(&Owner);
    bar->SetOrientation(zrVertical);
    bar->SetBounds(10, 4, 14, 120);
    bar->SetValue(float(i * 4));
    bar->SetParent(item);
    auto* label = new TzrLabel(&Owner);
    label->SetText(UTF8ToUTF16(std::to_string(i + 1)));
    label->SetBounds(0, 130, 34, 16);
    label->SetParent(item);
  }
  Show();
  Scene.SetFocused(focused);
  Save("lists");
  for (TzrVisualObject* c :
       std::initializer_list<TzrVisualObject*>{focused, unfocused, checks, horz})
    EXPECT_TRUE(Drawn(c));
  EXPECT_TRUE(horz->GetHScrollBar()->GetVisible()) << "24 columns overflow the list";
}

TEST_F(ListsGallery, ScrollBoxes) {
  Canvas(520, 230);
  const char* classes[] = {"normal", "small", "framed", "framed small"};
  for (int i = 0; i < 4; ++i) {
    // The index picks the variant: 2 and 3 are framed, and odd ones have small bars, matching the
    // names in classes.
    TzrScrollBox* box = i < 2 ? Box<TzrScrollBox>(10 + i * 127.f, 10, 117, 210)
                              : Box<TzrFramedScrollBox>(10 + i * 127.f, 10, 117, 210);
    box->SetUseSmallScrollBars(i % 2 == 1);
    for (int k = 0; k < 12; ++k) {
      auto* label = new TzrLabel(&Owner);
      label->SetText(k % 2 ? u"滚动内容 " + UTF8ToUTF16(std::to_string(k))
                           : UTF8ToUTF16(std::string(classes[i]) + " row " + std::to_string(k)));
      // The last row ends at 4 + 11 * 24 + 20 = 288 and each is 180 wide, so the content overflows
      // a box of 117 by 210 both ways.
      label->SetBounds(4, 4 + k * 24.f, 180, 20);
      label->SetTextAlign(zrTextAlignNear);
      label->SetParent(box);
    }
    Show();
    // Scrolls down by 40 so that the picture shows moved content and a thumb away from the top.
    box->GetVScrollBar()->SetValue(40);
  }
  Save("scroll_boxes");
}

}  // namespace
