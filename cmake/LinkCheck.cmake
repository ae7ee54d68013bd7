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

# esc_library_lines(FILE): writes each library's build line into FILE as
# "library folder named...", naming only the project's own libraries, for the
# check of the includes (tests/build/library_includes.sh).
function(esc_library_lines file)
  get_property(libraries GLOBAL PROPERTY esc_libraries)
  set(text "")
  foreach(library ${libraries})
    get_property(folder GLOBAL PROPERTY esc_library_folder_${library})
    get_target_property(links ${library} LINK_LIBRARIES)
    if(NOT links)
      get_target_property(links ${library} INTERFACE_LINK_LIBRARIES)
    endif()
    set(named "")
    foreach(link ${links})
      if(link IN_LIST libraries)
        list(APPEND named ${link})
      endif()
    endforeach()
    list(JOIN named " " named)
    string(APPEND text "${library} ${folder} ${named}\n")
  endforeach()
  file(WRITE ${file} "${text}")
endfunction()
