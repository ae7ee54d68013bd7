// The add-on memo and its caret through GTK events (run under xvfb-run):
// the line limit, the hidden caret that only scrolls, custom carets, the
// clipboard commands, scroll events, and a gallery of memos with English
// and Chinese release notes.

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <memory>
#include <vector>

#include "controls/XwComponentBase.h"
#include "controls/XwGroupHeader.h"
#include "controls/XwMemo.h"
#include "controls/XwRegister.h"
#include "controls/XwSpinEdit.h"
#include "platform/rtl/Rtti.h"
#include "platform/rtl/Streams.h"
#include "scene/zr_stream.h"
#include "scene/zr_stream_text.h"
#include "tests/controls/xw_gtk_fixture.h"
#include "tests/support/DisplayLocks.h"
#include "tests/support/FormText.h"
#include "tests/support/Waits.h"

using namespace xwtest;

namespace {

struct XwMemoTest : TGtkTest {
  TClipboardLock ClipboardLock;
};

// A memo in a window of its own.
struct TMemoField {
  explicit TMemoField(int width = 200, int height = 120) {
    Memo.SetBounds(0, 0, width, height);
    Host = std::make_unique<THost>(&Memo);
  }
  GtkWidget* View() { return Memo.TextView(); }
  void SetLines(const std::string& commaText) {
    TStringList lines;
    lines.SetCommaText(commaText);
    Memo.SetLines(&lines);
  }
  void CaretTo(int offset) { Memo.SetSelStart(offset); }
  GtkAdjustment* Vertical() {
    return gtk_scrolled_window_get_vadjustment(GTK_SCROLLED_WINDOW(Memo.Handle()));
  }

  TXwMemo Memo{nullptr};
  std::unique_ptr<THost> Host;
};

TEST_F(XwMemoTest, MaxLinesKeepsTheFullTextToRestore) {
  TMemoField field;
  field.SetLines("one,two,three,four,five");
  int changes = 0;
  field.Memo.OnChange = [&](TObject*) { ++changes; };
  field.Memo.SetMaxLines(3);
  EXPECT_EQ(field.Memo.GetText(), "one\ntwo\nthree");
  EXPECT_EQ(changes, 1);
  field.Memo.SetMaxLines(0);
  EXPECT_EQ(field.Memo.GetText(), "one\ntwo\nthree\nfour\nfive");
  // Lines assigned under a limit become the text to restore.
  field.Memo.SetMaxLines(2);
  field.SetLines("a,b,c,d");
  EXPECT_EQ(field.Memo.GetLines()->Count(), 2);
  field.Memo.SetMaxLines(0);
  EXPECT_EQ(field.Memo.GetText(), "a\nb\nc\nd");
}

TEST_F(XwMemoTest, AtTheLimitEnterDoesNothingButTypingOnTheLastLineWorks) {
  TMemoField field;
  field.SetLines("one,two,three");
  field.Memo.SetMaxLines(3);
  FocusIn(field.View());
  field.CaretTo(int(field.Memo.GetText().size()));
  SendKey(field.View(), GDK_KEY_Return);
  EXPECT_EQ(field.Memo.GetText(), "one\ntwo\nthree");
  Type(field.View(), "!");
  EXPECT_EQ(field.Memo.GetText(), "one\ntwo\nthree!");
  // Below the limit Enter makes a new line.
  field.Memo.SetMaxLines(4);
  SendKey(field.View(), GDK_KEY_Return);
  Type(field.View(), "4");
  EXPECT_EQ(field.Memo.GetText(), "one\ntwo\nthree!\n4");
}

TEST_F(XwMemoTest, AHiddenCaretMakesTheMemoAScrollOnlyViewer) {
  TMemoField field(200, 60);
  std::string text;
  for (int i = 1; i <= 40; ++i)
    text += (i > 1 ? "," : "") + std::string("line") + std::to_string(i);
  field.SetLines(text);
  field.Memo.SetHideCaret(true);
  field.CaretTo(0);
  PumpGtkEvents();
  int scrolls = 0;
  field.Memo.OnVerticalScroll = [&](TObject*) { ++scrolls; };

  SendButton(field.View(), GDK_BUTTON_PRESS, 40, 20);
  SendMotion(field.View(), 90, 40, GDK_BUTTON1_MASK);
  SendButton(field.View(), GDK_BUTTON_RELEASE, 90, 40);
  EXPECT_TRUE(gtk_widget_is_focus(field.View()));
  FocusIn(field.View());  // the focus the window system reports after the click
  EXPECT_FALSE(gtk_text_view_get_cursor_visible(GTK_TEXT_VIEW(field.View())));
  EXPECT_EQ(field.Memo.GetSelStart(), 0);
  EXPECT_EQ(field.Memo.GetSelLength(), 0);

  // The view lays its lines out on idle time: the keys scroll once it has.
  GtkAdjustment* vertical = field.Vertical();
  ASSERT_TRUE(PumpUntil(
      [&] { return gtk_adjustment_get_upper(vertical) > gtk_adjustment_get_page_size(vertical); },
      1500));
  const double top = gtk_adjustment_get_value(vertical);
  SendKey(field.View(), GDK_KEY_Down);
  SendKey(field.View(), GDK_KEY_Down);
  PumpUntil([&] { return gtk_adjustment_get_value(vertical) > top; }, 1500);
  EXPECT_GT(gtk_adjustment_get_value(vertical), top);
  EXPECT_GE(scrolls, 1);
  SendKey(field.View(), GDK_KEY_End);
  EXPECT_EQ(field.Memo.GetSelStart(), 0);  // the caret never moved
  Type(field.View(), "x");
  SendKey(field.View(), GDK_KEY_Delete);
  EXPECT_EQ(field.Memo.GetLines()->Count(), 40);
  EXPECT_EQ(field.Memo.GetLines()->Get(0), "line1");

  // Leaving shows the view's caret again for the next time.
  FocusOut(field.View());
  EXPECT_TRUE(gtk_text_view_get_cursor_visible(GTK_TEXT_VIEW(field.View())));
}

// A wheel step put into GDK's queue over the view, as X delivers it: GTK
// hands it to the view and, unhandled, to the scrolled window around it.
void PutScroll(GtkWidget* View, GdkScrollDirection Direction, unsigned State, double Dx = 0) {
  GdkEvent* e = gdk_event_new(GDK_SCROLL);
  e->scroll.window = GDK_WINDOW(g_object_ref(gtk_widget_get_window(View)));
  e->scroll.direction = Direction;
  e->scroll.state = State;
  e->scroll.delta_x = Dx;
  e->scroll.x = e->scroll.y = 20;
  gdk_event_set_device(
      e, gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default())));
  gdk_event_put(e);
  gdk_event_free(e);
}

// A memo with a horizontal bar scrolls sideways as a GTK view does: by the
// sideways wheel, a touchpad's sideways stroke and Shift with the wheel.
TEST_F(XwMemoTest, AMemoWithAHorizontalBarScrollsSideways) {
  TMemoField field(200, 80);
  field.Memo.SetWordWrap(false);
  field.Memo.SetScrollBars(ssBoth);
  std::string text;
  for (int i = 1; i <= 30; ++i) text += (i > 1 ? "," : "") + std::string(120, 'a' + i % 26);
  field.SetLines(text);
  GtkAdjustment* h = gtk_scrolled_window_get_hadjustment(GTK_SCROLLED_WINDOW(field.Memo.Handle()));
  ASSERT_TRUE(PumpUntil(
      [&] { return gtk_adjustment_get_upper(h) > 2 * gtk_adjustment_get_page_size(h); }, 1500));
  // The view lays its lines out on idle time and keeps the caret in view
  // meanwhile; a step's animation takes a while: each is waited out, until
  // the range and the value hold through 50 turns.
  const auto settle = [&] {
    double last = -1, lastUpper = -1;
    int same = 0;
    PumpUntil([&] {
      const double now = gtk_adjustment_get_value(h), upper = gtk_adjustment_get_upper(h);
      same = now == last && upper == lastUpper ? same + 1 : 0;
      last = now;
      lastUpper = upper;
      return same >= 50;
    }, 3000);
  };
  settle();
  const struct {
    const char* name;
    GdkScrollDirection direction;
    unsigned state;
    double dx;
    int sign;
  } steps[] = {
      {"sideways right", GDK_SCROLL_RIGHT, 0, 0, 1},
      {"sideways left", GDK_SCROLL_LEFT, 0, 0, -1},
      {"Shift+wheel down", GDK_SCROLL_DOWN, GDK_SHIFT_MASK, 0, 1},
      {"Shift+wheel up", GDK_SCROLL_UP, GDK_SHIFT_MASK, 0, -1},
      {"a sideways stroke", GDK_SCROLL_SMOOTH, 0, 4, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    const double before = gtk_adjustment_get_value(h);
    PutScroll(field.View(), s.direction, s.state, s.dx);
    EXPECT_TRUE(PumpUntil(
        [&] { return (gtk_adjustment_get_value(h) - before) * s.sign > 1; }, 3000))
        << gtk_adjustment_get_value(h) << " from " << before;
    settle();
  }
}

TEST_F(XwMemoTest, ADefaultCaretLeavesTheViewsOwnAndAWidthReplacesIt) {
  TMemoField field;
  field.SetLines("caret,here");
  FocusIn(field.View());
  TXwCaret* caret = field.Memo.GetCaret();
  EXPECT_TRUE(caret->IsDefault());
  EXPECT_FALSE(caret->Created());
  EXPECT_TRUE(gtk_text_view_get_cursor_visible(GTK_TEXT_VIEW(field.View())));
  caret->SetWidth(2);
  EXPECT_TRUE(caret->Created());
  EXPECT_FALSE(gtk_text_view_get_cursor_visible(GTK_TEXT_VIEW(field.View())));
  // The bar is drawn where the caret is: at the start of the text.
  field.CaretTo(0);
  PumpGtkEvents();
  cairo_surface_t* shot = Render(field.View());
  const unsigned char* data = cairo_image_surface_get_data(shot);
  const int stride = cairo_image_surface_get_stride(shot);
  int dark = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 10; ++x) {
      const unsigned char* p = data + y * stride + x * 4;
      if (p[0] < 40 && p[1] < 40 && p[2] < 40) ++dark;
    }
  cairo_surface_destroy(shot);
  EXPECT_GE(dark, 10);
  FocusOut(field.View());
  EXPECT_FALSE(caret->Created());
  EXPECT_TRUE(gtk_text_view_get_cursor_visible(GTK_TEXT_VIEW(field.View())));
}

TEST(XwCaret, AssignCopiesEverythingWithOneNotice) {
  TWinControl owner(nullptr);
  TXwCaret source(&owner), target(&owner);
  source.SetWidth(3);
  source.SetHeight(12);
  source.SetGray(true);
  TBitmap picture;
  picture.SetSize(2, 5);
  TXwCaret withBitmap(&owner);
  withBitmap.SetBitmap(&picture);
  EXPECT_TRUE(withBitmap.IsBitmapCaret());
  int notices = 0;
  target.FOnChanged = [&](TObject*) { ++notices; };
  target.Assign(&source);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(target.GetWidth(), 3);
  EXPECT_EQ(target.GetHeight(), 12);
  EXPECT_TRUE(target.GetGray());
  target.Assign(&withBitmap);
  EXPECT_EQ(notices, 2);
  EXPECT_EQ(target.GetBitmap()->GetWidth(), 2);
  EXPECT_EQ(target.GetWidth(), 0);
  EXPECT_FALSE(target.GetGray());
  // Nested updates signal once at the end.
  target.BeginUpdate();
  target.BeginUpdate();
  target.SetWidth(7);
  target.EndUpdate();
  EXPECT_EQ(notices, 2);
  target.EndUpdate();
  EXPECT_EQ(notices, 3);
}

TEST(XwCaret, NeedsAnOwner) {
  try {
    TXwCaret caret(nullptr);
    FAIL() << "created without an owner";
  } catch (const EXWException& e) {
    EXPECT_STREQ(e.what(), "TXwCaret: cannot be created without a valid Owner");
  }
}

TEST_F(XwMemoTest, CopyOnlyClipboardMakesTheMemoReadOnly) {
  TMemoField field;
  field.SetLines("kept");
  field.Memo.SetClipboardCommands(ClipboardCommandBit(caCopy));
  EXPECT_TRUE(field.Memo.GetReadOnly());
  field.Memo.SelectAll();
  field.Memo.ClearSelection();
  field.Memo.CutToClipboard();
  FocusIn(field.View());
  Type(field.View(), "z");
  EXPECT_EQ(field.Memo.GetText(), "kept");
  field.Memo.SetClipboardCommands(AllClipboardCommands);
  EXPECT_FALSE(field.Memo.GetReadOnly());
  field.Memo.SelectAll();
  field.Memo.ClearSelection();
  EXPECT_EQ(field.Memo.GetText(), "");
}

// The text stands a few pixels inside the memo's frame, not against it: the
// first character's place as GTK lays it out.
TEST_F(XwMemoTest, TheTextKeepsClearOfTheFrame) {
  TMemoField field;
  field.SetLines("Readme");
  gtk_widget_show_all(field.Memo.Handle());
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(field.View()));
  GtkTextIter first;
  gtk_text_buffer_get_start_iter(buffer, &first);
  GdkRectangle place;
  gtk_text_view_get_iter_location(GTK_TEXT_VIEW(field.View()), &first, &place);
  int x = 0, y = 0;
  gtk_text_view_buffer_to_window_coords(GTK_TEXT_VIEW(field.View()), GTK_TEXT_WINDOW_WIDGET,
                                        place.x, place.y, &x, &y);
  EXPECT_GE(x, 3);
  EXPECT_GE(gtk_text_view_get_right_margin(GTK_TEXT_VIEW(field.View())), 3);
}

TEST_F(XwMemoTest, CurrentLineMovesTheCaretToTheLineStart) {
  TMemoField field;
  field.SetLines("alpha,beta,gamma,delta");
  field.Memo.SetCurrentLine(2);
  EXPECT_EQ(field.Memo.GetCurrentLine(), 2);
  EXPECT_EQ(field.Memo.GetSelStart(), field.Memo.CharOfLine(2));
  EXPECT_EQ(field.Memo.CharOfLine(2), 11);
  field.Memo.SetCurrentLine(99);  // clamped to the last line
  EXPECT_EQ(field.Memo.GetCurrentLine(), 3);
  EXPECT_EQ(field.Memo.CharOfLine(9), -1);
}

// The update dialog empties the memo and adds the release notes line by line.
TEST_F(XwMemoTest, ReleaseNotesFilledLineByLineShowEveryLine) {
  TMemoField field;
  TStrings* lines = field.Memo.GetLines();
  lines->Clear();
  const char* notes[] = {"Version 2.4", "- 新增中文界面", "", "- Faster firmware upgrade",
                         "- 修正油门校准"};
  for (const char* n : notes) lines->Add(n);
  ASSERT_EQ(lines->Count(), 5);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(lines->Get(i), notes[i]);
  EXPECT_EQ(field.Memo.GetText(),
            "Version 2.4\n- 新增中文界面\n\n- Faster firmware upgrade\n- 修正油门校准");
}

TEST(XwMemo, PublishedDefaultsAndRegistration) {
  RegisterXwWidgetClasses();
  EXPECT_EQ(GetClass("TXwMemo"), TXwMemo::Class());
  EXPECT_EQ(GetClass("TXwGroupHeader"), TXwGroupHeader::Class());
  EXPECT_EQ(GetClass("TXwSpinEdit"), TXwSpinEdit::Class());
  TXwMemo memo(nullptr);
  const TClassInfo* info = TXwMemo::Class();
  for (const char* name : {"MaxLines", "HideCaret", "HotTrack", "Flat", "ParentFlat", "Transparent",
                           "ClipboardCommands", "WordWrap"}) {
    const TPropInfo* p = info->FindProperty(name);
    ASSERT_NE(p, nullptr) << name;
    EXPECT_TRUE(p->HasDefault) << name;
    EXPECT_EQ(p->GetOrd(&memo), p->Default) << name;
  }
}

// The framework memo's own published properties, as a form names them.
TEST_F(XwMemoTest, AFormSetsTheScrollBarsAlignmentAndKeysOfTheMemo) {
  RegisterXwMemoClasses();
  TMemoField field(200, 60);
  ReadFormText(
      "object XwMemo1: TXwMemo\r\n  Alignment = taCenter\r\n  ScrollBars = ssVertical\r\n"
      "  WantReturns = False\r\n  WantTabs = True\r\nend\r\n",
      &field.Memo);
  EXPECT_EQ(field.Memo.GetScrollBars(), ssVertical);
  auto* scroller = GTK_SCROLLED_WINDOW(field.Memo.Handle());
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(scroller, &horizontal, &vertical);
  EXPECT_EQ(vertical, GTK_POLICY_ALWAYS);
  EXPECT_EQ(horizontal, GTK_POLICY_EXTERNAL);
  EXPECT_FALSE(gtk_scrolled_window_get_overlay_scrolling(scroller));
  EXPECT_EQ(gtk_text_view_get_justification(GTK_TEXT_VIEW(field.View())), GTK_JUSTIFY_CENTER);

  FocusIn(field.View());
  Type(field.View(), "a");
  SendKey(field.View(), GDK_KEY_Tab);
  SendKey(field.View(), GDK_KEY_Return);
  Type(field.View(), "b");
  EXPECT_EQ(field.Memo.GetText(), "a\tb");

  // Set at run time, the bars change at once.
  field.Memo.SetScrollBars(ssBoth);
  gtk_scrolled_window_get_policy(scroller, &horizontal, &vertical);
  EXPECT_EQ(horizontal, GTK_POLICY_ALWAYS);
  EXPECT_EQ(vertical, GTK_POLICY_ALWAYS);
}

// Pixels of the memo's view as GTK draws it.
std::vector<unsigned char> ViewPixels(TMemoField& Field) {
  PumpGtkEvents();
  cairo_surface_t* shot = Render(Field.View());
  cairo_surface_flush(shot);
  const unsigned char* data = cairo_image_surface_get_data(shot);
  std::vector<unsigned char> pixels(
      data, data + cairo_image_surface_get_stride(shot) * cairo_image_surface_get_height(shot));
  cairo_surface_destroy(shot);
  return pixels;
}

// The memo's own and the add-on library's properties as a form names them:
// the lines, the hint colour, the typing limit and the selection shown only
// with the focus.
TEST_F(XwMemoTest, AFormSetsTheLinesLimitAndSelectionOfTheMemo) {
  RegisterXwMemoClasses();
  TMemoField field(200, 60);
  ReadFormText(
      "object XwMemo1: TXwMemo\r\n  HintColor = 255\r\n  Lines.Strings = (\r\n"
      "    'ab'\r\n    'cd')\r\n  MaxLength = 7\r\n  OEMConvert = True\r\nend\r\n",
      &field.Memo);
  EXPECT_EQ(field.Memo.GetText(), "ab\ncd");
  EXPECT_EQ(field.Memo.GetHintColor(), clRed);
  EXPECT_TRUE(field.Memo.GetOEMConvert());
  EXPECT_TRUE(field.Memo.GetHideSelection());

  // Typing stops at seven characters, the line break counting as one.
  FocusIn(field.View());
  field.CaretTo(5);
  Type(field.View(), "xyz");
  EXPECT_EQ(field.Memo.GetText(), "ab\ncdxy");
  // Text the program sets is not cut.
  field.SetLines("longer,another");
  EXPECT_EQ(field.Memo.GetText(), "longer\nanother");

  // Without the focus the selection looks like no selection.
  field.Memo.SetSelStart(0);
  field.Memo.SetSelLength(0);
  FocusOut(field.View());
  const std::vector<unsigned char> plain = ViewPixels(field);
  FocusIn(field.View());
  field.Memo.SetSelStart(0);
  field.Memo.SetSelLength(4);
  ASSERT_NE(ViewPixels(field), plain) << "no selection shown with the focus";
  FocusOut(field.View());
  EXPECT_EQ(ViewPixels(field), plain);
  field.Memo.SetHideSelection(false);
  EXPECT_NE(WriteFormText(&field.Memo).find("HideSelection = False"), std::string::npos);
}

TEST_F(XwMemoTest, ByDefaultTabLeavesTheMemoAndEnterBreaksTheLine) {
  TMemoField field(200, 60);
  EXPECT_EQ(field.Memo.GetScrollBars(), ssNone);
  GtkPolicyType horizontal, vertical;
  gtk_scrolled_window_get_policy(GTK_SCROLLED_WINDOW(field.Memo.Handle()), &horizontal, &vertical);
  // No bars, but the text still scrolls with the caret.
  EXPECT_EQ(horizontal, GTK_POLICY_EXTERNAL);
  EXPECT_EQ(vertical, GTK_POLICY_EXTERNAL);
  FocusIn(field.View());
  Type(field.View(), "a");
  SendKey(field.View(), GDK_KEY_Tab);
  SendKey(field.View(), GDK_KEY_Return);
  Type(field.View(), "b");
  EXPECT_EQ(field.Memo.GetText(), "a\nb");
  EXPECT_EQ(field.Memo.Perform(WM_GETDLGCODE) & DLGC_WANTTAB, 0);
}

// ---- gallery ----

TEST_F(XwMemoTest, Gallery) {
  TSolidPanel panel(TColor(0xE0C8A0));
  panel.SetBounds(0, 0, 640, 300);
  const char* english =
      "Version 2.4 release notes\n- Faster firmware upgrade\n- New motor timing page\n"
      "- Throttle calibration fixed\n- Data logs open twice as fast";
  const char* chinese =
      "版本 2.4 更新说明\n- 固件升级更快\n- 新增电机进角页面\n- 修正油门校准\n- "
      "日志打开速度提高一倍";
  struct Cell {
    const char* Text;
    bool Flat, HotTracked, Transparent;
  };
  const Cell cells[] = {
      {english, false, false, false}, {chinese, false, false, false}, {english, true, false, false},
      {chinese, false, true, false},  {english, false, false, true},  {chinese, false, false, true},
  };
  std::vector<std::unique_ptr<TXwMemo>> memos;
  int i = 0;
  for (const Cell& c : cells) {
    auto m = std::make_unique<TXwMemo>(nullptr);
    m->SetBounds(10 + (i % 3) * 210, 10 + (i / 3) * 145, 200, 135);
    m->SetText(c.Text);
    m->SetFlat(c.Flat);
    m->SetHotTrack(c.HotTracked);
    m->SetTransparent(c.Transparent);
    m->SetParent(&panel);
    memos.push_back(std::move(m));
    ++i;
  }
  THost host(&panel);
  // The hot-tracked memo with the mouse over it shows its 3-D border.
  memos[3]->Perform(CM_MOUSEENTER, 0, 0);
  EXPECT_TRUE(memos[3]->GetCtl3D());
  // A custom caret, three pixels wide, in the focused first memo.
  memos[0]->GetCaret()->SetWidth(3);
  memos[0]->SetSelStart(8);
  FocusIn(memos[0]->TextView());
  EXPECT_TRUE(memos[0]->GetCaret()->Created());
  PumpGtkEvents();
  cairo_surface_t* picture = Render(panel.Handle());
  ExpectShotMatchesReference(picture, "xw_memos");
  cairo_surface_destroy(picture);
  memos[3]->Perform(CM_MOUSELEAVE, 0, 0);
  EXPECT_FALSE(memos[3]->GetCtl3D());
  for (auto& m : memos) m->SetParent(nullptr);
}

}  // namespace
