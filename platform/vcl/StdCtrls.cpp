/*
 * Puts text edits on GTK 3 widgets: a common base, a one-line edit over GtkEntry and a memo over
 * GtkTextView in a scrolled window. Until the widget exists the text is kept in FText; from then
 * on it is read from the widget, and FText follows as a copy. Text set by the program is written
 * under FSettingText, which silences the signal handlers, while the user's changes come in through
 * them or through TypeText. Both ways end in TextChangedBy, which sets FModified and sends the
 * notices. In the one-line edit, pasted, dropped and other inserted text passes AcceptText first.
 */
#include "platform/vcl/StdCtrls.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/LineText.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Clipbrd.h"
#include "platform/vcl/Forms.h"

// ---------------- TCustomEdit ----------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  FColor = clWindow;
  FDefaultColor = clWindow;
  FParentBackground = false;
}

void TCustomEdit::SetReadOnly(bool value) {
  if (value == FReadOnly) return;
  FReadOnly = value;
  // Without a widget the flag is only stored; CreateWidget applies it later.
  if (HandleAllocated()) ApplyReadOnly();
}

void TCustomEdit::SelectAll() {
  // The start goes first because setting it drops the selection. The length is in UTF-16 units,
  // which are never fewer than the characters GTK counts, and GTK stops at the end of the text: a
  // letter and an emoji give 3 for 2 characters.
  SetSelStart(0);
  SetSelLength(int(UTF8ToUTF16(GetText()).size()));
}

// Text set by the program passes false and so clears FModified; a change by the user sets it.
// CM_TEXTCHANGED is handled before Change runs.
void TCustomEdit::TextChangedBy(bool typed) {
  FModified = typed;
  Perform(CM_TEXTCHANGED);
  Change();
}

namespace {

// Whether the widget is its window's focus: it keeps that while the window
// is inactive, and loses it when the focus moves on inside the window.
bool IsWindowFocus(GtkWidget* widget) {
  GtkWidget* top = widget ? gtk_widget_get_toplevel(widget) : nullptr;
  return top && GTK_IS_WINDOW(top) && gtk_window_get_focus(GTK_WINDOW(top)) == widget;
}

}  // namespace

void TCustomEdit::DefaultHandler(TMessage& message) {
  switch (message.Msg) {
    case WM_ERASEBKGND:
      // Tells PaintWindow that the message got this far, so there is no background of the edit's
      // own to put on screen.
      FErasedByDefault = true;  // GTK draws the background
      message.Result = 1;
      break;
    case WM_CLEAR:
      if (!FReadOnly) DeleteSelection();
      break;
    case WM_UNDO:
    case EM_UNDO:
      // GTK 3's entry and text view keep no undo history.
      message.Result = 0;
      break;
    case WM_GETDLGCODE:
      message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
      break;
    case WM_KILLFOCUS:
      // Only the edit that has the focus shows a selection: GTK would keep
      // drawing it in every edit the user has left. An edit whose window
      // went inactive (the user turned to another program, say to drag
      // text from it) is still its window's focus and keeps its selection,
      // as GTK's entry does.
      if (HandleAllocated() && !IsWindowFocus(InputWidget())) SetSelLength(0);
      TWinControl::DefaultHandler(message);
      break;
    default:
      TWinControl::DefaultHandler(message);
  }
}

// Offers the background to the message handlers on an off-screen bitmap. If the message reaches
// DefaultHandler, the bitmap is dropped and GTK's background stays; a handler that answers without
// passing it on gets its drawing painted here.
void TCustomEdit::PaintWindow(cairo_t* cr) {
  TBitmap buffer;
  buffer.SetPixelFormat(pf32bit);
  buffer.SetSize(FWidth, FHeight);
  FErasedByDefault = false;
  Perform(WM_ERASEBKGND, reinterpret_cast<intptr_t>(buffer.GetCanvas()->GetHandle()));
  if (!FErasedByDefault) PaintBitmap(cr, &buffer);
}

// ---------------- TCustomMaskEdit ----------------

TCustomMaskEdit::TCustomMaskEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FWidth = 121;
  FHeight = 21;
}

GtkWidget* TCustomMaskEdit::CreateWidget() {
  GtkWidget* entry = gtk_entry_new();
  FEntry = entry;
  gtk_entry_set_text(GTK_ENTRY(entry), FText.c_str());
  gtk_entry_set_placeholder_text(GTK_ENTRY(entry), FTextHint.c_str());
  gtk_editable_set_editable(GTK_EDITABLE(entry), !FReadOnly);
  // Connected after the text is in, so creating the widget raises no change notice and filters
  // nothing.
  g_signal_connect(entry, "changed", G_CALLBACK(Guarded<OnChanged>()), this);
  g_signal_connect(entry, "insert-text", G_CALLBACK(Guarded<OnInsertText>()), this);
  g_signal_connect(entry, "drag-data-received", G_CALLBACK(Guarded<OnDropReceived>()), this);
  return entry;
}

std::string TCustomMaskEdit::GetText() const {
  if (!HandleAllocated()) return FText;
  return gtk_entry_get_text(GTK_ENTRY(const_cast<TCustomMaskEdit*>(this)->Entry()));
}

// The widget holds UTF-8 text: bytes of another encoding become U+FFFD.
void TCustomMaskEdit::SetText(const std::string& text) {
  const std::string value = ValidUTF8(text);
  // Setting the text the edit already has does nothing: no notice, and FModified stays as it is.
  if (value == GetText()) return;
  FText = value;
  if (HandleAllocated()) {
    // While this is set, OnInsertText lets the text through unfiltered and OnChanged sends no
    // notice. Replacing an entry's text can signal more than once; the caller gets the single
    // notice below.
    FSettingText = true;
    gtk_entry_set_text(GTK_ENTRY(Entry()), value.c_str());
    FSettingText = false;
  }
  TextChangedBy(false);
}

void TCustomMaskEdit::SetTextHint(const std::string& text) {
  const std::string value = ValidUTF8(text);
  if (value == FTextHint) return;
  FTextHint = value;
  if (HandleAllocated()) gtk_entry_set_placeholder_text(GTK_ENTRY(Entry()), value.c_str());
}

void TCustomMaskEdit::DeleteSelection() { gtk_editable_delete_selection(GTK_EDITABLE(Entry())); }

int TCustomMaskEdit::GetSelStart() const {
  if (!HandleAllocated()) return 0;
  int start = 0, end = 0;
  GtkEditable* e = GTK_EDITABLE(const_cast<TCustomMaskEdit*>(this)->Entry());
  // With nothing selected, the caret is the start. Positions count characters, not bytes.
  if (!gtk_editable_get_selection_bounds(e, &start, &end)) return gtk_editable_get_position(e);
  return start;
}

void TCustomMaskEdit::SetSelStart(int value) {
  // Moving the caret drops the selection, so a range is set with SetSelStart first and
  // SetSelLength after it.
  gtk_editable_set_position(GTK_EDITABLE(Entry()), value);
}

int TCustomMaskEdit::GetSelLength() const {
  if (!HandleAllocated()) return 0;
  int start = 0, end = 0;
  GtkEditable* e = GTK_EDITABLE(const_cast<TCustomMaskEdit*>(this)->Entry());
  gtk_editable_get_selection_bounds(e, &start, &end);
  // With nothing selected, GTK puts both bounds at the caret, and this gives 0.
  return end - start;
}

void TCustomMaskEdit::SetSelLength(int value) {
  GtkEditable* e = GTK_EDITABLE(Entry());
  int start = GetSelStart();
  gtk_editable_select_region(e, start, start + value);
}

bool TCustomMaskEdit::NativeChar(char16_t ch) {
  if (ch < 32) return false;
  // A character the edit refuses, or any while it is read-only, is dropped but still answered with
  // true; only control characters are answered with false.
  if (!FReadOnly && IsTypedTextChar(ch)) TypeText(std::u16string(1, ch));
  return true;
}

// Replaces the selection as one change. With "bc" selected in "abcd", typing x deletes to "ad",
// inserts at 1 and leaves the caret at 2 in "axd". FTyping holds back the notices of the deletion
// and the insertion, and one is sent at the end, only if the text differs from before. The
// insertion also skips OnInsertText, so callers check the text themselves.
void TCustomMaskEdit::TypeText(const std::u16string& text) {
  GtkEditable* e = GTK_EDITABLE(Entry());
  const std::string before = GetText();
  FTyping = true;
  gtk_editable_delete_selection(e);
  // Read after the deletion, which moves the caret; the insertion then advances it past the new
  // text.
  int position = gtk_editable_get_position(e);
  const std::string utf8 = UTF16ToUTF8(text);
  gtk_editable_insert_text(e, utf8.c_str(), int(utf8.size()), &position);
  gtk_editable_set_position(e, position);
  FTyping = false;
  if (GetText() != before) TextChangedBy(true);
}

// What would stay if the selection were replaced. Offsets are in characters and are turned into
// byte pointers, so a multi-byte letter is not cut: "héllo" with 2 characters selected from 1
// gives "hlo". The clamps keep both pointers within the text.
std::u16string TCustomMaskEdit::TextBesideSelection() const {
  const std::string text = GetText();
  const int count = int(g_utf8_strlen(text.c_str(), -1));
  const int start = std::clamp(GetSelStart(), 0, count);
  const int length = std::clamp(GetSelLength(), 0, count - start);
  const char* from = g_utf8_offset_to_pointer(text.c_str(), start);
  const char* to = g_utf8_offset_to_pointer(from, length);
  return UTF8ToUTF16(std::string(text.c_str(), from) + std::string(to));
}

// Reduces text in place to what a single line can take, and answers false when nothing usable is
// left. What stays in the edit plays no part in this check.
bool TCustomMaskEdit::AcceptText(std::u16string& text, const std::u16string& staying) {
  (void)staying;
  const std::optional<std::u16string> line = OneLineInputText(text);
  if (!line || line->empty()) return false;
  text = *line;
  return true;
}

void TCustomMaskEdit::DefaultHandler(TMessage& message) {
  if (message.Msg != WM_PASTE) {
    TCustomEdit::DefaultHandler(message);
    return;
  }
  if (FReadOnly || !HandleAllocated()) return;
  std::u16string text = Clipboard()->GetAsText();
  // A paste replaces the selection, so it is judged beside the rest of the text. Going through
  // TypeText, it counts as the user's change and gives one notice.
  if (AcceptText(text, TextBesideSelection())) TypeText(text);
}

// Filters text GTK is about to insert by itself, such as a drop or input method text. Accepted
// text that needs no change goes on to GTK's own handler; refused text is stopped; altered text is
// stopped and inserted in its new form.
void TCustomMaskEdit::OnInsertText(GtkEditable* editable, const char* text, int length,
                                   int* position, void* self) {
  auto* edit = static_cast<TCustomMaskEdit*>(self);
  if (edit->FTyping || edit->FSettingText) return;
  // GTK passes a negative length for text that ends at a zero byte.
  const std::string given = length < 0 ? std::string(text) : std::string(text, size_t(length));
  std::u16string taken = UTF8ToUTF16(given);
  // GTK has taken out what the text replaces: the edit holds what stays.
  const bool accepted = edit->AcceptText(taken, UTF8ToUTF16(edit->GetText()));
  const std::string utf8 = UTF16ToUTF8(taken);
  if (accepted && utf8 == given) return;
  g_signal_stop_emission_by_name(editable, "insert-text");
  if (!accepted) return;
  // Blocked so that the insertion below does not come back into this handler. It advances position
  // itself, as the caller of the stopped signal expects.
  g_signal_handlers_block_by_func(editable, reinterpret_cast<void*>(Guarded<OnInsertText>()), self);
  gtk_editable_insert_text(editable, utf8.c_str(), int(utf8.size()), position);
  g_signal_handlers_unblock_by_func(editable, reinterpret_cast<void*>(Guarded<OnInsertText>()),
                                    self);
}

// GTK's entry replaces the selection with a drop on it and inserts a drop
// beside it, deleting the selection before it inserts. Text the edit refuses
// beside what stays of a replaced selection it refuses beside the whole text
// too, so such a drop is refused here, before GTK deletes anything.
void TCustomMaskEdit::OnDropReceived(GtkWidget* widget, GdkDragContext* context, int, int,
                                     GtkSelectionData* data, unsigned, unsigned time, void* self) {
  auto* edit = static_cast<TCustomMaskEdit*>(self);
  if (edit->FReadOnly) return;
  guchar* utf8 = gtk_selection_data_get_text(data);
  if (!utf8) return;
  std::u16string text = UTF8ToUTF16(reinterpret_cast<const char*>(utf8));
  g_free(utf8);
  // An accepted drop is left to GTK, whose insertion then passes OnInsertText, so the altered text
  // is not needed here.
  if (edit->AcceptText(text, edit->TextBesideSelection())) return;
  g_signal_stop_emission_by_name(widget, "drag-data-received");
  // With GTK's own handler stopped, the drag has to be ended here. The first FALSE reports
  // failure, the second tells the source to keep its text.
  gtk_drag_finish(context, FALSE, FALSE, time);
}

void TCustomMaskEdit::ApplyReadOnly() {
  gtk_editable_set_editable(GTK_EDITABLE(Entry()), !FReadOnly);
}

void TCustomMaskEdit::OnChanged(GtkWidget* entry, void* self) {
  auto* edit = static_cast<TCustomMaskEdit*>(self);
  // Copied even while the notices are held back, so FText never lags behind the entry.
  edit->FText = gtk_entry_get_text(GTK_ENTRY(entry));
  if (edit->FSettingText || edit->FTyping) return;
  edit->TextChangedBy(true);
}

// ---------------- TCustomMemo ----------------

namespace {

GtkJustification MemoJustificationOf(TAlignment alignment) {
  if (alignment == taRightJustify) return GTK_JUSTIFY_RIGHT;
  if (alignment == taCenter) return GTK_JUSTIFY_CENTER;
  return GTK_JUSTIFY_LEFT;
}

// The memo's lines, read from and written to its text.
class TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}
  // Nothing is cached: each call reads and splits the whole text, so a loop over all lines costs
  // far more than one pass.
  int GetCount() const override { return int(Split().size()); }
  std::string Get(int index) const override {
    std::vector<std::string> lines = Split();
    if (index < 0 || index >= int(lines.size())) throw EListError("List index out of bounds");
    return lines[size_t(index)];
  }
  // Like the other edits of single lines, this rebuilds the whole text and sets it through
  // SetText, so it counts as the program's change and clears FModified.
  void Put(int index, const std::string& s) override {
    std::vector<std::string> lines = Split();
    if (index < 0 || index >= int(lines.size())) throw EListError("List index out of bounds");
    lines[size_t(index)] = s;
    Join(lines);
  }
  void Insert(int index, const std::string& s) override {
    std::vector<std::string> lines = Split();
    // An index equal to the count is allowed and appends.
    if (index < 0 || index > int(lines.size())) throw EListError("List index out of bounds");
    lines.insert(lines.begin() + index, s);
    Join(lines);
  }
  void Delete(int index) override {
    std::vector<std::string> lines = Split();
    if (index < 0 || index >= int(lines.size())) throw EListError("List index out of bounds");
    lines.erase(lines.begin() + index);
    Join(lines);
  }
  void Clear() override { FMemo->SetText(""); }
  void SetText(const std::string& text) override { FMemo->SetText(Normalized(text)); }

 private:
  // Lines end at LF; a text ending in LF has no empty last line.
  std::vector<std::string> Split() const {
    std::vector<std::string> lines;
    const std::string text = FMemo->GetText();
    size_t start = 0;
    // "a\n\nb\n" gives "a", "" and "b": after the last LF, start equals the size and the loop
    // ends. An empty text has no lines.
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }
  // A last line that is empty gets its line end, so that it stays a line.
  void Join(const std::vector<std::string>& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) text += '\n';
      text += lines[i];
    }
    // Split ignores one LF at the end, so the lines "a" and "" have to become "a\n\n"; as "a\n"
    // they would read back as one line.
    if (!lines.empty() && lines.back().empty()) text += '\n';
    FMemo->SetText(text);
  }
  // CR LF and lone CR become LF; one line end at the very end is dropped.
  static std::string Normalized(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\r') {
        out += '\n';
        // Steps over the LF of a CR LF pair, which would otherwise count as a second line end:
        // "a\r\nb\r\n" becomes "a\nb".
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      } else {
        out += text[i];
      }
    }
    if (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
  // Not owned: the memo owns this object through FLines.
  TCustomMemo* FMemo;
};

}  // namespace

const TEnumInfo& ScrollStyleInfo() {
  static const TEnumInfo info{"TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"}};
  return info;
}

TCustomMemo::TCustomMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<TMemoStrings>(this)) {
  FWidth = 185;
  FHeight = 89;
}

void TCustomMemo::SetLines(TStrings* value) { FLines->Assign(value); }

void TCustomMemo::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  // GTK_WRAP_WORD_CHAR breaks between words, and within a word only when it is too long for a
  // line.
  if (FView != nullptr)
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(FView), value ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
}

void TCustomMemo::SetScrollBars(TScrollStyle value) {
  if (value == FScrollBars) return;
  FScrollBars = value;
  if (HandleAllocated()) ApplyScrollBars();
}

// A bar asked for is always there, beside the text as in an edit control
// (not laid over it); a side without a bar still scrolls with the caret.
void TCustomMemo::ApplyScrollBars() {
  auto* sw = GTK_SCROLLED_WINDOW(Handle());
  const bool horizontal = FScrollBars == ssHorizontal || FScrollBars == ssBoth;
  const bool vertical = FScrollBars == ssVertical || FScrollBars == ssBoth;
  gtk_scrolled_window_set_overlay_scrolling(sw, FALSE);
  // GTK_POLICY_EXTERNAL hides the bar but keeps the side scrollable; GTK_POLICY_NEVER would
  // instead make the memo grow with its text.
  gtk_scrolled_window_set_policy(sw, horizontal ? GTK_POLICY_ALWAYS : GTK_POLICY_EXTERNAL,
                                 vertical ? GTK_POLICY_ALWAYS : GTK_POLICY_EXTERNAL);
}

void TCustomMemo::SetWantTabs(bool value) {
  if (value == FWantTabs) return;
  FWantTabs = value;
  if (FView != nullptr) gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(FView), value);
}

void TCustomMemo::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  if (FView != nullptr)
    gtk_text_view_set_justification(GTK_TEXT_VIEW(FView), MemoJustificationOf(value));
}

void TCustomMemo::DefaultHandler(TMessage& message) {
  TCustomEdit::DefaultHandler(message);
  // Added after the base handler, which assigns Result and would overwrite the flag.
  if (message.Msg == WM_GETDLGCODE && FWantTabs) message.Result |= DLGC_WANTTAB;
}

TCustomMemo::~TCustomMemo() {
  if (FView != nullptr) {
    g_signal_handlers_disconnect_by_data(FView, this);
    g_signal_handlers_disconnect_by_data(gtk_text_view_get_buffer(GTK_TEXT_VIEW(FView)), this);
  }
}

// The scrolled window becomes the control's handle, while FView is the text view inside it, so
// text calls go to FView and scrolling goes through Handle().
GtkWidget* TCustomMemo::CreateWidget() {
  GtkWidget* scroller = gtk_scrolled_window_new(nullptr, nullptr);
  FView = gtk_text_view_new();
  gtk_container_add(GTK_CONTAINER(scroller), FView);
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(FView));
  gtk_text_buffer_set_text(buffer, FText.c_str(), -1);
  gtk_text_view_set_editable(GTK_TEXT_VIEW(FView), !FReadOnly);
  // A memo that takes no typing shows no caret.
  gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(FView), !FReadOnly);
  gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(FView), FWordWrap ? GTK_WRAP_WORD_CHAR : GTK_WRAP_NONE);
  gtk_text_view_set_accepts_tab(GTK_TEXT_VIEW(FView), FWantTabs);
  gtk_text_view_set_justification(GTK_TEXT_VIEW(FView), MemoJustificationOf(FAlignment));
  // Connected after the first text is in, so creating the widget sends no change notice.
  g_signal_connect(buffer, "changed", G_CALLBACK(Guarded<OnChanged>()), this);
  GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(scroller);
  g_signal_connect(gtk_scrolled_window_get_vadjustment(sw), "value-changed",
                   G_CALLBACK(Guarded<OnScrolled>()), this);
  g_signal_connect(gtk_scrolled_window_get_hadjustment(sw), "value-changed",
                   G_CALLBACK(Guarded<OnScrolled>()), this);
  return scroller;
}

void TCustomMemo::CreateHandle() {
  TCustomEdit::CreateHandle();
  // A gtk_widget_show_all on a container passes the memo by, so it appears only when it is shown
  // itself.
  gtk_widget_set_no_show_all(Handle(), TRUE);
  ApplyScrollBars();
}

std::string TCustomMemo::GetText() const {
  if (FView == nullptr) return FText;
  GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(FView));
  GtkTextIter start, end;
  gtk_text_buffer_get_bounds(buffer, &start, &end);
  // GTK returns a new string that has to be freed; FALSE leaves out text hidden by tags.
  gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
  std::string out = text;
  g_free(text);
  return out;
}

// The widget holds UTF-8 text: bytes of another encoding become U+FFFD.
void TCustomMemo::SetText(const std::string& text) {
  const std::string value = ValidUTF8(text);
  if (value == GetText()) return;
  // Has to be stored here: under FSettingText the memo's OnChanged returns before it copies the
  // text, unlike that of the one-line edit.
  FText = value;
  if (FView != nullptr) {
    FSettingText = true;
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(FView)), value.c_str(), -1);
    FSettingText = false;
  }
  TextChangedBy(false);
}

void TCustomMemo::DeleteSelection() {
  // The first TRUE marks this as a user's action, so GTK spares text that is tagged as not
  // editable; the second treats untagged text as editable.
  gtk_text_buffer_delete_selection(gtk_text_view_get_buffer(GTK_TEXT_VIEW(TextView())), TRUE, TRUE);
}

void TCustomMemo::ApplyReadOnly() {
  gtk_text_view_set_editable(GTK_TEXT_VIEW(TextView()), !FReadOnly);
  gtk_text_view_set_cursor_visible(GTK_TEXT_VIEW(TextView()), !FReadOnly);
}

void TCustomMemo::OnChanged(void*, void* self) {
  auto* memo = static_cast<TCustomMemo*>(self);
  if (memo->FSettingText) return;
  memo->FText = memo->GetText();
  memo->TextChangedBy(true);
}

void TCustomMemo::OnScrolled(void* adjustment, void* self) {
  auto* memo = static_cast<TCustomMemo*>(self);
  GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(memo->Handle());
  // Both adjustments share this handler, and comparing the sender with the vertical one tells
  // which bar moved.
  const bool vertical = adjustment == gtk_scrolled_window_get_vadjustment(sw);
  memo->Perform(vertical ? WM_VSCROLL : WM_HSCROLL);
}

namespace {

GtkTextBuffer* BufferOf(GtkWidget* view) { return gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)); }

}  // namespace

int TCustomMemo::GetSelStart() const {
  if (FView == nullptr) return 0;
  GtkTextIter start, end;
  GtkTextBuffer* b = BufferOf(FView);
  // Without a selection the caret's mark gives the start, as in the one-line edit.
  if (!gtk_text_buffer_get_selection_bounds(b, &start, &end))
    gtk_text_buffer_get_iter_at_mark(b, &start, gtk_text_buffer_get_insert(b));
  return gtk_text_iter_get_offset(&start);
}

void TCustomMemo::SetSelStart(int value) {
  GtkTextBuffer* b = BufferOf(TextView());
  GtkTextIter at;
  gtk_text_buffer_get_iter_at_offset(b, &at, value);
  // Moves both ends of the selection to one place, so a selection there was is gone. An offset
  // past the end lands at the end.
  gtk_text_buffer_place_cursor(b, &at);
}

int TCustomMemo::GetSelLength() const {
  if (FView == nullptr) return 0;
  GtkTextIter start, end;
  if (!gtk_text_buffer_get_selection_bounds(BufferOf(FView), &start, &end)) return 0;
  return gtk_text_iter_get_offset(&end) - gtk_text_iter_get_offset(&start);
}

void TCustomMemo::SetSelLength(int value) {
  GtkTextBuffer* b = BufferOf(TextView());
  GtkTextIter start, end;
  gtk_text_buffer_get_iter_at_offset(b, &start, GetSelStart());
  gtk_text_buffer_get_iter_at_offset(b, &end, GetSelStart() + value);
  // The caret goes to the end of the range and the fixed end to its start, so GetSelStart gives
  // the same value afterwards.
  gtk_text_buffer_select_range(b, &end, &start);
}

// Counts lines by line ends, not by the rows that word wrap makes of them. An index past the end
// gives the last line.
int TCustomMemo::LineFromChar(int index) const {
  if (FView == nullptr) return 0;
  GtkTextIter at;
  gtk_text_buffer_get_iter_at_offset(BufferOf(FView), &at, index);
  return gtk_text_iter_get_line(&at);
}

int TCustomMemo::LineIndex(int line) const {
  GtkTextBuffer* b = BufferOf(const_cast<TCustomMemo*>(this)->TextView());
  if (line < 0 || line >= gtk_text_buffer_get_line_count(b)) return -1;
  GtkTextIter at;
  gtk_text_buffer_get_iter_at_line(b, &at, line);
  return gtk_text_iter_get_offset(&at);
}

int TCustomMemo::TopLine() const {
  if (FView == nullptr) return 0;
  GdkRectangle visible;
  gtk_text_view_get_visible_rect(GTK_TEXT_VIEW(FView), &visible);
  GtkTextIter at;
  // The visible rectangle and this lookup both use the buffer's coordinates, so the offset of the
  // scrolling is already in visible.y.
  gtk_text_view_get_line_at_y(GTK_TEXT_VIEW(FView), &at, visible.y, nullptr);
  return gtk_text_iter_get_line(&at);
}

void TCustomMemo::ScrollLines(int x, int y) {
  GtkScrolledWindow* sw = GTK_SCROLLED_WINDOW(Handle());
  GtkAdjustment* v = gtk_scrolled_window_get_vadjustment(sw);
  GtkAdjustment* h = gtk_scrolled_window_get_hadjustment(sw);
  if (y != 0) {
    GtkTextIter at;
    gtk_text_buffer_get_iter_at_line(BufferOf(FView), &at, std::max(0, TopLine() + y));
    int lineY = 0, height = 0;
    gtk_text_view_get_line_yrange(GTK_TEXT_VIEW(FView), &at, &lineY, &height);
    gtk_adjustment_set_value(v, lineY);
  }
  if (x != 0) gtk_adjustment_set_value(h, gtk_adjustment_get_value(h) + x * 8.0);
}

bool TCustomMemo::NativeChar(char16_t ch) {
  // Enter always counts as a character for the memo, Tab only while FWantTabs is set; other
  // control characters are answered with false.
  const bool control = ch == 13 || (ch == 9 && FWantTabs);
  if (ch < 32 && !control) return false;
  // These are dropped yet answered with true: anything typed while read-only, Enter without
  // FWantReturns, and characters that are not text.
  if (FReadOnly || (ch == 13 && !FWantReturns) || !(control || IsTypedTextChar(ch))) return true;
  GtkTextBuffer* b = BufferOf(TextView());
  gtk_text_buffer_delete_selection(b, TRUE, TRUE);
  // Enter arrives as CR but is stored as LF, the line end that the memo's lines are split at.
  const std::string text = ch == 13 ? std::string("\n") : UTF16ToUTF8(std::u16string(1, ch));
  gtk_text_buffer_insert_interactive_at_cursor(b, text.c_str(), int(text.size()), TRUE);
  // Follows the caret, since inserting into the buffer does not scroll the view by itself.
  gtk_text_view_scroll_mark_onscreen(GTK_TEXT_VIEW(FView), gtk_text_buffer_get_insert(b));
  return true;
}
