#include "platform/shell/drive_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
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

std::string programFolder() {
  const std::string& named = DrivePaths.NamedProgramFolder;
  return named.empty() ? std::string() : hostPath(named);
}

}  // namespace platform

void ResetDrivePaths() { platform::DrivePaths = {}; }
