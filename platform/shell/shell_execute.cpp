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

bool isOpenVerb(const char* verb) {
  if (verb == nullptr || *verb == '\0') return true;
  const std::string_view v(verb);
  if (v.size() != 4) return false;
  for (size_t i = 0; i < 4; ++i) {
    if (std::tolower(static_cast<unsigned char>(v[i])) != "open"[i]) return false;
  }
  return true;
}

}  // namespace

bool SystemShellOpener::open(const std::string& hostFile) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The opener must not read from the program's terminal.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  char program[] = "xdg-open";
  std::string file = hostFile;
  char* argv[] = {program, file.data(), nullptr};
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;

  const auto deadline = std::chrono::steady_clock::now() + kOpenerVerdictTime;
  while (std::chrono::steady_clock::now() < deadline) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    if (done == pid) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (done < 0) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // Still running: it has the file. Reap it whenever it ends.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
  return true;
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
