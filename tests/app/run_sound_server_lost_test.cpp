// A run on the sound card whose sound server dies in the middle of it: the
// test starts a PulseAudio server of its own (per user, in a fresh runtime
// folder, with a null sink as the default device), runs a design on it and
// kills the server by the process id it started. The run stops with the
// device's message and reason; the program and the design stay.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTimer>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/RunFlags.h"
#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/vcl/Forms.h"
#include "program_fixture.h"
#include "tests/support/sound_check.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A PulseAudio server of this test alone: started as a child process with
// its own home and runtime folder, listening on a socket there, with one
// null sink whose monitor is the default capture source.
class PrivatePulseServer {
 public:
  PrivatePulseServer() {
    std::string pattern = (fs::temp_directory_path() / "varelium-private-pulse-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
      problem_ = "cannot make a runtime folder";
      return;
    }
    dir_ = pattern;
    socket_ = (dir_ / "native").string();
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
        "--load=module-null-sink sink_name=varelium_lost rate=44100 channels=2 norewinds=1",
        "--log-target=stderr",
    };
    std::vector<char*> argv, envp;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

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
      return;
    }
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!soundcheck::SocketAnswers(socket_)) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        pid_ = -1;
        problem_ = "pulseaudio ended at start: " + LastLogLine(log);
        return;
      }
      if (Clock::now() > deadline) {
        Kill();
        problem_ = "pulseaudio did not answer within 10 s: " + LastLogLine(log);
        return;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  ~PrivatePulseServer() {
    Kill();
    if (!dir_.empty()) {
      std::error_code ec;
      fs::remove_all(dir_, ec);
    }
  }
  PrivatePulseServer(const PrivatePulseServer&) = delete;
  PrivatePulseServer& operator=(const PrivatePulseServer&) = delete;

  bool Running() const { return pid_ > 0; }
  const std::string& Problem() const { return problem_; }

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

  fs::path dir_;
  std::string socket_;
  pid_t pid_ = -1;
  std::string problem_;
};

class RunOnLostSoundServer : public ProgramTest {
 protected:
  void TearDown() override { setenv("VARELIUM_AUDIO", "null", 1); }
};

TEST_F(RunOnLostSoundServer, StopsTheRunWithTheDevicesReasonAndKeepsTheProgram) {
  PrivatePulseServer server;
  if (!server.Running()) GTEST_SKIP() << "no private PulseAudio server: " << server.Problem();
  server.UseInThisProcess();
  unsetenv("VARELIUM_AUDIO");  // the sound card
  VareliumForm->ShowDesign1Click(nullptr);
  VareliumForm->InsertBlock(BlockId::SingleChanAM, nullptr);
  VareliumForm->LP1Click(nullptr);
  Settings.LP[1].Cutoff = 123.0f;
  VareliumForm->ClrMsgBtnClick(nullptr);

  // Half a second into the run, the server dies.
  std::int64_t turnsBeforeKill = -1;
  Clock::time_point killedAt{};
  QTimer watch;
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (turnsBeforeKill < 0 && RunState.TurnsCompleted >= 8) {
      turnsBeforeKill = RunState.TurnsCompleted;
      server.Kill();
      killedAt = Clock::now();
    }
  });
  watch.start(10);
  QTimer::singleShot(10000, [] {
    if (RunState.EngineRunning == 1) VareliumForm->StopBtnClick(nullptr);
  });

  VareliumForm->StartBtnClick(nullptr);
  const auto afterKill = Clock::now() - killedAt;
  watch.stop();

  // The sound layer finds the server only when it starts after it, as it
  // does in a process of this test's own.
  ASSERT_GE(turnsBeforeKill, 8) << "the run never got going on the server";
  constexpr char kReason[] = "capture stream ended: the sound server or the sound card is gone";
  const auto& boxes = Doubles().MessageBoxes.calls;
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, std::string("Error starting the input wave device\n") + kReason);
  EXPECT_EQ(boxes[0].caption, "Wave Device Message");
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", kReason, "Stopped"}));
  // The first restart of the capture found the device gone.
  EXPECT_LT(afterKill, std::chrono::seconds(2));
  EXPECT_EQ(RunState.EngineRunning, 0);
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_FALSE(Application->Terminated);
  EXPECT_TRUE(VareliumForm->Visible);
  EXPECT_EQ(Settings.SourceType, ToInt(BlockId::SingleChanAM));
  EXPECT_EQ(Settings.LP[1].Cutoff, 123.0f);
}

}  // namespace
