// The Morse keyer of the voice cursor's Code mode: the debounced key, the
// learning of the user's dot and dash lengths, the classification of marks
// against running averages, the letter-gap watch and the decoder that turns
// the elements into a code index and a character. Its state is program-wide
// and it runs once per sample inside the voice cursor's feed. Lengths are in
// ticks (MorseTickIncrement per sample); all arithmetic is 32-bit integer.
#pragma once

#include <cstdint>

// MorseEntryMode values.
inline constexpr std::int32_t kMorseTextMode = 1;
inline constexpr std::int32_t kMorseCursorMode = 2;

struct MorseKeyerState {
  std::int32_t MorseLearning = 1;
  std::int32_t MorseTickIncrement = 3;
  std::int32_t MorseMarkLength = 0;
  std::int32_t MorseSpaceLength = 0;
  std::int32_t MorseFirstMark = 0;
  std::int32_t MorseDotIndex = 0;
  std::int32_t MorseDashIndex = 0;
  std::int32_t MorseDotSamples[2] = {};
  std::int32_t MorseDashSamples[2] = {};
  std::int32_t MorseDotSum = 0;
  std::int32_t MorseDashSum = 0;
  std::int32_t MorseDotAverage = 0;
  std::int32_t MorseDashAverage = 0;
  std::int32_t MorseDotSeen = 0;
  std::int32_t MorseDashSeen = 0;
  std::int32_t MorseLetterGap = 0;
  std::int32_t MorseCodeIndex = 0;
  std::int32_t MorseCodeWeight = 1;
  char MorseCharacter = 0;
  char MorseUpperCaseTable[256] = {};
  std::int32_t MorseGapState = 0;
  std::int32_t MorseGapMode = 0;  // 0 in Cursor Mode, 3 in Text Mode
  std::uint8_t MorseProsignShown = 0;
  std::int32_t MorsePreviousEmpty = 0;
  std::int32_t MorseKeyDown = 0;
  std::int32_t MorseOnCount = 0;
  std::int32_t MorseOffCount = 0;
  std::int32_t MorseEntryMode = kMorseCursorMode;
  // Set by the decoder, consumed by the voice cursor.
  std::uint8_t MorseCharReady = 0;
  std::uint8_t CapsPending = 0;
  std::uint8_t SpacePending = 0;
  std::uint8_t BackspacePending = 0;
};

extern MorseKeyerState Morse;

// The texts a completed code asks the voice cursor to show; null for none.
struct MorseDecodeTexts {
  const char* Command = nullptr;  // for CommandPanel
  const char* Mode = nullptr;     // for ModePanel
};

// Back to learning: the averages, sums, element flags, lengths, code and key
// counts start again.
void ResetMorseKeyerState();

// The start state the voice cursor's show gives the keyer: Cursor Mode, the
// character table, and everything ResetMorseKeyerState sets.
void StartMorseKeyer();

// One sample of the debounced key from the key level: 31 on samples from rest
// put it down, a down key holds through 10 off samples. Returns the key (1
// down). Going down clears the letter-gap watch.
std::int32_t DebounceMorseKey(bool levelOn);

// Learning, per sample while MorseLearning is 1: measures marks and learns one
// dot and two dashes.
void LearnMorseTiming(std::int32_t keyDown);

// Decoding, per sample once learning is over: measures marks and spaces,
// classifies each finished mark as a dot or a dash and reports a gap longer
// than the dash average at the next mark's first sample.
void ClassifyMorseMark(std::int32_t keyDown);

// Per sample after learning or classifying: reports the end of a character
// once the space is long enough for the entry mode.
void WatchMorseLetterGap();

// The decoder's step: takes at most one waiting event (dot, dash, then letter
// gap), completing a character at a gap. Fills `texts` with what a completed
// code shows and returns the character completed last.
char DecodeMorseStep(MorseDecodeTexts& texts);
