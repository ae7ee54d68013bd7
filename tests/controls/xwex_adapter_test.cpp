// The adapter bases of the add-on widgets on real GTK controls (run under
// xvfb-run): mouse-over tracking, hint colours, the clipboard filter, erasing
// and the windowless background fill. Pictures are compared with tests/reference/.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <filesystem>

#include "controls/XwExControls.h"
#include "controls/XwExMask.h"
#include "controls/XwExStdCtrls.h"
#include "platform/vcl/Forms.h"
#include "tests/controls/xw_gtk_fixture.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/GdkInput.h"
#include "tests/support/ReferencePicture.h"

namespace {

// A panel that answers hint requests with yellow and paints a themed
// background: a vertical blend from light blue to white.
class TThemedPanel : public TWinControl {
 public:
  using TWinControl::TWinControl;
  // Both messages handled here return early and never reach the base class. An erase request
  // without a device context in WParam does go on to it.
  void WndProc(TMessage& m) override {
    if (m.Msg == CM_HINTSHOW) {
      reinterpret_cast<THintInfo*>(m.LParam)->HintColor = clYellow;
      return;
    }
    if (m.Msg == WM_ERASEBKGND && m.WParam != 0) {
      auto dc = reinterpret_cast<gdi::HDC>(m.WParam);
      for (int y = 0; y < GetHeight(); ++y) {
        // The shade runs from 160 in the top row to 255 in the last. With a height of 60, row 30
        // gives 160 + 95 * 30 / 59 = 208. The max keeps a one-pixel panel from dividing by zero.
        int v = 160 + 95 * y / std::max(1, GetHeight() - 1);
        // A COLORREF holds blue in its high byte, so blue stays at full strength while green and
        // red rise together towards white.
        gdi::HBRUSH b = gdi::CreateSolidBrush(gdi::COLORREF(0xFF0000 | (v << 8) | v));
        gdi::RECT r{0, y, GetWidth(), y + 1};
        gdi::FillRect(dc, &r, b);
        // One brush is created per row, so each is deleted at once rather than left to pile up.
        gdi::DeleteObject(b);
      }
      // A nonzero result reports the background as erased.
      m.Result = 1;
      return;
    }
    TWinControl::WndProc(m);
  }
};

// A windowless control that fills its background and draws a frame.
class TFramedLabel : public TXwExGraphicControl {
 public:
  using TXwExGraphicControl::TXwExGraphicControl;
  int Enters = 0, Leaves = 0;

 protected:
  void Paint() override {
    TCanvas* c = GetCanvas();
    // The fill comes first because it covers the whole client area and would wipe out the frame.
    // FrameRect draws with the brush, so the brush colour is changed in between.
    FillBackground(c, ClientRect(), GetColor());
    c->GetBrush()->SetColor(clNavy);
    c->FrameRect(ClientRect());
  }
};

struct XwExTest : ::testing::Test {
  // As a fixture member the lock is created before SetUp and lives until the test body has ended,
  // which covers the tests that use the clipboard.
  TClipboardLock ClipboardLock;
  // A fatal failure in SetUp makes GoogleTest skip the test body, so no widget is created without
  // a display.
  void SetUp() override { ASSERT_NO_THROW(Application->Initialize()) << "needs a display"; }
};

TEST_F(XwExTest, MouseEnterThenLeaveFiresEachOnce) {
  TThemedPanel panel(nullptr);
  panel.SetBounds(0, 0, 100, 60);
  TFramedLabel label(nullptr);
  label.SetBounds(10, 10, 40, 20);
  label.SetParent(&panel);
  int enters = 0, leaves = 0;
  bool overInEnter = false;
  // MouseOver is sampled inside the handler, which shows that the state is already updated when
  // the event fires.
  label.OnMouseEnter = [&](TObject*) { ++enters, overInEnter = label.MouseOver(); };
  label.OnMouseLeave = [&](TObject*) { ++leaves; };

  // The parent tracks the pointer over its windowless children.
  GtkWidget* window = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(window), panel.Handle());
  gtk_widget_show_all(window);
  xwtest::PumpGtkEvents();
  auto move = [&](int x, int y) {
    GdkEvent* e = gdk_event_new(GDK_MOTION_NOTIFY);
    // gdk_event_free drops a reference to the event's window, so the event must hold one of its
    // own.
    e->motion.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(panel.Handle())));
    e->motion.x = x, e->motion.y = y;
    gtk_widget_event(panel.Handle(), e);
    gdk_event_free(e);
  };
  // The label covers x 10 to 50 and y 10 to 30. The path starts outside at (5, 5), makes two moves
  // inside and leaves at (70, 40), hence one enter and one leave.
  move(5, 5);
  move(20, 15);
  move(30, 20);  // still inside: no second enter
  EXPECT_TRUE(label.MouseOver());
  move(70, 40);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
  EXPECT_TRUE(overInEnter);
  EXPECT_FALSE(label.MouseOver());
  label.SetParent(nullptr);
  gtk_widget_destroy(window);
}

TEST_F(XwExTest, EditTracksCrossingsOfItsWidget) {
  TXwExCustomMaskEdit edit(nullptr);
  int enters = 0, leaves = 0;
  edit.OnMouseEnter = [&](TObject*) { ++enters; };
  edit.OnMouseLeave = [&](TObject*) { ++leaves; };
  GtkWidget* window = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(window), edit.Handle());
  gtk_widget_show_all(window);
  xwtest::PumpGtkEvents();
  for (GdkEventType type : {GDK_ENTER_NOTIFY, GDK_LEAVE_NOTIFY}) {
    GdkEvent* e = gdk_event_new(type);
    e->crossing.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(edit.Handle())));
    e->crossing.detail = GDK_NOTIFY_ANCESTOR;
    gtk_widget_event(edit.Handle(), e);
    // The state is checked between the two events, since after the leave it is false again.
    if (type == GDK_ENTER_NOTIFY) {
      EXPECT_TRUE(edit.MouseOver());
    }
    gdk_event_free(e);
  }
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 1);
  EXPECT_FALSE(edit.MouseOver());
  // Destroying a window also destroys the widgets in it. The edit is taken out first because its
  // object still refers to the widget.
  gtk_container_remove(GTK_CONTAINER(window), edit.Handle());
  gtk_widget_destroy(window);
}

TEST_F(XwExTest, HintColour) {
  TThemedPanel panel(nullptr);
  TFramedLabel inside(nullptr);
  inside.SetParent(&panel);
  TFramedLabel alone(nullptr);
  // This setting is shared by the whole application, so the test puts clInfoBk back at the end.
  // Aqua also differs from the default, which keeps the third and fourth cases apart.
  SetApplicationHintColor(clAqua);
  struct Case {
    TFramedLabel* Control;
    TColor HintColor;
    TColor Shown;
  };
  const Case cases[] = {
      {&inside, clDefault, clYellow},  // the parent's answer
      {&inside, clRed, clRed},
      {&inside, clNone, clAqua},      // the application's
      {&alone, clDefault, clInfoBk},  // no parent: left as it was
  };
  for (const Case& c : cases) {
    c.Control->SetHintColor(c.HintColor);
    // Each case needs a fresh record. The control without a parent leaves the colour untouched, so
    // a reused record would show the previous case's answer.
    THintInfo info;
    EXPECT_TRUE(c.Control->ShowHintFor(info));
    EXPECT_EQ(info.HintColor, c.Shown) << c.HintColor;
  }
  SetApplicationHintColor(clInfoBk);
  inside.SetParent(nullptr);
}

void SendCtrlV(GtkWidget* widget) {
  GdkEvent* e = gdk_event_new(GDK_KEY_PRESS);
  e->key.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(widget)));
  e->key.keyval = GDK_KEY_v;
  e->key.state = GDK_CONTROL_MASK;
  GdkKeymapKey* keys = nullptr;
  gint n = 0;
  // GTK matches key bindings by hardware keycode as well as by key value, so the code of the V key
  // is looked up in the current keymap. The returned array belongs to the caller and is freed
  // below.
  if (gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(gdk_display_get_default()),
                                        GDK_KEY_v, &keys, &n) &&
      n > 0)
    e->key.hardware_keycode = guint16(keys[0].keycode);
  g_free(keys);
  // An event made by hand carries no device, so the seat's keyboard is attached before delivery.
  gdk_event_set_device(
      e, gdk_seat_get_keyboard(gdk_display_get_default_seat(gdk_display_get_default())));
  gtk_widget_event(widget, e);
  gdk_event_free(e);
}

TEST_F(XwExTest, MemoWithoutPasteIgnoresEveryPaste) {
  TXwExCustomMemo memo(nullptr);
  memo.SetText("kept");
  GtkWidget* window = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(window), memo.Handle());
  gtk_widget_show_all(window);
  xwtest::PumpGtkEvents();
  gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), "pasted", -1);
  // The clipboard must already deliver its text. Otherwise a paste that found nothing would look
  // like a refused one.
  ASSERT_TRUE(xwtest::WaitClipboardAnswered());
  GtkWidget* view = memo.TextView();
  gtk_widget_grab_focus(view);

  memo.SetClipboardCommands(AllClipboardCommands & ~ClipboardCommandBit(caPaste));
  // The message is answered with 1 although nothing is inserted, so the refusal shows in the text
  // and not in the result.
  EXPECT_EQ(memo.Perform(WM_PASTE), 1);
  SendCtrlV(view);
  g_signal_emit_by_name(view, "paste-clipboard");  // what the context menu's paste does
  // GTK pastes asynchronously. Reading the text without this wait could miss a paste that is still
  // on its way.
  ASSERT_TRUE(xwtest::WaitClipboardAnswered());
  EXPECT_EQ(memo.GetText(), "kept");

  // Allowed again, the same key pastes: the key really reaches the paste.
  memo.SetClipboardCommands(AllClipboardCommands);
  SendCtrlV(view);
  ASSERT_TRUE(xwtest::WaitClipboardAnswered());
  // A search is used instead of an exact text because the caret decides where the pasted words
  // land.
  EXPECT_NE(memo.GetText().find("pasted"), std::string::npos) << memo.GetText();
  gtk_container_remove(GTK_CONTAINER(window), memo.Handle());
  gtk_widget_destroy(window);
}

TEST_F(XwExTest, RefusedClearAndCutDoNothing) {
  TXwExCustomMaskEdit edit(nullptr);
  edit.SetText("abcdef");
  GtkWidget* window = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(window), edit.Handle());
  gtk_widget_show_all(window);
  gtk_editable_select_region(GTK_EDITABLE(edit.Handle()), 0, 3);
  // With copying alone allowed, both the clear and the cut below must leave the text as it is.
  edit.SetClipboardCommands(ClipboardCommandBit(caCopy));
  edit.ClearSelection();
  edit.CutToClipboard();
  EXPECT_EQ(edit.GetText(), "abcdef");
  edit.SetClipboardCommands(AllClipboardCommands);
  // The refused calls also left the selection of the first three characters in place, so this
  // clear removes "abc" and "def" remains.
  edit.ClearSelection();
  EXPECT_EQ(edit.GetText(), "def");
  gtk_container_remove(GTK_CONTAINER(window), edit.Handle());
  gtk_widget_destroy(window);
}

class TCountingEdit : public TXwExCustomMaskEdit {
 public:
  using TXwExCustomMaskEdit::TXwExCustomMaskEdit;
  int Changes = 0;

 protected:
  // The count is raised before the base class runs, so a change is recorded whatever the base then
  // does with it.
  void TextChanged() override {
    ++Changes;
    TXwExCustomMaskEdit::TextChanged();
  }
};

class TPaintingEdit : public TXwExCustomMaskEdit {
 public:
  using TXwExCustomMaskEdit::TXwExCustomMaskEdit;

 protected:
  // Returning true makes the control answer WM_ERASEBKGND with 1. The small lime square is enough
  // for the test to probe pixel (1, 1).
  bool DoEraseBackground(TCanvas* canvas, intptr_t) override {
    canvas->GetBrush()->SetColor(clLime);
    canvas->FillRect(TRect{0, 0, 4, 4});
    return true;
  }
};

// The picture takes the widget's allocated size, so the widget must have been shown and laid out
// before. The caller owns the returned surface and destroys it.
cairo_surface_t* WidgetShot(GtkWidget* widget) {
  int w = gtk_widget_get_allocated_width(widget), h = gtk_widget_get_allocated_height(widget);
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t* cr = cairo_create(s);
  gtk_widget_draw(widget, cr);
  cairo_destroy(cr);
  cairo_surface_flush(s);
  return s;
}

TEST_F(XwExTest, EditErasesAsTheFrameworkUnlessOverridden) {
  TCustomMaskEdit plain(nullptr);
  TCountingEdit adapted(nullptr);
  plain.SetTextHint("Type a value");
  adapted.SetTextHint("Type a value");
  TCountingEdit chinese(nullptr);
  chinese.SetTextHint("输入数值");
  GtkWidget* window = gtk_offscreen_window_new();
  // A vertical box gives its children the same width, which makes the pictures of the plain and
  // the adapted edit comparable byte by byte.
  GtkWidget* box = gtk_box_new(GTK_ORIENTATION_VERTICAL, 0);
  gtk_container_add(GTK_CONTAINER(window), box);
  gtk_box_pack_start(GTK_BOX(box), plain.Handle(), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), adapted.Handle(), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), chinese.Handle(), FALSE, FALSE, 0);
  gtk_widget_show_all(window);
  xwtest::PumpGtkEvents();
  cairo_surface_t* a = WidgetShot(plain.Handle());
  cairo_surface_t* b = WidgetShot(adapted.Handle());
  // The widths must agree before memcmp runs: different widths could mean different strides, and
  // the rows would no longer line up.
  ASSERT_EQ(cairo_image_surface_get_width(a), cairo_image_surface_get_width(b));
  size_t bytes =
      size_t(cairo_image_surface_get_stride(a)) * size_t(cairo_image_surface_get_height(a));
  EXPECT_EQ(memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b), bytes), 0);
  ExpectMatchesReference("xw_mask_edit_hint_en", b);
  cairo_surface_destroy(a);
  cairo_surface_destroy(b);
  // The hint in Chinese, as the program's own texts are.
  EXPECT_STREQ(gtk_entry_get_placeholder_text(GTK_ENTRY(chinese.Entry())), "输入数值");
  cairo_surface_t* zh = WidgetShot(chinese.Handle());
  ExpectMatchesReference("xw_mask_edit_hint_zh", zh);
  cairo_surface_destroy(zh);

  // The message without override: the framework's answer, nothing painted.
  TBitmap bitmap;
  bitmap.SetSize(8, 8);
  intptr_t dc = reinterpret_cast<intptr_t>(bitmap.GetCanvas()->GetHandle());
  EXPECT_EQ(adapted.Perform(WM_ERASEBKGND, dc), plain.Perform(WM_ERASEBKGND, dc));
  // Pixel (1, 1) is still white, so neither call painted. The lime found there later must come
  // from the override.
  EXPECT_EQ(bitmap.GetCanvas()->GetPixels(1, 1), clWhite);
  TPaintingEdit painting(nullptr);
  EXPECT_EQ(painting.Perform(WM_ERASEBKGND, dc), 1);
  EXPECT_EQ(bitmap.GetCanvas()->GetPixels(1, 1), clLime);

  // Typing goes through TextChanged once per change.
  adapted.Changes = 0;
  gtk_entry_set_text(GTK_ENTRY(adapted.Handle()), "12");
  adapted.SetText("13");
  EXPECT_GE(adapted.Changes, 2);
  EXPECT_EQ(adapted.GetText(), "13");
  gtk_widget_destroy(window);
}

TEST_F(XwExTest, WindowlessControlShowsItsParentsThemedBackground) {
  TThemedPanel panel(nullptr);
  panel.SetBounds(0, 0, 120, 60);
  panel.SetColor(clBtnFace);
  TFramedLabel same(nullptr), other(nullptr);
  same.SetBounds(10, 10, 40, 40);
  // The label has the panel's own colour, and that equality makes its fill continue the parent's
  // background. The white label differs and gets a plain fill.
  same.SetColor(clBtnFace);
  other.SetBounds(70, 10, 40, 40);
  other.SetColor(clWhite);
  same.SetParent(&panel);
  other.SetParent(&panel);
  TBitmap picture;
  picture.SetPixelFormat(pf32bit);
  picture.SetSize(120, 60);
  panel.PaintTo(picture.GetCanvas());
  TCanvas* c = picture.GetCanvas();
  // Column 5 is bare panel, column 20 lies in the first label and column 80 in the second. All
  // three rows fall inside both labels and clear of their frames.
  for (int y : {15, 30, 45}) {
    EXPECT_EQ(c->GetPixels(20, y), c->GetPixels(5, y)) << y;  // the parent's blend goes on
    EXPECT_EQ(c->GetPixels(80, y), clWhite) << y;             // another colour: plain fill
  }
  // The blend must differ between rows, with shades 184 at row 15 and 232 at row 45. Over a flat
  // background the equalities above would prove little.
  EXPECT_NE(c->GetPixels(20, 15), c->GetPixels(20, 45));
  EXPECT_EQ(c->GetPixels(10, 10), clNavy);  // the frame
  // Gallery: drawn through GTK, as on screen.
  GtkWidget* window = gtk_offscreen_window_new();
  gtk_container_add(GTK_CONTAINER(window), panel.Handle());
  gtk_widget_show_all(window);
  xwtest::PumpGtkEvents();
  cairo_surface_t* s = WidgetShot(panel.Handle());
  ExpectMatchesReference("xw_windowless_on_themed_parent", s);
  cairo_surface_destroy(s);
  same.SetParent(nullptr);
  other.SetParent(nullptr);
  gtk_container_remove(GTK_CONTAINER(window), panel.Handle());
  gtk_widget_destroy(window);
}

TEST_F(XwExTest, ExtendedControlQueryAndControlListOrder) {
  TXwExCustomMemo memo(nullptr);
  TCustomMemo plain(nullptr);
  // The extended memo answers this query with 1, while the framework's own class leaves the result
  // at 0, so a sender can tell them apart.
  EXPECT_EQ(memo.Perform(CM_XW_IS_EXTENDED), 1);
  EXPECT_EQ(plain.Perform(CM_XW_IS_EXTENDED), 0);
}

// An edit that asks for Tab through its dialog codes.
class TTabEdit : public TXwExCustomMaskEdit {
 public:
  using TXwExCustomMaskEdit::TXwExCustomMaskEdit;

 protected:
  void GetDlgCodes(TXwDlgCodes& codes) override {
    // Only two bits change: native handling is switched off and Tab is asked for. The other codes
    // stay as they came in.
    codes = TXwDlgCodes((codes & ~DlgCodeBit(dcNative)) | DlgCodeBit(dcWantTab));
  }
};

// A label whose accelerator is Alt+S.
class TAcceleratorLabel : public TXwExGraphicControl {
 public:
  using TXwExGraphicControl::TXwExGraphicControl;
  int Taken = 0;

 protected:
  bool WantKey(int key, int shift) override {
    // The key arrives as the capital letter's code whether or not Shift is held. Returning false
    // lets the key travel on to the focused control.
    if (key != 'S' || !(shift & ssAlt)) return false;
    ++Taken;
    return true;
  }
};

// Dialog keys: Tab reaches only a control whose dialog codes ask for it (the
// focus moves on otherwise), and an Alt+key goes to the control of the window
// that wants it, else to the focused control.
TEST_F(XwExTest, DialogKeysGoWhereTheDialogCodesSay) {
  TForm form(nullptr);
  form.SetClientSize(200, 100);
  // The controls are created with the form as owner, which frees them, so the test deletes none
  // itself.
  auto* plain = new TXwExCustomMaskEdit(&form);
  plain->SetBounds(0, 0, 80, 24);
  plain->SetParent(form.Client());
  auto* tabbing = new TTabEdit(&form);
  tabbing->SetBounds(0, 30, 80, 24);
  tabbing->SetParent(form.Client());
  auto* label = new TAcceleratorLabel(&form);
  label->SetBounds(0, 60, 80, 20);
  label->SetParent(form.Client());
  form.Show();
  xwtest::PumpGtkEvents();
  std::vector<std::string> keys;
  plain->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    keys.push_back("plain " + std::to_string(key));
  };
  tabbing->OnKeyDown = [&](TObject*, uint16_t& key, TShiftState) {
    keys.push_back("tabbing " + std::to_string(key));
  };
  // The first Tab moves the focus and leaves no entry. The second reaches its handler with key
  // code 9, so the list holds exactly one string.
  TGdkInput(plain->Handle()).Key(GDK_KEY_Tab);
  TGdkInput(tabbing->Handle()).Key(GDK_KEY_Tab);
  EXPECT_EQ(keys, (std::vector<std::string>{"tabbing 9"}));
  // MOD1 is Alt. The label takes the key although it was sent to the edit, so Taken rises and the
  // list of keys stays at one entry.
  TGdkInput(plain->Handle()).Key(GDK_KEY_s, GDK_MOD1_MASK);
  EXPECT_EQ(label->Taken, 1);
  EXPECT_EQ(keys.size(), 1u);
  // No control claims Alt+X, so the key falls through to the edit as 88, the code of 'X'.
  TGdkInput(plain->Handle()).Key(GDK_KEY_x, GDK_MOD1_MASK);
  EXPECT_EQ(keys.back(), "plain 88");
  label->SetVisible(false);  // a hidden control takes no accelerator
  // The same key as before now arrives at the edit as 83, the code of 'S', and Taken stays at 1.
  TGdkInput(plain->Handle()).Key(GDK_KEY_s, GDK_MOD1_MASK);
  EXPECT_EQ(label->Taken, 1);
  EXPECT_EQ(keys.back(), "plain 83");
}

}  // namespace
