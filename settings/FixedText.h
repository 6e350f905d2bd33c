// Numbers as the settings windows show them: "%.0f" and "%.1f".
#pragma once

#include <string>

std::string WholeText(double v);   // "%.0f"
std::string TenthsText(double v);  // "%.1f"
