esc_bench(bench_text_paste ${CMAKE_CURRENT_LIST_DIR}/bench_text_paste.cpp controls canvas)
esc_object_stream(bench_text_paste defaultzrstyle ${CMAKE_SOURCE_DIR}/resources/styles/defaultzrstyle.txt)
