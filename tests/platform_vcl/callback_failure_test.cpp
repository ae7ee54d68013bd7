// A failure raised in a callback that GLib or GTK calls: it never unwinds
// through their frames; the error box tells it once the callback has
// returned, and the loop goes on.

#include <glib-unix.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

namespace {

// Callbacks running now: a box shown while one runs would run the loop
// inside the library's frames.
int gInside = 0;

struct TInside {
  TInside() { ++gInside; }
  ~TInside() { --gInside; }
};

[[noreturn]] void Fail(const char* Kind) {
  TInside inside;
  throw Exception(std::string(Kind) + " failed");
}

// The text of each error box GTK shows, with the callbacks running then; the
// box is answered as a user would.
struct TShownBoxes {
  std::vector<std::string> Texts;
  std::vector<int> Inside;
  guint Source = 0;
  TShownBoxes() {
    Source = g_timeout_add(5, Guarded([](gpointer self) -> gboolean {
                             static_cast<TShownBoxes*>(self)->AnswerShown();
                             return G_SOURCE_CONTINUE;
                           }),
                           this);
  }
  ~TShownBoxes() { g_source_remove(Source); }
  void AnswerShown() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
      if (!GTK_IS_MESSAGE_DIALOG(w->data) || !gtk_widget_get_visible(GTK_WIDGET(w->data))) continue;
      gchar* text = nullptr;
      g_object_get(w->data, "text", &text, nullptr);
      Texts.push_back(text ? text : "");
      Inside.push_back(gInside);
      g_free(text);
      gtk_dialog_response(GTK_DIALOG(w->data), GTK_RESPONSE_OK);
    }
    g_list_free(windows);
  }
};

bool LoopUntil(const std::function<bool()>& Done) {
  const gint64 end = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  while (!Done() && g_get_monotonic_time() < end) g_main_context_iteration(nullptr, TRUE);
  return Done();
}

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
         g_signal_connect(cancel, "cancelled",
                          G_CALLBACK(Guarded([](GCancellable*, gpointer) { Fail("signal"); })),
                          nullptr);
         g_cancellable_cancel(cancel);
         g_object_unref(cancel);
       }},
      {"a widget's signal",
       [] {
         GtkWidget* button = g_object_ref_sink(gtk_button_new());
         g_signal_connect(button, "clicked",
                          G_CALLBACK(Guarded([](GtkButton*, gpointer) { Fail("click"); })),
                          nullptr);
         gtk_button_clicked(GTK_BUTTON(button));
         g_object_unref(button);
       }},
      {"an idle source",
       [] { g_idle_add(Guarded([](gpointer) -> gboolean { Fail("idle"); }), nullptr); }},
      {"a timeout",
       [] { g_timeout_add(1, Guarded([](gpointer) -> gboolean { Fail("timeout"); }), nullptr); }},
      {"a descriptor's watch",
       [] {
         int ends[2];
         ASSERT_EQ(pipe(ends), 0);
         ASSERT_EQ(write(ends[1], "x", 1), 1);
         g_unix_fd_add(ends[0], G_IO_IN,
                       Guarded([](gint fd, GIOCondition, gpointer writeEnd) -> gboolean {
                         close(fd);
                         close(GPOINTER_TO_INT(writeEnd));
                         Fail("watch");
                       }),
                       GINT_TO_POINTER(ends[1]));
       }},
  };
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.Kind);
    TShownBoxes boxes;
    k.Start();
    ASSERT_TRUE(LoopUntil([&] { return !boxes.Texts.empty(); })) << "no box told the failure";
    bool later = false;
    g_idle_add(
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &later);
    EXPECT_TRUE(LoopUntil([&] { return later; })) << "the loop stopped";
    ASSERT_EQ(boxes.Texts.size(), 1u);
    EXPECT_NE(boxes.Texts[0].find("failed"), std::string::npos) << boxes.Texts[0];
    EXPECT_EQ(boxes.Inside[0], 0) << "the box ran inside the callback";
  }
}

}  // namespace
