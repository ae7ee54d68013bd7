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
# Likewise libtomcrypt, opened with the first firmware image (link/Pdfutils.cpp).
get_target_property(esc_tomcrypt_libs PkgConfig::TOMCRYPT INTERFACE_LINK_LIBRARIES)
set_property(TARGET PkgConfig::TOMCRYPT PROPERTY INTERFACE_LINK_LIBRARIES
  "-Wl,--push-state,--as-needed;${esc_tomcrypt_libs};-Wl,--pop-state")
pkg_check_modules(WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1)
# The program opens WebKit when it first shows a web page (platform/vcl/
# WebBrowser.cpp), so its many libraries are not loaded at start: they are
# linked only into programs that call them directly (tests of the web view).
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
# SQLite is opened with the first database (platform/rtl/SqliteCalls.cpp): the
# target the libraries link names it only for programs that call it directly.
pkg_check_modules(SQLITE3 REQUIRED IMPORTED_TARGET sqlite3)
get_target_property(esc_sqlite_libs PkgConfig::SQLITE3 INTERFACE_LINK_LIBRARIES)
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
set_target_properties(SQLite::SQLite3 PROPERTIES
  INTERFACE_INCLUDE_DIRECTORIES "${SQLITE3_INCLUDE_DIRS}"
  INTERFACE_LINK_LIBRARIES "-Wl,--push-state,--as-needed;${esc_sqlite_libs};-Wl,--pop-state")
find_package(SQLite3 REQUIRED)
find_package(Threads REQUIRED)
