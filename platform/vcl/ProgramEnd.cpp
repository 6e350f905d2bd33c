#include "platform/vcl/ProgramEnd.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <optional>

void WhenProgramEnds(std::unique_ptr<platform::StartedProgram> program,
                     std::function<void(int waitStatus)> ended) {
  if (!program || program->EndDescriptor() < 0 || QCoreApplication::instance() == nullptr) return;
  auto* notifier = new QSocketNotifier(program->EndDescriptor(), QSocketNotifier::Read,
                                       QCoreApplication::instance());
  // The program lives with the notifier's connection, so its descriptor is
  // closed only after the notifier that watches it is gone.
  std::shared_ptr<platform::StartedProgram> followed(std::move(program));
  QObject::connect(notifier, &QSocketNotifier::activated, notifier,
                   [notifier, followed, ended = std::move(ended)] {
                     const std::optional<int> status = followed->Ended();
                     if (!status) return;
                     notifier->setEnabled(false);
                     notifier->deleteLater();
                     if (ended) ended(*status);
                   });
}
