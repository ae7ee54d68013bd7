// The native widgets of the program's windows as X shows them under a light,
// a dark and a high-contrast desktop theme (GTK_THEME, set before the program
// starts): every text of the menu bar and its menus, the status bar, the
// RPM window's spin edits, the device picker, the update dialog's readme, a
// message box, a file dialog and the help column's web view stands out from
// the background it really has on the screen.

#include <X11/keysym.h>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/frmHid.h"
#include "app/frmSpeed.h"
#include "controls/XwMemo.h"
#include "controls/XwSpinEdit.h"
#include "controls/zr_listbox.h"
#include "controls/zr_text_box.h"
#include "app/frmUpdate.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/WebBrowser.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/walks/walk_fixture.h"

namespace {

// A colour's relative luminance (WCAG).
double ThemeLuminance(unsigned Colour) {
  const auto channel = [](unsigned c) {
    const double v = (c & 0xFF) / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(Colour >> 16) + 0.7152 * channel(Colour >> 8) + 0.0722 * channel(Colour);
}

// How a text stands out: the contrast ratio (1 to 21) between the most
// common colour, the background the text really has, and the colour
// farthest from it, the text's ink.
double ThemeInkContrast(const std::vector<unsigned>& Colours) {
  std::map<unsigned, int> counts;
  for (unsigned colour : Colours) ++counts[colour];
  unsigned background = 0;
  int most = -1;
  for (const auto& [colour, count] : counts)
    if (count > most) most = count, background = colour;
  const auto channel = [](unsigned c, int shift) { return int(c >> shift & 0xFF); };
  double farthest = -1;
  unsigned ink = background;
  for (const auto& [colour, count] : counts) {
    const double d = std::hypot(channel(colour, 16) - channel(background, 16),
                                channel(colour, 8) - channel(background, 8),
                                channel(colour, 0) - channel(background, 0));
    if (d > farthest) farthest = d, ink = colour;
  }
  const double a = ThemeLuminance(background), b = ThemeLuminance(ink);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The shown widgets under Widget that draw a text: labels (menu items, the
// status bar's panels, dialog texts), entries and text views with text.
void ThemeTextWidgets(GtkWidget* Widget, std::vector<GtkWidget*>& Out) {
  if (!gtk_widget_get_mapped(Widget) || !gtk_widget_is_drawable(Widget)) return;
  if (gtk_widget_get_allocated_width(Widget) < 4 || gtk_widget_get_allocated_height(Widget) < 4)
    return;
  // A widget in a window of no size (a closed revealer's) is not seen.
  bool seen = true;
  for (GdkWindow* w = gtk_widget_get_window(Widget); w && seen; w = gdk_window_get_parent(w)) {
    seen = gdk_window_get_width(w) >= 4 && gdk_window_get_height(w) >= 4;
    if (gdk_window_get_window_type(w) == GDK_WINDOW_TOPLEVEL) break;
  }
  const bool text =
      (GTK_IS_LABEL(Widget) && *gtk_label_get_text(GTK_LABEL(Widget))) ||
      (GTK_IS_ENTRY(Widget) && *gtk_entry_get_text(GTK_ENTRY(Widget))) ||
      (GTK_IS_TEXT_VIEW(Widget) &&
       gtk_text_buffer_get_char_count(gtk_text_view_get_buffer(GTK_TEXT_VIEW(Widget))) > 0);
  if (text && seen) Out.push_back(Widget);
  if (!GTK_IS_CONTAINER(Widget)) return;
  gtk_container_forall(
      GTK_CONTAINER(Widget),
      [](GtkWidget* Child, gpointer List) {
        ThemeTextWidgets(Child, *static_cast<std::vector<GtkWidget*>*>(List));
      },
      &Out);
}

std::string ThemeWidgetText(GtkWidget* Widget) {
  if (GTK_IS_LABEL(Widget)) return gtk_label_get_text(GTK_LABEL(Widget));
  if (GTK_IS_ENTRY(Widget)) return gtk_entry_get_text(GTK_ENTRY(Widget));
  return G_OBJECT_TYPE_NAME(Widget);
}

class TThemeWalk : public walk::TWalk {
 protected:
  static void StartUnder(const char* Theme) {
    g_setenv("GTK_THEME", Theme, TRUE);
    TWalk::SetUpTestSuite();
  }

  // The colours X shows where a widget lies, once they are at rest: the
  // same in two captures a painted frame apart (a theme fades a row into
  // its selected look, say); empty when the widget is not on the screen.
  static std::vector<unsigned> RestingColours(GtkWidget* Widget) {
    int x = 0, y = 0;
    if (!XScreenOrigin(Widget, x, y)) return {};
    const int width = gtk_widget_get_allocated_width(Widget),
              height = gtk_widget_get_allocated_height(Widget);
    std::vector<unsigned> last = ScreenColours(x, y, width, height);
    for (int frames = 0; frames < 100; ++frames) {
      WaitFramePainted(Widget);
      std::vector<unsigned> now = ScreenColours(x, y, width, height);
      if (now == last) break;
      last = std::move(now);
    }
    return last;
  }

  // Every text a shown window's native widgets draw, read from the screen;
  // at least one text is there. In the program's own windows a text stands
  // out as the program's scheme has it (greyed ones less); in the desktop's
  // own dialogs the theme chooses, dimmed secondary texts (a file list's
  // column heads) among them, and a text only has to stand out at all.
  static void ExpectTextsReadable(GtkWidget* Window, const std::string& What,
                                  bool DesktopsOwn = false) {
    // The window at rest first: rows a dialog shows for a moment as it fills
    // itself are gone.
    RestingColours(Window);
    std::vector<GtkWidget*> texts;
    ThemeTextWidgets(Window, texts);
    EXPECT_FALSE(texts.empty()) << What << " shows no text";
    for (GtkWidget* text : texts) {
      const double contrast = ThemeInkContrast(RestingColours(text));
      if (!gtk_widget_get_mapped(text)) continue;  // gone meanwhile
      const bool greyed = !gtk_widget_is_sensitive(text);
      const double least = DesktopsOwn ? 2.5 : greyed ? 3.0 : 4.0;
      EXPECT_GE(contrast, least) << What << ": \"" << ThemeWidgetText(text) << "\" ("
                                 << G_OBJECT_TYPE_NAME(text) << ") stands out only " << contrast
                                 << ":1 from its background";
    }
  }

  void CheckEveryNativeWidget() {
    StartWindow();
    ExpectTextsReadable(Form->Handle(), "the main window (menu bar, status bar)");

    ASSERT_TRUE(walk::XClickWidget(TPeer::Export1(*Form)->Parent()->Widget()))
        << "the menu bar is not on screen";
    WaitHandled();
    GtkWidget* item = TPeer::Export1(*Form)->Widget();
    ASSERT_TRUE(PumpMessagesUntil([&] { return gtk_widget_get_mapped(item); }, 5000));
    ASSERT_TRUE(StandsStill(item));
    WaitFramePainted(item);
    ExpectTextsReadable(gtk_widget_get_toplevel(item), "the File menu");
    Key(XK_Escape);
    ASSERT_TRUE(PumpMessagesUntil([&] { return !gtk_widget_get_mapped(item); }, 5000));

    WhileDialogShown([](GtkWidget* W) { return bool(GTK_IS_MESSAGE_DIALOG(W)); },
                     [](GtkWidget* Box) { ExpectTextsReadable(Box, "a message box", true); },
                     [] { MessageBox("A message of the program", "esctool", MB_OKCANCEL); });
    WhileDialogShown(
        [](GtkWidget* W) { return bool(GTK_IS_FILE_CHOOSER_DIALOG(W)); },
        [](GtkWidget* Dialog) { ExpectTextsReadable(Dialog, "the open dialog", true); },
        [this] { TPeer::OpenDialog1(*Form)->Execute(); });

    TListBox adapters(nullptr);
    adapters.AddItem(u"USB adapter 1");
    adapters.AddItem(u"USB adapter 2");
    auto picker = std::make_unique<TfrmHid>(Form, &adapters);
    picker->BuildWidgets();
    picker->Show();
    WaitPlaced(picker->Handle());
    WaitFramePainted(picker->Handle());
    ExpectTextsReadable(picker->Handle(), "the device picker");
    picker.reset();

    auto update = std::make_unique<TfrmUpdate>(Form);
    update->XwMemo1->SetText("Version 2.0\nThe readme of an update.");
    update->Show();
    WaitPlaced(update->Handle());
    WaitFramePainted(update->Handle());
    ExpectTextsReadable(update->Handle(), "the update dialog's readme");
    update.reset();

    // The help column's web view, as focusing a calculator field shows it:
    // the help pages set their own colours and no frame of the theme's lies
    // around the view. The web process paints once it gets its turn.
    SkipLeakCheckAtExit();
    PickMenu(DemoItem("AIRPLANE_ESC DEMO-AP60_V1"));
    Click(Scene, Find<TzrListBoxItem>("ListBoxItem10"));
    Click(Scene, TPeer::Calculator(*Form).calcTextBox[0]);
    GtkWidget* web = TPeer::web(*Form)->Handle();
    ASSERT_TRUE(PumpMessagesUntil([&] { return gtk_widget_get_mapped(web); }, 5000))
        << "the help page is not shown";
    ASSERT_TRUE(StandsStill(web));
    double help = 0;
    PumpMessagesUntil([&] { return (help = ThemeInkContrast(RestingColours(web))) >= 4.0; }, 15000);
    EXPECT_GE(help, 4.0) << "the help page stands out only " << help << ":1 from its background";

    OpenGovernorPage();
    TfrmSpeed* speed = OpenSpeedWindowBeside();
    ASSERT_NE(speed, nullptr);
    WaitFramePainted(speed->Handle());
    ExpectTextsReadable(speed->Handle(), "the RPM window's spin edits");
    // Their step buttons: the program's arrows on a face the theme paints.
    for (TXwSpinEdit* field : {speed->editRadio, speed->editPloes}) {
      const double contrast = ThemeInkContrast(RestingColours(field->ButtonWindow()->Handle()));
      EXPECT_GE(contrast, 3.0) << field->GetName() << "'s arrows stand out only " << contrast
                               << ":1 from their buttons";
    }
  }
};

// Each theme has a process of its own: GTK reads GTK_THEME once, at start.
template <const char* Theme>
class TUnderTheme : public TThemeWalk {
 public:
  static void SetUpTestSuite() { StartUnder(Theme); }
};

constexpr char kLightTheme[] = "Adwaita";
constexpr char kDarkTheme[] = "Adwaita:dark";
constexpr char kHighContrastTheme[] = "HighContrast";
constexpr char kInverseContrastTheme[] = "HighContrastInverse";
using LightThemeWalk = TUnderTheme<kLightTheme>;
using DarkThemeWalk = TUnderTheme<kDarkTheme>;
using HighContrastThemeWalk = TUnderTheme<kHighContrastTheme>;
using InverseContrastThemeWalk = TUnderTheme<kInverseContrastTheme>;

TEST_P(LightThemeWalk, NativeWidgetsDrawTheirTextReadably) { CheckEveryNativeWidget(); }
TEST_P(DarkThemeWalk, NativeWidgetsDrawTheirTextReadably) { CheckEveryNativeWidget(); }
TEST_P(HighContrastThemeWalk, NativeWidgetsDrawTheirTextReadably) { CheckEveryNativeWidget(); }
TEST_P(InverseContrastThemeWalk, NativeWidgetsDrawTheirTextReadably) { CheckEveryNativeWidget(); }

const auto kThemeWalkLanguage = [](const ::testing::TestParamInfo<bool>& Info) {
  return std::string(Info.param ? "Chinese" : "English");
};
INSTANTIATE_TEST_SUITE_P(Language, LightThemeWalk, ::testing::Bool(), kThemeWalkLanguage);
INSTANTIATE_TEST_SUITE_P(Language, DarkThemeWalk, ::testing::Bool(), kThemeWalkLanguage);
INSTANTIATE_TEST_SUITE_P(Language, HighContrastThemeWalk, ::testing::Bool(), kThemeWalkLanguage);
INSTANTIATE_TEST_SUITE_P(Language, InverseContrastThemeWalk, ::testing::Bool(), kThemeWalkLanguage);

}  // namespace
