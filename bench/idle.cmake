# The program idle with a demo page open, in process: CPU and wakeups over 10 s.
esc_bench(bench_idle ${CMAKE_CURRENT_LIST_DIR}/bench_idle.cpp app link pages files)
add_dependencies(bench_idle esctool)
target_compile_definitions(bench_idle PRIVATE ESCTOOL_BINARY_DIR="${CMAKE_BINARY_DIR}")
