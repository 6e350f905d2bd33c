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
