// The program on a desktop scaled two to one (GDK_SCALE=2, set before the
// program starts), where the main window is taller than the screen's work
// area: every dialog, centred on the main window or on the screen, lies
// within the work area as the X server has it, buttons and all (one wider
// than the work area keeps its title bar on it); the main window keeps its
// title bar and menu bar on the screen.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <string>

#include "app/frmAbout.h"
#include "app/frmHid.h"
#include "app/frmInfo.h"
#include "app/frmProgress.h"
#include "files/frmInput.h"
#include "files/frmUpdate.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ListBox.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"
#include "tests/walks/walk_fixture.h"

namespace {

class ScaledDesktopWalk : public walk::TWalk {
 public:
  static void SetUpTestSuite() {
    g_setenv("GDK_SCALE", "2", TRUE);
    TWalk::SetUpTestSuite();
  }

 protected:
  ~ScaledDesktopWalk() override {
    TfrmAbout::ModalHandler = nullptr;
    TfrmInfo::ModalHandler = nullptr;
  }

  // The shown window's outer rectangle, frame included, as X has it.
  static TXRect OuterRect(GtkWidget* Window) {
    WaitPlaced(Window);
    TXRect rect;
    EXPECT_TRUE(ClientWindowOuterRect(XWindowOf(Window), rect)) << "the window is not on screen";
    return rect;
  }

  // Within the work area where the window fits it; where it is wider or
  // taller than the work area, its left or top edge (its title bar) lies
  // within it.
  static void ExpectWithinWorkArea(GtkWidget* Window, const std::string& What) {
    TXRect area;
    ASSERT_TRUE(ScreenWorkAreaOfX(area)) << "the window manager names no work area";
    const TXRect rect = OuterRect(Window);
    const std::string where = What + ": " + std::to_string(rect.Width) + " x " +
                              std::to_string(rect.Height) + " at " + std::to_string(rect.X) + ", " +
                              std::to_string(rect.Y) + " in a work area of " +
                              std::to_string(area.Width) + " x " + std::to_string(area.Height);
    EXPECT_GE(rect.X, area.X) << where;
    EXPECT_GE(rect.Y, area.Y) << where;
    if (rect.Width <= area.Width) {
      EXPECT_LE(rect.X + rect.Width, area.X + area.Width) << where;
    }
    if (rect.Height <= area.Height) {
      EXPECT_LE(rect.Y + rect.Height, area.Y + area.Height) << where;
    }
  }

  // Shows a window the program makes, checks where it lies and closes it.
  static void ExpectShownWithinWorkArea(std::unique_ptr<TForm> Window, const std::string& What) {
    Window->Show();
    ExpectWithinWorkArea(Window->Handle(), What);
  }
};

TEST_P(ScaledDesktopWalk, EveryDialogLiesWithinTheWorkArea) {
  StartWindow();
  TXRect area;
  ASSERT_TRUE(ScreenWorkAreaOfX(area));
  const TXRect main = OuterRect(Form->Handle());
  ASSERT_GT(main.Height, area.Height) << "the main window fits: the scale did not take";
  EXPECT_GE(main.X, area.X) << "the main window's title bar is off the screen";
  EXPECT_GE(main.Y, area.Y) << "the main window's title bar is off the screen";

  TfrmAbout::ModalHandler = [this](TfrmAbout& Box) {
    Box.Show();
    ExpectWithinWorkArea(Box.Handle(), "the about box");
    Box.Hide();
    return int(mrOk);
  };
  Form->About1Click(nullptr);
  TfrmInfo::ModalHandler = [this](TfrmInfo& Box) {
    Box.Show();
    ExpectWithinWorkArea(Box.Handle(), "the information box");
    Box.Hide();
    return int(mrOk);
  };
  Form->ShowMessageText("A message of the program", 1);

  ExpectShownWithinWorkArea(std::make_unique<TfrmProgress>(Form), "the progress window");
  ExpectShownWithinWorkArea(std::make_unique<TfrmUpdate>(Form), "the update dialog");
  ExpectShownWithinWorkArea(std::make_unique<TfrmInput>(Form), "the report header dialog");
  TListBox adapters(nullptr);
  adapters.AddItem(u"USB adapter 1");
  adapters.AddItem(u"USB adapter 2");
  auto picker = std::make_unique<TfrmHid>(Form, &adapters);
  picker->BuildWidgets();
  ExpectShownWithinWorkArea(std::move(picker), "the device picker");

  WhileDialogShown([](GtkWidget* W) { return bool(GTK_IS_MESSAGE_DIALOG(W)); },
                   [this](GtkWidget* Box) { ExpectWithinWorkArea(Box, "a message box"); },
                   [] { MessageBox("A message of the program", "esctool", MB_OKCANCEL); });
  WhileDialogShown([](GtkWidget* W) { return bool(GTK_IS_FILE_CHOOSER_DIALOG(W)); },
                   [this](GtkWidget* Dialog) { ExpectWithinWorkArea(Dialog, "the open dialog"); },
                   [this] { Form->OpenDialog1->Execute(); });
}

INSTANTIATE_TEST_SUITE_P(Language, ScaledDesktopWalk, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Chinese" : "English"; });

}  // namespace
