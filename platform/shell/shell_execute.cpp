#include "platform/shell/shell_execute.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "platform/shell/drive_paths.h"

extern char** environ;

namespace platform {
namespace {

SystemShellOpener systemOpener;
std::atomic<ShellOpener*> replacementOpener{nullptr};

// How long to wait for the opener's verdict. Openers that hand the file to
// an application exit at once; one that keeps running (a viewer in the
// foreground) has taken the file.
constexpr auto kOpenerVerdictTime = std::chrono::seconds(2);

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool isOpenVerb(const char* verb) {
  return verb == nullptr || *verb == '\0' || lowerCase(verb) == "open";
}

// Starts command[0], found on the PATH, with the rest as its arguments and
// its input from /dev/null (it must not read from the program's terminal),
// in a session of its own. Returns its process id, or -1 when it could not
// be started (no such program on the PATH).
pid_t startFromPath(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return spawned == 0 ? pid : -1;
}

// The volume controls of the usual Linux desktops, each a program and its
// one argument (empty for none), in the order they are tried.
struct DesktopCommand {
  std::string_view program;
  std::string_view argument;
};
constexpr DesktopCommand kDesktopVolumeControls[] = {
    {"pavucontrol", ""}, {"pavucontrol-qt", ""},      {"gnome-control-center", "sound"},
    {"kmix", ""},        {"mate-volume-control", ""}, {"xfce4-mixer", ""}};

// Collects the exit status of a started program whenever it ends, so that
// it leaves no zombie behind.
void reapWhenItEnds(pid_t pid) {
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace

bool SystemShellOpener::open(const std::string& hostFile) {
  const pid_t pid = startFromPath({"xdg-open", hostFile});
  if (pid < 0) return false;

  const auto deadline = std::chrono::steady_clock::now() + kOpenerVerdictTime;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Still running: it has the file.
  reapWhenItEnds(pid);
  return true;
}

bool SystemShellOpener::start(const std::vector<std::string>& command) {
  if (command.empty()) return false;
  const pid_t pid = startFromPath(command);
  if (pid < 0) return false;
  reapWhenItEnds(pid);
  return true;
}

bool namesWindowsVolumeControl(std::string_view programPath) {
  const std::string path = lowerCase(programPath);
  return (path.starts_with("c:\\windows\\") || path.starts_with("c:\\winnt\\")) &&
         path.ends_with("\\sndvol32.exe");
}

ShellOpener& shellOpener() {
  ShellOpener* replacement = replacementOpener.load();
  return replacement != nullptr ? *replacement : systemOpener;
}

ShellOpener* setShellOpener(ShellOpener* replacement) {
  return replacementOpener.exchange(replacement);
}

}  // namespace platform

bool ShellExecuteExA(ShellExecuteInfo* info) {
  if (info == nullptr || info->cbSize != sizeof(ShellExecuteInfo)) return false;
  info->hProcess = nullptr;
  if (!platform::isOpenVerb(info->lpVerb)) {
    info->hInstApp = SE_ERR_NOASSOC;
    return false;
  }
  if (info->lpFile == nullptr || *info->lpFile == '\0') {
    info->hInstApp = SE_ERR_FNF;
    return false;
  }
  if (platform::namesWindowsVolumeControl(info->lpFile)) {
    for (const auto& [program, argument] : platform::kDesktopVolumeControls) {
      std::vector<std::string> command{std::string(program)};
      if (!argument.empty()) command.emplace_back(argument);
      if (platform::shellOpener().start(command)) {
        info->hInstApp = SE_OPENED;
        return true;
      }
    }
    info->hInstApp = SE_ERR_FNF;
    return false;
  }
  std::error_code ec;
  // An absolute name also keeps a file called "-x" from reading as an option.
  const std::filesystem::path file =
      std::filesystem::absolute(platform::hostPath(info->lpFile), ec);
  if (ec || !std::filesystem::exists(file, ec)) {
    info->hInstApp = SE_ERR_FNF;
    return false;
  }
  if (!platform::shellOpener().open(file.string())) {
    info->hInstApp = SE_ERR_NOASSOC;
    return false;
  }
  info->hInstApp = SE_OPENED;
  return true;
}
