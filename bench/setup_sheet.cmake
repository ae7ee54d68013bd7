# The whole setup sheet from the main window, against libjpeg writing its pictures.
esc_bench(bench_setup_sheet ${CMAKE_CURRENT_LIST_DIR}/bench_setup_sheet.cpp app link pages files JPEG::JPEG)
add_dependencies(bench_setup_sheet esctool)
target_compile_definitions(bench_setup_sheet PRIVATE ESCTOOL_BINARY_DIR="${CMAKE_BINARY_DIR}")
