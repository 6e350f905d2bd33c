// The program's user guide, an HTML page embedded at build time, which the
// program installs as its help file.
#pragma once

#include <string_view>

std::string_view HelpGuideText();
