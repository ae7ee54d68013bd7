#include "platform/vcl/WebBrowser.h"

#include <dlfcn.h>
#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"

// A form places the browser with the bounds of any control.
const TClassInfo* TWebBrowser::Class() {
  static const TClassInfo* info = TClassDecl<TWebBrowser>("TWebBrowser", TControl::Class());
  return info;
}

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner) { FTabStop = true; }

namespace {

// WebKit and the hundred-odd libraries it pulls in are loaded when the first
// web view is made, not at start: linked, they made every start of the
// program about a quarter of a second slower. The calls are typed from
// WebKit's own header.
struct TWebKit {
  decltype(&::webkit_web_view_new) NewView = nullptr;
  decltype(&::webkit_web_view_load_uri) LoadUri = nullptr;
  decltype(&::webkit_context_menu_get_items) MenuItems = nullptr;
  decltype(&::webkit_context_menu_item_get_stock_action) ItemAction = nullptr;
  decltype(&::webkit_context_menu_remove_all) ClearMenu = nullptr;
  decltype(&::webkit_context_menu_append) AppendItem = nullptr;
  decltype(&::webkit_context_menu_item_new_from_stock_action_with_label) NewItem = nullptr;
};

template <class TCall>
bool LoadCall(void* library, const char* name, TCall& call) {
  call = reinterpret_cast<TCall>(dlsym(library, name));
  return call != nullptr;
}

// Null when the library or one of its calls is missing.
const TWebKit* WebKit() {
  static const TWebKit* loaded = []() -> const TWebKit* {
    void* library = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return nullptr;
    static TWebKit calls;
    const bool all =
        LoadCall(library, "webkit_web_view_new", calls.NewView) &&
        LoadCall(library, "webkit_web_view_load_uri", calls.LoadUri) &&
        LoadCall(library, "webkit_context_menu_get_items", calls.MenuItems) &&
        LoadCall(library, "webkit_context_menu_item_get_stock_action", calls.ItemAction) &&
        LoadCall(library, "webkit_context_menu_remove_all", calls.ClearMenu) &&
        LoadCall(library, "webkit_context_menu_append", calls.AppendItem) &&
        LoadCall(library, "webkit_context_menu_item_new_from_stock_action_with_label",
                 calls.NewItem);
    return all ? &calls : nullptr;
  }();
  return loaded;
}

// The help pages are read, not browsed: their context menu offers what a
// reader needs, in the words of the language in force (those of the text
// boxes' menu): Copy where text is selected, and Select All. WebKit's other
// entries are left out: Back, Forward, Stop and Reload would take the column
// away from the help the window shows there, and the entries of links and
// pictures would open windows and downloads the program has no place for.
gboolean OfferReadingEntries(WebKitWebView*, WebKitContextMenu* Menu, GdkEvent*,
                             WebKitHitTestResult*, gpointer) {
  const TWebKit& webkit = *WebKit();
  bool selection = false;
  for (GList* item = webkit.MenuItems(Menu); item; item = item->next)
    selection = selection || webkit.ItemAction(static_cast<WebKitContextMenuItem*>(item->data)) ==
                                 WEBKIT_CONTEXT_MENU_ACTION_COPY;
  webkit.ClearMenu(Menu);
  const TDialogTexts& texts = DialogTexts();
  if (selection)
    webkit.AppendItem(Menu, webkit.NewItem(WEBKIT_CONTEXT_MENU_ACTION_COPY, texts.Copy.c_str()));
  webkit.AppendItem(Menu,
                    webkit.NewItem(WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL, texts.SelectAll.c_str()));
  return FALSE;
}

// What the browser's place shows when WebKit cannot be loaded.
GtkWidget* MissingWebKitNotice() {
  GtkWidget* label = gtk_label_new(
      "The help pages need WebKitGTK: install the Debian package libwebkit2gtk-4.1-0.\n"
      "\xE5\xB8\xAE\xE5\x8A\xA9\xE9\xA1\xB5\xE9\x9D\xA2\xE9\x9C\x80\xE8\xA6\x81 "
      "WebKitGTK\xEF\xBC\x9A\xE8\xAF\xB7\xE5\xAE\x89\xE8\xA3\x85 Debian "
      "\xE8\xBD\xAF\xE4\xBB\xB6\xE5\x8C\x85 libwebkit2gtk-4.1-0\xE3\x80\x82");
  gtk_label_set_line_wrap(GTK_LABEL(label), TRUE);
  gtk_label_set_selectable(GTK_LABEL(label), TRUE);
  return label;
}

}  // namespace

GtkWidget* TWebBrowser::CreateWidget() {
  // The DMA-buffer renderer needs a GPU path that X servers without one (Xvfb,
  // remote displays, some drivers) lack, and then the view stays blank. Shared
  // memory works everywhere; a value the user set is kept.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  const TWebKit* webkit = WebKit();
  GtkWidget* view = webkit ? webkit->NewView() : MissingWebKitNotice();
  FIsWebView = webkit != nullptr;
  // Shown or hidden by its place alone, not with the window's other widgets.
  gtk_widget_set_no_show_all(view, TRUE);
  if (FIsWebView) g_signal_connect(view, "context-menu", G_CALLBACK(OfferReadingEntries), nullptr);
  if (FIsWebView && !FUrl.empty())
    webkit->LoadUri(reinterpret_cast<WebKitWebView*>(view), FUrl.c_str());
  return view;
}

void TWebBrowser::Navigate(const std::string& url) {
  FUrl = url;
  if (!HandleAllocated() || !FIsWebView) return;
  WebKit()->LoadUri(reinterpret_cast<WebKitWebView*>(Handle()), url.c_str());
}

bool TWebBrowser::CanCreateHandle() const { return InSight(); }

namespace {

// The room the parent gives its children: a form's client area, or the
// parent's own size.
void WebBrowserParentRoom(const TWinControl* Parent, int& Width, int& Height) {
  Width = Parent->GetWidth();
  Height = Parent->GetHeight();
  if (const auto* client = dynamic_cast<const TFormClient*>(Parent)) {
    Width = client->Form()->GetClientWidth();
    Height = client->Form()->GetClientHeight();
  }
}

}  // namespace

bool TWebBrowser::InSight() const {
  if (!GetVisible()) return false;
  const TWinControl* parent = GetParent();
  if (parent == nullptr) return true;
  int width = 0, height = 0;
  WebBrowserParentRoom(parent, width, height);
  return width > 0 && height > 0 && InsideParent();
}

bool TWebBrowser::InsideParent() const {
  const TWinControl* parent = GetParent();
  if (parent == nullptr) return true;
  int width = 0, height = 0;
  WebBrowserParentRoom(parent, width, height);
  if (width <= 0 || height <= 0) return true;  // not sized yet
  return GetLeft() < width && GetTop() < height && GetLeft() + GetWidth() > 0 &&
         GetTop() + GetHeight() > 0;
}

void TWebBrowser::ApplyShown() {
  if (!HandleAllocated()) return;
  gtk_widget_set_visible(Handle(), GetVisible() && InsideParent());
}

void TWebBrowser::PlaceWidget() {
  TWinControl::PlaceWidget();
  ApplyShown();
}

void TWebBrowser::WndProc(TMessage& message) {
  TWinControl::WndProc(message);
  if (message.Msg == CM_VISIBLECHANGED) ApplyShown();
  // First brought into sight: the view is made and goes into its place.
  const bool placing =
      message.Msg == CM_VISIBLECHANGED || message.Msg == WM_MOVE || message.Msg == WM_SIZE;
  if (placing && !HandleAllocated() && InSight()) PlaceWidget();
}

std::string FilePathToUrl(const std::string& path) {
  gchar* uri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
  if (uri == nullptr) return {};
  std::string url = uri;
  g_free(uri);
  return url;
}
