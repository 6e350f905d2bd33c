// What inserting a source block writes beyond placing it: the source kind,
// modulation, capture format, processing rate and resampler lengths of its
// row, its carrier and block filter designs, and its outputs' buffers.
#pragma once

#include "model/BlockIds.h"

class BlockCommandHost;

// Writes the settings of `source`'s row, runs its filter operations in order
// and points its outputs at the source stage's channel buffers.
void ApplySourceInsertion(BlockId source, BlockCommandHost& host);
