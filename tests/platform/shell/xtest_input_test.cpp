// Synthetic input against a real X server: a private Xvfb display that this
// test process starts and stops, so nothing reaches the user's own display.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/shell/synthetic_input.h"

// Xlib defines macros (None, Bool, Status) that clash with GoogleTest's
// names, so it comes last.
// clang-format off
#include <X11/Xlib.h>
#include <X11/Xutil.h>
// clang-format on

namespace {

using namespace std::chrono_literals;

// Xvfb on a display number it picks itself (-displayfd), so parallel test
// runs never collide.
class PrivateXServer {
 public:
  PrivateXServer() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~PrivateXServer() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  bool ok() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

// A plain X window on its own connection that collects what reaches it.
class TestWindow {
 public:
  explicit TestWindow(const std::string& display) : dpy_(XOpenDisplay(display.c_str())) {
    if (dpy_ == nullptr) return;
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.event_mask =
        ButtonPressMask | ButtonReleaseMask | KeyPressMask | StructureNotifyMask;
    win_ =
        XCreateWindow(dpy_, DefaultRootWindow(dpy_), 100, 100, 200, 150, 0, CopyFromParent,
                      InputOutput, CopyFromParent, CWOverrideRedirect | CWEventMask, &attributes);
    XMapRaised(dpy_, win_);
    XEvent e;
    do XNextEvent(dpy_, &e);
    while (e.type != MapNotify);
    XSetInputFocus(dpy_, win_, RevertToParent, CurrentTime);
    XSync(dpy_, False);
  }
  ~TestWindow() {
    if (dpy_ != nullptr) XCloseDisplay(dpy_);
  }
  bool ok() const { return dpy_ != nullptr; }

  platform::ScreenPoint pointer() {
    Window root, child;
    int x = 0, y = 0, wx = 0, wy = 0;
    unsigned int mask = 0;
    XQueryPointer(dpy_, DefaultRootWindow(dpy_), &root, &child, &x, &y, &wx, &wy, &mask);
    return {x, y};
  }

  // Collects events until `want` have come or the time is up.
  void collect(size_t want, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (presses_ + releases_ + text_.size() < want && std::chrono::steady_clock::now() < end) {
      while (XPending(dpy_) > 0) {
        XEvent e;
        XNextEvent(dpy_, &e);
        if (e.type == ButtonPress && e.xbutton.button == 1) ++presses_;
        if (e.type == ButtonRelease && e.xbutton.button == 1) ++releases_;
        if (e.type == KeyPress) {
          char buffer[8];
          KeySym keysym;
          const int n = XLookupString(&e.xkey, buffer, sizeof buffer, &keysym, nullptr);
          text_.append(buffer, n);
        }
      }
      std::this_thread::sleep_for(5ms);
    }
  }
  int presses_ = 0;
  int releases_ = 0;
  std::string text_;

 private:
  Display* dpy_;
  Window win_ = 0;
};

// Click, then the keys of "B?-" as the program presses them.
void ClickAndType() {
  mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
  mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
  keybd_event(0x42, 0, 0, 0);
  keybd_event(0x42, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_SHIFT, 0, 0, 0);
  keybd_event(0xBF, 0, 0, 0);
  keybd_event(0xBF, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(VK_SHIFT, 0, KEYEVENTF_KEYUP, 0);
  keybd_event(0xBD, 0, 0, 0);
  keybd_event(0xBD, 0, KEYEVENTF_KEYUP, 0);
}

TEST(XTestInput, ArmedOnThePrivateDisplayItMovesThePointerClicksAndTypes) {
  // The program's connection to the display lives until the process ends;
  // a static server made before it outlives it, so the connection closes
  // before the server goes.
  static PrivateXServer server;
  if (!server.ok()) GTEST_SKIP() << "Xvfb could not be started";
  setenv("DISPLAY", server.name().c_str(), 1);
  setenv("VARELIUM_SYNTHETIC_INPUT", "on", 1);
  TestWindow window(server.name());
  ASSERT_TRUE(window.ok());
  ASSERT_TRUE(platform::syntheticInputArmed());

  ASSERT_EQ(SetCursorPos(5000, -3), 1);
  EXPECT_EQ(window.pointer(), (platform::ScreenPoint{1599, 0}));  // kept on the screen
  ASSERT_EQ(SetCursorPos(150, 170), 1);
  EXPECT_EQ(window.pointer(), (platform::ScreenPoint{150, 170}));
  POINT p{};
  ASSERT_EQ(GetCursorPos(&p), 1);
  EXPECT_EQ(p.x, 150);
  EXPECT_EQ(p.y, 170);

  ClickAndType();
  window.collect(5, 3s);
  EXPECT_EQ(window.presses_, 1);
  EXPECT_EQ(window.releases_, 1);
  EXPECT_EQ(window.text_, "b?-");
}

TEST(XTestInput, SwitchedOffNothingReachesTheDisplay) {
  PrivateXServer server;
  if (!server.ok()) GTEST_SKIP() << "Xvfb could not be started";
  setenv("DISPLAY", server.name().c_str(), 1);
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 1);
  TestWindow window(server.name());
  ASSERT_TRUE(window.ok());
  ASSERT_FALSE(platform::syntheticInputArmed());
  const platform::ScreenPoint before = window.pointer();

  ASSERT_EQ(SetCursorPos(150, 170), 1);
  ClickAndType();
  window.collect(1, 300ms);
  EXPECT_EQ(window.pointer(), before);
  EXPECT_EQ(window.presses_ + window.releases_, 0);
  EXPECT_EQ(window.text_, "");
}

}  // namespace
