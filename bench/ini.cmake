# The ini file benchmark loads a filter file and a file of the worst shape.
esc_bench(bench_ini ${CMAKE_CURRENT_LIST_DIR}/bench_ini.cpp platform_rtl)
