/*
 * Adds a line limit, a length limit, an own caret and switchable looks to the GTK text view of the
 * base memo. Messages enter at WndProc, which first lets the hidden-caret filter swallow them,
 * then applies the read-only rule, and only then passes them to the base. Text changes come
 * together in Change, which trims surplus lines before the base reports the change. The look
 * setters store their state and call ApplyLook only when a widget exists; CreateWidget reads the
 * same state, so a property may be set before or after the handle is made.
 */
#include "controls/XwMemo.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/RttiDecl.h"

namespace {

const TEnumInfo& ClipboardCommandInfo() {
  static const TEnumInfo info("TXwClipboardCommand",
                              {"caCopy", "caCut", "caPaste", "caClear", "caUndo"});
  return info;
}

}  // namespace

const TClassInfo* TXwMemo::Class() {
  using T = TXwMemo;
  // Built on the first call and kept for the program's life. The defaults repeat the member
  // initialisers of the class, such as Flat 0 for FCtl3D true and HideSelection 1 for
  // FHideSelection true, so change both together.
  static const TClassInfo* info =
      TClassDecl<T>("TXwMemo", TControl::Class())
          .Prop("MaxLines", &T::GetMaxLines, &T::SetMaxLines)
          .Default(0)
          .Prop("Caret", &T::GetCaret, &T::SetCaret)
          .Prop("HideCaret", &T::GetHideCaret, &T::SetHideCaret)
          .Default(0)
          .Prop("HotTrack", &T::GetHotTrack, &T::SetHotTrack)
          .Default(0)
          .Prop("Flat", &T::GetFlat, &T::SetFlat)
          .Default(0)
          .Prop("ParentFlat", &T::GetParentFlat, &T::SetParentFlat)
          .Default(1)
          .Prop("Transparent", &T::GetTransparent, &T::SetTransparent)
          .Default(0)
          .Set("ClipboardCommands", &T::GetClipboardCommands, &T::SetClipboardCommands,
               ClipboardCommandInfo())
          .Default(AllClipboardCommands)
          .Prop("ReadOnly", &T::GetReadOnly, &T::SetReadOnly)
          .Default(0)
          .Prop("WordWrap", &T::GetWordWrap, &T::SetWordWrap)
          .Default(1)
          .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, AlignmentInfo())
          .Default(taLeftJustify)
          .Enum("ScrollBars", &T::GetScrollBars, &T::SetScrollBars, ScrollStyleInfo())
          .Default(ssNone)
          .Prop("WantReturns", &T::GetWantReturns, &T::SetWantReturns)
          .Default(1)
          .Prop("WantTabs", &T::GetWantTabs, &T::SetWantTabs)
          .Default(0)
          .Prop("Lines", &T::GetStreamLines, &T::SetStreamLines)
          .Prop("HintColor", &T::GetHintColor, &T::SetHintColor)
          .Default(clDefault)
          .Prop("MaxLength", &T::GetMaxLength, &T::SetMaxLength)
          .Default(0)
          .Prop("HideSelection", &T::GetHideSelection, &T::SetHideSelection)
          .Default(1)
          .Prop("OEMConvert", &T::GetOEMConvert, &T::SetOEMConvert)
          .Default(0)
          .Event("OnChange", &T::OnChange)
          .Event("OnParentColorChange", &T::OnParentColorChange)
          .Event("OnHorizontalScroll", &T::OnHorizontalScroll)
          .Event("OnVerticalScroll", &T::OnVerticalScroll);
  return info;
}

TXwCustomMemo::TXwCustomMemo(TComponent* AOwner)
    : TXwExCustomMemo(AOwner),
      FOrigLines(std::make_unique<TStringList>()),
      FCaret(std::make_unique<TXwCaret>(this)) {
  // The callback captures this, which is sound because the memo owns the caret.
  FCaret->FOnChanged = [this](TObject* sender) { CaretChanged(sender); };
}

TXwCustomMemo::~TXwCustomMemo() {
  Destroying();
  // The caret is taken down here, in the body, while the memo's members still exist; they are
  // destroyed only after it.
  FCaret->DestroyCaret();
}

// ---- line limit ----

void TXwCustomMemo::SetMaxLines(int value) {
  if (value == FMaxLines) return;
  // Only leaving the unlimited state saves the text. With five lines, going from 0 to 3 saves all
  // five and Change cuts the memo to three; going on to 2 keeps the saved five, and 0 puts them
  // back.
  if (FMaxLines == 0) FOrigLines->Assign(GetLines());
  // Set before the restore below, so that a Change raised by it finds no limit and trims nothing.
  FMaxLines = value;
  if (value == 0) GetLines()->Assign(FOrigLines.get());
  Change();
}

void TXwCustomMemo::SetLines(TStrings* value) {
  TXwExCustomMemo::SetLines(value);
  // Under a limit the new full text replaces the saved one, before the closing Change trims what
  // is shown. Without a limit there is nothing to save, as SetMaxLines does that when a limit
  // begins.
  if (FMaxLines > 0) FOrigLines->Assign(value);
  Change();
}

void TXwCustomMemo::Change() {
  // Deleting lines may raise Change again; the flag makes such nested calls return, so the base
  // reports one change, after the trimming is done.
  if (FTrimming) return;
  if (FMaxLines > 0 && GetLines()->Count() > FMaxLines) {
    FTrimming = true;
    try {
      while (GetLines()->Count() > FMaxLines) GetLines()->Delete(GetLines()->Count() - 1);
    } catch (...) {
      // Cleared on failure too, or every later Change would return at once.
      FTrimming = false;
      throw;
    }
    FTrimming = false;
  }
  TXwExCustomMemo::Change();
  if (FTransparent) Invalidate();
}

void TXwCustomMemo::KeyPress(char16_t& key) {
  if (FMaxLines > 0 && GetLines()->Count() >= FMaxLines) {
    // Enter and line feed would add a line to a memo that is already full. Setting the key to 0
    // discards it.
    if (key == 13 || key == 10) {
      key = 0;
      return;
    }
    if (key != 8 && GetCurrentLine() >= FMaxLines) {
      key = 0;
      return;
    }
  }
  TXwExCustomMemo::KeyPress(key);
}

// ---- lines and scrolling ----

int TXwCustomMemo::GetCurrentLine() const { return LineFromChar(GetSelStart()); }

void TXwCustomMemo::SetCurrentLine(int value) {
  // An empty memo counts as one line, which keeps the upper bound of the clamp at 0 and not -1.
  const int count = std::max(1, const_cast<TXwCustomMemo*>(this)->GetLines()->Count());
  value = std::clamp(value, 0, count - 1);
  const int current = GetCurrentLine();
  if (value == current) return;
  ScrollLines(0, value - current);
  SetSelStart(LineIndex(value));
  SetSelLength(0);
}

// Moves the view without a caret. The GTK adjustments clamp the values they are given, so no range
// check is needed at either end.
void TXwCustomMemo::ScrollByKey(uint16_t key) {
  GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(Handle());
  GtkAdjustment* v = gtk_scrolled_window_get_vadjustment(sw);
  GtkAdjustment* h = gtk_scrolled_window_get_hadjustment(sw);
  auto move = [](GtkAdjustment* a, double by) {
    gtk_adjustment_set_value(a, gtk_adjustment_get_value(a) + by);
  };
  switch (key) {
    case VK_PRIOR:
      move(v, -gtk_adjustment_get_page_size(v));
      break;
    case VK_NEXT:
      move(v, gtk_adjustment_get_page_size(v));
      break;
    case VK_END:
      // The upper bound lies past the last position; GTK clamps it to upper less one page, which
      // shows the end of the text.
      gtk_adjustment_set_value(v, gtk_adjustment_get_upper(v));
      break;
    case VK_HOME:
      gtk_adjustment_set_value(v, 0);
      break;
    case VK_LEFT:
      // A step increment below 1 is raised to 1, so the key has an effect even when the
      // adjustment's step is 0.
      move(h, -std::max(1.0, gtk_adjustment_get_step_increment(h)));
      break;
    case VK_RIGHT:
      move(h, std::max(1.0, gtk_adjustment_get_step_increment(h)));
      break;
    case VK_UP:
      ScrollLines(0, -1);
      break;
    case VK_DOWN:
      ScrollLines(0, 1);
      break;
    default:
      break;
  }
}

// ---- hidden caret, clipboard, scroll events ----

bool TXwCustomMemo::HiddenCaretMessage(TMessage& m) {
  // Returning true means the message is used up and WndProc stops there. In the designer the memo
  // handles its messages as usual.
  if (!FHideCaret || (GetComponentState() & csDesigning)) return false;
  switch (m.Msg) {
    case WM_KEYDOWN:
      // The key scrolls and goes no further, so it cannot move the caret or edit.
      ScrollByKey(uint16_t(m.WParam));
      return true;
    case WM_KEYUP:
    case WM_CHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
      return true;
    case WM_LBUTTONDOWN:
      // The click still gives the memo the focus, without which it would get no keys to scroll by,
      // but sets no caret and starts no selection.
      if (!Focused()) SetFocus();
      return true;
    default:
      return false;
  }
}

void TXwCustomMemo::WndProc(TMessage& message) {
  if (HiddenCaretMessage(message)) return;
  switch (message.Msg) {
    case WM_CUT:
    case WM_PASTE:
    case WM_CLEAR:
    case WM_UNDO:
    case EM_UNDO:
      // A read-only memo drops the editing commands before the base sees them; copying is not
      // among them and passes.
      if (GetReadOnly()) return;
      break;
    case WM_LBUTTONDOWN:
      // Noted before the base handles the press, to be compared on release.
      FSelLengthButtonDown = GetSelLength();
      break;
    default:
      break;
  }
  TXwExCustomMemo::WndProc(message);
  switch (message.Msg) {
    case WM_HSCROLL:
      if (OnHorizontalScroll) OnHorizontalScroll(this);
      break;
    case WM_VSCROLL:
      if (OnVerticalScroll) OnVerticalScroll(this);
      break;
    case WM_LBUTTONUP:
      // A transparent memo repaints only if the selection's length changed between press and
      // release.
      if (FTransparent && GetSelLength() != FSelLengthButtonDown) Invalidate();
      break;
    default:
      break;
  }
}

void TXwCustomMemo::SetClipboardCommands(TXwClipboardCommands value) {
  if (value == GetClipboardCommands()) return;
  TXwExCustomMemo::SetClipboardCommands(value);
  // The memo becomes read-only when nothing beyond copying is allowed: caCopy alone or an empty
  // set gives true, caCopy with caPaste gives false. An unchanged set returns above and leaves
  // ReadOnly as it was.
  SetReadOnly((value & ~ClipboardCommandBit(caCopy)) == 0);
}

// ---- caret and focus ----

void TXwCustomMemo::CaretChanged(TObject*) {
  // Changed caret settings take effect by taking the caret down and creating it anew.
  FCaret->DestroyCaret();
  FCaret->CreateCaret();
}

void TXwCustomMemo::SetHideCaret(bool value) {
  FHideCaret = value;
  // While loading or designing only the flag is stored; FocusSet applies it when the memo next
  // gets the focus.
  if (IsLoading() || (GetComponentState() & csDesigning)) return;
  if (Focused()) FCaret->ShowCaret(!value);
}

void TXwCustomMemo::FocusSet(intptr_t previous) {
  TXwExCustomMemo::FocusSet(previous);
  // The caret must exist before it can be hidden, so the order here matters.
  FCaret->CreateCaret();
  if (FHideCaret) FCaret->ShowCaret(false);
}

void TXwCustomMemo::FocusKilled(intptr_t next) {
  // Undoes the hiding done in FocusSet before the caret goes, so that each hide has its matching
  // show.
  if (FHideCaret) FCaret->ShowCaret(true);
  FCaret->DestroyCaret();
  TXwExCustomMemo::FocusKilled(next);
}

// ---- look: 3-D border, hot tracking, transparency ----

void TXwCustomMemo::SetHotTrack(bool value) {
  FHotTrack = value;
  // Hot tracking starts flat, and MouseEnter and MouseLeave then switch the border; turning it off
  // brings the border back.
  SetCtl3D(!value);
}

void TXwCustomMemo::SetCtl3D(bool value) {
  if (value == FCtl3D) return;
  FCtl3D = value;
  if (HandleAllocated()) ApplyLook();
}

void TXwCustomMemo::SetTransparent(bool value) {
  if (value == FTransparent) return;
  FTransparent = value;
  if (HandleAllocated()) ApplyLook();
  Invalidate();
}

void TXwCustomMemo::MouseEnter(TControl* control) {
  if (!(GetComponentState() & csDesigning) && !FMouseOver && FHotTrack) SetCtl3D(true);
  TXwExCustomMemo::MouseEnter(control);
}

void TXwCustomMemo::MouseLeave(TControl* control) {
  if (!(GetComponentState() & csDesigning) && FHotTrack) SetCtl3D(false);
  TXwExCustomMemo::MouseLeave(control);
}

namespace {
constexpr int kXwMemoTextMargin = 4;
}  // namespace

// ---- text limit and selection ----

void TXwCustomMemo::SetText(const std::string& value) {
  // Tells OnInsertText that the program is inserting, so MaxLength does not cut the text. It is
  // reset on an exception as well, or typing would stay unlimited.
  FSettingText = true;
  try {
    TXwExCustomMemo::SetText(value);
  } catch (...) {
    FSettingText = false;
    throw;
  }
  FSettingText = false;
}

TStrings* TXwCustomMemo::GetStreamLines() {
  if (!FStreamLines) FStreamLines = std::make_unique<TXwSpinItems>();
  // The handler is off while the copy is filled, or the filling would write back into the memo.
  // Once it is set again, each change a reader makes to the copy goes to SetLines.
  FStreamLines->OnChange = nullptr;
  FStreamLines->Assign(GetLines());
  FStreamLines->OnChange = [this](TObject*) { SetLines(FStreamLines.get()); };
  return FStreamLines.get();
}

// Typed and pasted text is cut to the room MaxLength leaves.
void TXwCustomMemo::OnInsertText(void* BufferObject, void* At, const char* Text, int Length,
                                 void* Self) {
  auto* memo = static_cast<TXwCustomMemo*>(Self);
  auto* Buffer = static_cast<GtkTextBuffer*>(BufferObject);
  if (memo->FSettingText || memo->FMaxLength <= 0) return;
  // Room is counted in characters, not bytes. With a limit of 10 and 8 characters present it is 2;
  // a text already over the limit gives 0, not a negative number.
  const long room = std::max(0L, long(memo->FMaxLength) - gtk_text_buffer_get_char_count(Buffer));
  if (g_utf8_strlen(Text, Length) <= room) return;
  // Stops GTK's own insertion of the whole text, since its default handler runs after this one;
  // the part that fits is inserted below.
  g_signal_stop_emission_by_name(Buffer, "insert-text");
  // Turns the character count into a byte length without splitting a UTF-8 sequence: for a room of
  // 2 and two-byte characters it is 4.
  const int keep = int(g_utf8_offset_to_pointer(Text, room) - Text);
  if (keep == 0) return;
  // Blocked so that the shortened insertion does not come back into this handler. Inserting at the
  // same iterator also leaves it valid for the code that began the insertion.
  g_signal_handlers_block_by_func(Buffer, reinterpret_cast<void*>(Guarded<OnInsertText>()), Self);
  gtk_text_buffer_insert(Buffer, static_cast<GtkTextIter*>(At), Text, keep);
  g_signal_handlers_unblock_by_func(Buffer, reinterpret_cast<void*>(Guarded<OnInsertText>()), Self);
}

void TXwCustomMemo::SetHideSelection(bool value) {
  if (value == FHideSelection) return;
  FHideSelection = value;
  if (HandleAllocated()) ApplyLook();
}

std::string TXwCustomMemo::LookCss() const {
  std::string css;
  if (FTransparent) css += "textview, textview text { background: none; }\n";
  if (FHideSelection)
    css += "textview:not(:focus) text selection { background: none; color: inherit; }\n";
  return css;
}

GtkWidget* TXwCustomMemo::CreateWidget() {
  GtkWidget* scroller = TXwExCustomMemo::CreateWidget();
  GtkWidget* view = gtk_bin_get_child(GTK_BIN(scroller));
  auto* provider = gtk_css_provider_new();
  gtk_style_context_add_provider(gtk_widget_get_style_context(view), GTK_STYLE_PROVIDER(provider),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  // The scroller takes over the reference from gtk_css_provider_new and drops it when it is
  // destroyed; ApplyLook finds the provider under the same key.
  g_object_set_data_full(G_OBJECT(scroller), "xw-css", provider, g_object_unref);
  // The text keeps a few pixels from the frame on either side, as in an
  // edit control, so it does not touch the border.
  gtk_text_view_set_left_margin(GTK_TEXT_VIEW(view), kXwMemoTextMargin);
  gtk_text_view_set_right_margin(GTK_TEXT_VIEW(view), kXwMemoTextMargin);
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller),
                                      FCtl3D ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
  gtk_css_provider_load_from_data(provider, LookCss().c_str(), -1, nullptr);
  g_signal_connect(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), "insert-text",
                   G_CALLBACK(Guarded<OnInsertText>()), this);
  return scroller;
}

void TXwCustomMemo::ApplyLook() {
  GtkWidget* scroller = Handle();
  gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(scroller),
                                      FCtl3D ? GTK_SHADOW_IN : GTK_SHADOW_NONE);
  auto* provider = static_cast<GtkCssProvider*>(g_object_get_data(G_OBJECT(scroller), "xw-css"));
  // Loading replaces the provider's former rules, so an empty string from LookCss takes
  // transparency and selection hiding away again.
  gtk_css_provider_load_from_data(provider, LookCss().c_str(), -1, nullptr);
  gtk_widget_queue_draw(scroller);
}

void RegisterXwMemoClasses() { RegisterClass(TXwMemo::Class()); }
