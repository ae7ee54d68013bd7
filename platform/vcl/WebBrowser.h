#pragma once
// The framework's web browser control: a WebKitGTK web view that a form
// places beside its other controls. A browser moved wholly outside its
// parent is hidden, so that it neither shows nor widens the parent. The web
// view (and WebKit's processes with it) is made only when the browser first
// lies in sight, so a program that never shows it does not pay for it; WebKit
// itself is loaded then. Without WebKit the place shows which Debian package
// is missing. The view's context menu offers Copy and Select All, named in
// the language in force (TDialogTexts), and no browsing.

#include <string>

#include "platform/vcl/WinControls.h"

class TWebBrowser : public TWinControl {
 public:
  explicit TWebBrowser(TComponent* AOwner);
  std::string ClassName() const override { return "TWebBrowser"; }
  static const TClassInfo* Class();
  const TClassInfo* ClassType() const override { return Class(); }

  // Loads the address; before the web view exists it is loaded once it is made.
  void Navigate(const std::string& url);
  // The address asked for last (empty before the first Navigate).
  const std::string& LocationURL() const { return FUrl; }
  // Whether the control lies at least partly inside its parent's client area.
  bool InsideParent() const;
  // The WebKit view (a notice when WebKit is missing); nil until the browser
  // has first lain in sight.
  GtkWidget* WebView() { return Handle(); }

  void WndProc(TMessage& message) override;

 protected:
  GtkWidget* CreateWidget() override;
  // Once made the view stays; before, only a browser in sight may make it.
  bool CanCreateHandle() const override;
  void PlaceWidget() override;
  // The web view draws all of itself.
  void PaintWindow(cairo_t*) override {}

 private:
  void ApplyShown();
  // Whether the browser is shown and lies inside a parent whose size is known.
  bool InSight() const;
  std::string FUrl;
  // The widget is WebKit's view (else a notice that WebKit is missing).
  bool FIsWebView = false;
};

// The "file://" address of an absolute file path (characters that need it
// escaped); empty when the path is not absolute.
std::string FilePathToUrl(const std::string& path);
