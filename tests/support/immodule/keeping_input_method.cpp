// A GTK input method module for the tests that composes as ibus with a table
// engine does over XIM: lower-case letters compose a word, shown as the
// preedit with its cursor at the end; Space or Enter commits it ("kh" as 中,
// any other word as it stands), Backspace takes its last letter back and
// Escape drops it. Keys with Ctrl or Alt, and keys it has no use for, are
// left to the program. A reset and a lost focus leave the word where it is,
// as XIM's reset does with ibus; only a new context starts without one.
// tests/support/InputMethods.h names the module file that lists it.

#include <gtk/gtk.h>
#include <gtk/gtkimmodule.h>

#include <cstring>
#include <string>

struct KeepingContext {
  GtkIMContext parent;
  std::string* word;
};

struct KeepingContextClass {
  GtkIMContextClass parent;
};

G_DEFINE_DYNAMIC_TYPE(KeepingContext, keeping_context, GTK_TYPE_IM_CONTEXT)

namespace {

std::string& WordOf(GtkIMContext* context) {
  return *reinterpret_cast<KeepingContext*>(context)->word;
}

void WordChanged(GtkIMContext* context, bool wasEmpty) {
  const bool empty = WordOf(context).empty();
  if (wasEmpty && !empty) g_signal_emit_by_name(context, "preedit-start");
  g_signal_emit_by_name(context, "preedit-changed");
  if (!wasEmpty && empty) g_signal_emit_by_name(context, "preedit-end");
}

gboolean FilterKeypress(GtkIMContext* context, GdkEventKey* event) {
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
    g_signal_emit_by_name(context, "commit", text.c_str());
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

void GetPreeditString(GtkIMContext* context, gchar** text, PangoAttrList** attrs, gint* cursor) {
  const std::string& word = WordOf(context);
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
  delete reinterpret_cast<KeepingContext*>(object)->word;
  G_OBJECT_CLASS(keeping_context_parent_class)->finalize(object);
}

const GtkIMContextInfo kInfo = {"keeping", "Keeping", "", "", ""};
const GtkIMContextInfo* kInfos[] = {&kInfo};

}  // namespace

static void keeping_context_init(KeepingContext* self) { self->word = new std::string; }

static void keeping_context_class_init(KeepingContextClass* klass) {
  GtkIMContextClass* im = GTK_IM_CONTEXT_CLASS(klass);
  im->filter_keypress = FilterKeypress;
  im->get_preedit_string = GetPreeditString;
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
