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

# varelium_library(<target> [DEPS <targets>...])
# Builds every .cpp under the current folder into one static library, so
# adding a file needs no edit here. A folder with no sources yet still gets
# a library, from a generated empty unit.
function(varelium_library target)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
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
endfunction()

# varelium_test_suite(<name> [NO_QT] DEPS <targets>... [SLOW <Suite.Test>...]
#                     [SERIAL <Suite.Test>...])
# One test executable per folder under tests/; every test case runs in its
# own process under CTest, so program-wide state starts fresh each time.
# Tests named after SLOW take seconds of real time; they carry a CTest COST
# so a parallel run starts them first even before CTest has measured them.
# Tests named after SERIAL judge the program's own processor time or pace;
# they run while no other test does, so a loaded machine cannot fail them.
# NO_QT: the suite tests Qt-free code and its entry creates no Qt application.
function(varelium_test_suite name)
  cmake_parse_arguments(ARG "NO_QT" "" "DEPS;SLOW;SERIAL" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  set(support varelium_test_support)
  if(ARG_NO_QT)
    set(support varelium_test_support_plain)
  endif()
  target_link_libraries(test_${name} PRIVATE ${support} ${ARG_DEPS})
  gtest_discover_tests(test_${name}
    DISCOVERY_MODE PRE_TEST
    PROPERTIES TIMEOUT 120)
  if(ARG_SLOW OR ARG_SERIAL)
    # Discovered tests exist only once the discovery include has run, so the
    # properties are set from a second include that CTest reads after it.
    set(cost_file ${CMAKE_CURRENT_BINARY_DIR}/test_${name}_cost.cmake)
    set(content "")
    foreach(test ${ARG_SLOW})
      string(APPEND content "set_tests_properties([==[${test}]==] PROPERTIES COST ${VARELIUM_SLOW_TEST_COST})\n")
    endforeach()
    foreach(test ${ARG_SERIAL})
      string(APPEND content "set_tests_properties([==[${test}]==] PROPERTIES RUN_SERIAL TRUE)\n")
    endforeach()
    varelium_write_if_changed(${cost_file} "${content}")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${cost_file})
  endif()
endfunction()

# The cost given to tests that take many seconds of real time: far above any
# test CTest would otherwise schedule by its default cost.
set(VARELIUM_SLOW_TEST_COST 1000)
