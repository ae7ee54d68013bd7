// A failure raised in a callback that GLib or GTK calls, or in a handler of
// the program's (a paint, a menu item's click, a timer's tick, a worker's
// call): it never unwinds through the libraries' frames; one error box tells
// it once the callback has returned, and the loop and the window go on.

#include <glib-unix.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <functional>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/ReportFromLoop.h"
#include "platform/rtl/SysUtils.h"
#include "platform/rtl/Thread.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/Timers.h"
#include "tests/support/ErrorBoxes.h"
#include "tests/support/WindowSystem.h"

namespace {

struct CallbackFailure : ::testing::Test {
  void SetUp() override { ASSERT_NO_THROW(Application->Initialize()) << "needs a display"; }
};

TEST_F(CallbackFailure, IsToldAfterTheCallbackReturnedAndTheLoopGoesOn) {
  const struct {
    const char* Kind;
    std::function<void()> Start;
  } kinds[] = {
      {"an object's signal",
       [] {
         GCancellable* cancel = g_cancellable_new();
         g_signal_connect(
             cancel, "cancelled",
             G_CALLBACK((Guarded<[](GCancellable*, gpointer) { FailInThisTurn("signal"); }>())),
             nullptr);
         g_cancellable_cancel(cancel);
         g_object_unref(cancel);
       }},
      {"a widget's signal",
       [] {
         GtkWidget* button = g_object_ref_sink(gtk_button_new());
         g_signal_connect(
             button, "clicked",
             G_CALLBACK((Guarded<[](GtkButton*, gpointer) { FailInThisTurn("click"); }>())),
             nullptr);
         gtk_button_clicked(GTK_BUTTON(button));
         g_object_unref(button);
       }},
      {"an idle source",
       [] {
         g_idle_add(Guarded<[](gpointer) -> gboolean { FailInThisTurn("idle"); }>(), nullptr);
       }},
      {"a timeout",
       [] {
         g_timeout_add(1, Guarded<[](gpointer) -> gboolean { FailInThisTurn("timeout"); }>(),
                       nullptr);
       }},
      {"a descriptor's watch",
       [] {
         int ends[2];
         ASSERT_EQ(pipe(ends), 0);
         ASSERT_EQ(write(ends[1], "x", 1), 1);
         g_unix_fd_add(ends[0], G_IO_IN,
                       Guarded<[](gint fd, GIOCondition, gpointer writeEnd) -> gboolean {
                         close(fd);
                         close(GPOINTER_TO_INT(writeEnd));
                         FailInThisTurn("watch");
                       }>(),
                       GINT_TO_POINTER(ends[1]));
       }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Kind);
    TErrorBoxes boxes;
    k.Start();
    boxes.ExpectOneAfterTheCallback();
  }
}

// A control that paints green, and fails once when asked to.
class TFailingPaint : public TCustomControl {
 public:
  using TCustomControl::TCustomControl;
  bool FailOnce = false;

 protected:
  void Paint(cairo_t* Cr) override {
    if (FailOnce) {
      FailOnce = false;
      FailInThisTurn("paint");
    }
    cairo_set_source_rgb(Cr, 0, 0.8, 0);
    cairo_paint(Cr);
  }
};

// The control's middle as X shows it.
unsigned MiddleColour(TCustomControl& Control) {
  int x = 0, y = 0;
  if (!XScreenOrigin(Control.Handle(), x, y)) return 0;
  const std::vector<unsigned> colours =
      ScreenColours(x + Control.GetWidth() / 2, y + Control.GetHeight() / 2, 1, 1);
  return colours.empty() ? 0 : colours[0];
}

TEST_F(CallbackFailure, OfAHandlerIsToldOnceAfterItReturnedAndTheWindowGoesOnDrawing) {
  TForm form(nullptr);
  form.SetBounds(30, 30, 240, 160);
  TMainMenu menu(&form);
  auto* file = new TMenuItem(&menu);
  file->SetCaption("&File");
  menu.Items()->Add(file);
  auto* item = new TMenuItem(&menu);
  item->SetCaption("&Go");
  file->Add(item);
  form.SetMenu(&menu);
  auto* paint = new TFailingPaint(&form);
  paint->SetParent(&form);
  paint->SetBounds(10, 10, 120, 80);
  TTimer timer(&form);
  timer.SetInterval(1);
  timer.SetEnabled(false);
  form.Show();
  // Other programs' windows on the display do not hide the control.
  gtk_window_set_keep_above(GTK_WINDOW(form.Handle()), TRUE);
  ASSERT_TRUE(WaitWindowPlaced(form.Handle()));
  ASSERT_TRUE(WaitWindowPainted(paint->Handle()));
  ASSERT_EQ(MiddleColour(*paint), 0x00CC00u);

  const struct {
    const char* Kind;
    std::function<void()> Start;
  } handlers[] = {
      {"a draw",
       [&] {
         paint->FailOnce = true;
         paint->Invalidate();
       }},
      {"a menu item's activation",
       [&] {
         item->OnClick = [](TObject*) { FailInThisTurn("menu item"); };
         gtk_menu_item_activate(GTK_MENU_ITEM(item->Widget()));
       }},
      {"a timer's tick",
       [&] {
         timer.SetOnTimer([&](TObject*) {
           timer.SetEnabled(false);
           FailInThisTurn("tick");
         });
         timer.SetEnabled(true);
       }},
      {"a worker's call",
       [] {
         std::thread worker([] { TThread::Queue([] { FailInThisTurn("worker's call"); }); });
         worker.join();
       }},
  };
  for (const auto& h : handlers) {
    SCOPED_TRACE(h.Kind);
    TErrorBoxes boxes;
    h.Start();
    boxes.ExpectOneAfterTheCallback();
    paint->Invalidate();
    ASSERT_TRUE(WaitWindowPainted(paint->Handle()));
    EXPECT_EQ(MiddleColour(*paint), 0x00CC00u) << "the window no longer draws";
  }
}

TEST_F(CallbackFailure, KeptAgainBeforeItsBoxClosedIsToldOnce) {
  TErrorBoxes boxes;
  const std::exception_ptr lack = std::make_exception_ptr(std::bad_alloc());
  // Met again while the box stands, as a paint that fails once more when the
  // box's loop runs.
  boxes.WhileShown = [&] {
    ReportFromLoop(lack);
    for (int i = 0; i < 5; ++i) g_main_context_iteration(nullptr, FALSE);
  };
  // Two draws that failed alike in one turn.
  ReportFromLoop(lack);
  ReportFromLoop(std::make_exception_ptr(std::bad_alloc()));
  ASSERT_TRUE(LoopTurnsUntil([&] { return !boxes.Shown.empty(); }));
  const gint64 settled = g_get_monotonic_time() + 200000;
  LoopTurnsUntil([&] { return g_get_monotonic_time() > settled; });
  EXPECT_EQ(boxes.Shown.size(), 1u);

  // Once its box has closed, the failure met again is told again.
  ReportFromLoop(lack);
  EXPECT_TRUE(LoopTurnsUntil([&] { return boxes.Shown.size() == 2; }));
}

}  // namespace
