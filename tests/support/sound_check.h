// Shared by the tests that play a tone into the PulseAudio null sink and look
// for it in what is captured: where the server is, and tone measures.
#pragma once

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace soundcheck {

inline bool SocketAnswers(const std::string& path) {
  sockaddr_un address{};
  if (path.empty() || path.size() >= sizeof(address.sun_path)) return false;
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.c_str(), path.size());
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  if (fd < 0) return false;
  const bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
  close(fd);
  return ok;
}

// Whether a PulseAudio server answers where clients look for one: only at
// PULSE_SERVER when it is set (the test runner points it at the run's own
// server), else in the runtime folder and then at the system server.
inline bool PulseServerReachable() {
  if (const char* server = std::getenv("PULSE_SERVER"); server != nullptr && *server != '\0') {
    const std::string s = server;
    return SocketAnswers(s.starts_with("unix:") ? s.substr(5) : s);
  }
  std::vector<std::string> sockets;
  if (const char* runtime = std::getenv("PULSE_RUNTIME_PATH"); runtime != nullptr) {
    sockets.push_back(std::string(runtime) + "/native");
  } else if (const char* xdg = std::getenv("XDG_RUNTIME_DIR"); xdg != nullptr) {
    sockets.push_back(std::string(xdg) + "/pulse/native");
  }
  sockets.push_back("/var/run/pulse/native");
  for (const std::string& s : sockets) {
    if (SocketAnswers(s)) return true;
  }
  return false;
}

// Share of the block's energy at `hz` for 44100 samples/s (about 1 for a
// pure tone there), by the Goertzel recursion.
template <typename Sample>
double ToneShare(const std::vector<Sample>& x, double hz) {
  const double w = 2 * std::numbers::pi * hz / 44100;
  const double c = 2 * std::cos(w);
  double s1 = 0, s2 = 0, energy = 0;
  for (Sample v : x) {
    const double s = v + c * s1 - s2;
    s2 = s1;
    s1 = s;
    energy += double(v) * v;
  }
  const double power = s1 * s1 + s2 * s2 - c * s1 * s2;
  return energy > 0 ? power / (energy * x.size() / 2) : 0;
}

// The frequency between `low` and `high` Hz (in steps of `step`) at which
// the block has the most energy.
template <typename Sample>
double PeakFrequency(const std::vector<Sample>& x, double low, double high, double step = 0.05) {
  double best = low, bestShare = -1;
  for (double hz = low; hz <= high; hz += step) {
    const double share = ToneShare(x, hz);
    if (share > bestShare) {
      bestShare = share;
      best = hz;
    }
  }
  return best;
}

template <typename Sample>
int ZeroCrossings(const std::vector<Sample>& x) {
  int n = 0;
  for (size_t i = 1; i < x.size(); ++i) n += (x[i - 1] < 0) != (x[i] < 0);
  return n;
}

template <typename Sample>
double Rms(const std::vector<Sample>& x) {
  double sum = 0;
  for (Sample v : x) sum += double(v) * v;
  return x.empty() ? 0 : std::sqrt(sum / x.size());
}

// A null sink of this test process's own, made the process's default sink
// and its monitor the default source, so sound tests running at the same
// time do not hear each other. Without pactl the server's defaults stay.
class PrivateSink {
 public:
  PrivateSink() {
    const std::string name = "varelium_test_" + std::to_string(getpid());
    const std::string command = "pactl load-module module-null-sink sink_name=" + name +
                                " rate=44100 channels=2 norewinds=1 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return;
    char line[64] = {};
    const bool read = std::fgets(line, sizeof line, pipe) != nullptr;
    if (pclose(pipe) != 0 || !read) return;
    module_ = std::atoi(line);
    setenv("PULSE_SINK", name.c_str(), 1);
    setenv("PULSE_SOURCE", (name + ".monitor").c_str(), 1);
  }
  ~PrivateSink() {
    if (module_ < 0) return;
    unsetenv("PULSE_SINK");
    unsetenv("PULSE_SOURCE");
    const std::string command = "pactl unload-module " + std::to_string(module_) + " 2>/dev/null";
    if (std::system(command.c_str()) != 0) std::fprintf(stderr, "could not unload the test sink\n");
  }

 private:
  int module_ = -1;
};

}  // namespace soundcheck
