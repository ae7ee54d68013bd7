esc_bench(bench_adjuster ${CMAKE_CURRENT_LIST_DIR}/bench_adjuster.cpp app link pages)
