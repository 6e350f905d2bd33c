#include "platform/shell/drive_paths.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/shell/regular_file.h"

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
  bool FolderUnlocked = false;  // the last claim found no lock to take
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

namespace {

// True when the regular file at path (not a link) holds exactly contents.
// Its size is compared first, so no more than contents' size is ever read,
// and it is opened without waiting, so nothing swapped in can hold it.
bool holdsExactly(const std::string& path, std::string_view contents) {
  const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat opened {};
  bool same = fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
              static_cast<std::uintmax_t>(opened.st_size) == contents.size();
  std::string present(same ? contents.size() : 0, '\0');
  same = same && platform::readUpTo(fd, present.data(), present.size()) ==
                     static_cast<ssize_t>(present.size());
  close(fd);
  return same && present == contents;
}

}  // namespace

ProgramFileInstall installProgramFile(std::string_view programPath, std::string_view contents) {
  const std::string file = hostPath(programPath);
  ProgramFileInstall result;
  struct stat at {};
  if (lstat(file.c_str(), &at) == 0) {
    if (!S_ISREG(at.st_mode)) {
      result.PlaceTaken = true;
      return result;
    }
    if (holdsExactly(file, contents)) {
      result.Installed = true;
      return result;
    }
  } else if (errno != ENOENT) {
    result.Error = errno;
    return result;
  }
  result.Installed = replaceFileWhole(file, contents, 0644);
  if (!result.Installed) result.Error = errno;
  return result;
}

std::string programFolder() {
  const std::string& named = DrivePaths.NamedProgramFolder;
  return named.empty() ? std::string() : hostPath(named);
}

namespace {

// Takes an exclusive lock on fd without waiting: 0, or the errno
// (EWOULDBLOCK: another process holds it).
int lockWithoutWaiting(int fd) {
  int locked = -1;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  return locked == 0 ? 0 : errno;
}

// Opens the regular file at path for a lock, never through a link, making
// it when missing. A lock needs no write access, but some network file
// systems lock only files open for writing, so that is tried first.
int openLockFile(const std::string& path) {
  int fd = -1;
  for (const int access : {O_RDWR, O_RDONLY}) {
    fd = openRegularFile(path, access | O_CREAT | O_NOFOLLOW);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) break;
  }
  return fd;
}

// The lock file when no folder lock can be had: a symbolic link or a stray
// FIFO, device or socket in its place is removed (it holds nothing; a link's
// target stays) and a new file made. A folder in its place stays.
int openOrReplaceLockFile(const std::string& path) {
  const int fd = openLockFile(path);
  if (fd >= 0) return fd;
  const int error = errno;
  struct stat at {};
  if (lstat(path.c_str(), &at) != 0 || S_ISREG(at.st_mode) || S_ISDIR(at.st_mode) ||
      unlink(path.c_str()) != 0) {
    errno = error;
    return -1;
  }
  return openLockFile(path);
}

// The descriptors whose locks mark this process as the folder's program;
// kept open for the life of the process, as closing them drops the locks.
struct HeldLocks {
  int Folder = -1;
  int File = -1;
};

void release(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

}  // namespace

FolderClaim claimProgramFolder(std::string_view lockName, int* error) {
  static HeldLocks held;
  const std::string folder = programFolder();
  const std::string file = folder + "/" + std::string(lockName);
  HeldLocks taken;
  int failure = 0;
  const auto claimed = [&] {
    release(held.Folder);
    release(held.File);
    held = taken;
    DrivePaths.FolderUnlocked = false;
    return FolderClaim::Taken;
  };
  const auto heldByOther = [&] {
    release(taken.Folder);
    release(taken.File);
    return FolderClaim::HeldByOther;
  };

  taken.Folder = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (taken.Folder >= 0) failure = lockWithoutWaiting(taken.Folder);
  if (taken.Folder < 0) failure = errno;
  if (failure == EWOULDBLOCK) return heldByOther();
  const bool folderLocked = taken.Folder >= 0 && failure == 0;
  if (!folderLocked) release(taken.Folder);

  taken.File = folderLocked ? openLockFile(file) : openOrReplaceLockFile(file);
  if (taken.File < 0) {
    // The folder's own lock is enough.
    if (folderLocked) return claimed();
    failure = errno;
  } else {
    const int fileFailure = lockWithoutWaiting(taken.File);
    if (fileFailure == EWOULDBLOCK) return heldByOther();
    if (fileFailure == 0 || folderLocked) {
      if (fileFailure != 0) release(taken.File);
      return claimed();
    }
    failure = fileFailure;
    release(taken.File);
  }
  if (error != nullptr) *error = failure;
  DrivePaths.FolderUnlocked = true;
  return FolderClaim::NoLock;
}

bool programFolderUnlocked() { return DrivePaths.FolderUnlocked; }

}  // namespace platform

void ResetDrivePaths() { platform::DrivePaths = {}; }
