// Opening a document with the desktop's application for it (the program's
// help file and the system volume control).
#pragma once

#include <cstdint>
#include <string>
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
// does not exist or nothing opens it.
bool ShellExecuteExA(ShellExecuteInfo* info);

namespace platform {

// Starts the application that opens a host file.
class ShellOpener {
 public:
  virtual ~ShellOpener() = default;
  // Returns true when an application took the file.
  virtual bool open(const std::string& hostFile) = 0;
};

// The desktop's opener (xdg-open), started directly with the file as its one
// argument, so no shell ever reads the name.
class SystemShellOpener final : public ShellOpener {
 public:
  bool open(const std::string& hostFile) override;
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

// Test double: records every file it is asked to open and answers with
// `succeed`; nothing is started.
class RecordingShellOpener final : public ShellOpener {
 public:
  bool open(const std::string& hostFile) override {
    requests.push_back(hostFile);
    return succeed;
  }
  std::vector<std::string> requests;
  bool succeed = true;
};

}  // namespace platform
