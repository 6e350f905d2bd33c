/*
 * Adds the body's corner to a catalogue row's offsets to get the canvas position of each part.
 */
#include "model/BlockPlacement.h"

BlockPlacement PlaceBlock(const BlockType& row, int bodyLeft, int bodyTop) {
  using namespace block_look;
  BlockPlacement place;
  place.Body = {bodyLeft, bodyTop, row.BodySize.Width, row.BodySize.Height};
  place.Header = {bodyLeft, bodyTop, row.HeaderWidth, kHeaderHeight};
  place.Caption = {bodyLeft + row.CaptionX, bodyTop + kCaptionY};
  for (const PinSlot& pin : row.Pins) {
    const int x = pin.IsInput ? kInputPinX : kOutputPinX;
    // A row must hold at most kMaxPins pins to fit the array. With the body at (100, 50), Sum1's
    // output, row 62, lands at (172, 112).
    place.Pins[place.PinCount++] = {{bodyLeft + x, bodyTop + pin.Row, kPinSize, kPinSize},
                                    {bodyLeft + pin.LabelX, bodyTop + pin.Row}};
  }
  return place;
}
