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
    if (TerminalTable[n].Connected == 1) RemoveRecordWire(canvas, n);
  }
}

void RemoveRecordWire(TDesignForm& canvas, int n) {
  canvas.DrawRecordWire(n);
  UnwireInput(TerminalTable[n]);
  TerminalTable[n].InLevel = 0;
}

namespace {

// A status line of the design file counting `count` things: none for none,
// `one` for one, "Design file: <count><many>" for more.
std::string CountStatusLine(int count, const char* one, const char* many) {
  if (count <= 0) return "";
  if (count == 1) return one;
  return "Design file: " + std::to_string(count) + many;
}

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
  return CountStatusLine(dropped, "Design file: 1 wire to a block not on the canvas was dropped",
                         " wires to blocks not on the canvas were dropped");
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
  return CountStatusLine(resetCount, "Design file: 1 value out of range was reset",
                         " values out of range were reset");
}
