// Where the parts of a block stand on the design canvas, and how they look.
//
// A block's parts are placed relative to its body's Left and Top; Show<Block>
// and Layout<Block> both take every position from PlaceBlock, so a block never
// jumps between the two. Colours are in the platform's TColor layout.
#pragma once

#include <array>
#include <string_view>

#include "model/BlockTypeTable.h"

namespace block_look {
inline constexpr ColourValue kSkyBlue = 0xF0CAA6;
inline constexpr ColourValue kTeal = 0x808000;
inline constexpr ColourValue kNavy = 0x800000;
inline constexpr ColourValue kYellow = 0x00FFFF;
inline constexpr ColourValue kRed = 0x0000FF;
inline constexpr ColourValue kBlack = 0x000000;

inline constexpr ColourValue kBodyBrush = kSkyBlue;   // at rest
inline constexpr ColourValue kBodyHeldBrush = kTeal;  // while the block is held
inline constexpr ColourValue kHeaderBrush = kNavy;
inline constexpr ColourValue kHeaderPen = kBlack;
inline constexpr ColourValue kCaptionBackground = kNavy;
inline constexpr ColourValue kCaptionText = kYellow;
inline constexpr ColourValue kPinBrush = kYellow;      // at rest
inline constexpr ColourValue kPinPressedBrush = kRed;  // while pressed with the left button
inline constexpr ColourValue kPinPen = kBlack;
inline constexpr ColourValue kPinLabelBackground = kSkyBlue;  // teal while the block is held
inline constexpr ColourValue kPinLabelText = kBlack;          // the window text colour

inline constexpr std::string_view kFontName = "MS Sans Serif";
inline constexpr int kFontHeight = 13;   // pixels, no style
inline constexpr int kLabelHeight = 16;  // captions and pin labels are sized to their text
inline constexpr int kHeaderHeight = 25;
inline constexpr int kPinSize = 15;  // circles, 15 x 15
inline constexpr int kCaptionY = 4;
inline constexpr int kInputPinX = 2;
inline constexpr int kOutputPinX = 72;
}  // namespace block_look

struct PartPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const PartPoint&, const PartPoint&) = default;
};

// A part's rectangle in canvas coordinates. As a hit box it holds the points
// with Left <= x < Right and Top <= y < Bottom.
struct PartRect {
  int Left = 0;
  int Top = 0;
  int Width = 0;
  int Height = 0;

  int Right() const { return Left + Width; }
  int Bottom() const { return Top + Height; }
  bool Contains(PartPoint p) const {
    return Left <= p.X && p.X < Right() && Top <= p.Y && p.Y < Bottom();
  }
  // Each half taken toward zero: (x + 7, y + 7) for a pin.
  PartPoint Centre() const { return {Left + Width / 2, Top + Height / 2}; }
  friend bool operator==(const PartRect&, const PartRect&) = default;
};

struct PinPlacement {
  PartRect Pin;     // the pin's circle, also its hit box
  PartPoint Label;  // Left and Top of its label
};

inline constexpr int kMaxPins = 8;

struct BlockPlacement {
  PartRect Body;
  PartRect Header;
  PartPoint Caption;                          // Left and Top of the caption label
  std::array<PinPlacement, kMaxPins> Pins{};  // in the row's pin order
  int PinCount = 0;
};

// Places every part of a block whose body stands at (bodyLeft, bodyTop).
BlockPlacement PlaceBlock(const BlockType& row, int bodyLeft, int bodyTop);
