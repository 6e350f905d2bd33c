// The canvas behaviour of every block, one implementation driven by the
// block's row of the block table: pressing and releasing a block, dragging it
// with its wires, and drawing a wire from one of its output or input pins.
//
// Each part of a block delivers its mouse events to these through the design
// window (the body, title bar, caption and pin labels to the block's press,
// drag and release; each pin to its own pin's), under the handler names the
// parts carry (sBP1MouseDown, sBP1_Out1MouseUp, ...: see
// TDesignForm::MouseHandler). X and Y are relative to the part pressed; the
// platform keeps sending the moves and the release of a press to the pressed
// part, whatever the button.
#pragma once

#include "design/DesignForm.h"

class BlockCommandHost;

// s<Block>MouseDown: selects the block, records the grab point, unselects any
// wire, holds the block (teal); with the right button also opens the element
// menu at the body's centre and then releases the block.
void BlockPress(TDesignForm& form, BlockId block, TObject* Sender, TMouseButton Button,
                TShiftState Shift, int X, int Y);
// s<Block>MouseMove: with the left button held on a held block, moves it by
// the mouse offset from the grab point (Left and Top kept at 0 or more),
// moves its pins' hit boxes and re-anchors every wire at its pins.
void BlockDrag(TDesignForm& form, BlockId block, TShiftState Shift, int X, int Y);
// s<Block>MouseUp: lets the block go (sky blue again).
void BlockRelease(TDesignForm& form, BlockId block);

// s<Block>_<Pin>MouseDown / MouseMove / MouseUp of the pin at `pin` in the
// row's pin list, an output or an input as the row says.
void PinPress(TDesignForm& form, BlockId block, int pin, TShiftState Shift);
void PinDrag(TDesignForm& form, BlockId block, int pin, int X, int Y);
void PinRelease(TDesignForm& form, BlockId block, int pin, int X, int Y);

// Makes the design window deliver its block events and its Properties and
// Delete commands here, with `host` for what the commands need of the main
// window. Installing again replaces the host.
void InstallBlockCanvasHandlers(BlockCommandHost& host);
