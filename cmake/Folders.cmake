# esc_library(NAME FOLDER DEPS...): a static library of every .cpp in FOLDER
# (sub-folders included). A folder without sources yet becomes an interface
# library, so that dependents link the same way before and after it fills.
# Every library is listed in the global property esc_libraries, which the
# tests' checks of the libraries go through.
function(esc_library name folder)
  set_property(GLOBAL APPEND PROPERTY esc_libraries ${name})
  set_property(GLOBAL PROPERTY esc_library_folder_${name} ${folder})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/${folder}/*.cpp ${CMAKE_SOURCE_DIR}/${folder}/*.c)
  list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${folder}/main/")
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN} Threads::Threads)
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARGN} Threads::Threads)
  endif()
endfunction()

# esc_test_sanitizers(TARGET): in the sanitizer build the tests' own code
# (test programs and their support) is checked for memory faults only. The
# undefined-behaviour checks guard the code under test, which keeps them; in
# the tests' own code they would add half again to its compile time.
function(esc_test_sanitizers target)
  if(ESCTOOL_SANITIZE)
    target_compile_options(${target} PRIVATE -fno-sanitize=undefined)
  endif()
endfunction()

# esc_test(NAME FOLDER DEPS... [ALONE TEST...] [ONE_PROCESS_EACH]
# [READS_NO_LOCALE]): one GoogleTest executable of every .cpp in tests/FOLDER,
# registered with CTest. Tests run from the build folder, beside the copied
# resources.
#
# READS_NO_LOCALE: the program never takes the locale of its environment (it
# starts no desktop toolkit, and sets any locale it tests by name), so it
# behaves alike in every locale: its tests carry the label reads_no_locale,
# and the test command runs them once, in the stricter locale. The program
# is linked with tests/support/main/reads_no_locale.cpp, which ends it where
# it would take the environment's locale, so that the label stays true.
#
# Starting a test process costs more than most tests (the sanitizers map
# their shadow memory, GTK and fontconfig start), so the program's tests run
# in a few processes that share them out (GoogleTest's sharding: test i of
# the program goes to shard i modulo the count), one ctest test each, named
# NAME/INDEX. The tests listed after ALONE run in a process of their own under
# their own name (for settings of their own, set in tests/CMakeLists.txt);
# with ONE_PROCESS_EACH every test does (for tests that make a process-wide
# object once). With DISPLAY_OF_ITS_OWN the program's windows must not meet
# the windows other tests open meanwhile (they take the activation, lie over
# what a test reads from the screen, catch its clicks): each of its processes
# runs on an X display of its own.
function(esc_test name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "ONE_PROCESS_EACH;DISPLAY_OF_ITS_OWN;READS_NO_LOCALE" ""
                        "ALONE;ALONE_ON_OWN_DISPLAY")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  # Every test program starts in tests/support/main/test_main.cpp, which
  # gives the process and each test a temporary folder of its own.
  add_executable(${name} ${sources} ${CMAKE_SOURCE_DIR}/tests/support/main/test_main.cpp)
  set(labels ${name})
  if(arg_READS_NO_LOCALE)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/main/reads_no_locale.cpp)
    list(APPEND labels reads_no_locale)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${arg_UNPARSED_ARGUMENTS} GTest::gmock GTest::gtest)
  target_compile_definitions(${name} PRIVATE
    ESCTOOL_SOURCE_DIR="${CMAKE_SOURCE_DIR}" ESCTOOL_BINARY_DIR="${CMAKE_BINARY_DIR}")
  # The tests' own code is compiled without optimisation: it mostly calls the
  # code under test, which keeps the build's optimisation, and its GoogleTest
  # expansions then compile in some 60% of the time.
  target_compile_options(${name} PRIVATE -O0)
  esc_test_sanitizers(${name})
  # Each test carries its program's name as a label (ctest -L test_files).
  if(arg_ONE_PROCESS_EACH)
    # Each process of such a program gets an X display and a window manager of
    # its own, so that they can run side by side.
    if(arg_DISPLAY_OF_ITS_OWN)
      set_property(TARGET ${name} PROPERTY CROSSCOMPILING_EMULATOR
                   bash ${CMAKE_SOURCE_DIR}/scripts/own_display.sh)
    endif()
    gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}
                         DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 300 LABELS "${labels}")
    return()
  endif()
  foreach(test ${arg_ALONE})
    add_test(NAME ${test} COMMAND ${name} --gtest_filter=${test} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS "${labels}")
  endforeach()
  # A test that watches other processes' windows runs on an X display of its
  # own, where no other test's window takes the activation.
  foreach(test ${arg_ALONE_ON_OWN_DISPLAY})
    add_test(NAME ${test} COMMAND bash ${CMAKE_SOURCE_DIR}/scripts/own_display.sh
             $<TARGET_FILE:${name}> --gtest_filter=${test} WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${test} PROPERTIES TIMEOUT 300 LABELS "${labels}")
  endforeach()
  list(APPEND arg_ALONE ${arg_ALONE_ON_OWN_DISPLAY})
  set(filter "*")
  if(arg_ALONE)
    list(JOIN arg_ALONE ":" alone)
    set(filter "*-${alone}")
  endif()
  # About four source files of tests to a process, at most eight processes.
  list(LENGTH sources count)
  math(EXPR shards "(${count} + 3) / 4")
  if(shards GREATER 8)
    set(shards 8)
  endif()
  math(EXPR last "${shards} - 1")
  set(launcher "")
  if(arg_DISPLAY_OF_ITS_OWN)
    set(launcher bash ${CMAKE_SOURCE_DIR}/scripts/own_display.sh)
  endif()
  foreach(index RANGE ${last})
    add_test(NAME ${name}/${index}
             COMMAND ${launcher} $<TARGET_FILE:${name}> --gtest_filter=${filter} --gtest_brief=1
             WORKING_DIRECTORY ${CMAKE_BINARY_DIR})
    set_tests_properties(${name}/${index} PROPERTIES TIMEOUT 1500 LABELS "${labels}"
      ENVIRONMENT "GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index}")
  endforeach()
endfunction()

# Copies resources/ beside the program so that it runs from the build tree as
# from an installed folder. Each file is copied when the shipped one is newer
# than its copy: what the program saved over a copy since (the language file
# with the user's language and calculator values, files an update put in
# place) stays through the next build until the shipped file itself changes.
function(esc_copy_resources target)
  set(from ${CMAKE_SOURCE_DIR}/resources)
  file(GLOB_RECURSE shipped CONFIGURE_DEPENDS RELATIVE ${from} ${from}/*)
  set(copies)
  foreach(file IN LISTS shipped)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/${file}
      COMMAND ${CMAKE_COMMAND} -E copy ${from}/${file} ${CMAKE_BINARY_DIR}/${file}
      DEPENDS ${from}/${file})
    list(APPEND copies ${CMAKE_BINARY_DIR}/${file})
  endforeach()
  add_custom_target(${target}_resources ALL DEPENDS ${copies}
    COMMENT "Copying resources beside the program")
  add_dependencies(${target} ${target}_resources)
endfunction()

# esc_object_stream(TARGET NAME TEXTFILE): builds the object stream authored as
# text in TEXTFILE into TARGET, in binary form, as the resource NAME (read it
# with TResourceStream(NAME)). The conversion runs at build time (zrstream),
# after a strict read: an unknown class, property or value fails the build.
# Further arguments name the files the text form takes in (sheets, pictures).
# Each stream is converted and compiled once, into the object library
# object_stream_NAME, whatever number of programs embed it (the default style
# sheet goes into most test programs). Its object is linked into TARGET, or,
# for a static library, into every program that links TARGET: the linker
# would drop an unreferenced member of a static library, and with it the
# resource's registration.
function(esc_object_stream target name textfile)
  set(library object_stream_${name})
  if(TARGET ${library})
    get_target_property(made_from ${library} ESC_STREAM_TEXT)
    if(NOT made_from STREQUAL textfile)
      message(FATAL_ERROR "Object stream ${name} from ${textfile}, but already from ${made_from}")
    endif()
  else()
    set(out ${CMAKE_BINARY_DIR}/generated/object_streams/${name}.cpp)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated/object_streams
      COMMAND zrstream embed ${name} ${textfile} ${out}
      DEPENDS zrstream ${textfile} ${ARGN}
      COMMENT "Object stream ${name} from its text form")
    add_library(${library} OBJECT ${out})
    target_include_directories(${library} PRIVATE ${CMAKE_SOURCE_DIR})
    set_target_properties(${library} PROPERTIES ESC_STREAM_TEXT ${textfile})
  endif()
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "STATIC_LIBRARY")
    add_dependencies(${target} ${library})
    target_sources(${target} INTERFACE $<TARGET_OBJECTS:${library}>)
  else()
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${library}>)
  endif()
endfunction()
