#include "design/DesignCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "design/DesignForm.h"
#include "model/BlockTypeTable.h"
#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

const char* const kUnreadableStartupDesignLine =
    "Design file could not be read: start values in use";

void WireErasePass(TDesignForm& canvas) {
  for (int n = 1; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    if (r.Connected != 1) continue;
    canvas.DrawRecordWire(n);
    r.Connected = 0;
    r.WireSelected = 0;
    r.InLevel = 0;
  }
}

void RelinkTerminalTable(SourceOutputWiring wireSourceOutputs) {
  for (int n = 1; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    r.Line = &LineElements[n];
    r.OutBuffer = OutputBufferPool::BufferFor(n);  // nullptr unless an output
  }
  if (wireSourceOutputs != nullptr) wireSourceOutputs(Settings.SourceType);

  for (int n = 1; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    const bool placed = r.Present == 1;
    r.InShape = nullptr;
    r.OutShape = nullptr;
    r.InBuffer = IdleInputBuffer;
    if (r.Kind == kTerminalInput) {
      r.InShape = TerminalShapes[n];
      if (placed) r.OutShape = TerminalShapes[r.OutLink];
      // A removed wire leaves its input reading the output it was wired to.
      if (IsOutputTerminal(r.OutLink)) r.InBuffer = TerminalTable[r.OutLink].OutBuffer;
    }
    if (IsOutputTerminal(n)) {
      r.OutShape = TerminalShapes[n];
      if (r.Kind == kTerminalOutput && placed) r.InShape = TerminalShapes[r.InLink];
    }
  }
}

std::optional<std::vector<std::uint8_t>> ReadDesignFileBytes(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::vector<std::uint8_t> image(DesignFileSize);
  std::size_t got = 0;
  while (got < image.size()) {
    const ssize_t n = read(fd, image.data() + got, image.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    got += static_cast<std::size_t>(n);
  }
  close(fd);
  image.resize(got);
  return image;
}

std::string ResetValuesStatusLine(int resetCount) {
  if (resetCount <= 0) return "";
  if (resetCount == 1) return "Design file: 1 value out of range was reset";
  return "Design file: " + std::to_string(resetCount) + " values out of range were reset";
}
