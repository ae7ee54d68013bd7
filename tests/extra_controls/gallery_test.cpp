// Pictures compared with their references (tests/reference/): extra_calendars_en.png and
// extra_calendars_zh.png (a calendar, one with week numbers and Sunday
// first, an open calendar box and an open calendar text box, in the
// English and the Chinese locale) and extra_controls.png (an image viewer,
// a magnified dock bar, a drop target with a drag over it, iPhone buttons
// normal, hovered and pressed). Each also checks that the controls drew.

#include "controls/zr_calendar.h"
#include "controls/zr_calendar_box.h"
#include "controls/zr_calendar_text_box.h"
#include "controls/zr_dock_bar.h"
#include "controls/zr_drop_target.h"
#include "controls/zr_image_viewer.h"
#include "controls/zr_iphone_button.h"
#include "controls/zr_objects.h"
#include "scene/zr_bitmap.h"
#include "tests/controls/controls_fixture.h"
#include "tests/extra_controls/locale_guard.h"

namespace {

constexpr TzrColor Backdrop = 0xFF2B2B2B;

// Holds the scene shared by the two locale tests, so that they differ only in the locale and the
// reference picture.
class ExtraGallery : public ControlsTest {
 protected:
  // The guard lives until the method returns, so the controls are made, opened and painted under
  // the chosen LC_TIME. A skip returns from this helper only, which is enough because the tests do
  // nothing after calling it.
  void Calendars(const char* Locale, const std::string& Picture) {
    TLocaleGuard locale(Locale);
    SKIP_WITHOUT_LOCALE(locale, Locale);
    GalleryCanvas(640, 400, Backdrop);
    auto* plain = Make<TzrCalendar>(10, 10);
    plain->SetDate(EncodeDate(2021, 3, 17));
    auto* weeks = Make<TzrCalendar>(210, 10);
    weeks->SetBounds(210, 10, 205, 160);
    weeks->SetFirstDayOfWeek(zrSunday);
    weeks->SetWeekNumbers(true);
    // 1 January 2021 was a Friday, so with Sunday first its week begins on 27 December 2020.
    weeks->SetDate(EncodeDate(2021, 1, 8));
    auto* box = Make<TzrCalendarBox>(10, 190);
    box->SetWidth(130);
    box->GetPopup()->SetPlacementScene(zrPlacementSceneTarget);
    // A leap day, the last day of its month.
    box->SetDate(EncodeDate(2024, 2, 29));
    auto* text = Make<TzrCalendarTextBox>(430, 10);
    text->SetWidth(130);
    text->GetPopup()->SetPlacementScene(zrPlacementSceneTarget);
    text->SetDate(EncodeDate(2026, 12, 11));
    Show();
    // Both are opened after Show and before the comparison, so the picture is taken with them
    // down.
    box->DropDown();
    text->DropDown();
    ExpectPictureMatchesReference(Picture);
    for (TzrVisualObject* c : std::initializer_list<TzrVisualObject*>{plain, weeks, box, text})
      EXPECT_TRUE(DrawnOver(c, Backdrop));
    // Stops here if the box is closed, since its calendar's pixels would then say nothing.
    ASSERT_TRUE(box->GetPopup()->GetIsOpen());
    EXPECT_TRUE(DrawnOver(box->GetCalendar(), Backdrop));
    EXPECT_TRUE(DrawnOver(text->GetCalendar(), Backdrop));
  }
};

TEST_F(ExtraGallery, CalendarsInEnglish) { Calendars("en_US.UTF-8", "extra_calendars_en"); }

TEST_F(ExtraGallery, CalendarsInChinese) { Calendars("zh_CN.UTF-8", "extra_calendars_zh"); }

// A picture of rings and stripes, so that zoom and centring show.
void Paint(TzrBitmap* B) {
  for (int y = 0; y < B->GetHeight(); ++y) {
    TzrColor* row = B->GetScanline(y);
    for (int x = 0; x < B->GetWidth(); ++x) {
      // Squared distance from (60, 40), the middle of a 120 by 80 bitmap, in whole steps of 90;
      // odd steps are bright red rings. At (60, 40) d is 0 and red 0x40; at (70, 40) it is 100 /
      // 90 = 1 and red 0xE0, with green 140, so the pixel is 0xFFE08CC0.
      const int d = ((x - 60) * (x - 60) + (y - 40) * (y - 40)) / 90;
      const uint32_t r = (d % 2) ? 0xE0 : 0x40, g = uint32_t(x * 2 % 256), b = 0xC0;
      row[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
    }
  }
  // The loop writes straight into the rows, so the bitmap is told once, when all are done.
  B->BitmapChanged();
}

TEST_F(ExtraGallery, ExtraControls) {
  GalleryCanvas(640, 330, Backdrop);
  auto* viewer = Make<TzrImageViewer>(10, 10);
  viewer->SetBounds(10, 10, 200, 160);
  viewer->SetShowBackground(true);
  viewer->GetBackgroundFill()->SetSolidColor(0xFFFFFFFF);
  viewer->GetBitmap()->SetSize(120, 80);
  // Needs the size set just before, as Paint loops over the bitmap's own width and height.
  Paint(viewer->GetBitmap());
  // 120 by 80 becomes 144 by 96, which fits inside the viewer with background around it.
  viewer->SetBitmapScale(1.2f);
  auto* zoomed = Make<TzrImageViewer>(220, 10);
  zoomed->SetBounds(220, 10, 160, 160);
  zoomed->GetBitmap()->SetSize(120, 80);
  Paint(zoomed->GetBitmap());
  // 360 by 240 is larger than the 160 by 160 viewer, so only part can show.
  zoomed->SetBitmapScale(3);

  auto* dock = Make<TzrDockBar>(10, 190);
  dock->SetBounds(10, 190, 370, 110);
  const TzrColor colours[] = {0xFFE05050, 0xFFE0A040, 0xFF50C060, 0xFF4090E0, 0xFFA060D0};
  for (int i = 0; i < 5; ++i) {
    auto* icon = new TzrRoundRect(&Owner);
    icon->GetFill()->SetSolidColor(colours[i]);
    icon->SetBounds(i * 40.f, 0, 32, 32);
    icon->SetParent(dock);
  }
  dock->Realign();
  // 185 is half the dock's width of 370. The move comes after Realign, so it meets icons already
  // laid out.
  dock->MouseMove(0, 185 - 10, 90, 0, 0);  // over the middle icon

  auto* target = Make<TzrDropTarget>(400, 10);
  target->SetText(u"Drop here / 拖到这里");
  auto* idle = Make<TzrDropTarget>(520, 10);
  idle->SetText(u"Drop here");
  std::vector<TzrIPhoneButton*> buttons;
  for (int i = 0; i < 3; ++i) {
    auto* b = Make<TzrIPhoneButton>(400 + i * 75.f, 180);
    b->SetText(i == 0 ? u"Normal" : i == 1 ? u"悬停" : u"Pressed");
    // Takes colours 2 to 4, the last three of the five.
    b->GetBackground()->SetSolidColor(colours[i + 2]);
    buttons.push_back(b);
  }
  Show();
  TzrDragObject data;
  data.Files = {u"/tmp/picture.png"};
  // No leave or drop follows, so the drag is still over the target when the picture is taken.
  target->DragEnter(data, {60, 60});
  buttons[1]->MouseEnter();
  buttons[2]->MouseEnter();
  // Pressed and not released, so the picture catches the button down.
  Press(buttons[2], 30, 30);
  ExpectPictureMatchesReference("extra_controls");
  for (TzrVisualObject* c : std::initializer_list<TzrVisualObject*>{viewer, zoomed, dock, target})
    EXPECT_TRUE(DrawnOver(c, Backdrop));
  for (TzrIPhoneButton* b : buttons) EXPECT_TRUE(DrawnOver(b, Backdrop));
  EXPECT_TRUE(target->GetIsDragOver());
}

}  // namespace
