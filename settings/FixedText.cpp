#include "settings/FixedText.h"

#include <cstdio>

namespace {

std::string Formatted(const char* format, double v) {
  char text[400];  // room for any double in fixed notation
  std::snprintf(text, sizeof text, format, v);
  return text;
}

}  // namespace

std::string WholeText(double v) { return Formatted("%.0f", v); }
std::string TenthsText(double v) { return Formatted("%.1f", v); }
