#include "platform/shell/shell_execute.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <csignal>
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

std::string lowerCase(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

bool isOpenVerb(const char* verb) {
  return verb == nullptr || *verb == '\0' || lowerCase(verb) == "open";
}

// Starts command[0], found on the PATH, with the rest as its arguments, its
// input from /dev/null (it must not read from the program's terminal) and
// its output to /dev/null (what it says is not the program's), in a session
// of its own. Nothing when it could not be started (no such program on the
// PATH).
std::unique_ptr<StartedProgram> startFromPath(std::vector<std::string> command) {
  std::vector<char*> argv;
  for (std::string& argument : command) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return nullptr;
  return std::make_unique<StartedProgram>(pid, command[0]);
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

}  // namespace

StartedProgram::StartedProgram(pid_t pid, std::string name) : pid_(pid), name_(std::move(name)) {
#ifdef SYS_pidfd_open
  // A child not yet reaped keeps its id, so the descriptor is its own.
  if (pid_ > 0) endFd_ = static_cast<int>(syscall(SYS_pidfd_open, pid_, 0));
#endif
}

StartedProgram::~StartedProgram() {
  if (endFd_ >= 0) close(endFd_);
  if (pid_ <= 0 || reaped_ || Ended()) return;
  // Still running and no longer followed: collected whenever it ends, so
  // that it leaves no zombie behind.
  std::thread([pid = pid_] { waitpid(pid, nullptr, 0); }).detach();
}

std::optional<int> StartedProgram::Ended() {
  if (pid_ <= 0 || reaped_) return std::nullopt;
  int status = 0;
  pid_t done = -1;
  do {
    done = waitpid(pid_, &status, WNOHANG);
  } while (done < 0 && errno == EINTR);
  if (done == 0) return std::nullopt;
  reaped_ = true;
  // Collected elsewhere: nothing is known of how it ended.
  if (done < 0) return 0;
  return status;
}

std::string programFailure(int waitStatus) {
  if (WIFEXITED(waitStatus)) {
    const int code = WEXITSTATUS(waitStatus);
    return code == 0 ? std::string() : "ended with exit status " + std::to_string(code);
  }
  if (WIFSIGNALED(waitStatus)) {
    const int signal = WTERMSIG(waitStatus);
    if (signal == SIGTERM || signal == SIGHUP || signal == SIGINT || signal == SIGKILL) return {};
    return "was ended by signal " + std::to_string(signal);
  }
  return {};
}

std::unique_ptr<StartedProgram> SystemShellOpener::open(const std::string& hostFile) {
  return startFromPath({"xdg-open", hostFile});
}

std::unique_ptr<StartedProgram> SystemShellOpener::start(const std::vector<std::string>& command) {
  if (command.empty()) return nullptr;
  return startFromPath(command);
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

namespace {

// Hands the started program to the caller when the record asks for it; it
// is reaped on its own otherwise.
void handOver(ShellExecuteInfo* info, std::unique_ptr<platform::StartedProgram> started) {
  info->hInstApp = SE_OPENED;
  if ((info->fMask & SEE_MASK_NOCLOSEPROCESS) != 0) info->hProcess = started.release();
}

}  // namespace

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
      if (auto started = platform::shellOpener().start(command)) {
        handOver(info, std::move(started));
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
  auto started = platform::shellOpener().open(file.string());
  if (!started) {
    info->hInstApp = SE_ERR_NOASSOC;
    return false;
  }
  handOver(info, std::move(started));
  return true;
}
