// The fixed scheme of system colours on the native widgets of the program's
// windows, as one style sheet for the screen (see FaceScheme.h).

#include "platform/vcl/FaceScheme.h"

#include <gtk/gtk.h>

#include <cstdio>
#include <string>

#include "platform/vcl/Graphics.h"

namespace {

constexpr char kFormClass[] = "esc-form";
constexpr char kMenuClass[] = "esc-menu";

// A system colour as CSS text ("#F0F0F0").
std::string Css(TColor Color) {
  const gdi::COLORREF rgb = ColorToRGB(Color);
  char text[8];
  std::snprintf(text, sizeof text, "#%02X%02X%02X", unsigned(rgb & 0xFF), unsigned(rgb >> 8 & 0xFF),
                unsigned(rgb >> 16 & 0xFF));
  return text;
}

// Every colour a native widget takes from the theme that puts text on a
// background, in the program's scheme; everything else (sizes, shapes) stays
// the theme's.
std::string FaceSchemeSheet() {
  const std::string face = Css(clBtnFace), field = Css(clWindow), text = Css(clWindowText),
                    mark = Css(clHighlight), marked = Css(clHighlightText), grey = Css(clGrayText),
                    edge = Css(clBtnShadow);
  const std::string form = std::string("window.") + kFormClass;
  const std::string menu = std::string("menu.") + kMenuClass;
  return form + " { background-color: " + face + "; color: " + text + "; }\n" + form +
         " label:disabled { color: " + grey + "; }\n" + form +
         " menubar { background-color: " + face +
         "; background-image: none; box-shadow: none; color: " + text + "; }\n" + form +
         " menubar > menuitem, " + menu + " menuitem { color: " + text + "; }\n" + form +
         " menubar > menuitem:hover, " + menu + " menuitem:hover { background-color: " + mark +
         "; background-image: none; box-shadow: none; color: " + marked + "; }\n" + form +
         " menubar > menuitem:disabled, " + menu + " menuitem:disabled { color: " + grey + "; }\n" +
         menu + " { background-color: " + face + "; background-image: none; color: " + text +
         "; }\n" + form + " entry, " + form + " textview text, " + form + " list, " + form +
         " list row { background-color: " + field + "; background-image: none; color: " + text +
         "; caret-color: " + text + "; }\n" + form + " entry { border-color: " + edge +
         "; box-shadow: none; }\n" + form + " entry:focus { border-color: " + mark + "; }\n" +
         form + " entry:disabled { background-color: " + face + "; color: " + grey + "; }\n" +
         form + " selection, " + form + " list row:selected { background-color: " + mark +
         "; color: " + marked + "; }\n" + form + " frame > border { border-color: " + edge +
         "; }\n" + form + " button { background-color: " + face +
         "; background-image: none; border-color: " + edge + "; box-shadow: none; color: " + text +
         "; }\n" + form + " button:hover { background-color: " + field + "; }\n" + form +
         " button:active { background-color: " + Css(cl3DLight) + "; }\n" + form +
         " button:disabled { background-color: " + face + "; color: " + grey + "; }\n";
}

// The sheet for the screen, once: below the program's own sheets on single
// widgets (which may make a memo's field transparent) and the user's own
// sheet, above the theme.
void InstallSheet(GdkScreen* Screen) {
  static GdkScreen* installed = nullptr;
  GdkScreen* screen = Screen;
  if (!screen || screen == installed) return;
  installed = screen;
  GtkCssProvider* provider = gtk_css_provider_new();
  gtk_css_provider_load_from_data(provider, FaceSchemeSheet().c_str(), -1, nullptr);
  gtk_style_context_add_provider_for_screen(
      screen, GTK_STYLE_PROVIDER(provider),
      (GTK_STYLE_PROVIDER_PRIORITY_SETTINGS + GTK_STYLE_PROVIDER_PRIORITY_APPLICATION) / 2);
  g_object_unref(provider);
}

}  // namespace

void UseFaceScheme(GtkWidget* Window) {
  InstallSheet(gtk_widget_get_screen(Window));
  gtk_style_context_add_class(gtk_widget_get_style_context(Window), kFormClass);
}

void UseFaceSchemeInMenu(GtkWidget* Menu) {
  InstallSheet(gtk_widget_get_screen(Menu));
  gtk_style_context_add_class(gtk_widget_get_style_context(Menu), kMenuClass);
}

void PrependFaceSchemeWindow(GtkWidgetPath* Path) {
  InstallSheet(gdk_screen_get_default());
  gtk_widget_path_prepend_type(Path, GTK_TYPE_WINDOW);
  gtk_widget_path_iter_set_object_name(Path, 0, "window");
  gtk_widget_path_iter_add_class(Path, 0, kFormClass);
}
