// Replaceable services: everything modal or outside the program (message
// boxes, dialogs, the clipboard...) goes through an interface whose current
// implementation can be replaced, so tests answer without a window and
// record every request. The real implementations of the modal ones show
// nothing and answer at once as cancelled once the program is ending
// (LeaveModalLoops, ModalLoops.h).
//
// Pattern for a new service:
//   1. An interface with virtual functions:    class FooService { ... };
//   2. Its default in a .cpp of the library:
//        template <> FooService& Service<FooService>::Default() {
//          static RealFoo instance; return instance; }
//   3. A recording double next to it:           class RecordingFoo : public FooService
//   4. Callers use Service<FooService>::Get().Do(...).
//   5. Tests install the double for a scope:    ServiceOverride<FooService> o(&double);
#pragma once

#include <string>
#include <vector>

template <class Interface>
class Service {
 public:
  // The current implementation: the replacement if one is installed, else
  // the default.
  static Interface& Get() { return replacement_ ? *replacement_ : Default(); }
  // Installs a replacement (not owned); nullptr restores the default.
  static void Replace(Interface* impl) { replacement_ = impl; }
  static Interface* Replacement() { return replacement_; }
  // Defined once per interface by its library.
  static Interface& Default();

 private:
  static inline Interface* replacement_ = nullptr;
};

// Installs a replacement for the lifetime of the object.
template <class Interface>
class ServiceOverride {
 public:
  explicit ServiceOverride(Interface* impl) : previous_(Service<Interface>::Replacement()) {
    Service<Interface>::Replace(impl);
  }
  ~ServiceOverride() { Service<Interface>::Replace(previous_); }
  ServiceOverride(const ServiceOverride&) = delete;
  ServiceOverride& operator=(const ServiceOverride&) = delete;

 private:
  Interface* previous_;
};

// --- Message boxes ----------------------------------------------------------
// Flags and results as the program's message boxes use them.
enum : int {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONHAND = 0x10,
  MB_ICONERROR = 0x10,
  MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONWARNING = 0x30,
  MB_ICONASTERISK = 0x40,
  MB_ICONINFORMATION = 0x40
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Shows a modal message box; returns the ID of the button chosen.
  virtual int Show(const std::string& text, const std::string& caption, int flags) = 0;
};

// Records every message box and answers from a script (IDOK, or the first
// button of the flags, when the script is empty).
class RecordingMessageBoxes : public MessageBoxService {
 public:
  struct Call {
    std::string text;
    std::string caption;
    int flags;
  };
  int Show(const std::string& text, const std::string& caption, int flags) override;
  std::vector<Call> calls;
  std::vector<int> answers;  // consumed front to back
};
