#include "platform/vcl/MessageWait.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <optional>

void WaitAndProcessMessages(int timeoutMs) {
  if (timeoutMs == 0) {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return;
  }
  // The time-out is a timer event of its own, so the sleep ends with it; the
  // timer is local because waits nest (a handler inside may wait too).
  std::optional<QTimer> deadline;
  if (timeoutMs > 0) {
    deadline.emplace();
    deadline->setTimerType(Qt::PreciseTimer);
    deadline->setSingleShot(true);
    deadline->start(timeoutMs);
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
