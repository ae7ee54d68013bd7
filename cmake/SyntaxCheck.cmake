# The compilers' reading of sources alone, checking syntax and types only
# (-fsyntax-only), as CTest tests with the label syntax_check. The test build
# compiles the program and its tests in batches of sources (a unity build),
# where one source's includes stand in for another's missing ones, and leaves
# the benchmarks out; the run build, a plain build and the fuzz build compile
# every source alone. These tests read alone what the test build does not:
# tests/checks/CMakeLists.txt adds them, after every target is known.
include_guard(GLOBAL)

# esc_syntax_check(NAME COMPILER TARGET [HEADERS PCH] [BATCHES DIR] SOURCE...):
# the test NAME has COMPILER read each SOURCE, and what it includes, with the
# include folders, definitions and options of TARGET (its own and those of the
# libraries it links); TARGET is not built for it. With HEADERS, the compiler
# takes the headers precompiled in PCH before each source (a clang PCH made
# with options of the same optimisation level). With BATCHES, DIR holds the
# batch files of TARGET's unity build: a source that comes first in a batch is
# compiled alone by the build and is not read again (tests/checks/read_alone.sh).
# The test is added by esc_add_syntax_checks, in the folder that calls it.
function(esc_syntax_check name compiler target)
  cmake_parse_arguments(PARSE_ARGV 3 arg "" "HEADERS;BATCHES" "")
  set_property(GLOBAL APPEND PROPERTY esc_syntax_checks ${name})
  set(headers -)
  if(arg_HEADERS)
    set(headers ${arg_HEADERS})
  endif()
  set(batches -)
  if(arg_BATCHES)
    set(batches ${arg_BATCHES})
  endif()
  set_property(GLOBAL PROPERTY esc_syntax_check_${name} ${compiler} ${target} ${headers}
               ${batches} ${arg_UNPARSED_ARGUMENTS})
endfunction()

# esc_read_alone_with(TARGET SOURCE...): the sources are read alone with the
# options of TARGET, rather than of the first target that compiles them (a
# fuzz target's shared sources with the options of the target they serve, as
# the fuzz build compiles them).
function(esc_read_alone_with target)
  set_property(GLOBAL APPEND PROPERTY esc_read_alone_targets ${target})
  set_property(GLOBAL APPEND PROPERTY esc_read_alone_with_${target} ${ARGN})
endfunction()

# esc_syntax_flags(TARGET OUT): writes the compiler options of TARGET into a
# file, one a line, each in single quotes so that a definition's double
# quotes (a string's value) reach the compiler, and sets OUT to its path. The
# project's folders are its own; the others are read as system folders, as
# the build reads them, and the compilers' own folders are left out (an own
# folder named again would change the order of the system headers).
function(esc_syntax_flags target out)
  set(flags ${CMAKE_BINARY_DIR}/syntax_check/${target}.flags)
  set(${out} ${flags} PARENT_SCOPE)
  get_property(written GLOBAL PROPERTY esc_syntax_flags_written)
  if(target IN_LIST written)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY esc_syntax_flags_written ${target})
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
endfunction()

# esc_add_syntax_checks(): adds every check esc_syntax_check named, here.
function(esc_add_syntax_checks)
  get_property(names GLOBAL PROPERTY esc_syntax_checks)
  foreach(name ${names})
    get_property(check GLOBAL PROPERTY esc_syntax_check_${name})
    list(POP_FRONT check compiler target headers batches)
    esc_syntax_flags(${target} flags)
    set(pch "")
    if(NOT headers STREQUAL "-")
      set(pch -include-pch ${headers})
    endif()
    # Warnings are the build's to give: a check fails on errors alone, and
    # shows nothing else. The compiler's memory is asked for in huge pages
    # where the system gives them on request: a fifth of a source's reading
    # went in faults on small ones.
    add_test(NAME ${name}
             COMMAND bash ${CMAKE_SOURCE_DIR}/tests/checks/read_alone.sh ${batches}
                     ${compiler} @${flags} ${pch} -fsyntax-only -w -- ${check})
    set_tests_properties(${name} PROPERTIES LABELS syntax_check TIMEOUT 600
                         ENVIRONMENT GLIBC_TUNABLES=glibc.malloc.hugetlb=1)
  endforeach()
endfunction()
