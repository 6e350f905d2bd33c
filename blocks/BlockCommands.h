// The block commands of the workbench: Insert (the main window's Insert menu,
// one item per block) and the design window's pop-up commands Properties and
// Delete. Each is one routine driven by the block's row of the block table.
#pragma once

#include "design/DesignForm.h"

class BlockCommandHost;

// The Insert command of `block`: stops a run in progress; does nothing more
// while the canvas window is hidden or the block is already on it (a source
// shows "Only a single source can be active!" also while another source is on
// it); otherwise places the body at half the window's outer size less 100,
// shows the block and arms its pins' terminal records, then writes the
// block's own values (a source's settings, filters and channel buffers; a
// display's run switch; the TCP output's packet header).
void InsertCommand(TDesignForm& form, BlockId block, BlockCommandHost& host, TObject* Sender);

// "Properties": shows the window of the selected block; a window shared by a
// family first learns the instance and is closed and reopened on it.
void PropertiesCommand(TDesignForm& form, BlockCommandHost& host, TObject* Sender);

// "Delete": stops a run in progress; with no block selected removes the
// selected wire; otherwise hides the selected block, removes every wire at
// its pins, and closes its window and clears its flag where its row says so.
void DeleteCommand(TDesignForm& form, BlockCommandHost& host, TObject* Sender);
