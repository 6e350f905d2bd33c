# Writes OUTPUT, a C++ table of the layouts in INPUTS and the layout overrides
# in OVERRIDES (both '|'-separated), each as bytes, named after the file
# without its extension.
include(${CMAKE_CURRENT_LIST_DIR}/FileBytes.cmake)
set(arrays "")
set(index 0)
foreach(kind INPUTS OVERRIDES)
  string(REPLACE "|" ";" files "${${kind}}")
  set(calls_${kind} "")
  foreach(file ${files})
    get_filename_component(name ${file} NAME_WE)
    file_bytes(${file} bytes size)
    string(APPEND arrays "const unsigned char kResource${index}[] = {\n    ${bytes}0x00};\n")
    string(APPEND calls_${kind} "  visit(\"${name}\", std::string_view(reinterpret_cast<const char*>(kResource${index}), ${size}));\n")
    math(EXPR index "${index} + 1")
  endforeach()
endforeach()
set(content "// Generated from resources/*.dfm and *.override by EmbedFormResources.cmake; do not edit.
#include <string_view>

#include \"resources/FormResources.h\"

namespace {
${arrays}}  // namespace

void ForEachEmbeddedFormResource(
    const EmbeddedTextVisitor& visit) {
${calls_INPUTS}}

void ForEachEmbeddedLayoutOverride(
    const EmbeddedTextVisitor& visit) {
${calls_OVERRIDES}}
")
# Rewrite only on change, so unchanged layouts do not rebuild.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${content}")
