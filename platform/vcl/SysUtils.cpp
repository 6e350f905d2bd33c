/*
 * Turns numbers into text and text into numbers. Both parsers trim blanks, check the text
 * character by character and throw EConvertError, quoting the untrimmed input, when it breaks the
 * grammar. StrToInt adds up the value itself, while StrToFloat only checks the form and leaves the
 * value to strtod. FloatToStr prints through snprintf and then shortens the exponent.
 */
#include "platform/vcl/SysUtils.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

std::string IntToStr(long long Value) { return std::to_string(Value); }

namespace {
std::string Trimmed(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}
}  // namespace

// Hex may fill all 32 bits and wraps into the sign, decimal must fit an int: $FFFFFFFF gives -1,
// while 4294967295 throws.
int StrToInt(const std::string& S) {
  const std::string t = Trimmed(S);
  const std::string error = "'" + S + "' is not a valid integer value";
  if (t.empty()) throw EConvertError(error);
  size_t i = 0;
  bool negative = false;
  if (t[i] == '+' || t[i] == '-') negative = t[i++] == '-';
  int base = 10;
  if (i < t.size() && t[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < t.size() && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  // A lone sign or prefix, such as "-" or "0x", ends here with no digits.
  if (i >= t.size()) throw EConvertError(error);
  long long v = 0;
  for (; i < t.size(); ++i) {
    const char c = t[i];
    int d;
    if (c >= '0' && c <= '9')
      d = c - '0';
    else if (base == 16 && c >= 'a' && c <= 'f')
      d = c - 'a' + 10;
    else if (base == 16 && c >= 'A' && c <= 'F')
      d = c - 'A' + 10;
    else
      throw EConvertError(error);
    v = v * base + d;
    // Checked at each digit, so v is at most 32 bits wide before the next multiplication and
    // cannot overflow, however long the text.
    if (v > 0xFFFFFFFFLL) throw EConvertError(error);
  }
  if (negative) v = -v;
  // Tested after the sign is applied, because -2147483648 fits and 2147483648 does not.
  if (base == 10 && (v > 2147483647LL || v < -2147483648LL)) throw EConvertError(error);
  return static_cast<int>(static_cast<uint32_t>(v));
}

double StrToFloat(const std::string& S) {
  const std::string t = Trimmed(S);
  const std::string error = "'" + S + "' is not a valid floating point value";
  // Digits with one optional '.', optional sign and exponent; no hex, no
  // inf/nan, which strtod would accept.
  size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  bool dot = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i])))
      ++digits;
    else if (t[i] == '.' && !dot)
      dot = true;
    else
      break;
  }
  // "5." and ".5" pass; a lone "." does not.
  if (digits == 0) throw EConvertError(error);
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t exp_digits = 0;
    while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i, ++exp_digits;
    if (exp_digits == 0) throw EConvertError(error);
  }
  if (i != t.size()) throw EConvertError(error);
  errno = 0;
  const double v = std::strtod(t.c_str(), nullptr);
  // ERANGE can also mean underflow, which is accepted: 1E400 throws, 1E-400 does not.
  if (errno == ERANGE && std::isinf(v)) throw EConvertError(error);
  return v;
}

std::string FloatToStr(double Value) {
  if (std::isnan(Value)) return "NAN";
  if (std::isinf(Value)) return Value > 0 ? "INF" : "-INF";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.15G", Value);
  // The classic general format writes exponents without leading zeros or a
  // plus sign: 1E-5, 1E20.
  std::string s = buf;
  // For 0.00001 the buffer holds 1E-05: mantissa "1", sign "-", exponent "05" cut to "5", giving
  // 1E-5.
  const size_t e = s.find('E');
  if (e == std::string::npos) return s;
  std::string mantissa = s.substr(0, e);
  std::string exponent = s.substr(e + 1);
  std::string sign;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    if (exponent[0] == '-') sign = "-";
    exponent.erase(0, 1);
  }
  while (exponent.size() > 1 && exponent[0] == '0') exponent.erase(0, 1);
  return mantissa + "E" + sign + exponent;
}
