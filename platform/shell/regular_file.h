// Opening a file that must be a plain file on disk: a FIFO, a device or a
// folder put in its place is refused at once instead of blocking the open or
// the reads that follow. Header-only POSIX, so every layer that reads or
// writes the program's files can use it.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The errno of a path that names something other than a regular file: a
// folder says so, anything else is an invalid argument.
inline int notARegularFileError(mode_t mode) { return S_ISDIR(mode) ? EISDIR : EINVAL; }

// Opens path with flags (O_RDONLY, or O_WRONLY | O_CREAT | O_TRUNC, ...) only
// when it names a regular file after links are followed, or names nothing
// and flags create it. The type is checked before the open, the open itself
// does not wait (a FIFO swapped in meanwhile cannot hold it) and the type is
// checked again on what was opened; the descriptor returned reads and writes
// in blocking mode and closes on exec. Returns -1 with errno set on failure:
// ENOENT for no file, notARegularFileError for anything that is not a file.
inline int openRegularFile(const std::string& path, int flags, mode_t mode = 0666) {
  struct stat before {};
  if (stat(path.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    errno = notARegularFileError(before.st_mode);
    return -1;
  }
  int fd = -1;
  do {
    fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat opened {};
  const int status = fcntl(fd, F_GETFL);
  if (fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || status < 0 ||
      fcntl(fd, F_SETFL, status & ~O_NONBLOCK) != 0) {
    const int error = S_ISREG(opened.st_mode) ? errno : notARegularFileError(opened.st_mode);
    close(fd);
    errno = error;
    return -1;
  }
  return fd;
}

// Reads from fd until `size` bytes are in `out` or the file ends, going on
// after interruptions. The bytes read, or -1 with errno set when a read fails.
inline ssize_t readUpTo(int fd, void* out, std::size_t size) {
  std::size_t got = 0;
  while (got < size) {
    const ssize_t n = read(fd, static_cast<char*>(out) + got, size - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return -1;
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  return static_cast<ssize_t>(got);
}

// Writes every byte of data to fd, going on after interruptions. False,
// with errno set, when a write fails.
inline bool writeWhole(int fd, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = write(fd, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// Ends the replacement of the file at path by a temporary file beside it,
// just made new and open as fd: gives it mode (when one is given), writes
// data to it whole, syncs and closes it, and renames it over path. On
// failure the temporary file is removed, path is untouched and errno holds
// the first cause.
inline bool finishReplacement(int fd, const std::string& temporary, const std::string& path,
                              std::string_view data, std::optional<mode_t> mode) {
  bool ok = (!mode || fchmod(fd, *mode) == 0) && writeWhole(fd, data) && fsync(fd) == 0;
  int error = ok ? 0 : errno;
  if (close(fd) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (ok && rename(temporary.c_str(), path.c_str()) != 0) {
    ok = false;
    error = errno;
  }
  if (!ok) {
    unlink(temporary.c_str());
    errno = error;
  }
  return ok;
}

// Replaces (or creates) the file at path with data, whole: the bytes go to
// a temporary file beside it ("<path>.XXXXXX") that is created new and
// exclusively, so never through an existing name or a link planted there,
// are synced with the given mode, and the temporary file is renamed over
// path. The rename replaces a link at path itself, never what it leads to.
// On failure the temporary file is removed, path is untouched and errno
// holds the cause.
inline bool replaceFileWhole(const std::string& path, std::string_view data, mode_t mode) {
  std::string temporary = path + ".XXXXXX";
  const int fd = mkostemp(temporary.data(), O_CLOEXEC);
  if (fd < 0) return false;
  return finishReplacement(fd, temporary, path, data, mode);
}

}  // namespace platform
