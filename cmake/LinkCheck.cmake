# esc_link_check(LIBRARY): the program link_check_LIBRARY links every object of
# LIBRARY (whole, not only what a caller pulls in) with the libraries its
# esc_library line names and theirs, and nothing else. A library that calls
# into one its line does not name (a library above it, say) then fails the
# build with the symbol and the object that refers to it, so the declared
# graph is the graph the code has. The program is never run; it is linked
# without its line tables.
function(esc_link_check library)
  get_target_property(type ${library} TYPE)
  if(NOT type STREQUAL "STATIC_LIBRARY")
    return()
  endif()
  add_executable(link_check_${library} ${CMAKE_SOURCE_DIR}/tests/build/link_check_main.cpp)
  target_link_libraries(link_check_${library} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${library}>")
  target_link_options(link_check_${library} PRIVATE -Wl,--strip-debug)
endfunction()
