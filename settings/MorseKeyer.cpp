/*
 * Turns a key level into characters, one sample at a time, through the shared state Morse. The
 * debounced key goes first to learning, which measures a dot and two dashes, and after that to
 * classification, which sorts finished presses into dots and dashes and times the pauses. The gap
 * watch adds the end of a character, and the decoder folds these flags into a code number and
 * looks it up. StartMorseKeyer has to fill the character table before anything is decoded.
 */
#include "settings/MorseKeyer.h"

#include <algorithm>
#include <iterator>

#include "model/StartValue.h"

MorseKeyerState Morse;
template const bool EnteredInStateReset<Morse>;

namespace {

// Code index: element k of a character adds 2^k for a dot, nothing for a
// dash, and the letter gap adds 2^n after n elements.
struct CodeCharacter {
  // 'A' is .- and gets 1 for the dot, nothing for the dash and 4 for the gap after two elements,
  // so 5; 'N' is -. and gets 2 + 4 = 6. The gap's share keeps dashes countable: T is 2, M is 4.
  std::int32_t Index;
  char Character;
};
constexpr CodeCharacter kCharacters[] = {
    {2, 'T'},  {3, 'E'},   {4, 'M'},   {5, 'A'},   {6, 'N'},   {7, 'I'},  {8, 'O'},  {9, 'W'},
    {10, 'K'}, {11, 'U'},  {12, 'G'},  {13, 'R'},  {14, 'D'},  {15, 'S'}, {17, 'J'}, {18, 'Y'},
    {20, 'Q'}, {22, 'X'},  {23, 'V'},  {25, 'P'},  {26, 'C'},  {27, 'F'}, {28, 'Z'}, {29, 'L'},
    {30, 'B'}, {31, 'H'},  {32, '0'},  {33, '1'},  {35, '2'},  {39, '3'}, {47, '4'}, {48, '9'},
    {54, '/'}, {56, '8'},  {60, '7'},  {62, '6'},  {63, '5'},  {76, ','}, {82, '|'}, {85, '.'},
    {94, '-'}, {105, '@'}, {106, ';'}, {115, '?'}, {120, ':'},
};
// Indices 0..kLastTableIndex hold a character; any index not listed a blank.
constexpr std::int32_t kLastTableIndex = 128;

struct Prosign {
  std::int32_t Index;
  const char* Text;
};
constexpr Prosign kProsigns[] = {
    {42, "KA"}, {46, "BT"}, {50, "KN"},  {53, "AR"},  {55, "SN"},  {61, "AS"},
    {87, "SK"}, {88, "CQ"}, {106, "BK"}, {124, "73"}, {127, "HI"}, {128, "@"},
};

// The eight-element code -.-.--.- also reads as CQ.
constexpr std::int32_t kLongCq = 330;
constexpr std::int32_t kShortCq = 88;
// -...-.- passes the range check but has no character and no text.
constexpr std::int32_t kUnlisted = 174;
constexpr std::int32_t kEmptyCode = 1;

// Control codes.
constexpr std::int32_t kToggleEntryMode = 16;  // ----
constexpr std::int32_t kSpace = 19;            // ..--
constexpr std::int32_t kCapsLock = 21;         // .-.-
constexpr std::int32_t kBackspace = 59;        // ..-..

// The weight doubles per element; past this it stays, as no listed code has
// that many elements and a longer one must not overflow.
constexpr std::int32_t kLastDoubledWeight = 512;

constexpr std::int32_t kDotLow = 300, kDotHigh = 420;
constexpr std::int32_t kDashLow = 1000, kDashHigh = 1300;
constexpr std::int32_t kOnDebounce = 30, kOffHold = 10, kOffCountLimit = 30;

const char* ProsignText(std::int32_t index) {
  for (const Prosign& p : kProsigns)
    if (p.Index == index) return p.Text;
  return nullptr;
}

// Replaces the older of the two stored lengths by m and returns the new
// average (half the sum, limited).
std::int32_t StoreLength(std::int32_t (&samples)[2], std::int32_t& index, std::int32_t& sum,
                         std::int32_t m, std::int32_t low, std::int32_t high) {
  // The sum is kept unlimited; the limits act on the returned average alone. With 360 and 330
  // stored, index 0 and m = 450, the sum goes from 690 to 780, the average is 390 and slot 1 is
  // replaced next.
  sum = sum - samples[index] + m;
  samples[index] = m;
  index = 1 - index;
  return std::clamp(sum >> 1, low, high);
}

}  // namespace

void ResetMorseKeyerState() {
  MorseKeyerState& s = Morse;
  s.MorseLearning = 1;
  s.MorseTickIncrement = 3;
  s.MorseDotIndex = s.MorseDashIndex = 0;
  // Learning fills only slot 0 of the dots, and StoreLength later subtracts slot 1 from a sum that
  // does not contain it, so slot 1 has to start at 0.
  s.MorseDotSamples[1] = s.MorseDashSamples[1] = 0;
  s.MorseDotSum = s.MorseDashSum = 0;
  s.MorseDotAverage = s.MorseDashAverage = 0;
  s.MorseDotSeen = s.MorseDashSeen = s.MorseLetterGap = 0;
  s.MorseMarkLength = s.MorseSpaceLength = s.MorseFirstMark = 0;
  s.MorseCodeIndex = 0;
  s.MorseCodeWeight = 1;
  s.MorseOnCount = s.MorseOffCount = 0;
}

void StartMorseKeyer() {
  MorseKeyerState& s = Morse;
  s.MorseEntryMode = kMorseCursorMode;
  s.MorseGapMode = 0;
  std::fill(std::begin(s.MorseUpperCaseTable), std::end(s.MorseUpperCaseTable), '\0');
  // Codes up to 128 without a character decode to a blank, not to 0, which DecodeMorseStep treats
  // as no character.
  std::fill(s.MorseUpperCaseTable, s.MorseUpperCaseTable + kLastTableIndex + 1, ' ');
  for (const CodeCharacter& c : kCharacters) s.MorseUpperCaseTable[c.Index] = c.Character;
  ResetMorseKeyerState();
}

std::int32_t DebounceMorseKey(bool levelOn) {
  MorseKeyerState& s = Morse;
  if (levelOn) {
    if (s.MorseOnCount < kOnDebounce && !s.MorseKeyDown) {
      ++s.MorseOnCount;
    } else {
      s.MorseKeyDown = 1;
      // An on sample during the hold starts the off count again, so the key comes up only after
      // more than 10 off samples in a row.
      s.MorseOffCount = 0;
      s.MorseGapState = 0;
    }
  } else if (s.MorseOffCount < kOffHold && s.MorseKeyDown) {
    ++s.MorseOffCount;
  } else if (s.MorseOffCount < kOffCountLimit && !s.MorseKeyDown) {
    s.MorseOnCount = 0;
    ++s.MorseOffCount;
  } else {
    s.MorseKeyDown = 0;
  }
  return s.MorseKeyDown;
}

void LearnMorseTiming(std::int32_t keyDown) {
  MorseKeyerState& s = Morse;
  if (keyDown) {
    s.MorseMarkLength += s.MorseTickIncrement;
    return;
  }
  if (s.MorseMarkLength <= 0) return;
  const std::int32_t m = s.MorseMarkLength;
  if (s.MorseDotIndex == 0) {
    // One mark alone cannot be told as dot or dash, so it waits for one more than twice as long or
    // less than half as long. 300 then 900 gives dot 300 and dash 900; after 300 then 500 nothing
    // is learned and 500 becomes the mark to compare with.
    const std::int32_t f = s.MorseFirstMark;
    if (f == 0) {
      s.MorseFirstMark = m;
    } else if ((m < f && f > 2 * m) || (m >= f && m > 2 * f)) {
      const std::int32_t dot = std::min(m, f), dash = std::max(m, f);
      s.MorseDotSamples[0] = s.MorseDotSum = s.MorseDotAverage = dot;
      s.MorseDashSamples[0] = s.MorseDashSum = s.MorseDashAverage = dash;
      s.MorseDotIndex = s.MorseDashIndex = 1;
    } else {
      s.MorseFirstMark = m;
    }
  } else {
    // Only a second dash is still wanted, so marks up to the midpoint are passed over: after 300
    // and 900 it must exceed 600. A 960 then makes the dash average 930.
    if (m > (s.MorseDotAverage + s.MorseDashAverage) >> 1 && s.MorseDashIndex < 2) {
      s.MorseDashSamples[s.MorseDashIndex] = m;
      s.MorseDashSum += m;
      ++s.MorseDashIndex;
      s.MorseDashAverage = s.MorseDashSum / s.MorseDashIndex;
    }
    if (s.MorseDotIndex == 1 && s.MorseDashIndex == 2) {
      s.MorseDotIndex = s.MorseDashIndex = 0;
      s.MorseLearning = 0;
    }
  }
  s.MorseMarkLength = 0;
}

void ClassifyMorseMark(std::int32_t keyDown) {
  MorseKeyerState& s = Morse;
  if (keyDown) {
    s.MorseMarkLength += s.MorseTickIncrement;
    if (s.MorseSpaceLength > 0) {
      if (s.MorseSpaceLength > s.MorseDashAverage) s.MorseLetterGap = 1;
      s.MorseSpaceLength = 0;
    }
    return;
  }
  s.MorseSpaceLength += s.MorseTickIncrement;
  if (s.MorseMarkLength <= 0) return;
  const std::int32_t m = s.MorseMarkLength;
  // Only half the dot average counts, which puts the border below the midpoint: averages of 360
  // and 1100 give (180 + 1100) / 2 = 640, not 730.
  const std::int32_t threshold = (s.MorseDotAverage / 2 + s.MorseDashAverage) >> 1;
  if (m > threshold) {
    s.MorseDashSeen = 1;
    s.MorseDashAverage =
        StoreLength(s.MorseDashSamples, s.MorseDashIndex, s.MorseDashSum, m, kDashLow, kDashHigh);
  } else {
    s.MorseDotSeen = 1;
    s.MorseDotAverage =
        StoreLength(s.MorseDotSamples, s.MorseDotIndex, s.MorseDotSum, m, kDotLow, kDotHigh);
  }
  s.MorseMarkLength = 0;
}

void WatchMorseLetterGap() {
  MorseKeyerState& s = Morse;
  switch (s.MorseGapState) {
    case 0: {
      const bool textMode = s.MorseGapMode == 3;
      const std::int32_t limit = textMode ? s.MorseDashAverage : 2 * s.MorseDotAverage;
      if (s.MorseSpaceLength > limit) s.MorseGapState = 1;
      break;
    }
    case 1:
      // State 2 holds until DebounceMorseKey sets 0 for a key that is down, so the watch reports a
      // pause once.
      s.MorseGapState = 2;
      // The pause is counted again from 0 while the key stays up. If it passes the dash average
      // before the next mark, ClassifyMorseMark reports a second gap with no elements in between;
      // that empty code, index 1, decodes to a blank.
      s.MorseSpaceLength = 0;
      s.MorseLetterGap = 1;
      break;
    default:
      break;
  }
}

char DecodeMorseStep(MorseDecodeTexts& texts) {
  MorseKeyerState& s = Morse;
  auto doubleWeight = [&s] {
    if (s.MorseCodeWeight <= kLastDoubledWeight) s.MorseCodeWeight *= 2;
  };
  // Elements go before the gap, so a dot or dash still waiting when the gap is raised is counted
  // into the character it ends. For .- the index goes 0, 1, 1 and the weight 1, 2, 4.
  if (s.MorseDotSeen) {
    s.MorseCodeIndex += s.MorseCodeWeight;
    doubleWeight();
    s.MorseDotSeen = 0;
  } else if (s.MorseDashSeen) {
    doubleWeight();
    s.MorseDashSeen = 0;
  } else if (s.MorseLetterGap) {
    std::int32_t index = s.MorseCodeIndex + s.MorseCodeWeight;
    if (index == kLongCq) index = kShortCq;
    if (index != kUnlisted && (index > kLastTableIndex || index < 1)) index = 0;
    s.MorseCharacter = index == kUnlisted ? '\0' : s.MorseUpperCaseTable[index];
    const char* prosign = ProsignText(index);
    s.MorseProsignShown = prosign != nullptr;
    if (prosign) texts.Command = prosign;
    // Of several empty codes in a row only the first gives a blank.
    if (s.MorsePreviousEmpty == 1 && index == kEmptyCode) s.MorseCharacter = '\0';
    s.MorsePreviousEmpty = index == kEmptyCode ? 1 : 0;
    if (s.MorseCharacter != '\0') {
      switch (index) {
        case kToggleEntryMode:
          if (s.MorseEntryMode == kMorseCursorMode) {
            s.MorseEntryMode = kMorseTextMode;
            s.MorseGapMode = 3;
            texts.Mode = "Text Mode";
          } else {
            s.MorseEntryMode = kMorseCursorMode;
            s.MorseGapMode = 0;
            texts.Mode = "Cursor Mode";
          }
          break;
        case kCapsLock:
          s.CapsPending = 1;
          break;
        case kSpace:
          s.SpacePending = 1;
          texts.Command = "Space";
          break;
        case kBackspace:
          s.BackspacePending = 1;
          break;
        default:
          break;
      }
    }
    s.MorseCodeIndex = 0;
    s.MorseCodeWeight = 1;
    s.MorseLetterGap = 0;
    s.MorseCharReady = 1;
  }
  // Between characters this repeats the last one; MorseCharReady tells a new one apart.
  return s.MorseCharacter;
}
