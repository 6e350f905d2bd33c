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
    UnwireInput(r);
    r.InLevel = 0;
  }
}

namespace {

// Whether the block of a pin is on the canvas: its body is shown. Terminal 1
// is taken as the pin the relink ties it to (the design's source).
bool PinOnCanvas(const TDesignForm& canvas, std::int64_t terminal) {
  const TShape* pin = TerminalShapes[terminal];
  if (pin == nullptr) return false;
  const int block = pin->Tag;
  return block >= 1 && block <= kBlockCount && canvas.BodyOf(static_cast<BlockId>(block))->Visible;
}

}  // namespace

int DropWiresToAbsentBlocks(const TDesignForm& canvas) {
  int dropped = 0;
  for (int n = 1; n < kTerminalCount; ++n) {
    TerminalRecord& r = TerminalTable[n];
    if (r.Connected != 1) continue;
    if (PinOnCanvas(canvas, n) && PinOnCanvas(canvas, r.OutLink)) continue;
    UnwireInput(r);
    r.InLevel = 0;
    ++dropped;
  }
  return dropped;
}

std::string DroppedWiresStatusLine(int dropped) {
  if (dropped <= 0) return "";
  if (dropped == 1) return "Design file: 1 wire to a block not on the canvas was dropped";
  return "Design file: " + std::to_string(dropped) +
         " wires to blocks not on the canvas were dropped";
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
      // An unwired input reads silence, whatever output its links still name.
      if (r.Connected == 1 && IsOutputTerminal(r.OutLink))
        r.InBuffer = TerminalTable[r.OutLink].OutBuffer;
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
