// The chart exception report dialog, driven through its modal hook as a
// user would: the two clicks of Button1, the report address, the reply, the
// saved report, and pictures of both states in tests/reference/.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "chart/PlotExceptionForm.h"
#include "chart/PlotPanel.h"
#include "chart/PlotRoutines.h"
#include "platform/rtl/IniFiles.h"
#include "platform/rtl/Streams.h"
#include "platform/rtl/UserSettings.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ShellOpen.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/TempConfigHome.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"

namespace {

// A class of its own gives the reports a recognisable name: the tests look for "EDrawFailure" in
// the class field.
class EDrawFailure : public Exception {
 public:
  using Exception::Exception;
};

// Shared ground for the dialog tests. The settings go to a temporary configuration folder,
// downloads are recorded and answered from Reply, and a test drives the dialog through a modal
// hook in place of a user.
class PlotExceptionFormTest : public ::testing::Test {
 protected:
  PlotExceptionFormTest() {
    // Records the address and writes Reply as the server's answer. A test can change Reply up to
    // the moment of sending, because it is read at the call.
    PlotDownloadURLProc = [this](const std::string& url, TStream& reply) {
      Addresses.push_back(url);
      reply.WriteBuffer(Reply.data(), int32_t(Reply.size()));
    };
  }
  // The hooks are globals and several hold references to this fixture or to a test's locals, so
  // they are cleared before those objects go.
  ~PlotExceptionFormTest() override {
    PlotDownloadURLProc = nullptr;
    PlotTranslateHook = nullptr;
    TPlotExceptionForm::ModalHandler = nullptr;
    FileDialogHook = nullptr;
    ShellOpenHook = nullptr;
  }

  // Writes one value into the settings file that the dialog reads. It must run before the dialog
  // needs the value.
  static void SetOption(const std::string& name, const std::string& value) {
    // The folder under the temporary home need not exist yet, and the file could not be written
    // without it.
    std::filesystem::create_directories(
        std::filesystem::path(TUserSettings::DefaultFileName()).parent_path());
    TMemIniFile ini(TUserSettings::DefaultFileName());
    ini.WriteString(PlotExceptionOptionsKey, name, value);
    // The ini object works in memory; this call writes the change to disk.
    ini.UpdateFile();
  }
  static std::string Option(const std::string& name) {
    return TUserSettings().ReadString(PlotExceptionOptionsKey, name, "<none>");
  }

  // Sends a drawing failure and lets act press the dialog's buttons.
  void SendDrawFailure(const std::function<void(TPlotExceptionForm&)>& act,
                       const std::string& message = "Canvas & pen \"lost\"") {
    // Runs in place of the modal loop, so act sees the dialog as it stands when it would appear.
    // Returning mrCancel ends it as if it had been closed. The lambda refers to act, which is
    // valid during this call, so each use installs a new handler.
    TPlotExceptionForm::ModalHandler = [&](TPlotExceptionForm& dialog) {
      ++Shown;
      act(dialog);
      return int(mrCancel);
    };
    TPlotExceptionForm::Send("DRAW", EDrawFailure(message));
  }

  TTempConfigHome Config;
  // Dir is initialised from Config, and members are built in declaration order, so Config must
  // stay above it.
  std::string Dir = Config.Dir();
  // "OK" is the answer that the dialog takes as success.
  std::string Reply = "OK";
  std::vector<std::string> Addresses;
  int Shown = 0;
};

TEST_F(PlotExceptionFormTest, SendShowsNothingWithoutTheDownloadHook) {
  // The download hook decides whether the dialog appears at all: without it Send returns before
  // the modal handler runs, and Shown stays 0.
  PlotDownloadURLProc = nullptr;
  SendDrawFailure([](TPlotExceptionForm&) {});
  EXPECT_EQ(Shown, 0);
}

// A panel whose chart fails to draw.
class TFailingPanel : public TCustomPlotPanel {
 public:
  using TCustomPlotPanel::TCustomPlotPanel;
  // Throws from inside the drawing path, so the panel's own handling of the exception is what gets
  // tested.
  void InternalDraw(const TRect&) override { throw EDrawFailure("no pen"); }
};

TEST_F(PlotExceptionFormTest, ADesignedPanelReportsItsFirstDrawingFailureOnce) {
  TPlotExceptionForm::ModalHandler = [&](TPlotExceptionForm& dialog) {
    ++Shown;
    EXPECT_EQ(dialog.TheCode, "DRAW");
    EXPECT_EQ(dialog.LabelError->GetCaption(), "no pen");
    return int(mrCancel);
  };
  TFailingPanel running(nullptr);
  running.SetBounds(0, 0, 60, 40);
  // Outside design mode the exception passes through Draw to the caller and no dialog appears.
  EXPECT_THROW(running.Draw(), EDrawFailure);
  EXPECT_EQ(Shown, 0) << "a running program reports nothing";

  TFailingPanel designed(nullptr);
  designed.SetDesigning(true);
  designed.SetBounds(0, 0, 60, 40);
  EXPECT_THROW(designed.Draw(), EDrawFailure);
  // The second failure still reaches the caller, but the panel has reported once already, so Shown
  // stays at 1. Without that limit a designer would get a dialog at each repaint.
  EXPECT_THROW(designed.Draw(), EDrawFailure);
  EXPECT_EQ(Shown, 1);
}

TEST_F(PlotExceptionFormTest, SendShowsTheFailureAndTranslatesTheDialog) {
  std::vector<TComponent*> translated;
  PlotTranslateHook = [&](TComponent* c, const std::vector<TComponent*>&) {
    translated.push_back(c);
  };
  // The address is kept to be compared after Send has returned. It is not dereferenced there, so
  // the dialog need not exist any more.
  TPlotExceptionForm* seen = nullptr;
  SendDrawFailure([&](TPlotExceptionForm& d) {
    seen = &d;
    EXPECT_EQ(d.TheCode, "DRAW");
    // The message is shown as it was thrown, with its ampersand and quotes. Escaping belongs to
    // the report address alone.
    EXPECT_EQ(d.LabelError->GetCaption(), "Canvas & pen \"lost\"");
    EXPECT_TRUE(d.PanelMain->GetVisible());
    EXPECT_FALSE(d.Panel1->GetVisible());
    EXPECT_FALSE(d.Label4->GetVisible()) << "no support address is set";
    EXPECT_EQ(d.GetClientWidth(), 439);
    EXPECT_EQ(d.GetClientHeight(), 203);
  });
  EXPECT_EQ(Shown, 1);
  // The translation hook runs once, for the dialog as a whole. The size is asserted first because
  // the next line reads element 0.
  ASSERT_EQ(translated.size(), 1u);
  EXPECT_EQ(translated[0], seen);
}

// Every label and box of the details panel lies whole inside it, each row
// below the one above: the e-mail box neither covers its label nor reaches
// "Comments:", and the comments box ends inside the panel.
void ExpectDetailsRowsApart(TPlotExceptionForm& d) {
  const TRect panel = d.Panel1->ClientRect();
  // The controls have different classes, and a braced list in a loop needs one element type, so
  // each is cast to the common base.
  for (TWinControl* c : {static_cast<TWinControl*>(d.Label7), static_cast<TWinControl*>(d.Label5),
                         static_cast<TWinControl*>(d.Email), static_cast<TWinControl*>(d.Label6),
                         static_cast<TWinControl*>(d.MemoComments)}) {
    const TRect r = c->BoundsRect();
    EXPECT_TRUE(r.Left >= panel.Left && r.Top >= panel.Top && r.Right <= panel.Right &&
                r.Bottom <= panel.Bottom)
        << c->GetName() << " sticks out of the panel";
  }
  // These checks follow the layout from top to bottom: Label7 above the e-mail box, Label5 to its
  // left, Label6 below it, then the comments. Edges may touch but not overlap.
  EXPECT_LE(d.Label7->BoundsRect().Bottom, d.Email->GetTop());
  EXPECT_LE(d.Label5->BoundsRect().Right, d.Email->GetLeft());
  EXPECT_LE(d.Email->BoundsRect().Bottom, d.Label6->GetTop());
  EXPECT_LE(d.Label6->BoundsRect().Bottom, d.MemoComments->GetTop());
  EXPECT_GE(d.MemoComments->GetHeight(), 30);
  EXPECT_EQ(d.MemoComments->GetWidth(), 399);
}

TEST_F(PlotExceptionFormTest, FirstClickAsksForAddressAndComments) {
  // Without a stored address the focus goes to the e-mail box; with one it goes straight to the
  // comments. The order of the rows matters, because a stored address stays in the fixture's
  // settings for the rest of the loop.
  const struct {
    const char* stored;
    const char* focused;
  } cases[] = {{nullptr, "Email"}, {"pilot@example.org", "MemoComments"}};
  for (const auto& c : cases) {
    if (c.stored) SetOption("Email", c.stored);
    SendDrawFailure([&](TPlotExceptionForm& d) {
      // The first click swaps PanelMain for Panel1 and turns the button into "&Send". It sends
      // nothing yet, as the empty Addresses shows at the end.
      d.Button1Click(d.Button1);
      EXPECT_FALSE(d.PanelMain->GetVisible());
      EXPECT_TRUE(d.Panel1->GetVisible());
      EXPECT_EQ(d.Panel1->BoundsRect(), (TRect{0, 0, 439, 156}));
      EXPECT_EQ(d.MemoComments->GetWidth(), 399);
      ExpectDetailsRowsApart(d);
      EXPECT_EQ(d.Button1->GetCaption(), "&Send");
      EXPECT_EQ(d.Email->GetText(), c.stored ? c.stored : "");
      // Asserted because the next line calls a method on the control.
      ASSERT_NE(d.ActiveControl(), nullptr);
      EXPECT_EQ(d.ActiveControl()->GetName(), c.focused);
      EXPECT_TRUE(Addresses.empty());
    });
  }
}

TEST_F(PlotExceptionFormTest, SecondClickSendsTheEscapedReport) {
  SetOption("ReportURL", "https://reports.example.org/chart");
  // The platform field is the pointer size in bits: 8 bytes give "64bit".
  const std::string platform = "&platform=" + std::to_string(sizeof(void*) * 8) + "bit";
  SendDrawFailure([&](TPlotExceptionForm& d) {
    d.Button1Click(d.Button1);
    // The second click on the same button does the sending. The button disappears afterwards, so a
    // report cannot be sent twice from here.
    d.Button1Click(d.Button1);
    EXPECT_FALSE(d.Button1->GetVisible());
    EXPECT_EQ(d.LabelServer->GetCaption(), "Thanks for Your Help");
  });
  ASSERT_EQ(Addresses.size(), 1u);
  const std::string& a = Addresses[0];
  // rfind with position 0 finds the text at the very start or not at all, so it works as a
  // starts-with test. In the message a space becomes %20, the ampersand %26 and a quote %22; a
  // bare ampersand would cut the error field short.
  EXPECT_EQ(a.rfind("https://reports.example.org/chart?ide=C20&product=1&code=DRAW"
                    "&error=Canvas%20%26%20pen%20%22lost%22&class=",
                    0),
            0u)
      << a;
  // The class field carries the name of the exception's own class, and the colon of the system
  // description is escaped to %3A.
  EXPECT_NE(a.find("&class=EDrawFailure&build=1.0.0&lang=CPP&osversion=Version%3A%20"),
            std::string::npos)
      << a;
  EXPECT_EQ(a.substr(a.size() - platform.size()), platform) << "ends there without e-mail";
  EXPECT_EQ(Option("Email"), "");
}

TEST_F(PlotExceptionFormTest, ReportCarriesTrimmedAddressAndComments) {
  SetOption("ReportURL", "https://reports.example.org/chart");
  Reply = "failed";
  SendDrawFailure([&](TPlotExceptionForm& d) {
    d.Button1Click(d.Button1);
    // The outer spaces are trimmed before sending. The plus sign must become %2B, because servers
    // commonly read a bare plus in a query as a space.
    d.Email->SetText("  me+esc@example.org ");
    // Just the ends are trimmed: the line break between the lines survives as %0A, while the space
    // and line break at the end are dropped.
    d.MemoComments->SetText("line 1\nline 2 \n");
    d.Button1Click(d.Button1);
    // "failed" is not the expected answer, so the label reports an error although the download
    // itself succeeded.
    EXPECT_EQ(d.LabelServer->GetCaption(), "SERVER ERROR");
  });
  ASSERT_EQ(Addresses.size(), 1u);
  const std::string tail = "&email=me%2Besc%40example.org&comments=line%201%0Aline%202";
  EXPECT_EQ(Addresses[0].substr(Addresses[0].size() - tail.size()), tail);
  // The trimmed form is what gets stored, and it is stored even though the server did not accept
  // the report.
  EXPECT_EQ(Option("Email"), "me+esc@example.org") << "kept for the next report";
}

TEST_F(PlotExceptionFormTest, ThrowingHookResetsTheCursorAndPropagates) {
  SetOption("ReportURL", "https://reports.example.org/chart");
  // Starts as the default cursor, so the hourglass expected below can come only from the moment of
  // the download.
  TCursor during = crDefault;
  PlotDownloadURLProc = [&](const std::string&, TStream&) {
    during = Screen().GetCursor();
    throw EStreamError("connection refused");
  };
  // The exception leaves the second click, the modal handler and Send in turn. The cursor has to
  // be reset on that way out, or the program would keep its hourglass.
  EXPECT_THROW(SendDrawFailure([&](TPlotExceptionForm& d) {
                 d.Button1Click(d.Button1);
                 d.Button1Click(d.Button1);
               }),
               EStreamError);
  EXPECT_EQ(during, crHourGlass);
  EXPECT_EQ(Screen().GetCursor(), crDefault);
}

TEST_F(PlotExceptionFormTest, WithoutReportAddressTheReportIsSavedToAChosenFile) {
  const std::string file = Dir + "report.txt";
  // The refusal comes first. After an accepted round the file would exist, and the check that
  // nothing was saved could not hold.
  for (bool choose : {false, true}) {
    FileDialogHook = [&](TFileDialog& dialog) {
      EXPECT_EQ(dialog.Kind(), fdSave);
      // The name is set in both rounds, so in the first one the dialog's answer alone keeps the
      // file from being written.
      dialog.SetFileName(file);
      return choose;
    };
    SendDrawFailure([&](TPlotExceptionForm& d) {
      d.Button1Click(d.Button1);
      d.Email->SetText("me@example.org");
      d.Button1Click(d.Button1);
      EXPECT_EQ(d.LabelServer->GetCaption(), choose ? "Report saved" : "Report not saved");
    });
    EXPECT_EQ(std::filesystem::exists(file), choose);
  }
  EXPECT_TRUE(Addresses.empty());
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  // The file holds one field per line with the message in plain form. The escapes are used for the
  // web address only.
  EXPECT_NE(text.str().find("code=DRAW\nerror=Canvas & pen \"lost\"\nclass=EDrawFailure\n"),
            std::string::npos)
      << text.str();
  EXPECT_NE(text.str().find("email=me@example.org\n"), std::string::npos);
}

TEST_F(PlotExceptionFormTest, SupportLinkFollowsTheSupportAddress) {
  // A support address is what makes Label4 visible; the test of the plain dialog finds it hidden
  // without one.
  SetOption("SupportURL", "https://support.example.org/esctool");
  std::vector<std::string> opened;
  // Records the address instead of opening a browser, and returns true to report success.
  ShellOpenHook = [&](const std::string& uri) {
    opened.push_back(uri);
    return true;
  };
  SendDrawFailure([&](TPlotExceptionForm& d) {
    EXPECT_TRUE(d.Label4->GetVisible());
    d.Label4Click(d.Label4);
    // Button2 closes the dialog by setting the modal result, which is read here because no real
    // modal loop is running.
    d.Button2Click(d.Button2);
    EXPECT_EQ(d.GetModalResult(), mrCancel);
  });
  EXPECT_EQ(opened, std::vector<std::string>{"https://support.example.org/esctool"});
}

TEST(PlotExceptionFormDescription, NamesTheRunningSystem) {
  const TOSVersion os = GetOSVersion();
  // The expected text is built from the same system query, so the test holds on whatever kernel
  // version runs it.
  EXPECT_EQ(TPlotExceptionForm::SystemDescription(),
            "Version: " + std::to_string(os.Major) + "." + std::to_string(os.Minor) +
                " \"Linux\" Build: " + std::to_string(os.Build));
}

// Draws the window and compares it with the reference picture name; false
// when the window has no size.
bool ExpectDialogMatchesReference(GtkWidget* window, const std::string& name) {
  // The window is on the screen and has painted a frame since it was last
  // changed: its layout is done.
  PumpUntil([&] { return gtk_widget_get_mapped(window); }, 1000);
  EXPECT_TRUE(WaitWindowPainted(window)) << "the dialog painted no frame";
  const int w = gtk_widget_get_allocated_width(window);
  const int h = gtk_widget_get_allocated_height(window);
  // GTK gives a widget that has not been laid out a size of 1 by 1, so such a window counts as
  // having no size.
  if (w <= 1 || h <= 1) return false;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(surface);
  // Draws the window with its children into the image, so nothing that covers it on the screen
  // gets into the picture.
  gtk_widget_draw(window, cr);
  // The context holds its own reference to the surface, so it can go first. The surface itself
  // must last until the comparison is done.
  cairo_destroy(cr);
  ExpectMatchesReference(name, surface);
  cairo_surface_destroy(surface);
  return true;
}

TEST_F(PlotExceptionFormTest, GalleryOfBothSteps) {
  // The sanitizer run starts this program without a display.
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display";
  ASSERT_NO_THROW(Application->Initialize()) << "needs a display";
  SetOption("SupportURL", "https://support.example.org/esctool");
  SetOption("Email", "pilot@example.org");
  // The dialog is built directly and not through Send, because it has to stay open across both
  // pictures. The fields that describe the failure are therefore filled in by hand, before the
  // widgets are built and shown.
  TPlotExceptionForm dialog(nullptr);
  EDrawFailure failure("Access violation at address 0040A1B2 while drawing the series marks");
  dialog.TheException = &failure;
  dialog.TheCode = "DRAW";
  dialog.LabelError->SetCaption(failure.what());
  dialog.BuildWidgets();
  dialog.Show();
  EXPECT_TRUE(ExpectDialogMatchesReference(dialog.Handle(), "plot_exception_form"));
  // Leads to the details step. The stored address fills the e-mail box, so the focus lands in the
  // comments.
  dialog.Button1Click(dialog.Button1);
  dialog.MemoComments->SetText("The chart was being resized.");
  // The caret blinks on the real clock and shows only in the active window:
  // it is left out of the picture.
  GtkTextView* comments = GTK_TEXT_VIEW(dialog.MemoComments->TextView());
  gtk_text_view_set_cursor_visible(comments, FALSE);
  ExpectDetailsRowsApart(dialog);
  EXPECT_TRUE(ExpectDialogMatchesReference(dialog.Handle(), "plot_exception_form_details"));
  gtk_text_view_set_cursor_visible(comments, TRUE);
  // The dialog's own idea of the active control and GTK's focus are separate records, and both
  // must name the comments box.
  EXPECT_EQ(dialog.ActiveControl(), dialog.MemoComments);
  GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(dialog.Handle()));
  EXPECT_EQ(focus, dialog.MemoComments->TextView()) << (focus ? G_OBJECT_TYPE_NAME(focus) : "none");
  // Escape presses Close.
  GdkEvent* escape = gdk_event_new(GDK_KEY_PRESS);
  // Freeing the event releases its window, so the event needs a reference of its own. Without it
  // the dialog's window would lose one that it still counts on.
  escape->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(dialog.Handle())));
  escape->key.keyval = GDK_KEY_Escape;
  gtk_widget_event(dialog.Handle(), escape);
  gdk_event_free(escape);
  // Nobody clicked Button2, so the result shows that the key alone reached it.
  EXPECT_EQ(dialog.GetModalResult(), mrCancel);
  dialog.Hide();
}

}  // namespace
