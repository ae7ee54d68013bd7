// Registration and streaming: each class under its designer category (the
// dock bar under none), and published values written and read back.

#include "platform/rtl/Streams.h"

#include <functional>
#include <memory>

#include "controls/zr_calendar.h"
#include "controls/zr_calendar_box.h"
#include "controls/zr_drop_target.h"
#include "controls/zr_grid_layout.h"
#include "controls/zr_image_viewer.h"
#include "controls/zr_iphone_button.h"
#include "controls/zr_scaled_layout.h"
#include "scene/zr_classes.h"
#include "tests/controls/controls_fixture.h"
#include "tests/support/PublishedRoundTrip.h"

namespace {

TEST(ExtraRegistration, ClassesJoinTheirCategories) {
  // This is a plain TEST without the fixture, so the test framework does not run the suite's setup
  // for it; it is called by hand before the lists are read.
  ControlsTest::SetUpTestSuite();
  const std::pair<const char*, const char*> wanted[] = {
      {"Layout", "TzrScaledLayout"},        {"Layout", "TzrGridLayout"},
      {"Layout", "TzrSplitLayout"},         {"Layout", "TzrNonZRLayout"},
      {"Ext. Controls", "TzrIPhoneButton"}, {"Ext. Controls", "TzrDropTarget"},
      {"Ext. Controls", "TzrImageViewer"},  {"Compound", "TzrCalendar"},
      {"Boxes", "TzrCalendarBox"},          {"Text Edits", "TzrCalendarTextBox"},
  };
  for (const auto& [category, name] : wanted) {
    int found = 0;
    for (const auto& entry : ObjectList())
      if (entry.first == category && entry.second->Name() == name) ++found;
    // Exactly one, so a class registered twice under its category fails as well as one left out.
    EXPECT_EQ(found, 1) << category << " " << name;
    // Being listed for the designer and being found by name are separate lookups, so each is
    // checked.
    EXPECT_NE(GetClass(name), nullptr) << name;
  }
  EXPECT_EQ(GetClass("TzrDockBar"), nullptr) << "streams cannot create a dock bar";
}

TEST_F(ControlsTest, ExtraControlsRoundTripTheirPublishedValues) {
  // Each case gives a class name, a function that sets values on an object of it, and the text
  // expected in its written form. The cast in the function must match the class named beside it,
  // since a failed dynamic_cast gives null and the setter is called on it directly.
  const TPublishedCase cases[] = {
      {"TzrGridLayout",
       [](TzrObject* o) {
         auto* g = dynamic_cast<TzrGridLayout*>(o);
         // Differs from the 64 a fresh grid has, so an object left untouched cannot pass for one
         // read back.
         g->SetItemWidth(32);
         g->SetOrientation(zrVertical);
       },
       {"ItemWidth = 32", "Orientation = zrVertical"}},
      {"TzrScaledLayout",
       [](TzrObject* o) { dynamic_cast<TzrScaledLayout*>(o)->SetOriginalWidth(80); },
       {"OriginalWidth = 80"}},
      {"TzrCalendar",
       [](TzrObject* o) {
         auto* c = dynamic_cast<TzrCalendar*>(o);
         c->SetWeekNumbers(true);
         c->SetFirstDayOfWeek(zrSunday);
         // Written as a day number counted from 30 December 1899: 1 January 2021 is 44197, and 17
         // March is 75 days later, 44272.
         c->SetDate(EncodeDate(2021, 3, 17));
       },
       {"WeekNumbers = True", "FirstDayOfWeek = zrSunday", "Date = 44272"}},
      {"TzrCalendarBox",
       [](TzrObject* o) { dynamic_cast<TzrCalendarBox*>(o)->SetDate(EncodeDate(2021, 3, 17)); },
       {"Date = 44272"}},
      {"TzrImageViewer",
       [](TzrObject* o) {
         auto* v = dynamic_cast<TzrImageViewer*>(o);
         v->SetShowBackground(true);
         v->SetMouseScaling(false);
         v->SetBitmapScale(2);
       },
       {"ShowBackground = True", "MouseScaling = False", "BitmapScale = 2"}},
      {"TzrDropTarget",
       [](TzrObject* o) { dynamic_cast<TzrDropTarget*>(o)->SetFilter(u"*.png"); },
       {"Filter = '*.png'"}},
      {"TzrIPhoneButton",
       [](TzrObject* o) {
         // The colour belongs to the background object inside the button, so its name in the text
         // is the path Background.Color.
         dynamic_cast<TzrIPhoneButton*>(o)->GetBackground()->SetSolidColor(0xFF2060C0);
       },
       {"Background.Color = '#FF2060C0'"}},
  };
  for (const TPublishedCase& c : cases) ExpectPublishedRoundTrip(c);
  // No declared defaults: the grid's cell size is always written, and the
  // split layout's HitTest differs from its declared default.
  const std::string grid = ObjectTextOf(FreshObject("TzrGridLayout").get());
  EXPECT_NE(grid.find("ItemWidth = 64"), std::string::npos) << grid;
  // The fresh object lives until the end of the whole expression, so the raw pointer stays valid
  // while its text is made.
  EXPECT_NE(ObjectTextOf(FreshObject("TzrSplitLayout").get()).find("HitTest = True"), std::string::npos);
}

}  // namespace
