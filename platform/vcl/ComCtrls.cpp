/*
 * Shows a collection of text panels as a row of framed labels and keeps that row in step with it.
 * A panel setter that changes a value calls Changed, and the bar's handler on the collection's
 * OnChange runs ShowPanels, which drops the row, builds it again and ends in FitPanels. Without a
 * widget both return at once; CreateHandle builds the row later from the values kept in the
 * panels.
 */
#include "platform/vcl/ComCtrls.h"

#include <gtk/gtk.h>

#include <algorithm>

#include "platform/rtl/Guarded.h"
#include "platform/rtl/RttiDecl.h"
#include "platform/rtl/SysUtils.h"
#include "platform/vcl/TextFit.h"

const TEnumInfo& AlignmentInfo() {
  static const TEnumInfo info{"TAlignment", {"taLeftJustify", "taRightJustify", "taCenter"}};
  return info;
}

const TClassInfo* TStatusPanel::Class() {
  using T = TStatusPanel;
  static const TClassInfo* info =
      TClassDecl<T>("TStatusPanel", TCollectionItem::Class())
          .Enum("Alignment", &T::GetAlignment, &T::SetAlignment, AlignmentInfo())
          .Default(taLeftJustify)
          .Prop("Text", &T::GetText, &T::SetText)
          .Prop("Width", &T::GetWidth, &T::SetWidth);
  return info;
}

void TStatusPanel::SetWidth(int value) {
  // An equal value returns before Changed, so it does not cause a rebuild of the row.
  if (value == FWidth) return;
  FWidth = value;
  Changed();
}

void TStatusPanel::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  Changed();
}

void TStatusPanel::SetText(const std::string& value) {
  if (value == FText) return;
  FText = value;
  Changed();
}

const TClassInfo* TStatusBar::Class() {
  using T = TStatusBar;
  static const TClassInfo* info =
      TClassDecl<T>("TStatusBar", TControl::Class()).Prop("Panels", &T::GetPanels, &T::SetPanels);
  return info;
}

TStatusBar::TStatusBar(TComponent* AOwner)
    : TWinControl(AOwner), FPanels(std::make_unique<TStatusPanels>()) {
  SetBounds(0, 0, 200, 19);
  SetAlign(alBottom);
  FPanels->OnChange = [this](TObject*) { ShowPanels(); };
}

void TStatusBar::SetPanels(TStatusPanels* value) {
  // The bar keeps its own collection, and with it the OnChange handler set in the constructor;
  // null leaves the panels as they are.
  if (value) FPanels->Assign(value);
}

GtkWidget* TStatusBar::CreateWidget() {
  GtkWidget* bar = gtk_box_new(GTK_ORIENTATION_HORIZONTAL, 2);
  gtk_style_context_add_class(gtk_widget_get_style_context(bar), "statusbar");
  // The window's font or the screen's resolution changed: the texts fit anew.
  g_signal_connect(
      bar, "style-updated",
      G_CALLBACK(
          (Guarded<[](GtkWidget*, void* self) { static_cast<TStatusBar*>(self)->FitPanels(); }>())),
      this);
  return bar;
}

// The bar keeps the height the form gives it, also with the desktop's large
// text: each panel's text takes the share of the window's text size that
// fits inside its frame (TextFit.h).
void TStatusBar::FitPanels() {
  if (!HandleAllocated()) return;
  GtkWidget* bar = Handle();
  GList* frames = gtk_container_get_children(GTK_CONTAINER(bar));
  for (GList* f = frames; f; f = f->next) {
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(f->data));
    if (!label || !GTK_IS_LABEL(label)) continue;
    // What the bar adds around a label: the frame's edges, the bar's padding.
    int barHeight = 0, labelHeight = 0;
    gtk_widget_get_preferred_height(bar, &barHeight, nullptr);
    gtk_widget_get_preferred_height(label, &labelHeight, nullptr);
    // With FHeight 19, a bar that asks for 27 and a label that asks for 17, the surroundings take
    // 10 and the text is fitted into 9.
    FitLabelText(label, bar, FHeight - std::max(0, barHeight - labelHeight));
  }
  g_list_free(frames);
}

void TStatusBar::CreateHandle() { ShowPanels(); }

void TStatusBar::ShowPanels() {
  if (!HandleAllocated()) return;
  GtkWidget* bar = Handle();
  GList* children = gtk_container_get_children(GTK_CONTAINER(bar));
  // The list is separate from the box's own, so destroying a child, which also takes it out of the
  // box, does not disturb the walk.
  for (GList* c = children; c; c = c->next) gtk_widget_destroy(GTK_WIDGET(c->data));
  g_list_free(children);
  for (int i = 0; i < FPanels->Count(); ++i) {
    const TStatusPanel* panel = FPanels->Panel(i);
    GtkWidget* frame = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(frame), GTK_SHADOW_IN);
    GtkWidget* label = gtk_label_new(ValidUTF8(panel->GetText()).c_str());
    const float x = panel->GetAlignment() == taRightJustify ? 1.0f
                    : panel->GetAlignment() == taCenter     ? 0.5f
                                                            : 0.0f;
    gtk_label_set_xalign(GTK_LABEL(label), x);
    gtk_container_add(GTK_CONTAINER(frame), label);
    const bool last = i == FPanels->Count() - 1;
    // Widths of 50, 80 and 50 give requests of 50, 80 and -1 (no request); the last frame then
    // expands over the rest of the bar, whatever its Width says.
    gtk_widget_set_size_request(frame, last ? -1 : panel->GetWidth(), -1);
    gtk_box_pack_start(GTK_BOX(bar), frame, last, last, 0);
  }
  // A box leaves hidden children out of its measurements, so the new frames must be shown before
  // FitPanels asks for heights.
  gtk_widget_show_all(bar);
  FitPanels();
}
