find_package(PkgConfig REQUIRED)
pkg_check_modules(GLIB REQUIRED IMPORTED_TARGET glib-2.0 gobject-2.0 gio-2.0 gthread-2.0)
pkg_check_modules(GTK REQUIRED IMPORTED_TARGET gtk+-3.0)
pkg_check_modules(HIDAPI REQUIRED IMPORTED_TARGET hidapi-hidraw)
pkg_check_modules(UDEV REQUIRED IMPORTED_TARGET libudev)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(PANGOFT2 REQUIRED IMPORTED_TARGET pangoft2 fontconfig)
pkg_check_modules(GDKPIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
pkg_check_modules(LIBPNG REQUIRED IMPORTED_TARGET libpng)
pkg_check_modules(CURL REQUIRED IMPORTED_TARGET libcurl)
pkg_check_modules(PUGIXML REQUIRED IMPORTED_TARGET pugixml)
pkg_check_modules(LIBZIP REQUIRED IMPORTED_TARGET libzip)
pkg_check_modules(ZLIB REQUIRED IMPORTED_TARGET zlib)
pkg_check_modules(TOMCRYPT REQUIRED IMPORTED_TARGET libtomcrypt)
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
# The program loads WebKit when it first makes a web view (platform/vcl/
# WebBrowser.cpp): its libraries are linked only into programs that call them
# directly (tests of the web view).
get_target_property(esc_webkit_libs PkgConfig::WEBKIT INTERFACE_LINK_LIBRARIES)
set_property(TARGET PkgConfig::WEBKIT PROPERTY INTERFACE_LINK_LIBRARIES
  "-Wl,--push-state,--as-needed;${esc_webkit_libs};-Wl,--pop-state")
# GModule's flags ask to export every symbol of the program for modules that
# look them up; nothing here does, and the dynamic loader would otherwise
# search the program's thirty thousand exported names for every symbol any
# library binds at start.
get_target_property(esc_webkit_options PkgConfig::WEBKIT INTERFACE_LINK_OPTIONS)
if(esc_webkit_options)
  list(REMOVE_ITEM esc_webkit_options "-Wl,--export-dynamic")
  set_property(TARGET PkgConfig::WEBKIT PROPERTY INTERFACE_LINK_OPTIONS "${esc_webkit_options}")
endif()
find_package(JPEG REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
