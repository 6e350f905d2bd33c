// The processor's vector unit state between library code and ours.
#pragma once

// Marks the upper halves of the wide vector registers clean. Some library
// routines (Qt's pixel fills among them) return with them in use; until they
// are cleared, every 128-bit vector instruction of the numeric code that
// follows runs several times slower on processors that track that state.
// Costs a few cycles; does nothing where the processor has no such registers.
void ClearUpperVectorState();
