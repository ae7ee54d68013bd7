// A GTK input method module for the tests that composes as ibus with a table
// engine does over XIM: lower-case letters compose a word, shown as the
// preedit with its cursor at the end; Space or Enter commits it ("kh" as 中,
// any other word as it stands), Backspace takes its last letter back and
// Escape drops it. Keys with Ctrl or Alt, and keys it has no use for, are
// left to the program. A reset and a lost focus leave the word where it is,
// as XIM's reset does with ibus; only a new context starts without one.
// Its messages for a key (preedit-start, preedit-changed, preedit-end,
// commit) come one after another, as XIM's callbacks do: a caret position
// set or a reset asked for while one of them is being handled is a round
// trip to the server, during which the key's further messages are held until
// the next key is filtered. The program reads the word it was last told.
// A context without the focus takes no key: the program types it plainly.
// tests/support/InputMethods.h names the module file that lists it.

#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>

#include <cstring>
#include <deque>
#include <string>

// A message of the method: a signal, with the word it tells or commits.
struct KeepingMessage {
  const char* Signal;
  std::string Text;
};

struct KeepingContext {
  GtkIMContext parent;
  std::string* word;                     // the word the method composes
  std::string* told;                     // the word the program was last told
  std::deque<KeepingMessage>* messages;  // not yet delivered
  int handling;                          // messages being handled now
  bool held;                             // a round trip holds the rest
  bool focused;
};

struct KeepingContextClass {
  GtkIMContextClass parent;
};

G_DEFINE_DYNAMIC_TYPE(KeepingContext, keeping_context, GTK_TYPE_IM_CONTEXT)

namespace {

KeepingContext* Self(GtkIMContext* context) { return reinterpret_cast<KeepingContext*>(context); }

std::string& WordOf(GtkIMContext* context) { return *Self(context)->word; }

// Delivers the messages in order until a round trip holds the rest.
void Deliver(GtkIMContext* context) {
  KeepingContext* self = Self(context);
  g_object_ref(context);
  while (!self->messages->empty() && !self->held) {
    const KeepingMessage m = self->messages->front();
    self->messages->pop_front();
    if (std::strcmp(m.Signal, "preedit-changed") == 0) *self->told = m.Text;
    ++self->handling;
    if (std::strcmp(m.Signal, "commit") == 0)
      g_signal_emit_by_name(context, m.Signal, m.Text.c_str());
    else
      g_signal_emit_by_name(context, m.Signal);
    --self->handling;
  }
  g_object_unref(context);
}

void Send(GtkIMContext* context, const char* signal, const std::string& text = {}) {
  Self(context)->messages->push_back({signal, text});
}

void WordChanged(GtkIMContext* context, bool wasEmpty) {
  const std::string& word = WordOf(context);
  if (wasEmpty && !word.empty()) Send(context, "preedit-start");
  Send(context, "preedit-changed", word);
  if (!wasEmpty && word.empty()) Send(context, "preedit-end");
}

// A round trip to the server: asked for while a message is handled, it
// holds the messages still to come.
void RoundTrip(GtkIMContext* context) {
  if (Self(context)->handling > 0) Self(context)->held = true;
}

void SetCursorLocation(GtkIMContext* context, GdkRectangle*) { RoundTrip(context); }

void Reset(GtkIMContext* context) { RoundTrip(context); }

void FocusIn(GtkIMContext* context) { Self(context)->focused = true; }

void FocusOut(GtkIMContext* context) { Self(context)->focused = false; }

gboolean FilterKey(GtkIMContext* context, GdkEventKey* event) {
  if (event->type != GDK_KEY_PRESS || (event->state & (GDK_CONTROL_MASK | GDK_MOD1_MASK)))
    return FALSE;
  std::string& word = WordOf(context);
  const bool wasEmpty = word.empty();
  const guint key = event->keyval;
  if (key >= GDK_KEY_a && key <= GDK_KEY_z) {
    word += char('a' + (key - GDK_KEY_a));
  } else if (wasEmpty) {
    return FALSE;
  } else if (key == GDK_KEY_space || key == GDK_KEY_Return) {
    const std::string text = word == "kh" ? "中" : word;
    word.clear();
    WordChanged(context, wasEmpty);
    Send(context, "commit", text);
    return TRUE;
  } else if (key == GDK_KEY_BackSpace) {
    word.pop_back();
  } else if (key == GDK_KEY_Escape) {
    word.clear();
  } else {
    return FALSE;
  }
  WordChanged(context, wasEmpty);
  return TRUE;
}

// The messages held by a round trip come with the next key pressed, before
// its own; a key's release is not the method's, as GTK's XIM leaves it.
gboolean FilterKeypress(GtkIMContext* context, GdkEventKey* event) {
  if (event->type != GDK_KEY_PRESS) return FALSE;
  Self(context)->held = false;
  const gboolean filtered = Self(context)->focused && FilterKey(context, event);
  Deliver(context);
  return filtered;
}

void GetPreeditString(GtkIMContext* context, gchar** text, PangoAttrList** attrs, gint* cursor) {
  const std::string& word = *Self(context)->told;
  if (text) *text = g_strdup(word.c_str());
  if (cursor) *cursor = gint(g_utf8_strlen(word.c_str(), -1));
  if (!attrs) return;
  *attrs = pango_attr_list_new();
  if (word.empty()) return;
  PangoAttribute* line = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
  line->start_index = 0;
  line->end_index = guint(word.size());
  pango_attr_list_insert(*attrs, line);
}

void Finalize(GObject* object) {
  KeepingContext* self = reinterpret_cast<KeepingContext*>(object);
  delete self->word;
  delete self->told;
  delete self->messages;
  G_OBJECT_CLASS(keeping_context_parent_class)->finalize(object);
}

const GtkIMContextInfo kInfo = {"keeping", "Keeping", "", "", ""};
const GtkIMContextInfo* kInfos[] = {&kInfo};

}  // namespace

static void keeping_context_init(KeepingContext* self) {
  self->word = new std::string;
  self->told = new std::string;
  self->messages = new std::deque<KeepingMessage>;
}

static void keeping_context_class_init(KeepingContextClass* klass) {
  GtkIMContextClass* im = GTK_IM_CONTEXT_CLASS(klass);
  im->filter_keypress = FilterKeypress;
  im->get_preedit_string = GetPreeditString;
  im->set_cursor_location = SetCursorLocation;
  im->reset = Reset;
  im->focus_in = FocusIn;
  im->focus_out = FocusOut;
  G_OBJECT_CLASS(klass)->finalize = Finalize;
}

static void keeping_context_class_finalize(KeepingContextClass*) {}

extern "C" {

G_MODULE_EXPORT void im_module_init(GTypeModule* module) { keeping_context_register_type(module); }

G_MODULE_EXPORT void im_module_exit() {}

G_MODULE_EXPORT void im_module_list(const GtkIMContextInfo*** contexts, int* count) {
  *contexts = kInfos;
  *count = 1;
}

G_MODULE_EXPORT GtkIMContext* im_module_create(const gchar* id) {
  if (std::strcmp(id, kInfo.context_id) != 0) return nullptr;
  return GTK_IM_CONTEXT(g_object_new(keeping_context_get_type(), nullptr));
}
}
