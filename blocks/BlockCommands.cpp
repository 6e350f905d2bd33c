#include "blocks/BlockCommands.h"

#include "blocks/BlockCommandHost.h"
#include "blocks/PartGeometry.h"
#include "blocks/sources/SourceInsertion.h"
#include "model/SettingsStore.h"
#include "engine/RunFlags.h"
#include "platform/vcl/Services.h"

namespace {

constexpr const char* kSingleSourceText = "Only a single source can be active!";
constexpr const char* kSingleSourceCaption = "Source Selection Error";

// The settings-store switch a row's Insert sets and its Delete clears.
std::uint8_t* SwitchValue(BlockSwitch which) {
  switch (which) {
    case BlockSwitch::None:
      return nullptr;
    case BlockSwitch::Scope1Run:
      return &Settings.Scope1Run;
    case BlockSwitch::Scope2Run:
      return &Settings.Scope2Run;
    case BlockSwitch::FFT1Run:
      return &Settings.FFT1Run;
    case BlockSwitch::FFT2Run:
      return &Settings.FFT2Run;
    case BlockSwitch::FFT3Run:
      return &Settings.FFT3Run;
    case BlockSwitch::FFT4Run:
      return &Settings.FFT4Run;
    case BlockSwitch::Waterfall1Run:
      return &Settings.Waterfall1Run;
    case BlockSwitch::Waterfall2Run:
      return &Settings.Waterfall2Run;
    case BlockSwitch::Waterfall3Run:
      return &Settings.Waterfall3Run;
    case BlockSwitch::Waterfall4Run:
      return &Settings.Waterfall4Run;
    case BlockSwitch::ChartRun:
      return &Settings.ChartRun;
    case BlockSwitch::EyeCursorRun:
      return &Settings.EyeCursorRun;
    case BlockSwitch::MIDIOutActive:
      return &Settings.MIDIOutActive;
  }
  return nullptr;
}

// The instance value a window shared by a family edits, or nullptr.
std::int32_t* InstanceSelector(BlockWindow window) {
  switch (window) {
    case BlockWindow::LPForm:
      return &Settings.LPInstance;
    case BlockWindow::BPForm:
      return &Settings.BPInstance;
    case BlockWindow::RewardForm:
      return &Settings.RewardInstance;
    case BlockWindow::SuppressForm:
      return &Settings.SuppressInstance;
    case BlockWindow::AvgForm:
      return &Settings.AvgInstance;
    case BlockWindow::CompareForm:
      return &Settings.CompareInstance;
    default:
      return nullptr;
  }
}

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
      r.Connected = 0;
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

// Takes the wire of record i off the canvas and out of the design.
void RemoveWire(TDesignForm& form, int i) {
  form.DrawRecordWire(i);
  TerminalRecord& r = TerminalTable[i];
  r.Connected = 0;
  r.WireSelected = 0;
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
  set.Body->Left = form.Width / 2 - 100;
  set.Body->Top = form.Height / 2 - 100;
  form.ShowBlock(block);
  if (source) Settings.SourcePresent = 1;
  ArmPins(set);
  if (source) {
    ApplySourceInsertion(block, host);
    return;
  }
  if (std::uint8_t* value = SwitchValue(row.InsertSets)) *value = 1;
  if (row.InsertWritesTcpHeader) host.PrepareTcpPacketHeader();
}

void PropertiesCommand(TDesignForm& form, BlockCommandHost& host, TObject* Sender) {
  const std::int32_t s = Canvas.SelectedBlock;
  if (s < 1 || s > kBlockCount) return;
  const BlockType& row = BlockTypeOf(static_cast<BlockId>(s));
  if (row.SettingsWindow == BlockWindow::None) return;
  TForm* window = host.BlockWindowForm(row.SettingsWindow);
  std::int32_t* instance = InstanceSelector(row.SettingsWindow);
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
  const std::int32_t s = Canvas.SelectedBlock;
  if (s == 0) {
    for (int i = 1; i < kTerminalCount; ++i) {
      TerminalRecord& r = TerminalTable[i];
      if (r.Connected != 1 || r.WireSelected != 1) continue;
      EraseSelectedWire(r.Line, form.DesignPaintBox, 1);
      r.WireSelected = 0;
      r.Connected = 0;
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
    const std::int32_t k = ToInt(pin.Terminal);
    for (int i = 1; i < kTerminalCount; ++i) {
      const TerminalRecord& r = TerminalTable[i];
      if (r.InLink != k || r.Connected != 1) continue;
      RemoveWire(form, i);
      TerminalTable[k].InLevel = 0;
    }
  }
  for (const PinSlot& pin : row.Pins) {
    if (pin.IsInput) continue;
    const std::int32_t o = ToInt(pin.Terminal);
    for (int i = 1; i < kTerminalCount; ++i) {
      TerminalRecord& r = TerminalTable[i];
      if (r.OutLink != o || r.Connected != 1) continue;
      RemoveWire(form, i);
      r.InLevel = 0;
      TerminalTable[o].OutLevel = 0;
    }
  }
  // The MIDI output falls silent before its window closes; the chart stops
  // being fed once its window is closed.
  if (row.DeleteClears == BlockSwitch::MIDIOutActive) Settings.MIDIOutActive = 0;
  if (row.DeleteHidesWindow) {
    if (TForm* window = host.BlockWindowForm(row.SettingsWindow)) window->Visible = false;
  }
  if (row.DeleteClears == BlockSwitch::ChartRun) Settings.ChartRun = 0;
}
