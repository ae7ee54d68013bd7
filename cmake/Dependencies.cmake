find_package(PkgConfig REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0 gobject-2.0 gio-2.0 gthread-2.0)
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(PANGOFT2 REQUIRED IMPORTED_TARGET pangoft2 fontconfig)
pkg_check_modules(GDKPIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
# The HTTP client opens libcurl on its first request (platform/net/IdHTTP.cpp),
# so libcurl and the libraries it pulls in are not loaded at start; programs
# that call it directly still link it.
get_target_property(esc_curl_libs PkgConfig::CURL INTERFACE_LINK_LIBRARIES)
set_property(TARGET PkgConfig::CURL PROPERTY INTERFACE_LINK_LIBRARIES
  "-Wl,--push-state,--as-needed;${esc_curl_libs};-Wl,--pop-state")
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
# Likewise libzip (and the cryptography library it pulls in), opened with the
# first archive (platform/zip/ZipFile.cpp).
get_target_property(esc_zip_libs PkgConfig::LIBZIP INTERFACE_LINK_LIBRARIES)
set_property(TARGET PkgConfig::LIBZIP PROPERTY INTERFACE_LINK_LIBRARIES
  "-Wl,--push-state,--as-needed;${esc_zip_libs};-Wl,--pop-state")
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(TOMCRYPT REQUIRED IMPORTED_TARGET libtomcrypt)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
# The program opens WebKit when it first shows a web page (platform/vcl/
# WebBrowser.cpp), so its many libraries are not loaded at start: they are
# linked only into programs that call them directly (tests of the web view).
get_target_property(esc_webkit_libs PkgConfig::WEBKIT INTERFACE_LINK_LIBRARIES)
set_property(TARGET PkgConfig::WEBKIT PROPERTY INTERFACE_LINK_LIBRARIES
  "-Wl,--push-state,--as-needed;${esc_webkit_libs};-Wl,--pop-state")
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
