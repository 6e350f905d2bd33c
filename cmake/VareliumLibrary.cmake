# varelium_write_if_changed(<file> <content>)
# Writes a generated file only when its content differs from what is there,
# so a configure with nothing changed leaves its time stamp alone and the
# build compiles and links nothing.
function(varelium_write_if_changed file content)
  if(EXISTS ${file})
    file(READ ${file} old)
    if(old STREQUAL content)
      return()
    endif()
  endif()
  file(WRITE ${file} "${content}")
endfunction()

# varelium_library(<target> [DEPS <targets>...] [EXCLUDE <regex>...]
#                  [STATE_RESETS <functions>...])
# Builds every .cpp under the current folder into one static library, so
# adding a file needs no edit here. A folder with no sources yet still gets
# a library, from a generated empty unit.
# STATE_RESETS names the library's program-state resets: functions of no
# arguments that put a group of program-wide values back to their start
# values. Test executables call them before each test (see below).
function(varelium_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE;STATE_RESETS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "${ex}")
  endforeach()
  set(cpp_sources ${sources})
  list(FILTER cpp_sources INCLUDE REGEX "\\.cpp$")
  if(NOT cpp_sources)
    set(empty ${CMAKE_CURRENT_BINARY_DIR}/${target}_empty.cpp)
    varelium_write_if_changed(${empty} "// ${target} has no sources yet\n")
    list(APPEND sources ${empty})
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  endif()
  set_property(TARGET ${target} PROPERTY VARELIUM_STATE_RESETS ${ARG_STATE_RESETS})
endfunction()

# varelium_no_math_errno(<file>...)
# Compiles the named sources of the current folder with -fno-math-errno:
# their square roots never see a negative argument, so they need not set
# errno, and the loops around them run in vector lanes (the same correctly
# rounded roots, so no result changes, only the speed). Each file says so at
# its top. A name that is no file of the folder stops the configure, so a
# renamed or moved file cannot lose the option unnoticed.
function(varelium_no_math_errno)
  foreach(file ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${file})
      message(FATAL_ERROR "varelium_no_math_errno: ${CMAKE_CURRENT_SOURCE_DIR}/${file} does not "
                          "exist; name the file that now holds its square roots")
    endif()
  endforeach()
  set_source_files_properties(${ARGN} PROPERTIES COMPILE_OPTIONS -fno-math-errno)
endfunction()

# varelium_state_resets(<out-var> <targets>...)
# The program-state resets of the given libraries and of every library they
# link, each once, lower libraries first.
function(varelium_state_resets out)
  set(seen "")
  set(resets "")
  set(pending ${ARGN})
  while(pending)
    list(POP_FRONT pending target)
    if(NOT TARGET ${target} OR target IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${target})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${target} LINK_LIBRARIES)
      get_target_property(own ${target} VARELIUM_STATE_RESETS)
      if(own)
        list(PREPEND resets ${own})
      endif()
    endif()
    if(links)
      list(APPEND pending ${links})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES resets)
  set(${out} ${resets} PARENT_SCOPE)
endfunction()

# varelium_test_suite(<name> [NO_QT] [PER_TEST] DEPS <targets>...
#                     [SOURCES <files>...]
#                     [SLOW <Suite.Test>...] [SERIAL <Suite.Test>...]
#                     [APART <Suite.Test>...] [RESTARTS_SOUND <Suite.Test>...])
# One test executable per folder under tests/, from every .cpp of the folder
# or only the SOURCES named (a second suite of the folder's tests run against
# other builds of the libraries). The tests of each of its files
# share one process under CTest, registered as the test <name>/<file>;
# before each test the test entry calls the state resets of every library
# the suite links, so each test starts from the program's start values as a
# fresh process would.
# A test that cannot share a process runs alone in its own, as a CTest test
# of its own name:
# SLOW: takes seconds of real time; it carries a CTest COST so a parallel run
#   starts it first even before CTest has measured it.
# SERIAL: judges the program's own processor time or pace; it runs while no
#   other test does, so a loaded machine cannot fail it.
# APART: needs a process of its own for another reason: it reaches a real
#   X display or sound server, runs the application's event loop to its end,
#   or checks what happens once per process (the built-in synthesizer loads
#   its sound font at the first open of the process).
# RESTARTS_SOUND (PER_TEST suites): restarts the sound library after its
#   server went away, which makes ALSA unload its plugins; the test runs with
#   the sanitizers' slow unwinder, so that leak reports of what those plugins
#   kept reach their loader's frame (tools/lsan-suppressions.txt).
# PER_TEST: every test of the suite runs in its own process (tests/app: its
#   fixture builds the whole program once per process).
# NO_QT: the suite tests Qt-free code and its entry creates no Qt application.
function(varelium_test_suite name)
  cmake_parse_arguments(ARG "NO_QT;PER_TEST" "" "DEPS;SOURCES;SLOW;SERIAL;APART;RESTARTS_SOUND"
                        ${ARGN})
  if(ARG_SOURCES)
    list(TRANSFORM ARG_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
  else()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT sources)
    return()
  endif()
  # The suite's program-state reset: every reset of the libraries it links.
  varelium_state_resets(resets ${ARG_DEPS})
  set(state_source ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_program_state.cpp)
  set(content "// Generated: resets the program state of the libraries test_${name} links.\n")
  foreach(reset ${resets})
    string(APPEND content "void ${reset}();\n")
  endforeach()
  string(APPEND content "\nvoid ResetProgramState() {\n")
  foreach(reset ${resets})
    string(APPEND content "  ${reset}();\n")
  endforeach()
  string(APPEND content "}\n")
  varelium_write_if_changed(${state_source} "${content}")
  add_executable(test_${name} ${sources} ${state_source})
  set(support varelium_test_support)
  if(ARG_NO_QT)
    set(support varelium_test_support_plain)
  endif()
  target_link_libraries(test_${name} PRIVATE ${support} ${ARG_DEPS})
  if(ARG_PER_TEST)
    # Listing the tests starts the program's test entry under the sanitizers,
    # which on a loaded machine takes longer than CTest's default 5 s.
    gtest_discover_tests(test_${name}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES TIMEOUT 120)
    if(ARG_SLOW OR ARG_SERIAL OR ARG_RESTARTS_SOUND)
      # Discovered tests exist only once the discovery include has run, so
      # the properties are set from a second include that CTest reads after it.
      set(properties_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_properties.cmake)
      set(content "")
      foreach(test ${ARG_SLOW})
        string(APPEND content "set_tests_properties([==[${test}]==] PROPERTIES COST ${VARELIUM_SLOW_TEST_COST})\n")
      endforeach()
      foreach(test ${ARG_SERIAL})
        string(APPEND content "set_tests_properties([==[${test}]==] PROPERTIES RUN_SERIAL TRUE)\n")
      endforeach()
      foreach(test ${ARG_RESTARTS_SOUND})
        string(APPEND content "set_tests_properties([==[${test}]==] PROPERTIES ENVIRONMENT \"ASAN_OPTIONS=detect_leaks=1:fast_unwind_on_malloc=0\")\n")
      endforeach()
      varelium_write_if_changed(${properties_file} "${content}")
      set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${properties_file})
    endif()
    return()
  endif()
  set(alone ${ARG_SLOW} ${ARG_SERIAL} ${ARG_APART})
  list(REMOVE_DUPLICATES alone)
  foreach(test ${alone})
    add_test(NAME ${test} COMMAND test_${name} --gtest_filter=${test})
    set_tests_properties(${test} PROPERTIES TIMEOUT 120)
  endforeach()
  foreach(test ${ARG_SLOW})
    set_tests_properties(${test} PROPERTIES COST ${VARELIUM_SLOW_TEST_COST})
  endforeach()
  foreach(test ${ARG_SERIAL})
    set_tests_properties(${test} PROPERTIES RUN_SERIAL TRUE)
  endforeach()
  set(excluded "")
  if(alone)
    string(REPLACE ";" ":" excluded "${alone}")
    set(excluded "-${excluded}")
  endif()
  # The other tests share a process per test file, so a parallel run spreads
  # a large suite over the machine: <name>/<file> runs exactly the tests the
  # file defines, each named in its filter. A parameterised test
  # Fixture.Test runs as Prefix/Fixture.Test/Param, hence its patterns.
  foreach(source ${sources})
    file(STRINGS ${source} lines REGEX "^(TEST|TEST_F|TEST_P)\\(")
    set(patterns "")
    foreach(line ${lines})
      if(line MATCHES "^TEST(_F|_P)?\\([ ]*([A-Za-z0-9_]+)[ ]*,[ ]*([A-Za-z0-9_]+)")
        set(test "${CMAKE_MATCH_2}.${CMAKE_MATCH_3}")
        if(CMAKE_MATCH_1 STREQUAL "_P")
          list(APPEND patterns "*/${test}/*" "${test}/*")
        elseif(NOT test IN_LIST alone)
          list(APPEND patterns "${test}")
        endif()
      endif()
    endforeach()
    # A file whose every test runs alone has nothing to share.
    if(NOT patterns)
      continue()
    endif()
    string(REPLACE ";" ":" patterns "${patterns}")
    get_filename_component(stem ${source} NAME_WE)
    add_test(NAME ${name}/${stem} COMMAND test_${name} "--gtest_filter=${patterns}${excluded}")
    # A shared process runs a file's tests: a minute at most on a loaded
    # machine, so the limit of a single test holds.
    set_tests_properties(${name}/${stem} PROPERTIES TIMEOUT 120)
  endforeach()
endfunction()

# The cost given to tests that take many seconds of real time: far above any
# test CTest would otherwise schedule by its default cost.
set(VARELIUM_SLOW_TEST_COST 1000)
