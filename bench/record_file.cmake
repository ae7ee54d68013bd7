# The record file benchmark loads a record into the main window's tables.
esc_bench(bench_record_file ${CMAKE_CURRENT_LIST_DIR}/bench_record_file.cpp app link pages)
