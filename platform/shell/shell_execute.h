// Opening a document with the desktop's application for it (the program's
// help file), and the system's volume control, which on this desktop is the
// first of the usual mixers that the PATH finds.
#pragma once

#include <cstdint>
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
  void* hProcess;     // always null: the opened application is not tracked
};

// Opens the file named by the record with the desktop's application for it.
// Fails (false, with SE_ERR_FNF or SE_ERR_NOASSOC in hInstApp) when the file
// does not exist or nothing opens it. The Windows mixer program
// (SNDVOL32.EXE in the Windows folder of drive C) stands for the desktop's
// volume control: the first of the usual Linux mixers found on the PATH is
// started and not waited for; with none found it fails with SE_ERR_FNF.
bool ShellExecuteExA(ShellExecuteInfo* info);

namespace platform {

// True for the Windows mixer program's path on drive C, in any of the
// Windows folders ("C:\WINNT\SYSTEM32\SNDVOL32.EXE"), in any case.
bool namesWindowsVolumeControl(std::string_view programPath);

// Starts the application that opens a host file, and desktop programs.
class ShellOpener {
 public:
  virtual ~ShellOpener() = default;
  // Returns true when an application took the file.
  virtual bool open(const std::string& hostFile) = 0;
  // Starts the program command[0] found on the PATH with the rest as its
  // arguments and does not wait for it. Returns false when the PATH has no
  // such program.
  virtual bool start(const std::vector<std::string>& command) = 0;
};

// The desktop's opener (xdg-open), started directly with the file as its one
// argument, so no shell ever reads the name. Programs are started the same
// way, in a session of their own, so that they outlive the program and a
// terminal's interrupt does not reach them.
class SystemShellOpener final : public ShellOpener {
 public:
  bool open(const std::string& hostFile) override;
  bool start(const std::vector<std::string>& command) override;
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
// is asked to start, and answers with `succeed`; nothing is started.
class RecordingShellOpener final : public ShellOpener {
 public:
  bool open(const std::string& hostFile) override {
    requests.push_back(hostFile);
    return succeed;
  }
  bool start(const std::vector<std::string>& command) override {
    starts.push_back(command);
    return succeed;
  }
  std::vector<std::string> requests;
  std::vector<std::vector<std::string>> starts;
  bool succeed = true;
};

}  // namespace platform
