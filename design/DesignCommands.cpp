#include "design/DesignCommands.h"

#include "design/DesignForm.h"
#include "model/BlockTypeTable.h"
#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

const char* const kUnreadableStartupDesignLine =
    "Design file could not be read: start values in use";
const char* const kShortStartupDesignLine =
    "Design file is shorter than a design: the rest takes start values";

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

std::string ResetValuesStatusLine(int resetCount) {
  if (resetCount <= 0) return "";
  if (resetCount == 1) return "Design file: 1 value out of range was reset";
  return "Design file: " + std::to_string(resetCount) + " values out of range were reset";
}
