#pragma once
// Whether an action of a page opens the curve editor: the window's page tests
// and its import tests ask it alike.

#include <glib.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/frmGraph.h"
#include "app/frmInterface.h"
#include "controls/zr_buttons.h"
#include "tests/support/FrmInterfaceTestPeer.h"
#include "tests/support/Waits.h"

namespace pagetest {

// Runs Act; answers whether a curve editor was open while it ran (and
// cancels it). The editor is modal, so it is looked for from a timer that
// fires inside its loop, or after Act when none opened.
inline bool EditorOpenedBy(TfrmInterface& Form, const std::function<void()>& Act) {
  struct TWatch {
    TfrmInterface* Form;
    bool Opened = false, Fired = false;
  } watch{&Form};
  const guint watcher = g_timeout_add(
      30,
      [](gpointer p) -> gboolean {
        auto* w = static_cast<TWatch*>(p);
        w->Fired = true;
        w->Opened = TPeer::GraphForm(*w->Form) != nullptr;
        if (w->Opened) TPeer::GraphForm(*w->Form)->btnCancel->Click();
        return G_SOURCE_REMOVE;
      },
      &watch);
  Act();
  if (!PumpUntil([&] { return watch.Fired; }, 2500)) {
    g_source_remove(watcher);
    ADD_FAILURE() << "the timer that looks for the curve editor never fired";
  }
  return watch.Opened;
}

}  // namespace pagetest
