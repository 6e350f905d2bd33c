// What the sound feedback is heard with while the machine is busy: a
// recorder of a sink's monitor (parec, in a process of its own) that keeps
// when each sample arrived, and busy loops on every core, started and ended
// by their process ids.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace soundcheck {

using LoadClock = std::chrono::steady_clock;

namespace detail {

// Starts `args` with its standard output on a pipe (read end in `out`);
// -1 when it cannot be started.
inline pid_t Spawn(std::vector<std::string> args, int* out) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int pipeEnds[2] = {-1, -1};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (out != nullptr) {
    if (pipe2(pipeEnds, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_adddup2(&files, pipeEnds[1], STDOUT_FILENO);
  }
  posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (out != nullptr) {
    close(pipeEnds[1]);
    if (spawned != 0) {
      close(pipeEnds[0]);
    } else {
      *out = pipeEnds[0];
    }
  }
  return spawned == 0 ? pid : -1;
}

inline void End(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
}

}  // namespace detail

// Threads of the whole machine that are running or ready to run now.
inline int RunnableThreads() {
  FILE* stat = std::fopen("/proc/stat", "r");
  if (stat == nullptr) return 0;
  char line[256];
  int running = 0;
  while (std::fgets(line, sizeof line, stat) != nullptr) {
    if (std::sscanf(line, "procs_running %d", &running) == 1) break;
  }
  std::fclose(stat);
  return running;
}

// One busy loop per core, at normal priority, for as long as it lives.
class BusyCores {
 public:
  explicit BusyCores(unsigned count = std::thread::hardware_concurrency()) {
    for (unsigned i = 0; i < count; ++i) {
      const pid_t pid = detail::Spawn({"sh", "-c", "while :; do :; done"}, nullptr);
      if (pid > 0) pids_.push_back(pid);
    }
  }
  ~BusyCores() {
    for (pid_t pid : pids_) detail::End(pid);
  }
  BusyCores(const BusyCores&) = delete;
  BusyCores& operator=(const BusyCores&) = delete;
  std::size_t Count() const { return pids_.size(); }

 private:
  std::vector<pid_t> pids_;
};

// Records both channels of a sink's monitor (44100 Hz stereo, 16 bits) from
// its construction to Stop().
class MonitorRecorder {
 public:
  explicit MonitorRecorder(const std::string& source) {
    pid_ = detail::Spawn({"parec", "--raw", "--format=s16le", "--rate=44100", "--channels=2",
                          "--latency-msec=10", "-d", source},
                         &fd_);
    if (pid_ > 0) reader_ = std::thread([this] { Read(); });
  }
  ~MonitorRecorder() { Stop(); }
  MonitorRecorder(const MonitorRecorder&) = delete;
  MonitorRecorder& operator=(const MonitorRecorder&) = delete;

  bool Started() const { return pid_ > 0; }

  std::size_t Frames() const {
    std::lock_guard lock(mutex_);
    return left_.size();
  }

  // Waits until the recording holds `frames` frames (or `limit` passed),
  // noting in `runnable`, if given, the machine's runnable threads as it
  // waits.
  bool WaitForFrames(std::size_t frames, std::chrono::milliseconds limit,
                     std::vector<int>* runnable = nullptr) const {
    const auto until = LoadClock::now() + limit;
    while (LoadClock::now() < until) {
      {
        std::lock_guard lock(mutex_);
        if (left_.size() >= frames) return true;
      }
      if (runnable != nullptr) runnable->push_back(RunnableThreads());
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }

  void Stop() {
    if (pid_ <= 0) return;
    detail::End(pid_);
    pid_ = -1;
    if (reader_.joinable()) reader_.join();
    close(fd_);
  }

  // After Stop: each channel, and the moment frame `i` reached the monitor
  // (estimated from the reads that came soonest after their frames).
  const std::vector<std::int16_t>& Left() const { return left_; }
  const std::vector<std::int16_t>& Right() const { return right_; }
  LoadClock::time_point TimeOf(std::size_t frame) const {
    return origin_ + std::chrono::nanoseconds(static_cast<std::int64_t>(frame * 1e9 / 44100));
  }

 private:
  void Read() {
    std::vector<std::uint8_t> bytes(4096);
    std::size_t pending = 0;
    bool first = true;
    for (;;) {
      const ssize_t n = read(fd_, bytes.data() + pending, bytes.size() - pending);
      if (n <= 0) break;
      const auto now = LoadClock::now();
      pending += static_cast<std::size_t>(n);
      const std::size_t frames = pending / 4;
      std::lock_guard lock(mutex_);
      for (std::size_t i = 0; i < frames; ++i) {
        left_.push_back(static_cast<std::int16_t>(bytes[4 * i] | bytes[4 * i + 1] << 8));
        right_.push_back(static_cast<std::int16_t>(bytes[4 * i + 2] | bytes[4 * i + 3] << 8));
      }
      std::copy(bytes.begin() + frames * 4, bytes.begin() + pending, bytes.begin());
      pending -= frames * 4;
      // The frames so far had all reached the monitor by now.
      const auto origin =
          now - std::chrono::nanoseconds(static_cast<std::int64_t>(left_.size() * 1e9 / 44100));
      if (first || origin < origin_) origin_ = origin;
      first = false;
    }
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::thread reader_;
  mutable std::mutex mutex_;
  std::vector<std::int16_t> left_;
  std::vector<std::int16_t> right_;
  LoadClock::time_point origin_{};
};

}  // namespace soundcheck
