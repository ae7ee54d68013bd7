#pragma once
// The error boxes the program shows, seen through X and answered as a person
// would, with the turn of the test's main loop each one showed in: a box
// shown in the turn its failure was met opened inside the callback that
// failed (a box's own loop runs within that turn), one shown in a later turn
// came from the loop after the callback had returned.

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/SysUtils.h"
#include "tests/support/XInput.h"
#include "tests/support/XWindows.h"

// The test's turns of the main loop, and the turn a failure was last met in.
inline std::atomic<int> gLoopTurn{0};
inline std::atomic<int> gFailedInTurn{-1};

// Runs the main loop a turn at a time until Done holds; false after Seconds.
inline bool LoopTurnsUntil(const std::function<bool()>& Done, int Seconds = 10) {
  const gint64 end = g_get_monotonic_time() + Seconds * G_USEC_PER_SEC;
  while (!Done() && g_get_monotonic_time() < end) {
    ++gLoopTurn;
    g_main_context_iteration(nullptr, TRUE);
  }
  return Done();
}

// Notes the turn and raises "What failed".
[[noreturn]] inline void FailInThisTurn(const std::string& What) {
  gFailedInTurn = gLoopTurn.load();
  throw Exception(What + " failed");
}

struct TErrorBoxes {
  struct TBox {
    std::string Text;
    int Turn = 0;
  };
  std::vector<TBox> Shown;
  // Runs once, while the next box stands, before it is answered.
  std::function<void()> WhileShown;
  guint Source = 0;

  TErrorBoxes() {
    Source = g_timeout_add(5, Guarded<[](gpointer self) -> gboolean {
                             static_cast<TErrorBoxes*>(self)->AnswerShown();
                             return G_SOURCE_CONTINUE;
                           }>(),
                           this);
    // A box that opens while another stands is answered too.
    g_source_set_can_recurse(g_main_context_find_source_by_id(nullptr, Source), TRUE);
  }
  ~TErrorBoxes() { g_source_remove(Source); }
  TErrorBoxes(const TErrorBoxes&) = delete;
  TErrorBoxes& operator=(const TErrorBoxes&) = delete;

  // A box is taken once X shows it: the window manager lists it among the
  // process's windows (at once where no window manager lists windows).
  static bool OnScreen(GtkWidget* Box) {
    const unsigned long window = XWindowOf(Box);
    if (!window) return false;
    if (!WindowManagerListsWindows()) return true;
    const std::vector<unsigned long> listed = ClientWindowsOf(getpid());
    return std::find(listed.begin(), listed.end(), window) != listed.end();
  }

  void AnswerShown() {
    GList* windows = gtk_window_list_toplevels();
    for (GList* w = windows; w; w = w->next) {
      GtkWidget* box = GTK_WIDGET(w->data);
      if (!GTK_IS_MESSAGE_DIALOG(box) || !gtk_widget_get_visible(box) ||
          g_object_get_data(G_OBJECT(box), "test-answered") || !OnScreen(box))
        continue;
      g_object_set_data(G_OBJECT(box), "test-answered", box);
      gchar* text = nullptr;
      g_object_get(box, "text", &text, nullptr);
      Shown.push_back({text ? text : "", gLoopTurn.load()});
      g_free(text);
      if (WhileShown) std::exchange(WhileShown, nullptr)();
      gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_OK);
    }
    g_list_free(windows);
  }

  // One box told the failure, in a turn of the loop after the one the failure
  // was met in, and the loop goes on.
  void ExpectOneAfterTheCallback() {
    ASSERT_TRUE(LoopTurnsUntil([&] { return !Shown.empty(); })) << "no box told the failure";
    bool later = false;
    g_idle_add(
        [](gpointer flag) -> gboolean {
          *static_cast<bool*>(flag) = true;
          return G_SOURCE_REMOVE;
        },
        &later);
    EXPECT_TRUE(LoopTurnsUntil([&] { return later; })) << "the loop stopped";
    // A second box would come at the loop's next turns.
    const gint64 settled = g_get_monotonic_time() + 100000;
    LoopTurnsUntil([&] { return g_get_monotonic_time() > settled; });
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_NE(Shown[0].Text.find("failed"), std::string::npos) << Shown[0].Text;
    EXPECT_GT(Shown[0].Turn, gFailedInTurn.load()) << "the box opened inside the callback";
  }
};
