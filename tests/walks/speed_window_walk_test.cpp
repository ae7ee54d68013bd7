// The RPM chart window opened from the Ardent demo's governor page with a
// click through the X server: where it lies on the screen, and its two
// number fields edited with the keyboard.

#include <X11/keysym.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <clocale>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "app/frmInterface.h"
#include "app/frmSpeed.h"
#include "chart/ChartAxis.h"
#include "chart/ChartAxisParts.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_buttons.h"
#include "controls/zr_labels.h"
#include "controls/zr_layouts.h"
#include "controls/zr_listbox.h"
#include "platform/vcl/Menus.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

class SpeedWindowWalk : public walk::TWalk {
 protected:
  static int SelectionLength(TXwSpinEdit* Field) {
    int from = 0, to = 0;
    gtk_editable_get_selection_bounds(GTK_EDITABLE(Field->Entry()), &from, &to);
    return to - from;
  }
};

// The window lies over the page area, right of the navigation column: the
// menu bar and the navigation column stay in view.
TEST_P(SpeedWindowWalk, OpensOverThePageAreaBelowTheMenuBar) {
  OpenGovernorPage();
  int sceneX = 0, sceneY = 0;
  ASSERT_TRUE(XScreenOrigin(Scene->Handle(), sceneX, sceneY));
  TfrmSpeed* window = OpenSpeedWindowBeside();
  ASSERT_NE(window, nullptr);
  TXFrame frame;
  ASSERT_TRUE(XFrameRect(window->Handle(), frame));
  EXPECT_EQ(frame.X, sceneX + 124);  // the navigation column's width
  EXPECT_EQ(frame.Y, sceneY);
}

// The chart window opened with a press on the page's button, as a user
// opens it, stands alone over the page: none of the governor page shows in
// the page area around it (its low-speed figure lay just below the window,
// as if part of it), and the page is back once the window has closed.
TEST_P(SpeedWindowWalk, NothingOfThePageShowsBesideTheModalWindow) {
  OpenGovernorPage();
  auto* pages = Find<TzrLayout>("Panel3");
  ASSERT_NE(pages, nullptr);
  // The page area below the window on the screen, as X shows it: the
  // colours it holds.
  const auto coloursBelow = [&](int Bottom) {
    const TzrPoint at = pages->LocalToAbsolute({0, 0});
    int x = 0, top = 0;
    EXPECT_TRUE(XWidgetPoint(Scene->Handle(), at.X, at.Y, x, top));
    const int bottom = top + int(pages->GetHeight());
    std::set<unsigned> colours;
    GdkPixbuf* shot = ScreenPixels(x, Bottom, int(pages->GetWidth()), bottom - Bottom);
    if (!shot) return colours;
    const guchar* px = gdk_pixbuf_get_pixels(shot);
    const int stride = gdk_pixbuf_get_rowstride(shot), n = gdk_pixbuf_get_n_channels(shot);
    for (int row = 0; row < gdk_pixbuf_get_height(shot); ++row)
      for (int col = 0; col < gdk_pixbuf_get_width(shot); ++col) {
        const guchar* p = px + row * stride + col * n;
        colours.insert(unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2]);
      }
    g_object_unref(shot);
    return colours;
  };
  int windowBottom = 0;
  std::set<unsigned> beside;
  auto done = WhenShown(
      [this]() -> TzrCustomScene* {
        for (int i = 0; i < Form->ComponentCount(); ++i)
          if (auto* window = dynamic_cast<TfrmSpeed*>(Form->Component(i)))
            return window->GetVisible() ? window->ControlsScene : nullptr;
        return nullptr;
      },
      [&] {
        TfrmSpeed* window = nullptr;
        for (int i = 0; i < Form->ComponentCount() && !window; ++i)
          window = dynamic_cast<TfrmSpeed*>(Form->Component(i));
        WaitPlaced(window->Handle());
        WaitAnimations(window->ControlsScene);
        WaitAnimations(Scene);
        TXFrame frame;
        ASSERT_TRUE(XFrameRect(window->Handle(), frame));
        windowBottom = frame.Y + frame.Height;
        beside = coloursBelow(windowBottom);
        Click(window->ControlsScene, window->btnExit);
      });
  Click(Scene, TPeer::Governor(*Form).btnShow);
  ASSERT_TRUE(PumpMessagesUntil([&] { return *done; }, 15000)) << "no chart window";
  EXPECT_EQ(beside.size(), 1u) << "the page shows beside the window";
  EXPECT_TRUE(TPeer::tabLayout(*Form)[10]->GetVisible()) << "the governor page did not come back";
  // X shows the page again once the window's place is painted anew.
  EXPECT_TRUE(PumpMessagesUntil([&] { return coloursBelow(windowBottom).size() > 1; }, 10000))
      << "the page's figure is not back";
}

// The fields are edited as text: Backspace and Delete delete, the text
// stays as typed while the field has the focus, and leaving it holds the
// value to the field's limits. Only the focused field shows a selection.
TEST_P(SpeedWindowWalk, FieldsTakeKeyboardEditing) {
  OpenGovernorPage();
  TfrmSpeed* found = OpenSpeedWindowBeside();
  ASSERT_NE(found, nullptr);
  TfrmSpeed& window = *found;
  // The ratio shows the user's decimal separator.
  const std::string point = WithLocalePoint(".");
  ClickSpinEdit(window.editRadio);
  Key(XK_End);
  Key(XK_BackSpace);
  EXPECT_EQ(window.editRadio->GetText(), "1" + point + "0");
  Key(XK_Home);
  Key(XK_Delete);
  EXPECT_EQ(window.editRadio->GetText(), point + "0");
  Type("11");
  EXPECT_EQ(window.editRadio->GetText(), "11" + point + "0");
  EXPECT_EQ(window.PropRpmMax(), 512000 / 11);

  ClickSpinEdit(window.editPloes);
  EXPECT_EQ(window.editRadio->GetText(), "11" + point + "00");
  Key(XK_End);
  Key(XK_BackSpace);
  EXPECT_EQ(window.editPloes->GetText(), "");
  Type("16");
  EXPECT_EQ(window.editPloes->GetText(), "16");
  EXPECT_EQ(window.RpmMax(), 64000);

  // Everything selected in one field, then the other one taken.
  ClickSpinEdit(window.editRadio);
  Key(XK_End);
  Key(XK_Home, true);
  ASSERT_GT(SelectionLength(window.editRadio), 0);
  ClickSpinEdit(window.editPloes);
  EXPECT_EQ(SelectionLength(window.editRadio), 0);
}

// The labels an axis drew when the window was painted on screen.
std::vector<std::string> DrawnLabels(TChartAxis* Axis) {
  std::vector<std::string> texts;
  for (int i = 0; i < Axis->GetItems()->Count(); ++i)
    texts.push_back(Axis->GetItems()->Get(i)->GetText());
  return texts;
}

// Where an axis drew its label Text when the window was painted (-1: it drew
// none).
int LabelPosition(TChartAxis* Axis, const std::string& Text) {
  for (int i = 0; i < Axis->GetItems()->Count(); ++i)
    if (Axis->GetItems()->Get(i)->GetText() == Text) return Axis->GetItems()->Get(i)->FLabelPos;
  return -1;
}

// A ratio so large that the rotor turns at 0 even at full throttle: the
// rotor axis' 0 stands at the chart's floor beside the motor axis' 0 (never
// at mid-height), its labels are whole numbers, and the field shows the
// whole ratio.
TEST_P(SpeedWindowWalk, AHugeRatioKeepsTheRotorZeroOnTheFloor) {
  OpenGovernorPage();
  TfrmSpeed* window = OpenSpeedWindowBeside();
  ASSERT_NE(window, nullptr);
  ClickSpinEdit(window->editRadio);
  Key(XK_End);
  Key(XK_Home, true);
  Type("1000000");
  ClickSpinEdit(window->editPloes);  // the ratio field shows its decimals again
  ASSERT_EQ(window->PropRpmMax(), 0);
  TChartAxis* left = window->SpeedChart->GetLeftAxis();
  TChartAxis* right = window->SpeedChart->GetRightAxis();
  WaitFramePainted(window->Handle());  // the axes' labels are made as the chart is drawn
  const int floor = LabelPosition(left, "0");
  ASSERT_GT(floor, 0);
  EXPECT_NEAR(LabelPosition(right, "0"), floor, 1);
  const std::vector<std::string> labels = DrawnLabels(right);
  for (const std::string& text : labels)
    EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos)
        << ::testing::PrintToString(labels);

  GtkEntry* entry = GTK_ENTRY(window->editRadio->Entry());
  const std::string shown = gtk_entry_get_text(entry);
  ASSERT_EQ(shown.substr(0, 7), "1000000");
  int textWidth = 0;
  pango_layout_get_pixel_size(gtk_entry_get_layout(entry), &textWidth, nullptr);
  GdkRectangle area;
  gtk_entry_get_text_area(entry, &area);
  EXPECT_LE(textWidth, area.width) << shown << " is cut off";
}

// Under a German locale the axes group digits with "." as a German reader
// reads them: the demo's 512000 at full throttle labels as 500.000, never as
// 500,000 (a German's 500).
TEST_P(SpeedWindowWalk, AxisLabelsGroupDigitsAsTheLocaleDoes) {
  const TCommaLocale german;
  ASSERT_TRUE(german.Active());
  OpenGovernorPage();
  TfrmSpeed* window = OpenSpeedWindowBeside();
  ASSERT_NE(window, nullptr);
  PumpMessagesUntil([&] { return window->SpeedChart->GetLeftAxis()->GetItems()->Count() > 0; },
                    5000);
  for (TChartAxis* axis : {window->SpeedChart->GetLeftAxis(), window->SpeedChart->GetRightAxis()}) {
    const std::vector<std::string> labels = DrawnLabels(axis);
    ASSERT_FALSE(labels.empty());
    const auto ends = [](const std::string& text, const char* tail) {
      const size_t n = std::strlen(tail);
      return text.size() > n && text.compare(text.size() - n, n, tail) == 0;
    };
    const std::string all = ::testing::PrintToString(labels);
    EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [&](const std::string& t) {
      return ends(t, ",000");
    })) << all;
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](const std::string& t) {
      return ends(t, ".000");
    })) << all;
  }
}

// Under en_IN digits are grouped in a three and then in twos, as an Indian
// reader reads them: the axes' six-digit labels read 1,00,000 (never
// 100,000), and the read-out's 256000 at half throttle reads 2,56,000.
TEST_P(SpeedWindowWalk, NumbersGroupDigitsAsTheIndianLocaleDoes) {
  const std::string saved = std::setlocale(LC_ALL, nullptr);
  ASSERT_NE(std::setlocale(LC_ALL, "en_IN.UTF-8"), nullptr) << "no en_IN.UTF-8 locale";
  OpenGovernorPage();
  TfrmSpeed* window = OpenSpeedWindowBeside();
  ASSERT_NE(window, nullptr);
  PumpMessagesUntil([&] { return window->SpeedChart->GetLeftAxis()->GetItems()->Count() > 0; },
                    5000);
  const std::vector<std::string> labels = DrawnLabels(window->SpeedChart->GetLeftAxis());
  const auto indian = [](const std::string& text) {
    return text.size() == 8 && text[1] == ',' && text[4] == ',';
  };
  EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), indian))
      << ::testing::PrintToString(labels);
  EXPECT_TRUE(std::none_of(labels.begin(), labels.end(), [](const std::string& text) {
    return text.size() == 7 && text[3] == ',';
  })) << ::testing::PrintToString(labels);
  const std::string readOut = UTF16ToUTF8(window->ShowMsg->GetText());
  EXPECT_NE(readOut.find(":2,56,000"), std::string::npos) << readOut;
  std::setlocale(LC_ALL, saved.c_str());
}

INSTANTIATE_TEST_SUITE_P(Language, SpeedWindowWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
