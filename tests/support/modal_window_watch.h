// Watching the real modal services' windows (a message box, a file dialog, a
// text query, a popup menu) from the event loop they run, for tests of what
// happens while one is open and no one answers it.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <utility>

namespace test_support {

// The modal window that is up, or nullptr.
inline QWidget* OpenModalWindow() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

// Runs `whenUp` once, when the first modal window comes up. One still up
// `limit` after that is hidden, which ends its loop, and noted: a window that
// waits for its answer fails the test instead of hanging it.
class ModalWindowWatch {
 public:
  explicit ModalWindowWatch(
      std::function<void()> whenUp = [] {},
      std::chrono::milliseconds limit = std::chrono::seconds(10))
      : whenUp_(std::move(whenUp)), limit_(limit) {
    QObject::connect(&poll_, &QTimer::timeout, [this] { Look(); });
    poll_.start(5);
  }

  bool CameUp() const { return up_.isValid(); }
  // Whether the test had to hide a window that stayed up.
  bool AnsweredByTest() const { return answeredByTest_; }
  // Milliseconds since the first window came up.
  qint64 SinceUp() const { return up_.isValid() ? up_.elapsed() : -1; }

 private:
  void Look() {
    QWidget* open = OpenModalWindow();
    if (open == nullptr) return;
    if (!up_.isValid()) {
      up_.start();
      whenUp_();
    } else if (up_.elapsed() >= limit_.count()) {
      answeredByTest_ = true;
      open->hide();
    }
  }

  std::function<void()> whenUp_;
  std::chrono::milliseconds limit_;
  QTimer poll_;
  QElapsedTimer up_;
  bool answeredByTest_ = false;
};

}  // namespace test_support
