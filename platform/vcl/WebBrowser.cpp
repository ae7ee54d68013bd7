#include "platform/vcl/WebBrowser.h"

#include <dlfcn.h>
#include <gtk/gtk.h>

#include "platform/rtl/RttiDecl.h"
#include "platform/vcl/Forms.h"

// A form places the browser with the bounds of any control.
const TClassInfo* TWebBrowser::Class() {
  static const TClassInfo* info = TClassDecl<TWebBrowser>("TWebBrowser", TControl::Class());
  return info;
}

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner) { FTabStop = true; }

namespace {

// The two WebKit calls the browser makes. WebKit (and the hundred-odd
// libraries it pulls in) is opened when the first view is made, not at start.
struct TWebKitCalls {
  GtkWidget* (*NewView)() = nullptr;
  void (*LoadUri)(void* view, const char* uri) = nullptr;
};

const TWebKitCalls* WebBrowserWebKit() {
  static const TWebKitCalls calls = [] {
    TWebKitCalls found;
    void* library = dlopen("libwebkit2gtk-4.1.so.0", RTLD_NOW | RTLD_GLOBAL);
    if (library == nullptr) return found;
    found.NewView = reinterpret_cast<GtkWidget* (*)()>(dlsym(library, "webkit_web_view_new"));
    found.LoadUri =
        reinterpret_cast<void (*)(void*, const char*)>(dlsym(library, "webkit_web_view_load_uri"));
    return found;
  }();
  return calls.NewView && calls.LoadUri ? &calls : nullptr;
}

}  // namespace

GtkWidget* TWebBrowser::CreateWidget() {
  // The DMA-buffer renderer needs a GPU path that X servers without one (Xvfb,
  // remote displays, some drivers) lack, and then the view stays blank. Shared
  // memory works everywhere; a value the user set is kept.
  g_setenv("WEBKIT_DISABLE_DMABUF_RENDERER", "1", FALSE);
  const TWebKitCalls* webkit = WebBrowserWebKit();
  // Without WebKit the place stays an empty panel.
  GtkWidget* view = webkit ? webkit->NewView() : TWinControl::CreateWidget();
  FIsWebView = webkit != nullptr;
  // Shown or hidden by its place alone, not with the window's other widgets.
  gtk_widget_set_no_show_all(view, TRUE);
  if (FIsWebView && !FUrl.empty()) webkit->LoadUri(view, FUrl.c_str());
  return view;
}

void TWebBrowser::Navigate(const std::string& url) {
  FUrl = url;
  if (!HandleAllocated() || !FIsWebView) return;
  WebBrowserWebKit()->LoadUri(Handle(), url.c_str());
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
