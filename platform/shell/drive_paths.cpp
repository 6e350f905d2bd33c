#include "platform/shell/drive_paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace platform {
namespace {

std::string homeFolder() {
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
  if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr) {
    return entry->pw_dir;
  }
  return "/tmp";
}

// The program's folder as the program named it; set once at start.
struct DrivePathState {
  std::string NamedProgramFolder;
};
DrivePathState DrivePaths;

bool isDriveC(std::string_view path) {
  return path.size() >= 2 && (path[0] == 'C' || path[0] == 'c') && path[1] == ':';
}

}  // namespace

std::string driveRoot() {
  if (const char* root = std::getenv("VARELIUM_DRIVE_C"); root != nullptr && *root != '\0') {
    return root;
  }
  return homeFolder() + "/.local/share/varelium/drive_c";
}

std::string hostPath(std::string_view programPath) {
  if (!isDriveC(programPath)) return std::string(programPath);
  std::string rest(programPath.substr(2));
  for (char& c : rest) {
    if (c == '\\') c = '/';
  }
  // "C:" and "C:name" both name the drive's root folder here.
  if (rest.empty() || rest.front() != '/') rest.insert(rest.begin(), '/');
  std::string root = driveRoot();
  while (root.size() > 1 && root.back() == '/') root.pop_back();
  return root + rest;
}

bool createProgramFolder(std::string_view programFolder) {
  DrivePaths.NamedProgramFolder = std::string(programFolder);
  std::error_code ec;
  const std::filesystem::path folder = hostPath(programFolder);
  std::filesystem::create_directories(folder, ec);
  return std::filesystem::is_directory(folder, ec);
}

bool installProgramFile(std::string_view programPath, std::string_view contents) {
  namespace fs = std::filesystem;
  const fs::path file = hostPath(programPath);
  {
    std::ifstream in(file, std::ios::binary);
    if (in) {
      const std::string present{std::istreambuf_iterator<char>(in), {}};
      if (present == contents) return true;
    }
  }
  // Written beside the file and renamed over it, so that a reader sees the
  // old file or the new one whole.
  fs::path written = file;
  written += ".new";
  {
    std::ofstream out(written, std::ios::binary | std::ios::trunc);
    out.write(contents.data(), static_cast<std::streamsize>(contents.size()));
    out.close();
    if (!out) {
      std::error_code ec;
      fs::remove(written, ec);
      return false;
    }
  }
  std::error_code ec;
  fs::rename(written, file, ec);
  if (!ec) return true;
  fs::remove(written, ec);
  return false;
}

std::string programFolder() {
  const std::string& named = DrivePaths.NamedProgramFolder;
  return named.empty() ? std::string() : hostPath(named);
}

FolderClaim claimProgramFolder(std::string_view lockName) {
  const std::string path = programFolder() + "/" + std::string(lockName);
  // Kept open for the life of the process: closing it would drop the lock.
  static int held = -1;
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return FolderClaim::NoLockFile;
  int locked = -1;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    if (held >= 0) close(held);
    held = fd;
    return FolderClaim::Taken;
  }
  const bool busy = errno == EWOULDBLOCK;
  close(fd);
  return busy ? FolderClaim::HeldByOther : FolderClaim::NoLockFile;
}

}  // namespace platform

void ResetDrivePaths() { platform::DrivePaths = {}; }
