/*
 * Provides the labels, buttons and panels of dialogs as GTK widgets, with captions whose ampersand
 * marks become GTK mnemonics. Text and visibility changes arrive as messages in DefaultHandler,
 * which updates the widget and then calls the inherited handler. Enter and Escape have two routes:
 * WireDialogKeys for a GTK window and FormDialogKey for a form's control tree. Escape on the first
 * route, both keys on the second and a mouse click on a button end in TButton::Click.
 */
#include "platform/vcl/DialogControls.h"

#include <gtk/gtk.h>

#include <cstdlib>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/Forms.h"

namespace {

// The control's Visible decides, whatever a show of the whole window does.
void SyncVisible(TWinControl* control) {
  if (!control->HandleAllocated()) return;
  // With this flag gtk_widget_show_all on the window skips the control and what is inside it, so
  // each control's visibility is set on its own.
  gtk_widget_set_no_show_all(control->Handle(), TRUE);
  gtk_widget_set_visible(control->Handle(), control->GetVisible());
}

std::string CssColor(TColor color) {
  const gdi::COLORREF rgb = ColorToRGB(color);
  char text[8];
  // The lowest byte is red, the third one blue: 0xFF8040 becomes "#4080FF". Seven characters and
  // the terminator fill the buffer exactly.
  snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(rgb & 0xFF), unsigned((rgb >> 8) & 0xFF),
           unsigned((rgb >> 16) & 0xFF));
  return text;
}

}  // namespace

// Turns "&Save && Exit_1" into "_Save & Exit__1": a single ampersand marks the mnemonic, a double
// one is a literal ampersand, and an underscore is doubled so that GTK does not take it for a
// mark. Going byte by byte is sound in UTF-8, where these two characters do not occur inside
// longer sequences.
std::string MnemonicText(const std::string& caption) {
  std::string text;
  for (size_t i = 0; i < caption.size(); ++i) {
    const char c = caption[i];
    if (c == '_') {
      text += "__";
    } else if (c == '&' && i + 1 < caption.size() && caption[i + 1] == '&') {
      text += '&';
      ++i;
    } else if (c == '&') {
      text += '_';
    } else {
      text += c;
    }
  }
  return text;
}

// Makes a control's widget before those of its children, then goes down the tree. Children that
// are no windowed controls are passed over.
void CreateControlWidgets(TWinControl* control) {
  control->Handle();
  // GTK shows every new widget.
  SyncVisible(control);
  for (int i = 0; i < control->ControlCount(); ++i)
    if (auto* child = dynamic_cast<TWinControl*>(control->GetControl(i)))
      CreateControlWidgets(child);
}

namespace {

struct TDialogKeys {
  TButton* Cancel;
};

int OnDialogKey(GtkWidget*, GdkEventKey* event, void* data) {
  TButton* cancel = static_cast<TDialogKeys*>(data)->Cancel;
  // FALSE lets GTK handle the key further, also when the dialog has no cancel button or hides it.
  if (event->keyval != GDK_KEY_Escape || cancel == nullptr || !cancel->GetVisible()) return FALSE;
  cancel->Click();
  return TRUE;
}

}  // namespace

void WireDialogKeys(GtkWidget* window, TButton* defaultButton, TButton* cancelButton) {
  if (defaultButton != nullptr) {
    // GTK accepts a widget as a window's default only when it can be one, so this comes first.
    gtk_widget_set_can_default(defaultButton->Handle(), TRUE);
    gtk_window_set_default(GTK_WINDOW(window), defaultButton->Handle());
  }
  // The connection owns the TDialogKeys, and GLib calls the delete function when the handler goes,
  // at the latest with the window. The button inside is only borrowed and must live as long as the
  // handler can run.
  g_signal_connect_data(
      window, "key-press-event", G_CALLBACK((Guarded<OnDialogKey, TRUE>())),
      new TDialogKeys{cancelButton},
      [](gpointer data, GClosure*) { delete static_cast<TDialogKeys*>(data); }, GConnectFlags(0));
}

namespace {

TButton* DialogButton(TWinControl* parent, uint16_t key) {
  for (int i = 0; i < parent->ControlCount(); ++i) {
    TControl* control = parent->GetControl(i);
    // A hidden or disabled control rules out everything on it as well.
    if (!control->GetVisible() || !control->GetEnabled()) continue;
    if (auto* button = dynamic_cast<TButton*>(control)) {
      // Any key but VK_RETURN counts as Escape here; FormDialogKey lets no others through. The
      // first match in control order, going into nested controls on the way, wins.
      if (key == VK_RETURN ? button->Default : button->Cancel) return button;
      continue;
    }
    if (auto* win = dynamic_cast<TWinControl*>(control))
      if (TButton* found = DialogButton(win, key)) return found;
  }
  return nullptr;
}

}  // namespace

bool FormDialogKey(TForm* form, uint16_t key) {
  if (form == nullptr || (key != VK_RETURN && key != VK_ESCAPE)) return false;
  TButton* button = DialogButton(form->Client(), key);
  // False tells the caller that the key was not used.
  if (button == nullptr) return false;
  button->Click();
  return true;
}

// ---------------- TLabel ----------------

GtkWidget* TLabel::CreateWidget() {
  // A GTK label has no window to receive presses, so an event box catches them; its window is
  // invisible so that what lies beneath shows through.
  GtkWidget* box = gtk_event_box_new();
  gtk_event_box_set_visible_window(GTK_EVENT_BOX(box), FALSE);
  FLabel = gtk_label_new(nullptr);
  gtk_label_set_xalign(GTK_LABEL(FLabel), 0);
  gtk_label_set_yalign(GTK_LABEL(FLabel), 0);
  gtk_label_set_line_wrap(GTK_LABEL(FLabel), FWordWrap);
  // With wrapping on, the limit of one character keeps a long text from asking for its full line
  // width; -1 sets no limit.
  gtk_label_set_max_width_chars(GTK_LABEL(FLabel), FWordWrap ? 1 : -1);
  gtk_container_add(GTK_CONTAINER(box), FLabel);
  gtk_widget_add_events(box, GDK_BUTTON_PRESS_MASK);
  g_signal_connect(box, "button-press-event", G_CALLBACK((Guarded<OnPress, TRUE>())), this);
  g_signal_connect(box, "realize", G_CALLBACK(Guarded<OnRealize>()), this);
  ApplyText();
  return box;
}

// The caption with the font's weight, slant, underline and colour.
void TLabel::ApplyText() {
  if (FLabel == nullptr) return;
  TFont* font = GetFont();
  const TFontStyles style = font->GetStyle();
  // The mnemonic marks are converted before escaping, because escaping writes ampersands of its
  // own, which MnemonicText would take for marks.
  gchar* escaped = g_markup_escape_text(MnemonicText(ValidUTF8(GetText())).c_str(), -1);
  // The height may be negative; -13 and 13 both give "13px".
  const int pixels = std::abs(font->GetHeight());
  gchar* family = g_markup_escape_text(font->GetName().c_str(), -1);
  std::string markup = "<span font=\"" + std::string(family) + " " + std::to_string(pixels) +
                       "px\" foreground=\"" + CssColor(font->GetColor()) + "\"";
  g_free(family);
  if (style & FontStyleBit(fsBold)) markup += " weight=\"bold\"";
  if (style & FontStyleBit(fsItalic)) markup += " style=\"italic\"";
  if (style & FontStyleBit(fsUnderline)) markup += " underline=\"single\"";
  markup += std::string(">") + escaped + "</span>";
  g_free(escaped);
  gtk_label_set_markup_with_mnemonic(GTK_LABEL(FLabel), markup.c_str());
  // The label cannot take the focus itself, so its mnemonic key is directed to FocusControl.
  if (auto* target = FocusControl)
    gtk_label_set_mnemonic_widget(GTK_LABEL(FLabel), target->Handle());
}

void TLabel::OnRealize(GtkWidget* widget, void* self) {
  auto* label = static_cast<TLabel*>(self);
  if (label->Cursor == crDefault) return;
  GdkWindow* window = gtk_widget_get_window(widget);
  // A windowless event box catches input through a window of its own.
  GList* children = gdk_window_get_children(window);
  GdkCursor* cursor = Screen().MakeCursor(label->Cursor, gtk_widget_get_display(widget));
  for (GList* it = children; it != nullptr; it = it->next) {
    gpointer owner = nullptr;
    gdk_window_get_user_data(GDK_WINDOW(it->data), &owner);
    // The window searched can also hold input windows of other widgets; the user data names the
    // owner, so only this label's get the cursor.
    if (owner == widget) gdk_window_set_cursor(GDK_WINDOW(it->data), cursor);
  }
  g_list_free(children);
  if (cursor) g_object_unref(cursor);
}

int TLabel::OnPress(GtkWidget*, void* event, void* self) {
  auto* press = static_cast<GdkEventButton*>(event);
  auto* label = static_cast<TLabel*>(self);
  // GTK reports a double click as two plain presses plus an event of another type. Skipping that
  // type leaves two OnClick calls, not three.
  if (press->button != 1 || press->type != GDK_BUTTON_PRESS || !label->OnClick) return FALSE;
  label->OnClick(label);
  return TRUE;
}

void TLabel::DefaultHandler(TMessage& message) {
  if (message.Msg == CM_TEXTCHANGED) ApplyText();
  if (message.Msg == CM_VISIBLECHANGED) SyncVisible(this);
  TWinControl::DefaultHandler(message);
}

// ---------------- TButton ----------------

GtkWidget* TButton::CreateWidget() {
  GtkWidget* button = gtk_button_new_with_mnemonic(MnemonicText(ValidUTF8(GetText())).c_str());
  gtk_widget_set_can_default(button, Default);
  g_signal_connect(button, "clicked", G_CALLBACK(Guarded<OnClicked>()), this);
  return button;
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

void TButton::OnClicked(GtkWidget*, void* self) { static_cast<TButton*>(self)->Click(); }

void TButton::DefaultHandler(TMessage& message) {
  // The button was made with a mnemonic and keeps reading underscores that way, so a new caption
  // needs the same conversion. Without a widget nothing is lost: CreateWidget reads the text
  // current then.
  if (message.Msg == CM_TEXTCHANGED && HandleAllocated())
    gtk_button_set_label(GTK_BUTTON(Handle()), MnemonicText(ValidUTF8(GetText())).c_str());
  if (message.Msg == CM_VISIBLECHANGED) SyncVisible(this);
  TWinControl::DefaultHandler(message);
}

// ---------------- TPanel ----------------

void TPanel::DefaultHandler(TMessage& message) {
  // Before the widget exists SyncVisible does nothing; CreateControlWidgets applies the flag once
  // it is made.
  if (message.Msg == CM_VISIBLECHANGED) SyncVisible(this);
  TWinControl::DefaultHandler(message);
}
