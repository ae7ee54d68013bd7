#pragma once
// The program's windows are drawn in its fixed scheme of system colours
// (ColorToRGB: a light face, white fields, black text), whatever the
// desktop's theme. The native widgets in them (menu bar and menus, status
// bar, edits, memos, lists, labels) take the same scheme, so that a dark or
// high-contrast theme never puts its light text on the program's light face,
// nor a dark bar or field into a light window. Windows that are the
// desktop's own (message boxes, file dialogs, tooltips) keep the theme whole.

typedef struct _GtkWidget GtkWidget;
typedef struct _GtkWidgetPath GtkWidgetPath;

// Gives a form's toplevel window, and every native widget in it, the scheme.
void UseFaceScheme(GtkWidget* Window);
// Gives a menu (a drop-down of the menu bar or a pop-up menu) the scheme.
void UseFaceSchemeInMenu(GtkWidget* Menu);
// Puts a window of the program's forms in front of a widget path, so that
// a style context made from the path (a face the program paints itself, as
// a spin edit's buttons) draws in the scheme.
void PrependFaceSchemeWindow(GtkWidgetPath* Path);
