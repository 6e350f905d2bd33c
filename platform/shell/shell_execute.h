// Opening a document with the desktop's application for it (the program's
// help file), and the system's volume control, which on this desktop is the
// first of the usual mixers that the PATH finds. Both are started and never
// waited for; what became of them can be learned later from their process.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr uint32_t SEE_MASK_NOCLOSEPROCESS = 0x40;
inline constexpr int SW_SHOWDEFAULT = 10;
// Result codes left in hInstApp; a value above 32 means success.
inline constexpr intptr_t SE_ERR_FNF = 2;
inline constexpr intptr_t SE_ERR_NOASSOC = 31;
inline constexpr intptr_t SE_OPENED = 33;

struct ShellExecuteInfo {
  uint32_t cbSize;  // set by the caller to sizeof(ShellExecuteInfo)
  uint32_t fMask;
  void* hwnd;
  const char* lpVerb;        // "open" or null; no other verb is known
  const char* lpFile;        // program path ("C:\...") or host path
  const char* lpParameters;  // ignored: documents are opened without arguments
  const char* lpDirectory;   // ignored
  int nShow;
  intptr_t hInstApp;  // result code
  // With SEE_MASK_NOCLOSEPROCESS: the started program, a
  // platform::StartedProgram that the caller owns from then on (null when
  // the opener gives no process to follow). Otherwise always null.
  void* hProcess;
};

// Opens the file named by the record with the desktop's application for it.
// Fails (false, with SE_ERR_FNF or SE_ERR_NOASSOC in hInstApp) when the file
// does not exist or no opener can be started. The Windows mixer program
// (SNDVOL32.EXE in the Windows folder of drive C) stands for the desktop's
// volume control: the first of the usual Linux mixers found on the PATH is
// started; with none found it fails with SE_ERR_FNF. Returns as soon as the
// program is started: whether it then does its work shows only in how it
// ends, which hProcess gives.
bool ShellExecuteExA(ShellExecuteInfo* info);

namespace platform {

// A program started and not waited for. Its end shows on a descriptor that
// becomes readable when it ends, so an event loop can watch it without a
// thread per program. A program whose object goes before it has ended is
// still reaped when it ends.
class StartedProgram {
 public:
  // pid of a child of this process (-1: none to follow, as a test double
  // gives), named `name` in messages.
  StartedProgram(pid_t pid, std::string name);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  const std::string& Name() const { return name_; }
  // Readable once the program has ended; -1 when there is no such
  // descriptor (no process, or a system without process descriptors).
  int EndDescriptor() const { return endFd_; }
  // Its wait status once it has ended (it is reaped then), else nothing.
  std::optional<int> Ended();

 private:
  pid_t pid_;
  int endFd_ = -1;
  bool reaped_ = false;
  std::string name_;
};

// Why a program that has ended failed ("ended with exit status 3", "was
// ended by signal 11"), or empty when it did its work: it exited with status
// 0, or was ended on purpose (SIGTERM, SIGHUP, SIGINT, SIGKILL).
std::string programFailure(int waitStatus);

// True for the Windows mixer program's path on drive C, in any of the
// Windows folders ("C:\WINNT\SYSTEM32\SNDVOL32.EXE"), in any case.
bool namesWindowsVolumeControl(std::string_view programPath);

// Starts the application that opens a host file, and desktop programs.
// Neither waits for what it started.
class ShellOpener {
 public:
  virtual ~ShellOpener() = default;
  // Starts the desktop's opener for the file; nothing when it cannot be
  // started.
  virtual std::unique_ptr<StartedProgram> open(const std::string& hostFile) = 0;
  // Starts the program command[0] found on the PATH with the rest as its
  // arguments. Nothing when the PATH has no such program.
  virtual std::unique_ptr<StartedProgram> start(const std::vector<std::string>& command) = 0;
};

// The desktop's opener (xdg-open), started directly with the file as its one
// argument, so no shell ever reads the name. Programs are started the same
// way, in a session of their own, so that they outlive the program and a
// terminal's interrupt does not reach them; their input is empty and their
// output goes nowhere, so nothing they say reaches the program's terminal.
class SystemShellOpener final : public ShellOpener {
 public:
  std::unique_ptr<StartedProgram> open(const std::string& hostFile) override;
  std::unique_ptr<StartedProgram> start(const std::vector<std::string>& command) override;
};

ShellOpener& shellOpener();
// Replaces the opener (nullptr restores the system one); returns the
// previous replacement.
ShellOpener* setShellOpener(ShellOpener* replacement);

class ScopedShellOpener {
 public:
  explicit ScopedShellOpener(ShellOpener& opener) : previous_(setShellOpener(&opener)) {}
  ~ScopedShellOpener() { setShellOpener(previous_); }
  ScopedShellOpener(const ScopedShellOpener&) = delete;
  ScopedShellOpener& operator=(const ScopedShellOpener&) = delete;

 private:
  ShellOpener* previous_;
};

// Test double: records every file it is asked to open and every program it
// is asked to start, and answers with `succeed`; nothing is started, so
// there is no process to follow.
class RecordingShellOpener final : public ShellOpener {
 public:
  std::unique_ptr<StartedProgram> open(const std::string& hostFile) override {
    requests.push_back(hostFile);
    return succeed ? std::make_unique<StartedProgram>(-1, "xdg-open") : nullptr;
  }
  std::unique_ptr<StartedProgram> start(const std::vector<std::string>& command) override {
    starts.push_back(command);
    return succeed && !command.empty() ? std::make_unique<StartedProgram>(-1, command[0]) : nullptr;
  }
  std::vector<std::string> requests;
  std::vector<std::vector<std::string>> starts;
  bool succeed = true;
};

}  // namespace platform
