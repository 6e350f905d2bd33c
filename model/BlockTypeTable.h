// The block catalogue: one constant row per BlockId with everything by which
// one block differs from another on the design canvas. The canvas behaviour
// of all 92 blocks (show, lay out, hide, press, move, wire, insert, delete,
// properties, layout capture) is one set of operations driven by these rows.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "model/BlockIds.h"
#include "model/WindowList.h"

// Colour in the platform's TColor layout, 0x00BBGGRR.
using ColourValue = std::uint32_t;

enum class BlockFamily : std::uint8_t {
  Source,      // outputs only; at most one on the canvas
  Processing,  // one or more inputs and exactly one output
  Sink,        // inputs only
};

// The step that runs a processing block in every turn, one for each kind of
// processing block; the engine gives each its function. None for sources
// and sinks.
enum class ProcessingStep : std::uint8_t {
  LP,
  BP,
  Reward,
  Suppress,
  Avg,
  Summer,
  Sum,
  Compare,
  None
};

// The window that the canvas's Properties command opens for a block, one
// enumerator for each window of the window list that a block opens, in the
// list's order; the values live only in memory, never in a file.
enum class BlockWindow : std::uint8_t {
  None,
#define VARELIUM_BLOCK_WINDOW(window, layoutIndex, kept, restoreStep, opened) \
  VARELIUM_IF_OPENED_##opened(window, )
  VARELIUM_WINDOWS(VARELIUM_BLOCK_WINDOW)
#undef VARELIUM_BLOCK_WINDOW
};

// The item of the main window's "Insert" menu that places a block.
struct InsertMenuItem {
  std::string Submenu;    // first level under "Insert": "Source", "Filter", "Gate", ...
  std::string Group;      // second level ("Network", "Averager", ...), empty when none
  std::string Caption;    // the item's text
  std::string Component;  // the item's name; its handler is Component + "Click"
  bool Visible = true;    // "TCP Source" and "TCP Output" are hidden
};

struct PixelSize {
  int Width = 0;
  int Height = 0;
};

struct PinSlot {
  std::string Name;  // In1..In8, Gate, Out1..Out8
  TerminalId Terminal = TerminalId::None;
  bool IsInput = false;
  std::string Label;  // caption of the pin's label
  int Row = 0;        // y offset of the pin and its label from the body's Top
  int LabelX = 0;     // x offset of the label from the body's Left
  // The drop handler of this input keeps the rubber band through the target
  // scan and removes it once afterwards, instead of once per matching output.
  bool BandErasedAfterScan = false;
};

struct BlockType {
  BlockId Id = BlockId::None;
  std::string Name;  // <Block> in s<Block>, s<Block>_Header, s<Block>_<Pin>, ...
  BlockFamily Family = BlockFamily::Sink;
  ProcessingStep Step = ProcessingStep::None;
  std::string Caption;
  int CaptionX = 0;
  PixelSize BodySize;
  int HeaderWidth = 0;
  ColourValue BodyPen = 0;    // outline of the body: navy or black
  std::vector<PinSlot> Pins;  // inputs in order (In1, In2 or Gate, ...), then outputs
  int LayoutIndex = 0;        // slot of the layout tables for the body
  BlockWindow SettingsWindow = BlockWindow::None;
  int SettingsInstance = 0;  // element number written to a shared window's instance value
  // The settings-store value that selects the instance a shared window edits.
  std::int32_t* InstanceSelector = nullptr;
  bool DeleteHidesWindow = false;
  InsertMenuItem InsertItem;

  // A wire from the block's own output to one of its own inputs is refused,
  // from either end.
  bool RefusesOwnWires = false;
  // After the block moves, each wire at its own inputs is stored starting at
  // the driving output's pin (else starting at the input's own pin).
  bool MovedInputWireStartsAtDriver = false;
  // Switches of the settings store: := 1 after Insert armed the pins, := 0 by Delete.
  std::uint8_t* InsertSets = nullptr;
  std::uint8_t* DeleteClears = nullptr;
  bool InsertWritesTcpHeader = false;  // prepares the TCP output packet header
};

// The 92 rows in BlockId order (row i has Id i + 1).
std::span<const BlockType> BlockTypeTable();

// The row of one block; id must be 1..92.
const BlockType& BlockTypeOf(BlockId id);

// The row holding the pin with this terminal number, or nullptr for numbers
// that name no pin. Terminal 1 answers SingleChanAM (EMG shares the number).
const BlockType* BlockOfTerminal(TerminalId terminal);

// Names of a block's parts on the canvas window.
std::string BodyName(const BlockType& row);                          // s<Block>
std::string HeaderName(const BlockType& row);                        // s<Block>_Header
std::string CaptionName(const BlockType& row);                       // s<Block>_lbl
std::string PinName(const BlockType& row, const PinSlot& pin);       // s<Block>_<Pin>
std::string PinLabelName(const BlockType& row, const PinSlot& pin);  // s<Block>_<Pin>_lbl
