# Writes OUTPUT, a header that holds the text of INPUT as the constexpr
# character array NAME (its bytes, then a closing '\0'), so code can read the
# file while it compiles. Rewrites OUTPUT only on change.
include(${CMAKE_CURRENT_LIST_DIR}/../resources/FileBytes.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/VareliumLibrary.cmake)
file_bytes(${INPUT} bytes size)
string(REGEX REPLACE "0x([0-9a-f][0-9a-f])," "'\\\\x\\1'," chars "${bytes}")
file(RELATIVE_PATH shown ${ROOT} ${INPUT})
varelium_write_if_changed(${OUTPUT} "// Generated from ${shown} by cmake/EmbedConstexprText.cmake; do not edit.
#pragma once

inline constexpr char ${NAME}[] = {
    ${chars}'\\0'};
")
