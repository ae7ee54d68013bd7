# Start-up to the first drawn frame: the program against a bare GTK 3 window,
# both started as processes.
esc_bench_program(startup_window ${CMAKE_CURRENT_LIST_DIR}/startup_window.cpp PkgConfig::GTK)
esc_bench(bench_startup ${CMAKE_CURRENT_LIST_DIR}/bench_startup.cpp)
add_dependencies(bench_startup esctool startup_window)
target_compile_definitions(bench_startup PRIVATE
  ESCTOOL_PROGRAM="$<TARGET_FILE:esctool>" STARTUP_WINDOW="$<TARGET_FILE:startup_window>")
