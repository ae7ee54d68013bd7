# esc_syntax_check(NAME COMPILER TARGET SOURCE...): the CTest test NAME has
# COMPILER read each SOURCE, and what it includes, with the include folders,
# definitions and options of TARGET (its own and those of the libraries it
# links), checking syntax and types only (-fsyntax-only). The test build thus
# catches sources that the other build commands compile and it does not: the
# fuzz targets, which scripts/setup.sh fuzz builds with clang, and the
# benchmarks, which scripts/setup.sh bench builds. TARGET is not built for it.
# The tests carry the label syntax_check: they run once, in the first locale.
function(esc_syntax_check name compiler target)
  set(flags ${CMAKE_CURRENT_BINARY_DIR}/syntax_check/${name}.flags)
  # The project's folders are its own; the others are read as system folders,
  # as the build reads them, and the compilers' own folders are left out (an
  # own folder named again would change the order of the system headers).
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" source_dir "${CMAKE_SOURCE_DIR}")
  string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" binary_dir "${CMAKE_BINARY_DIR}")
  set(implicit "")
  foreach(dir ${CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES})
    string(REGEX REPLACE "([][+.*()^$?|\\\\])" "\\\\\\1" dir "${dir}")
    list(APPEND implicit "^${dir}$")
  endforeach()
  list(JOIN implicit "|" implicit)
  set(all_dirs "$<REMOVE_DUPLICATES:$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>>")
  set(own_dirs "$<FILTER:${all_dirs},INCLUDE,^(${source_dir}|${binary_dir})>")
  set(other_dirs "$<FILTER:${all_dirs},EXCLUDE,^(${source_dir}|${binary_dir})>")
  if(implicit)
    set(other_dirs "$<FILTER:${other_dirs},EXCLUDE,${implicit}>")
  endif()
  set(defs "$<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>")
  set(options "$<TARGET_PROPERTY:${target},COMPILE_OPTIONS>")
  # One argument a line, each in single quotes, so that a definition's double
  # quotes (a string's value) reach the compiler.
  set(lines "-std=c++20\n")
  foreach(list_and_prefix "own_dirs;-I" "other_dirs;-isystem" "defs;-D" "options;")
    list(GET list_and_prefix 0 list)
    list(LENGTH list_and_prefix length)
    set(prefix "")
    if(length GREATER 1)
      list(GET list_and_prefix 1 prefix)
    endif()
    set(any "$<BOOL:${${list}}>")
    string(APPEND lines "$<${any}:'${prefix}>$<JOIN:${${list}},'\n'${prefix}>$<${any}:'\n>")
  endforeach()
  file(GENERATE OUTPUT ${flags} CONTENT "${lines}")
  add_test(NAME ${name} COMMAND ${compiler} @${flags} -fsyntax-only ${ARGN})
  set_tests_properties(${name} PROPERTIES LABELS syntax_check TIMEOUT 600)
endfunction()
