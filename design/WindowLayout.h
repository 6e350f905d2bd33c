// The window layout passes over the layout tables: capturing where every
// block sits on the canvas and where every window is, putting the canvas and
// the windows back as the tables say, and clearing the canvas of all blocks.
// The main window's CaptureLayout, RestoreLayout and HideAllBlocks run these
// with the program's windows; the windows are found through a lookup so the
// passes can run with any set of forms.
#pragma once

#include <functional>

#include "model/LayoutTables.h"

class TDesignForm;
class TForm;

// The window of a layout entry, or nullptr when there is none.
using LayoutWindowLookup = std::function<TForm*(const LayoutWindowEntry& entry)>;

// What the last restore found in the layout tables and what it made of
// them on the screen (read back as a capture reads it). The restore keeps
// blocks and windows within reach and the main window shown, and skips
// window entries never captured, so the screen may differ from the tables.
struct RestoredLayout {
  LayoutTables Stored;
  LayoutTables Shown;
  bool Made = false;
};
extern RestoredLayout LayoutAsRestored;

// Copies every block body's visibility, top and left, and every window's
// visibility, top and left (and height and width where its entry keeps
// them) into the layout tables. A value that still reads as the last
// restore made it (the user has not moved, sized, shown or hidden it since)
// keeps the value the tables held for it, so a design saved right after a
// load holds the layout it was loaded with; an entry never captured takes
// what the screen shows (a first start saves its main window shown, at its
// place and size). Nothing else changes.
void CaptureLayoutTables(const TDesignForm& canvas, const LayoutWindowLookup& windowOf);

// Applies the layout tables: first every block (body visibility, top, left,
// then the block's Show when the body is visible), then the windows in the
// restore order (visibility, top, left, then height and width where kept).
// A window entry that was never captured (all five values zero) is skipped,
// so a first start keeps every window's own place and size; a zero or negative
// size is never applied, places and sizes are kept within +-32767 pixels,
// and the main window is never hidden. Afterwards
// SourcePresent says whether a source block is on the canvas.
void RestoreLayoutTables(TDesignForm& canvas, const LayoutWindowLookup& windowOf);

// Hides every block's parts. Windows, tables and terminal records are left
// alone.
void HideAllBlockParts(TDesignForm& canvas);

// True when a source block's body is visible on the canvas.
bool SourceBlockOnCanvas(const TDesignForm& canvas);
