// Forms, the menu bar and the real dialogs on a display (run under xvfb-run).

#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "platform/rtl/Thread.h"
#include "platform/vcl/DialogControls.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "platform/vcl/WindowWithdrawal.h"
#include "tests/support/RunCommand.h"
#include "tests/support/SmoothStrokes.h"
#include "tests/support/TwoMonitors.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"

namespace {

struct TGtk : ::testing::Test {
  void SetUp() override {
    g_setenv("GSETTINGS_BACKEND", "memory", TRUE);  // the file chooser saves its settings
    ASSERT_NO_THROW(Application->Initialize()) << "needs a display";
  }
};

// The first top-level window of the given GTK type, or nullptr.
GtkWidget* FindToplevel(GType type) {
  GList* windows = gtk_window_list_toplevels();
  GtkWidget* found = nullptr;
  for (GList* w = windows; w && !found; w = w->next)
    if (G_TYPE_CHECK_INSTANCE_TYPE(w->data, type) && gtk_widget_get_visible(GTK_WIDGET(w->data)))
      found = GTK_WIDGET(w->data);
  g_list_free(windows);
  return found;
}

bool IsToplevel(GtkWidget* widget) {
  GList* windows = gtk_window_list_toplevels();
  const bool found = g_list_find(windows, widget) != nullptr;
  g_list_free(windows);
  return found;
}

// Answers the next dialog of the type once it shows, as a user would: a file
// chooser gets the name typed in. The answer is repeated until the dialog has
// gone (a file chooser takes an answer only once its folder is loaded).
void AnswerDialog(GType type, int response, std::string fileName = {}) {
  struct TAnswer {
    GType Type;
    int Response;
    std::string FileName;
    GtkWidget* Dialog = nullptr;
  };
  auto* answer = new TAnswer{type, response, std::move(fileName)};
  g_timeout_add(
      10,
      [](gpointer data) -> gboolean {
        auto* a = static_cast<TAnswer*>(data);
        if (a->Dialog && (!IsToplevel(a->Dialog) || !gtk_widget_get_visible(a->Dialog))) {
          g_object_unref(a->Dialog);
          delete a;
          return G_SOURCE_REMOVE;
        }
        if (!a->Dialog) {
          a->Dialog = FindToplevel(a->Type);
          if (!a->Dialog) return G_SOURCE_CONTINUE;
          g_object_ref(a->Dialog);
          if (!a->FileName.empty()) {
            GtkFileChooser* chooser = GTK_FILE_CHOOSER(a->Dialog);
            const size_t slash = a->FileName.rfind('/');
            gtk_file_chooser_set_current_folder(chooser, a->FileName.substr(0, slash).c_str());
            gtk_file_chooser_set_current_name(chooser, a->FileName.substr(slash + 1).c_str());
          }
          return G_SOURCE_CONTINUE;
        }
        gtk_dialog_response(GTK_DIALOG(a->Dialog), a->Response);
        return G_SOURCE_CONTINUE;
      },
      answer);
}

std::string Label(GtkWidget* item) { return gtk_menu_item_get_label(GTK_MENU_ITEM(item)); }

std::vector<GtkWidget*> Children(GtkWidget* shell) {
  std::vector<GtkWidget*> out;
  GList* list = gtk_container_get_children(GTK_CONTAINER(shell));
  for (GList* l = list; l; l = l->next) out.push_back(GTK_WIDGET(l->data));
  g_list_free(list);
  return out;
}

TEST_F(TGtk, ShowModalEndsOnModalResultOrClose) {
  TForm form(nullptr);
  form.SetCaption("Modal");
  TTimer timer(&form);
  timer.SetInterval(1);
  timer.SetOnTimer([&](TObject*) { form.SetModalResult(mrOk); });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_FALSE(form.GetVisible());
  EXPECT_FALSE(gtk_widget_get_visible(form.Handle()));
  EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(form.Handle())), "Modal");

  timer.SetOnTimer([&](TObject*) { form.Close(); });
  EXPECT_EQ(form.ShowModal(), mrCancel);

  form.SetEnabled(false);
  EXPECT_FALSE(gtk_widget_get_sensitive(form.Handle()));
  form.SetEnabled(true);
  EXPECT_TRUE(gtk_widget_get_sensitive(form.Handle()));
}

// A form disabled for a while (the window closed to input during an
// operation) gives the keyboard back to the control that had it, unless that
// control went meanwhile.
TEST_F(TGtk, AFormEnabledAgainGivesTheKeyboardBack) {
  TForm form(nullptr);
  form.SetClientSize(200, 120);
  auto* first = new TMemo(&form);
  first->SetBounds(0, 0, 200, 50);
  first->SetParent(form.Client());
  auto* second = new TMemo(&form);
  second->SetBounds(0, 60, 200, 50);
  second->SetParent(form.Client());
  form.Show();
  GtkWindow* window = GTK_WINDOW(form.Handle());
  gtk_widget_grab_focus(second->TextView());
  form.SetEnabled(false);
  EXPECT_EQ(gtk_window_get_focus(window), nullptr);
  form.SetEnabled(true);
  EXPECT_EQ(gtk_window_get_focus(window), second->TextView());

  form.SetEnabled(false);
  delete second;
  form.SetEnabled(true);
  EXPECT_EQ(gtk_window_get_focus(window), nullptr);
}

// A window opens with the keyboard on a control that takes keys, also when
// its OnShow made the first focusable one take none (the RPM window's
// chart); Esc that no control used (a read-only memo has the keyboard)
// closes a modal window.
TEST_F(TGtk, AWindowOpensWithTheKeyboardOnAControlAndEscClosesAModalOne) {
  TForm form(nullptr);
  form.SetClientSize(200, 120);
  auto* chart = new TCustomPanel(&form);
  chart->SetBounds(0, 0, 100, 50);
  chart->SetParent(form.Client());
  auto* memo = new TMemo(&form);
  memo->SetBounds(0, 60, 200, 50);
  memo->SetReadOnly(true);
  memo->SetParent(form.Client());
  form.OnShow = [&](TObject*) { gtk_widget_set_can_focus(chart->Handle(), FALSE); };
  form.Show();
  EXPECT_EQ(gtk_window_get_focus(GTK_WINDOW(form.Handle())), memo->TextView());
  form.Hide();
  TTimer esc(&form), giveUp(&form);
  esc.SetInterval(1);
  esc.SetOnTimer([&](TObject*) {
    esc.SetEnabled(false);
    GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
    e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(form.Handle())));
    e->key.keyval = GDK_KEY_Escape;
    gdk_event_set_device(
        e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(form.Handle(), e);
    gdk_event_free(e);
  });
  giveUp.SetInterval(3000);
  giveUp.SetOnTimer([&](TObject*) { form.SetModalResult(mrAbort); });
  EXPECT_EQ(form.ShowModal(), mrCancel) << "Esc left the window open";
}

// The window's controls take a touchpad's stroke as far as its smooth steps
// add up: a step below a 120th of a notch is carried to the next, none is
// rounded on its own, and the stroke's end drops what is left.
TEST_F(TGtk, AControlsWheelAddsUpASmoothStroke) {
  struct TWheelPanel : TCustomPanel {
    using TCustomPanel::TCustomPanel;
    bool DoMouseWheel(TShiftState, int delta) override {
      Total += delta;
      ++Turns;
      return true;
    }
    int Total = 0, Turns = 0;
  };
  TForm form(nullptr);
  form.SetClientSize(200, 120);
  auto* panel = new TWheelPanel(&form);
  panel->SetBounds(0, 0, 200, 120);
  panel->SetParent(form.Client());
  form.Show();
  const auto smooth = [&](double Dy, bool Stop = false) {
    GdkEvent* e = gdk_event_new(GDK_SCROLL);
    e->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(panel->Handle())));
    e->scroll.direction = GDK_SCROLL_SMOOTH;
    e->scroll.delta_y = Dy;
    e->scroll.is_stop = Stop;
    gdk_event_set_device(
        e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
    gtk_widget_event(panel->Handle(), e);
    gdk_event_free(e);
  };
  for (const TSmoothStroke& c : kSmoothStrokes) {
    SCOPED_TRACE(c.Name);
    panel->Total = 0;
    for (int i = 0; i < c.Steps; ++i) smooth(c.Dy);
    smooth(0, true);
    EXPECT_NEAR(panel->Total, c.Total, 1);
  }
  panel->Turns = 0;
  smooth(0.005);
  smooth(0, true);
  smooth(0.005);
  EXPECT_EQ(panel->Turns, 0) << "the rest of an ended stroke is carried into the next";
}

// A window the program hid is shown again only once the window manager has
// let it go (taken its WM_STATE away, or set it to Withdrawn), as the X
// server has it: another program (xprop) lets go of it a little later here.
// A manager that never lets go holds the showing back for a second.
TEST_F(TGtk, AHiddenWindowIsShownAgainOnceTheWindowManagerHasLetItGo) {
  using namespace std::chrono_literals;
  TForm form(nullptr);
  form.SetClientSize(200, 120);
  gtk_widget_realize(form.Handle());
  const unsigned long window = XWindowOf(form.Handle());
  EXPECT_TRUE(WaitWindowWithdrawn(form.Handle(), 0ms)) << "a window no manager took up";
  SetClientWindowState(window, 0);
  EXPECT_TRUE(WaitWindowWithdrawn(form.Handle(), 0ms)) << "a window set Withdrawn";
  SetClientWindowState(window, 3);
  EXPECT_FALSE(WaitWindowWithdrawn(form.Handle(), 100ms)) << "a minimised window never let go";

  SetClientWindowState(window, 1);
  const std::string letGo =
      "(sleep 0.2; xprop -id " + std::to_string(window) + " -remove WM_STATE)";
  ASSERT_EQ(RunCommand(letGo + " >/dev/null 2>&1 &").Status, 0);
  EXPECT_TRUE(WaitWindowWithdrawn(form.Handle(), 60s));
  EXPECT_EQ(ClientWindowState(window), -1) << "the wait ended before the manager let go";

  SetClientWindowState(window, 1);
  const auto start = std::chrono::steady_clock::now();
  form.Show();
  EXPECT_GE(std::chrono::steady_clock::now() - start, 1s) << "shown while the manager held it";
  EXPECT_TRUE(gtk_widget_get_visible(form.Handle()));
  form.Hide();
}

// The window state is asked of the window manager when the window exists and
// follows what the window system reports; without a window manager nothing
// maximizes, so only the stored state is checked there.
TEST_F(TGtk, WindowStateReachesTheWindowManagerAndFollowsIt) {
  TForm form(nullptr);
  form.SetClientSize(200, 150);
  form.SetWindowState(wsMaximized);
  EXPECT_EQ(form.GetWindowState(), wsMaximized);
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager";
  form.Show();
  auto maximized = [&] {
    GdkWindow* w = gtk_widget_get_window(form.Handle());
    return w && (gdk_window_get_state(w) & GDK_WINDOW_STATE_MAXIMIZED);
  };
  EXPECT_TRUE(PumpUntil(maximized, 2000));
  // The window system unmaximizes it: the form follows.
  gtk_window_unmaximize(GTK_WINDOW(form.Handle()));
  EXPECT_TRUE(PumpUntil([&] { return !maximized() && form.GetWindowState() == wsNormal; }, 2000));
  form.SetWindowState(wsMaximized);
  EXPECT_TRUE(PumpUntil(maximized, 2000));
  form.Hide();
}

TEST_F(TGtk, WorkerCallsRunInsideAModalLoop) {
  TForm form(nullptr);
  struct TWorker : TThread {
    TForm* Form;
    explicit TWorker(TForm* f) : TThread(true), Form(f) { Start(); }
    ~TWorker() override { StopAndWait(); }
    void Execute() override {
      Synchronize([this] { Form->SetModalResult(mrYes); });
    }
  } worker(&form);
  EXPECT_EQ(form.ShowModal(), mrYes);
}

TEST_F(TGtk, ClientSizeExcludesTheMenuBar) {
  TForm form(nullptr);
  TMainMenu menu(&form);
  auto* file = new TMenuItem(&menu);
  file->SetCaption("&File");
  menu.Items()->Add(file);
  form.SetClientSize(300, 200);
  form.SetMenu(&menu);
  form.Show();
  while (gtk_events_pending()) gtk_main_iteration();
  int w = 0, h = 0;
  gtk_window_get_size(GTK_WINDOW(form.Handle()), &w, &h);
  int menuHeight = 0;
  gtk_widget_get_preferred_height(menu.Items()->SubMenu(), nullptr, &menuHeight);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200 + menuHeight);
  EXPECT_GT(menuHeight, 0);
}

TEST_F(TGtk, FixedBorderKeepsTheClientSize) {
  TForm form(nullptr);
  form.SetBorderStyle(bsSingle);
  form.SetClientSize(797, 623);
  form.Show();
  while (gtk_events_pending()) gtk_main_iteration();
  int w = 0, h = 0;
  gtk_window_get_size(GTK_WINDOW(form.Handle()), &w, &h);
  EXPECT_EQ(w, 797);
  EXPECT_EQ(h, 623);
  EXPECT_FALSE(gtk_window_get_resizable(GTK_WINDOW(form.Handle())));
}

// A window of a fixed size offers no maximize and no resize, as X has it:
// its frame hints ask the window manager for neither function and neither
// decoration (some managers draw a maximize button that does nothing
// otherwise), the manager lists neither among the window's actions, and a
// request to maximize it changes nothing. A sizeable window keeps both;
// every framed window can be moved, minimized and closed.
TEST_F(TGtk, FixedSizeWindowsOfferNoMaximize) {
  if (!WindowManagerRunning()) GTEST_SKIP() << "needs a window manager";
  constexpr long kFunctionsSet = 1, kDecorationsSet = 2, kAll = 1;
  constexpr long kResize = 2, kMaximizeFunction = 16, kResizeHandles = 4, kMaximizeButton = 64;
  for (const TFormBorderStyle style : {bsSizeable, bsSingle, bsDialog}) {
    SCOPED_TRACE(style);
    const bool sizeable = style == bsSizeable;
    TForm form(nullptr);
    form.SetBorderStyle(style);
    form.SetClientSize(300, 200);
    form.Show();
    std::vector<std::string> actions;
    const auto managed = [&] {
      actions = WindowManagerActions(form.Handle());
      return !actions.empty();
    };
    ASSERT_TRUE(PumpUntil(managed, 2000)) << "the window manager lists no actions";
    // The window manager has framed and placed the window, having read its hints.
    ASSERT_TRUE(XWindowStandsStill(form.Handle())) << "the window did not come to rest";
    TFrameHints hints;
    const bool hinted = WindowFrameHints(form.Handle(), hints);
    if (sizeable) {
      EXPECT_TRUE(!hinted || !(hints.Flags & kFunctionsSet) || (hints.Functions & kAll));
    } else {
      ASSERT_TRUE(hinted) << "no frame hints";
      ASSERT_EQ(hints.Flags & (kFunctionsSet | kDecorationsSet), kFunctionsSet | kDecorationsSet);
      EXPECT_EQ(hints.Functions & (kAll | kResize | kMaximizeFunction), 0);
      EXPECT_EQ(hints.Decorations & (kAll | kResizeHandles | kMaximizeButton), 0);
    }
    actions = WindowManagerActions(form.Handle());
    const auto offers = [&](const char* action) {
      return std::find(actions.begin(), actions.end(), action) != actions.end();
    };
    EXPECT_EQ(offers("_NET_WM_ACTION_MAXIMIZE_HORZ"), sizeable);
    EXPECT_EQ(offers("_NET_WM_ACTION_MAXIMIZE_VERT"), sizeable);
    EXPECT_EQ(offers("_NET_WM_ACTION_RESIZE"), sizeable);
    EXPECT_TRUE(offers("_NET_WM_ACTION_MINIMIZE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_CLOSE"));
    EXPECT_TRUE(offers("_NET_WM_ACTION_MOVE"));
    if (!sizeable) {
      TXFrame before, after;
      ASSERT_TRUE(XFrameRect(form.Handle(), before));
      gtk_window_maximize(GTK_WINDOW(form.Handle()));
      // The window manager refuses the request: that the frame stays as it is
      // for a quiet period is what is tested.
      Settle(300);
      ASSERT_TRUE(XFrameRect(form.Handle(), after));
      EXPECT_EQ(after.Width, before.Width);
      EXPECT_EQ(after.Height, before.Height);
    }
    form.Hide();
  }
}

// The icon comes from a picture file, before or after the window exists; a
// file that is no picture leaves the icon as it was.
TEST_F(TGtk, WindowIconFromAPictureFile) {
  const std::string dir = g_get_tmp_dir();
  const std::string picture = dir + "/gtk_test_icon_" + std::to_string(getpid()) + ".png";
  const std::string text = dir + "/gtk_test_icon_" + std::to_string(getpid()) + ".txt";
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  ASSERT_EQ(cairo_surface_write_to_png(s, picture.c_str()), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
  g_file_set_contents(text.c_str(), "no picture", -1, nullptr);

  TForm before(nullptr);
  EXPECT_TRUE(before.LoadIconFromFile(picture));
  EXPECT_NE(gtk_window_get_icon(GTK_WINDOW(before.Handle())), nullptr);
  TForm after(nullptr);
  after.Handle();
  EXPECT_FALSE(after.LoadIconFromFile(text));
  EXPECT_EQ(after.GetIconFile(), "");
  EXPECT_EQ(gtk_window_get_icon(GTK_WINDOW(after.Handle())), nullptr);
  EXPECT_TRUE(after.LoadIconFromFile(picture));
  EXPECT_FALSE(after.LoadIconFromFile(text));
  EXPECT_EQ(after.GetIconFile(), picture);
  GdkPixbuf* icon = gtk_window_get_icon(GTK_WINDOW(after.Handle()));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(gdk_pixbuf_get_width(icon), 16);
  g_remove(picture.c_str());
  g_remove(text.c_str());
}

TEST_F(TGtk, MenuBarShowsTheTreeAndClicksRunTheItems) {
  TForm form(nullptr);
  TMainMenu menu(&form);
  auto add = [&](TMenuItem* parent, const char* caption) {
    auto* item = new TMenuItem(&menu);
    item->SetCaption(caption);
    parent->Add(item);
    return item;
  };
  TMenuItem* file = add(menu.Items(), "&File");
  TMenuItem* open = add(file, "&Open");
  add(file, "-");
  TMenuItem* hidden = add(file, "Hidden");
  hidden->SetVisible(false);
  TMenuItem* mode = add(menu.Items(), "&Mode");
  TMenuItem* a = add(mode, "A");
  TMenuItem* b = add(mode, "B");
  for (TMenuItem* r : {a, b}) {
    r->SetRadioItem(true);
    r->SetAutoCheck(true);
    r->SetGroupIndex(1);
  }
  a->SetChecked(true);
  form.SetMenu(&menu);
  form.Show();

  GtkWidget* bar = menu.Items()->SubMenu();
  ASSERT_TRUE(GTK_IS_MENU_BAR(bar));
  ASSERT_EQ(Children(bar).size(), 2u);
  EXPECT_EQ(Label(Children(bar)[0]), "_File");
  EXPECT_TRUE(GTK_IS_SEPARATOR_MENU_ITEM(Children(file->SubMenu())[1]));
  EXPECT_FALSE(gtk_widget_get_visible(hidden->Widget()));
  EXPECT_TRUE(gtk_widget_get_visible(open->Widget()));

  int opened = 0;
  open->OnClick = [&](TObject*) { ++opened; };
  gtk_menu_item_activate(GTK_MENU_ITEM(open->Widget()));
  EXPECT_EQ(opened, 1);

  ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(b->Widget()));
  EXPECT_TRUE(gtk_check_menu_item_get_draw_as_radio(GTK_CHECK_MENU_ITEM(b->Widget())));
  gtk_menu_item_activate(GTK_MENU_ITEM(b->Widget()));
  EXPECT_TRUE(b->GetChecked());
  EXPECT_FALSE(a->GetChecked());
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(b->Widget())));
  EXPECT_FALSE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(a->Widget())));
  // Clicking the checked radio item again leaves it checked on screen too.
  gtk_menu_item_activate(GTK_MENU_ITEM(b->Widget()));
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(b->Widget())));

  // The item's state wins over GTK's own toggling: a checked item without
  // auto-check stays checked on screen after a click.
  TMenuItem* c = add(mode, "C");
  c->SetChecked(true);
  ASSERT_TRUE(GTK_IS_CHECK_MENU_ITEM(c->Widget()));
  gtk_menu_item_activate(GTK_MENU_ITEM(c->Widget()));
  EXPECT_TRUE(c->GetChecked());
  EXPECT_TRUE(gtk_check_menu_item_get_active(GTK_CHECK_MENU_ITEM(c->Widget())));
}

TEST_F(TGtk, ItemsAddedAtRunTimeShowInPlace) {
  TForm form(nullptr);
  TMainMenu menu(&form);
  auto* version = new TMenuItem(&menu);
  version->SetCaption("&Version");
  menu.Items()->Add(version);
  form.SetMenu(&menu);
  form.Show();
  ASSERT_EQ(version->SubMenu(), nullptr);  // no sub-items yet

  auto* first = new TMenuItem(&menu);
  first->SetCaption("Model &1");
  version->Add(first);
  ASSERT_NE(version->SubMenu(), nullptr);  // became a sub-menu
  auto* zero = new TMenuItem(&menu);
  zero->SetCaption("Model &0");
  version->Insert(0, zero);
  auto children = Children(version->SubMenu());
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(Label(children[0]), "Model _0");
  EXPECT_EQ(Label(children[1]), "Model _1");
  EXPECT_TRUE(gtk_widget_get_visible(children[0]));

  first->SetCaption("Renamed");
  EXPECT_EQ(Label(first->Widget()), "Renamed");
  delete zero;
  EXPECT_EQ(Children(version->SubMenu()).size(), 1u);

  int clicks = 0;
  first->OnClick = [&](TObject*) { ++clicks; };
  gtk_menu_item_activate(GTK_MENU_ITEM(first->Widget()));
  EXPECT_EQ(clicks, 1);
}

TEST_F(TGtk, MenuFreedBeforeItsFormLeavesTheFormUsable) {
  TForm form(nullptr);
  auto* menu = new TMainMenu(nullptr);
  auto* item = new TMenuItem(menu);
  item->SetCaption("&File");
  menu->Items()->Add(item);
  form.SetMenu(menu);
  form.Show();
  delete menu;
  EXPECT_EQ(form.GetMenu(), nullptr);
  EXPECT_EQ(Children(form.ClientBox()).size(), 0u);
}

TEST_F(TGtk, MessageBoxButtonsAnswer) {
  AnswerDialog(GTK_TYPE_MESSAGE_DIALOG, IDYES);
  EXPECT_EQ(MessageBox("Continue?", "Question", MB_YESNO | MB_ICONQUESTION), IDYES);
  AnswerDialog(GTK_TYPE_MESSAGE_DIALOG, IDNO);
  EXPECT_EQ(MessageDlg("Continue?", mtConfirmation, mbYesNo), mrNo);
  AnswerDialog(GTK_TYPE_MESSAGE_DIALOG, GTK_RESPONSE_DELETE_EVENT);
  EXPECT_EQ(MessageBox("Continue?", "Question", MB_YESNO), IDNO);  // closed: No
}

TEST_F(TGtk, FileDialogsReturnTheChosenFile) {
  TSaveDialog save(nullptr);
  save.SetFilter("Text|*.txt|All|*");
  save.SetDefaultExt(".txt");
  save.SetInitialDir("/tmp");
  AnswerDialog(GTK_TYPE_FILE_CHOOSER_DIALOG, GTK_RESPONSE_ACCEPT, "/tmp/esctool_chosen");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.GetFileName(), "/tmp/esctool_chosen.txt");

  TOpenDialog open(nullptr);
  open.SetFileName("keep");
  AnswerDialog(GTK_TYPE_FILE_CHOOSER_DIALOG, GTK_RESPONSE_CANCEL);
  EXPECT_FALSE(open.Execute());
  EXPECT_EQ(open.GetFileName(), "keep");
}

// Each form opens where its Position says, as the window system places it,
// whatever Left and Top its stream gave (0, 0 in the program's dialogs).
TEST_F(TGtk, FormsOpenWhereTheirPositionSays) {
  TApplication app;
  app.Initialize();
  TForm* main = app.CreateForm<TForm>();
  main->SetBorderStyle(bsSingle);
  main->SetBounds(150, 120, 600, 450);
  main->Show();
  EXPECT_TRUE(WaitWindowPlaced(main->Handle())) << "the window did not come to rest";
  TXFrame mainFrame;
  ASSERT_TRUE(XFrameRect(main->Handle(), mainFrame));
  GdkRectangle screen;
  gdk_monitor_get_geometry(gdk_display_get_monitor(gdk_display_get_default(), 0), &screen);
  const TXFrame screenFrame{screen.x, screen.y, screen.width, screen.height};

  struct TCase {
    const char* Name;
    TPosition Position;
    bool OwnedByMain;
    TFormBorderStyle Border;
    const TXFrame& Over;
  } cases[] = {
      {"main form centre", poMainFormCenter, false, bsDialog, mainFrame},
      {"owner form centre", poOwnerFormCenter, true, bsDialog, mainFrame},
      {"owner form centre, borderless", poOwnerFormCenter, true, bsNone, mainFrame},
      {"screen centre", poScreenCenter, false, bsSingle, screenFrame},
      {"no owner form: screen centre", poOwnerFormCenter, false, bsDialog, screenFrame},
  };
  for (const TCase& c : cases) {
    TForm dialog(c.OwnedByMain ? static_cast<TComponent*>(main) : nullptr);
    dialog.SetBorderStyle(c.Border);
    dialog.SetPosition(c.Position);
    dialog.SetClientSize(318, 257);
    dialog.SetLeft(0);  // as the form's stream sets them
    dialog.SetTop(0);
    for (int shown = 0; shown < 2; ++shown) {
      dialog.Show();
      // It shows where it belongs from its first frame on (it does not
      // appear where it was before and jump), and stays there.
      TXFrame first;
      ASSERT_TRUE(XFirstFrame(dialog.Handle(), first)) << c.Name;
      EXPECT_TRUE(WaitWindowPlaced(dialog.Handle())) << "the window did not come to rest";
      TXFrame frame;
      ASSERT_TRUE(XFrameRect(dialog.Handle(), frame));
      for (const TXFrame& at : {first, frame}) {
        EXPECT_NEAR(at.X + at.Width / 2, c.Over.X + c.Over.Width / 2, 2)
            << c.Name << ", shown " << shown;
        EXPECT_NEAR(at.Y + at.Height / 2, c.Over.Y + c.Over.Height / 2, 2)
            << c.Name << ", shown " << shown;
      }
      dialog.Hide();
      // Shown again after its form moved, it is centred anew.
      if (shown == 0 && &c.Over == &mainFrame) {
        main->SetBounds(260, 200, 600, 450);
        // The window manager puts the frame's corner where the form asked.
        EXPECT_TRUE(PumpUntil(
            [&] {
              return XFrameRect(main->Handle(), mainFrame) && mainFrame.X == 260 &&
                     mainFrame.Y == 200;
            },
            2500))
            << "the window did not move";
        EXPECT_TRUE(WaitWindowPlaced(main->Handle())) << "the window did not come to rest";
        ASSERT_TRUE(XFrameRect(main->Handle(), mainFrame));
      }
    }
  }
}

// A centred window larger than the screen (a small screen, or large
// scaling) keeps its title bar and menu on the screen: its frame starts
// within the screen's work area.
TEST_F(TGtk, AWindowLargerThanTheScreenOpensWithItsTitleOnTheScreen) {
  TApplication app;
  app.Initialize();
  GdkRectangle work;
  gdk_monitor_get_workarea(gdk_display_get_monitor(gdk_display_get_default(), 0), &work);
  TForm* main = app.CreateForm<TForm>();
  main->SetBorderStyle(bsSingle);
  main->SetPosition(poScreenCenter);
  main->SetClientSize(work.width + 200, work.height + 220);
  main->SetLeft(0);
  main->SetTop(0);
  main->Show();
  EXPECT_TRUE(WaitWindowPlaced(main->Handle())) << "the window did not come to rest";
  TXFrame frame;
  ASSERT_TRUE(XFrameRect(main->Handle(), frame));
  EXPECT_GE(frame.X, work.x);
  EXPECT_GE(frame.Y, work.y);
  EXPECT_LE(frame.Y, work.y + 2);
}

// The main form of App, 700 x 500 at X, 200, shown and come to rest.
TForm* MainFormAt(TApplication& App, int X) {
  TForm* main = App.CreateForm<TForm>();
  main->SetBorderStyle(bsSingle);
  main->SetBounds(X, 200, 700, 500);
  main->Show();
  EXPECT_TRUE(WaitWindowPlaced(main->Handle())) << "the window did not come to rest";
  return main;
}

// With the main form dragged across the seam of two monitors, its centre on
// the right (second) one, every form opens within the work area of the
// monitor that holds its owner's centre, pushed against that monitor's edge
// where it would cross the seam: centred on the main form or on its owner,
// centred on the screen, placed over the owner's client area; a window with
// no owner form (a drop-down list) stays on the monitor it was placed on.
TEST_F(TGtk, FormsOpenOnTheMonitorOfTheirOwner) {
  if (RunOnTwoMonitors()) return;
  ASSERT_TRUE(WindowManagerRunning());
  TApplication app;
  app.Initialize();
  TForm* main = nullptr;
  ASSERT_NO_FATAL_FAILURE(main = MainFormAt(app, kRightMonitor.X + 100));
  // The user drags it across the seam.
  MoveClientWindow(XWindowOf(main->Handle()), 1000, 150);
  TXFrame mainFrame;
  ASSERT_TRUE(PumpUntil(
      [&] {
        return XFrameRect(main->Handle(), mainFrame) && mainFrame.X == 1000 && mainFrame.Y == 150;
      },
      2500))
      << "the window manager did not move the window";
  ASSERT_TRUE(WaitWindowPlaced(main->Handle()));
  ASSERT_TRUE(XFrameRect(main->Handle(), mainFrame));
  const int mainCentreY = mainFrame.Y + mainFrame.Height / 2;
  ASSERT_GT(mainFrame.X + mainFrame.Width / 2, kRightMonitor.X) << "its centre is not on the right";

  struct TCase {
    const char* Name;
    TPosition Position;
    bool OwnedByMain;
    TFormBorderStyle Border;
    int Left, Top, Width, Height;
    int X, Y;  // where its frame is expected; -1: centred on the main form's centre
  } cases[] = {
      {"centred on the main form", poMainFormCenter, false, bsDialog, 0, 0, 500, 300,
       kRightMonitor.X, -1},
      {"centred on its owner form", poOwnerFormCenter, true, bsDialog, 0, 0, 500, 300,
       kRightMonitor.X, -1},
      {"centred on the screen, owned by the main form", poScreenCenter, true, bsSingle, 0, 0, 500,
       300, -2, -2},
      {"placed over the owner's client area", poDesigned, true, bsSingle, 1010, 180, 632, 450,
       kRightMonitor.X, 180},
      {"no owner form, placed at the right monitor's bottom right", poDesigned, false, bsNone, 2400,
       900, 300, 200, kRightMonitor.X + kRightMonitor.Width - 300,
       kRightMonitor.Y + kRightMonitor.Height - 200},
  };
  for (const TCase& c : cases) {
    TForm form(c.OwnedByMain ? static_cast<TComponent*>(main) : nullptr);
    form.SetBorderStyle(c.Border);
    form.SetClientSize(c.Width, c.Height);
    form.SetLeft(c.Left);
    form.SetTop(c.Top);
    form.SetPosition(c.Position);
    form.Show();
    ASSERT_TRUE(WaitWindowPlaced(form.Handle())) << c.Name << ": the window did not come to rest";
    TXFrame frame;
    ASSERT_TRUE(XFrameRect(form.Handle(), frame)) << c.Name;
    const std::string at = std::string(c.Name) + ": at " + std::to_string(frame.X) + ", " +
                           std::to_string(frame.Y) + ", " + std::to_string(frame.Width) + " x " +
                           std::to_string(frame.Height);
    EXPECT_GE(frame.X, kRightMonitor.X) << at;
    EXPECT_LE(frame.X + frame.Width, kRightMonitor.X + kRightMonitor.Width) << at;
    EXPECT_GE(frame.Y, kRightMonitor.Y) << at;
    EXPECT_LE(frame.Y + frame.Height, kRightMonitor.Y + kRightMonitor.Height) << at;
    if (c.X == -2) {
      EXPECT_NEAR(frame.X + frame.Width / 2, kRightMonitor.X + kRightMonitor.Width / 2, 2) << at;
      EXPECT_NEAR(frame.Y + frame.Height / 2, kRightMonitor.Y + kRightMonitor.Height / 2, 2) << at;
      continue;
    }
    EXPECT_EQ(frame.X, c.X) << at;
    if (c.Y == -1) {
      EXPECT_NEAR(frame.Y + frame.Height / 2, mainCentreY, 2) << at;
    } else {
      EXPECT_EQ(frame.Y, c.Y) << at;
    }
  }
}

// A monitor unplugged under its windows (the screen shrinks to the monitor
// that remains): the main form and the dialog over it, both on the monitor
// that went, come onto the one that remains, within its work area, as the X
// server has them.
TEST_F(TGtk, WindowsOnAMonitorThatWentComeOntoOneThatRemains) {
  if (RunOnTwoMonitors()) return;
  ASSERT_TRUE(WindowManagerRunning());
  TApplication app;
  app.Initialize();
  TForm* main = nullptr;
  ASSERT_NO_FATAL_FAILURE(main = MainFormAt(app, kRightMonitor.X + 300));
  TForm dialog(main);
  dialog.SetBorderStyle(bsDialog);
  dialog.SetClientSize(400, 300);
  dialog.SetPosition(poOwnerFormCenter);
  dialog.Show();
  ASSERT_TRUE(WaitWindowPlaced(dialog.Handle())) << "the dialog did not come to rest";
  TXFrame frame;
  ASSERT_TRUE(XFrameRect(dialog.Handle(), frame));
  ASSERT_GE(frame.X, kRightMonitor.X) << "the dialog is not on the right monitor";

  ASSERT_TRUE(UnplugRightMonitor()) << "the X server kept the monitor";
  ASSERT_TRUE(
      PumpUntil([] { return gdk_display_get_n_monitors(gdk_display_get_default()) == 1; }, 2500))
      << "GDK still sees two monitors";
  for (TForm* form : {main, &dialog}) {
    const bool onLeft = PumpUntil(
        [&] {
          return XFrameRect(form->Handle(), frame) && frame.X >= kLeftMonitor.X &&
                 frame.X + frame.Width <= kLeftMonitor.X + kLeftMonitor.Width &&
                 frame.Y >= kLeftMonitor.Y &&
                 frame.Y + frame.Height <= kLeftMonitor.Y + kLeftMonitor.Height;
        },
        2500);
    EXPECT_TRUE(onLeft) << (form == main ? "the main form" : "the dialog") << " stays at "
                        << frame.X << ", " << frame.Y << ", " << frame.Width << " x "
                        << frame.Height;
  }
}

// A window that a smaller screen pushed aside comes back where it stood when
// the screen grows again; one the person moved meanwhile stays where they
// put it. Read from X: the window's frame.
TEST_F(TGtk, AWindowPushedAsideByASmallerScreenComesBackWhenItGrows) {
  if (RunOnTwoMonitors()) return;
  ASSERT_TRUE(WindowManagerRunning());
  TApplication app;
  app.Initialize();
  TForm* main = nullptr;
  ASSERT_NO_FATAL_FAILURE(main = MainFormAt(app, kRightMonitor.X + 300));
  TXFrame before, frame;
  ASSERT_TRUE(XFrameRect(main->Handle(), before));
  const auto settledAt = [&](int X, int Y) {
    return PumpUntil(
        [&] { return XFrameRect(main->Handle(), frame) && frame.X == X && frame.Y == Y; }, 5000);
  };
  const auto pushedInto = [&](int Width) {
    return PumpUntil(
        [&] { return XFrameRect(main->Handle(), frame) && frame.X + frame.Width <= Width; }, 5000);
  };
  ASSERT_TRUE(UnplugRightMonitor()) << "the X server kept the monitor";
  ASSERT_TRUE(pushedInto(kLeftMonitor.Width)) << "the window stays at " << frame.X;
  ASSERT_TRUE(PlugRightMonitor()) << "the X server did not take the monitor back";
  EXPECT_TRUE(settledAt(before.X, before.Y))
      << "the window stays at " << frame.X << ", " << frame.Y << " where it stood at " << before.X
      << ", " << before.Y;
  // Moved by the person on the small screen, it stays where they put it.
  ASSERT_TRUE(UnplugRightMonitor());
  ASSERT_TRUE(pushedInto(kLeftMonitor.Width));
  PumpUntil([] { return false; }, 600);  // the screen settles
  gtk_window_move(GTK_WINDOW(main->Handle()), 100, 150);
  ASSERT_TRUE(PumpUntil(
      [&] { return XFrameRect(main->Handle(), frame) && frame.X != before.X && frame.X < 300; },
      5000));
  const TXFrame moved = frame;
  ASSERT_TRUE(PlugRightMonitor());
  PumpUntil([] { return false; }, 800);
  ASSERT_TRUE(XFrameRect(main->Handle(), frame));
  EXPECT_EQ(frame.X, moved.X) << "the window went back past the person's move";
  EXPECT_EQ(frame.Y, moved.Y);
}

}  // namespace
