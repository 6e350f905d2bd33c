// The pre-built parts of every block on the design canvas: body, title bar,
// caption, one circle per pin and one label per pin, made once from the
// block table as hidden children of the canvas window and afterwards only
// placed, shown and hidden. Show<Block>, Layout<Block> and Hide<Block> of all
// 92 blocks are one routine each, driven by the block's row.
#pragma once

#include <array>

#include "model/BlockPlacement.h"
#include "model/BlockTypeTable.h"

class TDesignForm;
class TLabel;
class TShape;

// The 92 block names in BlockId order; X(name) per block. Used to generate
// the per-block operations and handler names under the names blocks carry.
// clang-format off
#define VARELIUM_BLOCK_NAMES(X)                                                                  \
  X(SingleChanAM) X(SingleChanFM) X(DualChanAM) X(DualChanFM) X(FourChanAMStereo)                \
  X(FourChanFMStereo) X(FourChanAMMono) X(EightChanAMStereo) X(EightChanAMMix) X(TestGen)        \
  X(TCPInput) X(UDPInput) X(LP1) X(LP2) X(LP3) X(LP4) X(BP1) X(BP2) X(BP3) X(BP4) X(BP5) X(BP6)  \
  X(BP7) X(BP8) X(BP9) X(BP10) X(BP11) X(BP12) X(BP13) X(BP14) X(BP15) X(BP16) X(Reward1)        \
  X(Reward2) X(Reward3) X(Reward4) X(Reward5) X(Reward6) X(Reward7) X(Reward8) X(Suppress1)      \
  X(Suppress2) X(Suppress3) X(Suppress4) X(Suppress5) X(Suppress6) X(Suppress7) X(Suppress8)     \
  X(FFT1) X(FFT2) X(FFT3) X(FFT4) X(Scope1) X(Scope2) X(Waterfall1) X(Waterfall2) X(Waterfall3)  \
  X(Waterfall4) X(Bars1) X(Bars2) X(Bars3) X(Bars4) X(MIDIOut) X(WaveOut) X(EyeCursor)           \
  X(EEGCursor) X(UDPOutput) X(TCPOutput) X(Temp) X(GSR) X(Chart) X(Avg1) X(Avg2) X(Avg3)         \
  X(Avg4) X(Avg5) X(Avg6) X(Avg7) X(Avg8) X(Summer1) X(Summer2) X(Summer3) X(Summer4) X(Sum1)    \
  X(Sum2) X(Compare1) X(Compare2) X(FreqCntr1) X(FreqCntr2) X(NeuroServer) X(VoiceCursor)        \
  X(EMG)
// clang-format on

// The controls of one block. Every part carries the block's number in its Tag.
struct BlockPartSet {
  const BlockType* Row = nullptr;
  TShape* Body = nullptr;
  TShape* Header = nullptr;
  TLabel* Caption = nullptr;
  std::array<TShape*, kMaxPins> Pins{};       // in the row's pin order
  std::array<TLabel*, kMaxPins> PinLabels{};  // the label of each pin
  int PinCount = 0;
};

class BlockParts {
 public:
  // Makes the parts of all 92 blocks as hidden children of the canvas window,
  // block by block in BlockId order, each block's body lowest, then its title
  // bar, its caption, and each pin followed by its label.
  void Create(TDesignForm& form);

  const BlockPartSet& Of(BlockId id) const;

  // Places every part from the body's current Left and Top (each part's Left
  // before its Top, title bar, caption, then each pin followed by its label).
  void Layout(BlockId id) const;
  // Layout, then Visible on the body, the title bar, the caption and each pin
  // followed by its label.
  void Show(BlockId id) const;
  // Visible false on the same parts in the same order; places nothing.
  void Hide(BlockId id) const;

 private:
  std::array<BlockPartSet, kBlockCount> sets_{};
};
