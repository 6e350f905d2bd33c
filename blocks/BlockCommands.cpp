#include "blocks/BlockCommands.h"

#include <algorithm>

#include "blocks/BlockCommandHost.h"
#include "blocks/PartGeometry.h"
#include "blocks/sources/SourceInsertion.h"
#include "design/DesignCommands.h"
#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "platform/vcl/Services.h"

namespace {

constexpr const char* kSingleSourceText = "Only a single source can be active!";
constexpr const char* kSingleSourceCaption = "Source Selection Error";

void StopRunningDesign(BlockCommandHost& host, TObject* Sender) {
  if (RunState.EngineRunning != 0) host.StopBtnClick(Sender);
}

// Arms the records of the block's pins from the pins as Show placed them.
void ArmPins(const BlockPartSet& set) {
  const bool source = set.Row->Family == BlockFamily::Source;
  for (int i = 0; i < set.PinCount; ++i) {
    const PinSlot& pin = set.Row->Pins[static_cast<std::size_t>(i)];
    const std::int32_t n = ToInt(pin.Terminal);
    TerminalRecord& r = TerminalTable[n];
    TShape* shape = set.Pins[i];
    if (pin.IsInput) {
      r.Kind = kTerminalInput;
      r.InShape = shape;
      r.InNumber = n;
      r.InLink = n;
      r.Present = 1;
      UnwireInput(r);
      r.InBounds = HitBoxOf(shape);
    } else {
      r.Kind = kTerminalOutput;
      r.OutShape = shape;
      r.OutNumber = n;
      r.OutLink = n;
      r.Present = 1;
      if (source) {
        r.OutLevel = 1;
      } else {
        r.Connected = 0;
      }
      r.OutBounds = HitBoxOf(shape);
    }
  }
}

// Where Insert puts a block's body: half the window's outer width and height
// less 100 into the part of the canvas in view, moved left and up as far as
// the body needs to lie wholly in view, but never beyond the view's or the
// canvas's left or top edge.
TPoint InsertPoint(const TDesignForm& form, const TShape* body) {
  const int left = std::min(form.Width / 2 - 100, form.ClientWidth - body->Width);
  const int top = std::min(form.Height / 2 - 100, form.ClientHeight - body->Height);
  return TPoint(std::max(form.HorzScrollBar->Position + std::max(left, 0), 0),
                std::max(form.VertScrollBar->Position + std::max(top, 0), 0));
}

}  // namespace

void InsertCommand(TDesignForm& form, BlockId block, BlockCommandHost& host, TObject* Sender) {
  StopRunningDesign(host, Sender);
  if (!form.Visible) return;
  const BlockPartSet& set = form.PartsOf(block);
  const BlockType& row = *set.Row;
  const bool source = row.Family == BlockFamily::Source;
  if (set.Body->Visible || (source && Settings.SourcePresent != 0)) {
    if (source) {
      Service<MessageBoxService>::Get().Show(kSingleSourceText, kSingleSourceCaption, MB_OK);
    }
    return;
  }
  const TPoint at = InsertPoint(form, set.Body);
  set.Body->Left = at.x;
  set.Body->Top = at.y;
  form.ShowBlock(block);
  if (source) Settings.SourcePresent = 1;
  ArmPins(set);
  if (source) {
    ApplySourceInsertion(block, host);
    return;
  }
  if (row.InsertSets != nullptr) *row.InsertSets = 1;
  if (row.InsertWritesTcpHeader) host.PrepareTcpPacketHeader();
}

void PropertiesCommand(TDesignForm& form, BlockCommandHost& host, TObject* Sender) {
  const std::int32_t s = CanvasState.SelectedBlock;
  if (s < 1 || s > kBlockCount) return;
  const BlockType& row = BlockTypeOf(static_cast<BlockId>(s));
  if (row.SettingsWindow == BlockWindow::None) return;
  TForm* window = host.BlockWindowForm(row.SettingsWindow);
  std::int32_t* instance = row.InstanceSelector;
  if (instance != nullptr && row.SettingsInstance != 0) {
    // Closing and reopening runs the window's show handling, which loads the
    // instance now selected.
    *instance = row.SettingsInstance;
    if (window != nullptr) {
      window->Visible = false;
      window->Visible = true;
    }
    return;
  }
  if (window != nullptr) window->Visible = true;
}

void DeleteCommand(TDesignForm& form, BlockCommandHost& host, TObject* Sender) {
  StopRunningDesign(host, Sender);
  const std::int32_t s = CanvasState.SelectedBlock;
  if (s == 0) {
    for (int i = 1; i < kTerminalCount; ++i) {
      TerminalRecord& r = TerminalTable[i];
      if (r.Connected != 1 || r.WireSelected != 1) continue;
      EraseSelectedWire(r.Line, form.DesignPaintBox, 1);
      UnwireInput(r);
      r.InLevel = 0;
      r.OutLevel = 0;
    }
    return;
  }
  if (s < 1 || s > kBlockCount) return;
  const BlockId block = static_cast<BlockId>(s);
  const BlockType& row = BlockTypeOf(block);
  form.HideBlock(block);
  if (row.Family == BlockFamily::Source) Settings.SourcePresent = 0;
  for (const PinSlot& pin : row.Pins) {
    if (!pin.IsInput) continue;
    // The wire ending at input k is held by k's own record, whatever its
    // InLink says (a loaded file may say anything there).
    const std::int32_t k = ToInt(pin.Terminal);
    if (TerminalTable[k].Connected == 1) RemoveRecordWire(form, k);
  }
  for (const PinSlot& pin : row.Pins) {
    if (pin.IsInput) continue;
    const std::int32_t o = ToInt(pin.Terminal);
    for (int i = 1; i < kTerminalCount; ++i) {
      TerminalRecord& r = TerminalTable[i];
      if (r.OutLink != o || r.Connected != 1) continue;
      RemoveRecordWire(form, i);
      TerminalTable[o].OutLevel = 0;
    }
  }
  // The MIDI output falls silent and the chart stops being fed before their
  // windows close.
  if (row.DeleteClears != nullptr) *row.DeleteClears = 0;
  if (row.DeleteHidesWindow) {
    if (TForm* window = host.BlockWindowForm(row.SettingsWindow)) window->Visible = false;
  }
}
