// The Insert menu's commands: one per block of the block list, naming the
// menu item (its handler is the name followed by Click) and the block it
// inserts. The main window declares, binds and defines its 92 handlers from
// this list; each forwards to TVareliumForm::InsertBlock.
#pragma once

#include "model/BlockNames.h"

// X(block, item, ...): `block` is the BlockId member, `item` the menu item's
// component name; the further columns are the item's place and caption.
#define VARELIUM_INSERT_COMMANDS(X) VARELIUM_BLOCKS(X)
