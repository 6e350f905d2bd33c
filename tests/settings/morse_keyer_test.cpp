// The Morse keyer: the debounced key, learning the dot and dash lengths,
// classifying marks, the letter gap, and the decoder's character table,
// procedure signals and control codes.
#include <gtest/gtest.h>

#include <string>

#include "settings/MorseKeyer.h"

namespace {

class MorseKeyerTest : public ::testing::Test {
 protected:
  void SetUp() override { StartMorseKeyer(); }

  // Completes a code written with '.' and '-' through the decoder.
  static char Complete(const std::string& code, MorseDecodeTexts& texts) {
    for (char element : code) {
      (element == '.' ? Morse.MorseDotSeen : Morse.MorseDashSeen) = 1;
      DecodeMorseStep(texts);
    }
    Morse.MorseLetterGap = 1;
    return DecodeMorseStep(texts);
  }

  // One mark of `down` key-down samples, then one key-up sample, through the
  // learning step.
  static void LearnMark(int down) {
    for (int i = 0; i < down; ++i) LearnMorseTiming(1);
    LearnMorseTiming(0);
  }

  // Samples of key down then key up through classification, decoding and
  // the gap watch, in the order the voice cursor runs them; returns the
  // characters completed.
  static std::string Key(int down, int up) {
    std::string out;
    for (int i = 0; i < down + up; ++i) {
      ClassifyMorseMark(i < down ? 1 : 0);
      MorseDecodeTexts texts;
      const char c = DecodeMorseStep(texts);
      if (Morse.MorseCharReady) {
        out += c;
        Morse.MorseCharReady = 0;
      }
      WatchMorseLetterGap();
    }
    return out;
  }

  // Learns a dot of 360 ticks and dashes of 1200 and 1182.
  static void LearnStandardTiming() {
    LearnMark(120);
    LearnMark(400);
    LearnMark(394);
  }
};

TEST_F(MorseKeyerTest, CodesCompleteAsTheirCharactersTextsAndRequests) {
  struct Case {
    const char* code;
    char character;
    const char* command;
    const char* mode;
  } cases[] = {
      {".", 'E', nullptr, nullptr},        {"-", 'T', nullptr, nullptr},
      {".-", 'A', nullptr, nullptr},       {"-.", 'N', nullptr, nullptr},
      {"-...", 'B', nullptr, nullptr},     {"..--..", '?', nullptr, nullptr},
      {"-.--.-", '|', nullptr, nullptr},   {"----", ' ', nullptr, "Text Mode"},
      {"..--", ' ', "Space", nullptr},     {"-.-.--.-", ' ', "CQ", nullptr},
      {"-.-.-", ' ', "KA", nullptr},       {"-.-.-.", ';', "BK", nullptr},
      {"-...-.-", '\0', nullptr, nullptr}, {"..........", ' ', nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    StartMorseKeyer();
    MorseDecodeTexts texts;
    EXPECT_EQ(Complete(c.code, texts), c.character);
    EXPECT_STREQ(texts.Command, c.command);
    EXPECT_STREQ(texts.Mode, c.mode);
    EXPECT_EQ(Morse.MorseCharReady, 1);
    EXPECT_EQ(Morse.MorseCodeIndex, 0);
    EXPECT_EQ(Morse.MorseCodeWeight, 1);
  }
}

TEST_F(MorseKeyerTest, ControlCodesSwitchTheEntryModeAndRequestKeys) {
  MorseDecodeTexts texts;
  Complete("----", texts);
  EXPECT_EQ(Morse.MorseEntryMode, kMorseTextMode);
  EXPECT_EQ(Morse.MorseGapMode, 3);
  texts = {};
  Complete("----", texts);
  EXPECT_STREQ(texts.Mode, "Cursor Mode");
  EXPECT_EQ(Morse.MorseEntryMode, kMorseCursorMode);
  EXPECT_EQ(Morse.MorseGapMode, 0);

  Complete(".-.-", texts);
  Complete("..--", texts);
  Complete("..-..", texts);
  EXPECT_EQ(Morse.CapsPending, 1);
  EXPECT_EQ(Morse.SpacePending, 1);
  EXPECT_EQ(Morse.BackspacePending, 1);
}

TEST_F(MorseKeyerTest, RunOfEmptyCodesYieldsOneBlank) {
  MorseDecodeTexts texts;
  EXPECT_EQ(Complete("", texts), ' ');
  EXPECT_EQ(Complete("", texts), '\0');
  EXPECT_EQ(Complete("", texts), '\0');
  EXPECT_EQ(Complete(".", texts), 'E');
  EXPECT_EQ(Complete("", texts), ' ');
}

TEST_F(MorseKeyerTest, ManyElementsNeitherOverflowNorReadOutsideTheTable) {
  MorseDecodeTexts texts;
  EXPECT_EQ(Complete(std::string(40, '-'), texts), ' ');
  EXPECT_EQ(Complete(std::string(40, '.'), texts), ' ');
  EXPECT_EQ(Complete(".", texts), 'E');
}

TEST_F(MorseKeyerTest, LearnsOneDotAndTwoDashes) {
  LearnMark(120);
  LearnMark(400);
  EXPECT_EQ(Morse.MorseDotAverage, 360);
  EXPECT_EQ(Morse.MorseDashAverage, 1200);
  EXPECT_EQ(Morse.MorseLearning, 1);
  LearnMark(394);
  EXPECT_EQ(Morse.MorseDashAverage, 1191);
  EXPECT_EQ(Morse.MorseLearning, 0);

  // The classification threshold is ((360 / 2) + 1191) >> 1 = 685, and the
  // first dot halves into the still empty second slot.
  for (int i = 0; i < 200; ++i) ClassifyMorseMark(1);
  ClassifyMorseMark(0);
  EXPECT_EQ(Morse.MorseDotSeen, 1);
  EXPECT_EQ(Morse.MorseDotAverage, 300);
  for (int i = 0; i < 234; ++i) ClassifyMorseMark(1);
  ClassifyMorseMark(0);
  EXPECT_EQ(Morse.MorseDashSeen, 1);
}

TEST_F(MorseKeyerTest, MarksTooCloseToTellApartAreNotLearned) {
  LearnMark(120);
  LearnMark(167);
  EXPECT_EQ(Morse.MorseDotAverage, 0);
  EXPECT_EQ(Morse.MorseFirstMark, 501);
  // A short mark after the dot is learned is ignored.
  LearnMark(400);
  LearnMark(100);
  EXPECT_EQ(Morse.MorseDashSum, 1200);
  EXPECT_EQ(Morse.MorseLearning, 1);
}

TEST_F(MorseKeyerTest, AveragesStayWithinTheirLimits) {
  LearnStandardTiming();
  for (int i = 0; i < 4; ++i) Key(30, 1);
  EXPECT_EQ(Morse.MorseDotAverage, 300);
  for (int i = 0; i < 4; ++i) Key(1000, 1);
  EXPECT_EQ(Morse.MorseDashAverage, 1300);
}

TEST_F(MorseKeyerTest, SpaceEndsACharacterByEntryMode) {
  LearnStandardTiming();
  // Cursor Mode: a space longer than twice the dot average (300 after the
  // first dot) is reported one sample after it passes, and the character
  // completes at the sample after that.
  EXPECT_EQ(Key(120, 50), "");
  EXPECT_EQ(Key(400, 200), "");
  EXPECT_EQ(Key(0, 3), "A");
  // A space that goes on past the dash average completes an empty code at
  // the next mark.
  EXPECT_EQ(Key(0, 400), "");
  EXPECT_EQ(Key(1, 0), " ");

  // Text Mode: a space longer than the dash average (1191).
  Morse.MorseGapMode = 3;
  Morse.MorseGapState = 0;
  EXPECT_EQ(Key(120, 397), "");
  EXPECT_EQ(Key(0, 3), "E");
}

TEST_F(MorseKeyerTest, KeyIsDebounced) {
  for (int i = 0; i < 30; ++i) EXPECT_EQ(DebounceMorseKey(true), 0) << i;
  EXPECT_EQ(DebounceMorseKey(true), 1);
  // A short drop in a mark holds the key down; the 11th off sample lifts it.
  EXPECT_EQ(DebounceMorseKey(false), 1);
  EXPECT_EQ(DebounceMorseKey(true), 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(DebounceMorseKey(false), 1) << i;
  EXPECT_EQ(DebounceMorseKey(false), 0);
  // Off samples clear the on count: 30 more on samples leave the key up.
  EXPECT_EQ(DebounceMorseKey(false), 0);
  for (int i = 0; i < 30; ++i) EXPECT_EQ(DebounceMorseKey(true), 0) << i;
  // Going down clears the letter-gap watch.
  Morse.MorseGapState = 2;
  EXPECT_EQ(DebounceMorseKey(true), 1);
  EXPECT_EQ(Morse.MorseGapState, 0);
}

}  // namespace
