// A disk that takes no file beyond a size, for tests of failed writes: the
// process's file-size limit is lowered (a write past it fails with EFBIG
// instead of ending the process) until Lift() or the end of the scope.
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace test_support {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &original_);
    rlimit limited = original_;
    limited.rlim_cur = bytes;
    applied_ = setrlimit(RLIMIT_FSIZE, &limited) == 0;
  }
  ~FileSizeLimit() { Lift(); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  bool Applied() const { return applied_; }
  void Lift() {
    if (applied_) setrlimit(RLIMIT_FSIZE, &original_);
    applied_ = false;
  }

 private:
  rlimit original_{};
  bool applied_ = false;
};

}  // namespace test_support
