/*
 * Searches the caller's table from the front, so the first of duplicate codes wins, and lets
 * snprintf cut the message or the fallback to the buffer and terminate it.
 */
#include "platform/mm/error_text.h"

#include <algorithm>
#include <cstdio>

MMRESULT CopyMmErrorText(std::span<const MmErrorText> texts, const char* unknown, MMRESULT error,
                         char* text, uint32_t textSize) {
  if (text == nullptr || textSize == 0) return MMSYSERR_INVALPARAM;
  const auto found = std::find_if(texts.begin(), texts.end(),
                                  [&](const MmErrorText& entry) { return entry.Code == error; });
  const bool known = found != texts.end();
  std::snprintf(text, textSize, "%s", known ? found->Text : unknown);
  return known ? MMSYSERR_NOERROR : MMSYSERR_BADERRNUM;
}
