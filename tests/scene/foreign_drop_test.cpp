// Drops dragged from another window through the X server, as a user drags
// text or a file out of another program: the window under the drop has lost
// the keyboard to the drag's source. The spin edit keeps its selection
// meanwhile, a drop on the selection replaces it as in a GTK entry, and text
// the field cannot take whole changes nothing; a file dropped on a list is
// refused, and the program it came from is told so.

#include <X11/keysym.h>
#include <glib/gstdio.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <string>

#include "controls/XwSpinEdit.h"
#include "controls/zr_controls_register.h"
#include "controls/zr_listbox.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"
#include "scene/zr_scene.h"
#include "scene/zr_scene_unit.h"
#include "tests/scene/scene_form.h"
#include "tests/scene/visual_scene.h"
#include "tests/support/CommaLocale.h"
#include "tests/support/Waits.h"
#include "tests/support/WindowSystem.h"
#include "tests/support/XInput.h"

namespace foreign_drop {

// A window of its own whose box starts a drag of text or of a file's URI,
// as another program's would; it notes how the drag ended.
class TDragSource {
 public:
  TDragSource() {
    Window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_move(GTK_WINDOW(Window), 120, 520);
    Box = gtk_event_box_new();
    gtk_widget_set_size_request(Box, 160, 60);
    gtk_container_add(GTK_CONTAINER(Window), Box);
    gtk_drag_source_set(Box, GDK_BUTTON1_MASK, nullptr, 0, GDK_ACTION_COPY);
    g_signal_connect(Box, "drag-data-get", G_CALLBACK(OnDataGet), this);
    g_signal_connect(Box, "drag-end", G_CALLBACK(OnEnd), this);
    g_signal_connect(Box, "drag-failed", G_CALLBACK(OnFailed), this);
  }
  ~TDragSource() { gtk_widget_destroy(Window); }

  void Offer(const std::string& Data, bool Uri) {
    Payload = Data;
    AsUri = Uri;
    GtkTargetList* targets = gtk_target_list_new(nullptr, 0);
    if (Uri)
      gtk_target_list_add_uri_targets(targets, 0);
    else
      gtk_target_list_add_text_targets(targets, 0);
    gtk_drag_source_set_target_list(Box, targets);
    gtk_target_list_unref(targets);
    Ended = false;
    Failed = false;
    Succeeded = false;
  }

  GtkWidget* Window = nullptr;
  GtkWidget* Box = nullptr;
  std::string Payload;
  bool AsUri = false;
  bool Ended = false;
  bool Failed = false;  // no window took the drop, or the one that had it refused it
  bool Succeeded = false;

 private:
  static void OnDataGet(GtkWidget*, GdkDragContext*, GtkSelectionData* Data, guint, guint,
                        void* Self) {
    auto* source = static_cast<TDragSource*>(Self);
    if (source->AsUri) {
      gchar* uris[] = {const_cast<gchar*>(source->Payload.c_str()), nullptr};
      gtk_selection_data_set_uris(Data, uris);
    } else {
      gtk_selection_data_set_text(Data, source->Payload.c_str(), -1);
    }
  }
  static void OnEnd(GtkWidget*, GdkDragContext* Context, void* Self) {
    auto* source = static_cast<TDragSource*>(Self);
    source->Succeeded = !source->Failed && gdk_drag_drop_succeeded(Context);
    source->Ended = true;
  }
  static gboolean OnFailed(GtkWidget*, GdkDragContext*, GtkDragResult, void* Self) {
    static_cast<TDragSource*>(Self)->Failed = true;
    return FALSE;
  }
};

// Runs the main loop for about Ms milliseconds.
void Pump(int Ms) {
  const gint64 until = g_get_monotonic_time() + gint64(Ms) * 1000;
  while (g_get_monotonic_time() < until) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(2000);
  }
}

// The middle of character Index of an entry's text, in the entry's pixels.
int EntryCharX(GtkWidget* Entry, int Index) {
  PangoLayout* layout = gtk_entry_get_layout(GTK_ENTRY(Entry));
  int x = 0, y = 0;
  gtk_entry_get_layout_offsets(GTK_ENTRY(Entry), &x, &y);
  const char* text = pango_layout_get_text(layout);
  PangoRectangle r;
  pango_layout_index_to_pos(layout, int(g_utf8_offset_to_pointer(text, Index) - text), &r);
  return x + PANGO_PIXELS(r.x + r.width / 2);
}

class ForeignDropTest : public VisualTest, public TSceneForm {
 public:
  static void SetUpTestSuite() {
    StartSceneForms();
    RegisterStandardControls();
  }

 protected:
  ForeignDropTest() : TSceneForm(700, 300, 300) {
    List = new TzrListBox(&Form);
    List->SetBounds(10, 10, 200, 200);
    List->SetParent(SceneRoot);
    for (const char16_t* t : {u"Model", u"Build", u"Display"}) {
      auto* item = new TzrListBoxItem(&Form);
      item->SetText(t);
      item->SetHeight(30);
      item->SetParent(List);
    }
    List->SetItemIndex(0);
    // The RPM window's gear ratio.
    SpinEdit = new TXwSpinEdit(&Form);
    SpinEdit->SetBounds(340, 20, 200, 26);
    SpinEdit->SetParent(Form.Client());
    SpinEdit->SetCheckOptions(CheckOptionBit(coCheckOnExit) | CheckOptionBit(coCropBeyondLimit));
    SpinEdit->SetMaxValue(100000000.0);
    SpinEdit->SetMinValue(1.0);
    SpinEdit->SetIncrement(0.01);
    SpinEdit->SetValueType(vtFloat);
  }

  // Shows the source's window, then the form, which takes the keyboard.
  void ShowForm() {
    gtk_widget_show_all(Source.Window);
    ASSERT_TRUE(WaitWindowPlaced(Source.Window)) << "the source window did not come to rest";
    Form.Show();
    GtkWidget* top = gtk_widget_get_toplevel(View->Handle());
    ASSERT_TRUE(WaitWindowPlaced(top)) << "the window did not come to rest";
    ASSERT_TRUE(WaitActive(top));
    ASSERT_TRUE(XInputAvailable());
    PutEntryBeside(View->Handle(), 340, 80, Entry);
  }

  // Clicks a widget of the form: its window takes the keyboard back.
  void ClickWidget(GtkWidget* W) {
    int x = 0, y = 0;
    ASSERT_TRUE(XWidgetPoint(W, 20, 12, x, y));
    XClickAt(x, y);
    ASSERT_TRUE(XInputHandled()) << XInputReport();
    ASSERT_TRUE(PumpUntil([W] { return gtk_widget_is_focus(W); }, 2500)) << XKeyboardFocus();
  }

  // Drags from the source's box to the widget's point (X, Y) and drops
  // there; false when the drag never ended.
  bool DragTo(GtkWidget* W, int X, int Y) {
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    if (!XWidgetPoint(Source.Box, 80, 30, fromX, fromY) || !XWidgetPoint(W, X, Y, toX, toY))
      return false;
    XMoveTo(fromX, fromY);
    XButton(1, true);
    if (!XInputHandled()) return false;
    for (int step = 1; step <= 10; ++step) {
      XMoveTo(fromX + (toX - fromX) * step / 10, fromY + (toY - fromY) * step / 10);
      Pump(30);
    }
    // A few moves over the target, so that it has the data and answers.
    for (int wiggle : {1, -1, 0}) {
      XMoveTo(toX + wiggle, toY);
      Pump(100);
    }
    XButton(1, false);
    return PumpUntil([this] { return Source.Ended; }, 2500);
  }

  TzrListBox* List = nullptr;
  TXwSpinEdit* SpinEdit = nullptr;
  GtkWidget* Entry = nullptr;
  TDragSource Source;
};

// "3.5" dragged from another window onto the selected "2.5" of "12.50":
// the selection stood while the other window had the keyboard, and the drop
// replaces it, 13.50 as in a GTK entry. Dropped behind the text, where the
// field would hold a second separator, it is refused whole: the field and
// its selection stay, where a GTK entry takes 12.503.5.
TEST_F(ForeignDropTest, ADropOnTheGearRatioIsTakenWholeOrNotAtAll) {
  const TPointLocale numbers;  // the table spells the invariant number text
  ShowForm();
  const struct {
    const char* Name;
    bool OnSelection;
    const char *Entry, *Field;
  } cases[] = {
      {"on the selection", true, "13.50", "13.50"},
      {"behind the text", false, "12.503.5", "12.50"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    for (const bool field : {false, true}) {
      SCOPED_TRACE(field ? "the spin edit" : "a GTK entry");
      GtkWidget* target = field ? SpinEdit->Entry() : Entry;
      if (field)
        SpinEdit->SetValue(12.5);
      else
        gtk_entry_set_text(GTK_ENTRY(Entry), "12.50");
      ClickWidget(target);
      ASSERT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(target))), "12.50");
      gtk_editable_select_region(GTK_EDITABLE(target), 1, 4);
      Source.Offer("3.5", false);
      const int x = c.OnSelection ? EntryCharX(target, 2) : 180;
      ASSERT_TRUE(DragTo(target, x, 12)) << "the drag did not end";
      EXPECT_EQ(std::string(gtk_entry_get_text(GTK_ENTRY(target))), field ? c.Field : c.Entry);
      if (!c.OnSelection) {
        int start = 0, end = 0;
        gtk_editable_get_selection_bounds(GTK_EDITABLE(target), &start, &end);
        const std::string text = gtk_entry_get_text(GTK_ENTRY(target));
        EXPECT_EQ(text.substr(size_t(start), size_t(end - start)), "2.5") << "the selection";
      }
    }
  }
}

// A file dragged from another window onto an item of the list is refused:
// the program it came from learns the drop failed, and the list stays as
// it was.
TEST_F(ForeignDropTest, AFileDroppedOnAListIsRefused) {
  gchar* path = nullptr;
  const int fd = g_file_open_tmp("esctool-drop-XXXXXX.txt", &path, nullptr);
  ASSERT_GE(fd, 0);
  close(fd);
  gchar* uri = g_filename_to_uri(path, nullptr, nullptr);
  ShowForm();
  Source.Offer(uri, true);
  int x = 0, y = 0;
  const TzrRect item = List->GetItem(1)->GetAbsoluteRect();
  x = int(item.Left + 40), y = int((item.Top + item.Bottom) / 2);
  EXPECT_TRUE(DragTo(View->Handle(), x, y)) << "the drag did not end";
  EXPECT_FALSE(Source.Succeeded) << "the drop was reported as taken";
  EXPECT_EQ(UTF16ToUTF8(List->GetItem(1)->GetText()), "Build");
  EXPECT_EQ(List->GetItemIndex(), 0);
  g_unlink(path);
  g_free(uri);
  g_free(path);
}

}  // namespace foreign_drop
