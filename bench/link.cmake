# The link benchmark drives the simulated adapter of the test support library.
include(${CMAKE_SOURCE_DIR}/cmake/TestSupport.cmake)
esc_bench(bench_link ${CMAKE_CURRENT_LIST_DIR}/bench_link.cpp app link pages test_support)
