# Shared test support: the simulated adapter, fixtures and the virtual clock,
# used by the tests and by the benchmarks that drive the simulated adapter.
# The reference-picture check reports through GoogleTest, so whatever links the
# support library (the fuzz targets' replays too) links GoogleTest.
if(NOT TARGET test_support)
  find_package(GTest REQUIRED)
  # The simulated adapter and its device models (tests/support/Sim*), and the
  # firmware containers built as the firmware tooling builds them
  # (FirmwareGenerator), need no window system: the device link's own tests
  # link them alone, without GTK.
  file(GLOB device_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/Sim*.cpp)
  add_library(test_devices STATIC ${device_sources}
              ${CMAKE_SOURCE_DIR}/tests/support/FirmwareGenerator.cpp)
  target_include_directories(test_devices PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(test_devices PUBLIC platform_rtl platform_hid link GTest::gtest
                        Threads::Threads)
  esc_test_sanitizers(test_devices)
  # The window-system checks ask X directly; the window walks send input through
  # the X server's test extension and read the cursor it shows (XFixes).
  pkg_check_modules(XTST REQUIRED IMPORTED_TARGET xtst)
  pkg_check_modules(XFIXES REQUIRED IMPORTED_TARGET xfixes)
  pkg_check_modules(XRANDR REQUIRED IMPORTED_TARGET xrandr)
  # The monitor preload lets GDK see the monitors a test sets up on Xvfb
  # (tests/support/TwoMonitors.h). It is loaded into programs built with or
  # without the sanitizers, so it is built without them.
  add_library(test_monitors_preload SHARED ${CMAKE_SOURCE_DIR}/tests/support/preload/monitors_preload.cpp)
  target_compile_options(test_monitors_preload PRIVATE -fno-sanitize=all)
  target_link_options(test_monitors_preload PRIVATE -fno-sanitize=all)
  target_link_libraries(test_monitors_preload PRIVATE PkgConfig::XRANDR ${CMAKE_DL_LIBS})
  # An input method module that composes as ibus does over XIM, keeping its
  # word through a reset (tests/support/InputMethods.h), and the module file
  # that lists it for GTK. GTK loads it into programs built with the
  # sanitizers, so it is built without them, as the preload is.
  add_library(test_keeping_im MODULE
              ${CMAKE_SOURCE_DIR}/tests/support/immodule/keeping_input_method.cpp)
  target_compile_options(test_keeping_im PRIVATE -fno-sanitize=all)
  target_link_options(test_keeping_im PRIVATE -fno-sanitize=all)
  target_link_libraries(test_keeping_im PRIVATE PkgConfig::GTK)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/tests/keeping_immodules.cache
       CONTENT "\"$<TARGET_FILE:test_keeping_im>\"\n\"keeping\" \"Keeping\" \"\" \"\" \"\"\n")
  file(GLOB_RECURSE support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
  list(FILTER support_sources EXCLUDE REGEX
       "^${CMAKE_SOURCE_DIR}/tests/support/(main/|preload/|immodule/|Sim|FirmwareGenerator)")
  add_library(test_support STATIC ${support_sources})
  target_include_directories(test_support PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(test_support PUBLIC test_devices platform_rtl platform_hid PkgConfig::LIBZIP
                        PkgConfig::ZLIB SQLite::SQLite3 PkgConfig::X11 PkgConfig::XTST PkgConfig::XFIXES
                        PkgConfig::XRANDR PkgConfig::GTK GTest::gtest Threads::Threads)
  esc_test_sanitizers(test_support)
  add_dependencies(test_support test_monitors_preload test_keeping_im)
  target_compile_definitions(test_support PRIVATE
    ESCTOOL_MONITORS_PRELOAD="$<TARGET_FILE:test_monitors_preload>")
  # The reference pictures live in tests/reference/ of the source tree; failed
  # comparisons leave their pictures in the build folder.
  target_compile_definitions(test_support PRIVATE
    ESCTOOL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ESCTOOL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # Xlib's macros (None, Status ...) would reach the simulated devices' names
  # in a unity batch.
  set_source_files_properties(${CMAKE_SOURCE_DIR}/tests/support/WindowSystem.cpp
                              ${CMAKE_SOURCE_DIR}/tests/support/ClipboardManager.cpp
                              ${CMAKE_SOURCE_DIR}/tests/support/XInput.cpp
                              ${CMAKE_SOURCE_DIR}/tests/support/XWindows.cpp
                              ${CMAKE_SOURCE_DIR}/tests/support/TwoMonitors.cpp
                              PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
