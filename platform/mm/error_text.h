// The message text of a multimedia result code, shared by the wave and MIDI
// device functions.
#pragma once

#include <cstdint>
#include <span>

#include "platform/mm/wave_audio.h"

struct MmErrorText {
  MMRESULT Code;
  const char* Text;
};

// Copies the text of `error` from `texts` (or `unknown` when it has none)
// into text[0..textSize-1], cut to fit and always terminated. Returns
// MMSYSERR_NOERROR for a known code, MMSYSERR_BADERRNUM for an unknown one and
// MMSYSERR_INVALPARAM when there is no room at all.
MMRESULT CopyMmErrorText(std::span<const MmErrorText> texts, const char* unknown, MMRESULT error,
                         char* text, uint32_t textSize);
