// Exceptions of the GUI layer and the text/number conversions whose failures
// the application object reports.
#pragma once

#include <stdexcept>
#include <string>

// Base of every exception the platform raises; Message is what the
// application object's exception display shows.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& Msg) : std::runtime_error(Msg) {}
  std::string Message() const { return what(); }
};

class EConvertError : public Exception {
  using Exception::Exception;
};
class EInvalidOperation : public Exception {
  using Exception::Exception;
};
class EOutOfResources : public Exception {
  using Exception::Exception;
};
// Streams and files.
class EStreamError : public Exception {
  using Exception::Exception;
};
class EFileStreamError : public EStreamError {
  using EStreamError::EStreamError;
};
class EFCreateError : public EFileStreamError {
  using EFileStreamError::EFileStreamError;
};
class EFOpenError : public EFileStreamError {
  using EFileStreamError::EFileStreamError;
};
class EReadError : public EStreamError {
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError {
  using EStreamError::EStreamError;
};
// Images that cannot be read.
class EInvalidGraphic : public Exception {
  using Exception::Exception;
};
// Form resources: missing resource, unknown class, property or handler.
class EResNotFound : public Exception {
  using Exception::Exception;
};
class EResourceError : public EReadError {
  using EReadError::EReadError;
};

std::string IntToStr(long long Value);
// Whole decimal number with optional sign and surrounding blanks, or a hex
// number written $1F / 0x1F; anything else raises EConvertError
// ("'abc' is not a valid integer value").
int StrToInt(const std::string& S);
// Decimal number with '.' as separator; anything else raises EConvertError
// ("'abc' is not a valid floating point value").
double StrToFloat(const std::string& S);
// Shortest text that reads back as the same value, as the classic "%.15g"
// general format does ("0.5", "1E-5", "12").
std::string FloatToStr(double Value);
