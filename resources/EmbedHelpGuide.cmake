# Writes OUTPUT, a C++ source that gives the bytes of the guide INPUT through
# HelpGuideText() (HelpGuide.h).
include(${CMAKE_CURRENT_LIST_DIR}/FileBytes.cmake)
file_bytes(${INPUT} bytes size)
file(WRITE ${OUTPUT} "// Generated from resources/VareliumHelp.html by EmbedHelpGuide.cmake; do not edit.
#include \"resources/HelpGuide.h\"

namespace {
const unsigned char kGuide[] = {
    ${bytes}0x00};
}  // namespace

std::string_view HelpGuideText() {
  return std::string_view(reinterpret_cast<const char*>(kGuide), ${size});
}
")
