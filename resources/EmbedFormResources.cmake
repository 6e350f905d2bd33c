# Writes OUTPUT, a C++ table of the files in INPUTS ('|'-separated), each as
# bytes, named after the file without its extension.
string(REPLACE "|" ";" inputs "${INPUTS}")
set(arrays "")
set(calls "")
set(index 0)
foreach(file ${inputs})
  get_filename_component(name ${file} NAME_WE)
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" hex_length)
  math(EXPR size "${hex_length} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char kResource${index}[] = {\n    ${bytes}0x00};\n")
  string(APPEND calls "  visit(\"${name}\", std::string_view(reinterpret_cast<const char*>(kResource${index}), ${size}));\n")
  math(EXPR index "${index} + 1")
endforeach()
set(content "// Generated from resources/*.dfm by EmbedFormResources.cmake; do not edit.
#include <string_view>

#include \"resources/FormResources.h\"

namespace {
${arrays}}  // namespace

void ForEachEmbeddedFormResource(
    void (*visit)(const char* className, std::string_view text)) {
${calls}}
")
# Rewrite only on change, so unchanged layouts do not rebuild.
if(EXISTS ${OUTPUT})
  file(READ ${OUTPUT} old)
  if(old STREQUAL content)
    return()
  endif()
endif()
file(WRITE ${OUTPUT} "${content}")
