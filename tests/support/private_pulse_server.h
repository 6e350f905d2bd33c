// A PulseAudio server of one test alone, which the test can kill at any
// moment, as a crash would, and start again on the same socket: started as a
// child process with its own home and runtime folder, listening on a socket
// there, with one null sink whose monitor is the default capture source.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/sound_check.h"

extern char** environ;

namespace soundcheck {

class PrivatePulseServer {
 public:
  // Makes the server's folder; the server starts at once unless `start` is
  // false.
  explicit PrivatePulseServer(bool start = true) {
    namespace fs = std::filesystem;
    std::string pattern = (fs::temp_directory_path() / "varelium-private-pulse-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      problem_ = "cannot make a runtime folder";
      return;
    }
    dir_ = pattern;
    socket_ = (dir_ / "native").string();
    if (start) Start();
  }
  ~PrivatePulseServer() {
    Kill();
    if (!dir_.empty()) {
      std::error_code ec;
      std::filesystem::remove_all(dir_, ec);
    }
  }
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  // Starts the server (again, after a kill) and waits until it answers.
  bool Start() {
    if (dir_.empty()) return false;
    if (pid_ > 0) return true;
    const std::string log = (dir_ / "pulse.log").string();
    // The child's environment: ours, with its own home and runtime folder.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (!entry.starts_with("HOME=") && !entry.starts_with("XDG_RUNTIME_DIR=") &&
          !entry.starts_with("PULSE_"))
        env.push_back(entry);
    }
    env.push_back("HOME=" + dir_.string());
    env.push_back("XDG_RUNTIME_DIR=" + dir_.string());
    env.push_back("PULSE_RUNTIME_PATH=" + dir_.string());
    std::vector<std::string> args = {
        "pulseaudio",
        "--daemonize=no",
        "--exit-idle-time=-1",
        "--use-pid-file=no",
        "-n",
        "--load=module-native-protocol-unix socket=" + socket_ + " auth-anonymous=1",
        "--load=module-null-sink sink_name=varelium_private rate=44100 channels=2 norewinds=1",
        "--log-target=stderr",
    };
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    // A socket left by a killed server would refuse the new one.
    std::error_code ec;
    std::filesystem::remove(socket_, ec);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    const int spawned =
        posix_spawnp(&pid_, "pulseaudio", &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
      pid_ = -1;
      problem_ = std::string("cannot start pulseaudio: ") + std::strerror(spawned);
      return false;
    }
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!SocketAnswers(socket_)) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        problem_ = "pulseaudio ended at start: " + LastLogLine(log);
        return false;
      }
      if (Clock::now() > deadline) {
        Kill();
        problem_ = "pulseaudio did not answer within 10 s: " + LastLogLine(log);
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  bool Running() const { return pid_ > 0; }
  const std::string& Problem() const { return problem_; }
  pid_t Pid() const { return pid_; }

  // Points this process's PulseAudio clients at this server alone, with no
  // spawning of another; must come before the sound layer starts.
  void UseInThisProcess() const {
    const std::string config = (dir_ / "client.conf").string();
    std::ofstream(config) << "autospawn = no\n";
    setenv("PULSE_CLIENTCONFIG", config.c_str(), 1);
    setenv("PULSE_SERVER", ("unix:" + socket_).c_str(), 1);
    setenv("PULSE_RUNTIME_PATH", dir_.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
    unsetenv("PULSE_SINK");
    unsetenv("PULSE_SOURCE");
  }

  // Ends the server at once, as a crash or a kill would.
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  static std::string LastLogLine(const std::string& log) {
    std::ifstream in(log);
    std::string line, last;
    while (std::getline(in, line))
      if (!line.empty()) last = line;
    return last.empty() ? "no log" : last;
  }

  std::filesystem::path dir_;
  std::string socket_;
  pid_t pid_ = -1;
  std::string problem_;
};

}  // namespace soundcheck
