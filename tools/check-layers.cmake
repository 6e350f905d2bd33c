# Fails when a source file includes a header from a folder its layer may not
# use, or when Qt is included outside the platform areas built on it.
# Usage: cmake -DROOT=<source tree> -P tools/check-layers.cmake
#
# Each row: a folder, a colon, then the folders (or single headers) whose
# headers it may include; its own folder is always allowed. Folders not
# listed (app, tests, bench, tools) may include anything.
set(layers
  "dsp: "
  "model: dsp platform/shell/regular_file.h"
  "platform/shell: "
  "platform/mm: platform/shell"
  "platform/vcl: platform/shell"
  "platform/components: platform/vcl platform/shell"
  "platform/net: platform/vcl platform/shell"
  "resources: platform/vcl"
  "design: model dsp platform/vcl platform/components platform/shell"
  "engine: model dsp platform/mm platform/net/socket_ports.h platform/shell"
  "blocks: design engine model dsp platform/vcl platform/components platform/shell"
  "displays: model dsp platform/vcl platform/components platform/shell"
  "settings: displays engine model dsp platform/vcl platform/components platform/net platform/shell")
# Folders whose code may include Qt headers.
set(qt_folders platform/vcl platform/components platform/net)
set(project_folders app blocks design displays dsp engine model platform resources settings)

if(NOT ROOT)
  message(FATAL_ERROR "check-layers: ROOT is not set")
endif()

set(faults "")
foreach(row ${layers})
  string(REGEX REPLACE ":.*" "" folder "${row}")
  string(REGEX REPLACE "^[^:]*:" "" more "${row}")
  separate_arguments(more)
  set(allowed ${folder} ${more})
  file(GLOB_RECURSE files ${ROOT}/${folder}/*.h ${ROOT}/${folder}/*.cpp)
  foreach(file ${files})
    file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    file(RELATIVE_PATH shown ${ROOT} ${file})
    foreach(line ${includes})
      if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)")
        list(FIND qt_folders ${folder} qt_allowed)
        if(qt_allowed EQUAL -1)
          string(APPEND faults "  ${shown}: includes Qt (<${CMAKE_MATCH_1}>) outside the platform\n")
        endif()
      elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
        set(target ${CMAKE_MATCH_1})
        string(REGEX MATCH "^[a-z]+" top "${target}")
        list(FIND project_folders "${top}" is_project)
        if(is_project EQUAL -1)
          continue()
        endif()
        set(ok FALSE)
        foreach(prefix ${allowed})
          string(FIND "${target}" "${prefix}/" at)
          if(at EQUAL 0 OR target STREQUAL prefix)
            set(ok TRUE)
            break()
          endif()
        endforeach()
        if(NOT ok)
          string(APPEND faults "  ${shown}: includes \"${target}\", which ${folder} may not use\n")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  message(FATAL_ERROR "Includes that cross a layer boundary:\n${faults}")
endif()
message(STATUS "check-layers: every include keeps to its layer")
