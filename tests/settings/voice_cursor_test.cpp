// The voice cursor: levels, captures and recognition in Facial and Voice,
// the Morse key and cursor letters in Code, the typed keys of Text Mode, and
// what Disable and a new show change.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/components/AbSwitches.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "settings/CharacterKeys.h"
#include "settings/CommandRecognition.h"
#include "settings/VoiceLevels.h"
#include "tests/settings/voice_cursor_support.h"

namespace {

// Feeds known sample runs to the voice cursor and checks exact results: levels, distances, pointer
// positions, clicks, key strokes, captions and LEDs. The level, recognition and character tests
// call their functions directly, while the window tests go through the fixture, whose blocks of 16
// samples decide when a capture, letter or move takes effect. Settings and Morse are globals that
// outlive a case, so each test sets what it relies on before feeding. Showing the window stops the
// controller and disables the mouse, so START, and Enable where wanted, must follow each show.
constexpr std::uint32_t kDown = 2, kUp = 4;

// No template taught: every value and length 0.
void ClearTemplates() {
  // The recognition tests run without the fixture, so values left in the global Settings by an
  // earlier case would otherwise change their distances.
  for (auto& slot : Settings.VocabularyTemplates) std::fill(std::begin(slot), std::end(slot), 0.0f);
  for (auto& channel : Settings.VocabularyTemplateLength)
    std::fill(std::begin(channel), std::end(channel), 0);
}

// --- Levels ------------------------------------------------------------------------------

TEST(VoiceLevels, LevelOfASampleIsTheMeanOfTheThirtyEnvelopeValuesBeforeIt) {
  // The state is fresh in each case, so 29 of the 30 averaged values are 0 and the level is one
  // envelope value over 30. In the last row 30 x 0.04 x 0.5 = 0.6, which is not above 1, so the
  // logarithm leaves it alone and the level is 0.02.
  struct Case {
    bool tone, logarithmic;
    float sensitivity;
    float level;  // of the sample after a single input of 30
  } cases[] = {
      {true, false, 1.0f, 6.0f / 30},                      // 0.2 x 30
      {false, false, 1.0f, 1.2f / 30},                     // 0.04 x 30
      {true, false, 2.0f, 12.0f / 30},                     // sensitivity
      {true, true, 1.0f, 300.0f * std::log10(6.0f) / 30},  // above 1: 300 log10
      {false, true, 0.5f, 0.6f / 30},                      // up to 1 stays linear
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tone << c.logarithmic << c.sensitivity);
    VoiceLevelState state;
    // The order here is sensitivity, tone, logarithmic, which differs from the order of the fields
    // in Case.
    const VoiceLevelSettings settings{c.sensitivity, c.tone, c.logarithmic};
    float in[2] = {30.0f, 0.0f}, zero[2] = {}, s1[2], s2[2];
    ComputeVoiceLevels(state, settings, in, zero, 2, s1, s2);
    EXPECT_EQ(s1[0], 0.0f);  // its own input is not in it
    // The small factor is needed: in the first row 0.2 x 0.0002 = 0.00004, four times the
    // tolerance.
    EXPECT_NEAR(s1[1], c.level * (1 - 0.0002f), 1e-5f);
    EXPECT_EQ(s2[1], 0.0f);
  }
}

TEST(VoiceLevels, BlocksCarryTheirHistory) {
  const VoiceLevelSettings settings{3.0f, true, true};
  float in1[64], in2[64];
  for (int i = 0; i < 64; ++i) {
    in1[i] = 50.0f * std::sin(0.3f * i);
    in2[i] = float(i % 7);
  }
  // A block of 16 is shorter than the 30 values of the mean, so each part depends on what the
  // state kept. Sample 32, the first of the third block, averages samples 2 to 31, which all came
  // in the two blocks before.
  VoiceLevelState whole, parts;
  float a1[64], a2[64], b1[64], b2[64];
  ComputeVoiceLevels(whole, settings, in1, in2, 64, a1, a2);
  for (int start = 0; start < 64; start += 16)
    ComputeVoiceLevels(parts, settings, in1 + start, in2 + start, 16, b1 + start, b2 + start);
  for (int i = 0; i < 64; ++i) {
    // Equality is exact, not near: splitting the input must not change even the rounding.
    EXPECT_EQ(a1[i], b1[i]) << i;
    EXPECT_EQ(a2[i], b2[i]) << i;
  }
}

// --- Recognition -------------------------------------------------------------------------

TEST(CommandRecognition, NearestTemplateWinsAndTiesGoLow) {
  // Each teach starts from cleared templates and states only what differs from 0. The winner is
  // the command, 0 to 6, with the smallest distance, and the lower number wins a tie.
  struct Case {
    const char* name;
    std::function<void()> teach;
    int command;
  } cases[] = {
      {"no templates: every distance 0", [] {}, 0},
      {"a tie",
       [] {
         for (int c = 0; c < 7; ++c) Settings.VocabularyTemplates[c][0] = 50.0f;
         Settings.VocabularyTemplates[4][0] = 10.0f;
         Settings.VocabularyTemplates[2][0] = 10.0f;
       },
       2},
      // The others are 3 off there; rounded or floored, -2.7 would tie.
      {"differences truncate toward zero: -2.7 counts 2",
       [] { Settings.VocabularyTemplates[3][5] = 0.3f; }, 3},
      {"length 512 doubles a distance",
       [] {
         // The sample at 5 adds 3 to each distance: command 1 is 13 off, doubled to 26, and
         // command 5 is 20 off. Without the doubling command 1 would win.
         for (int c = 0; c < 7; ++c) Settings.VocabularyTemplates[c][0] = 100.0f;
         Settings.VocabularyTemplates[1][0] = 20.0f;  // 10 off, doubled
         Settings.VocabularyTemplateLength[0][1] = 512;
         Settings.VocabularyTemplates[5][0] = 27.0f;  // 17 off, unscaled
       },
       5},
      {"templates from a damaged file",
       [] {
         // Differences this large do not fit an integer, and a NaN compares with nothing. As ties
         // go low, command 6 can win only if its NaN sample adds less than a sample of 3e38 and
         // the totals still differ.
         for (int c = 0; c < 7; ++c)
           for (float& v : Settings.VocabularyTemplates[c]) v = 3e38f;
         Settings.VocabularyTemplates[6][9] = std::numeric_limits<float>::quiet_NaN();
         Settings.VocabularyTemplateLength[0][0] = 1;
       },
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClearTemplates();
    c.teach();
    float capture[kCaptureLength] = {};
    // An untaught template is 10 + 3 = 13 away from this capture. In the truncation row command 3
    // is 10 + 2 = 12 away, which is enough to win.
    capture[0] = 10.0f;
    capture[5] = 3.0f;
    std::int64_t distance[kCommandCount];
    CommandDistances(capture, 0, distance);
    EXPECT_EQ(NearestCommand(distance), c.command);
  }
}

TEST(CommandRecognition, UserPicksTheTemplates) {
  ClearTemplates();
  EXPECT_EQ(TemplateSlot(1, 1, 4), 34);
  // Only command 4 of user 2 is taught, and it matches the capture exactly. The same capture
  // compared for user 0 must not see it.
  for (float& v : Settings.VocabularyTemplates[TemplateSlot(2, 0, 4)]) v = 200.0f;
  float capture[kCaptureLength];
  std::fill(std::begin(capture), std::end(capture), 200.0f);
  std::int64_t distance[kCommandCount];
  CommandDistances(capture, 2, distance);
  EXPECT_EQ(NearestCommand(distance), 4);
  CommandDistances(capture, 0, distance);
  // User 0 has nothing taught, so each of the 1024 samples is 200 off. The template length of 0
  // leaves the sum unscaled.
  EXPECT_EQ(distance[4], 200 * 1024);
}

// --- Facial and Voice --------------------------------------------------------------------

TEST_F(VoiceCursorTest, CaptureIsTheSamplesFromTheFirstAboveTheTriggerAndGoesToTeaching) {
  struct Case {
    int type;
    float trigger;
  } cases[] = {{1, 25.0f}, {0, 90.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // The type is changed while the window is hidden, and the show that follows resets the
    // controller for this case.
    voice->Visible = false;
    Settings.VoiceCursorEmgType = c.type;
    // Two epochs let the teaching take two captures: TryNumber goes from 1 to 3 and the status
    // then reports no further input.
    Settings.VocabularyEpochs = 2;
    voice->Visible = true;
    voice->StartCursorBtnClick(voice.get());
    // The signals are functions of the sample number, so the count restarts with each case.
    fed = 0;
    vocabulary->StartBtnClick(vocabulary.get());
    // Level exactly at the trigger does not start it; above it does, and a
    // level that stays up starts the next capture in the block after.
    const float trigger = c.trigger;
    const auto s1 = [trigger](int i) { return i < 100 ? trigger : trigger + 0.5f; };
    // The second channel is its own sample number and is captured unchanged in both modes, so the
    // accumulator shows exactly which samples were taken.
    const auto s2 = [](int i) { return float(i); };
    FeedLevels(1120, s1, s2);
    EXPECT_EQ(vocabulary->TryNumber, 1);
    FeedLevels(16, s1, s2);  // samples 1120..1135; the 1024th was 1123
    ASSERT_EQ(vocabulary->TryNumber, 2);
    // The first sample is 100 and not 96, where its block starts: a capture begins at the sample
    // that passed the trigger.
    EXPECT_EQ(vocabulary->TryAccumulator[1][0], 100.0f);
    EXPECT_EQ(vocabulary->TryAccumulator[1][1023], 1123.0f);
    // The second capture runs from 1136 to 2159, and these samples reach 2175. The accumulator
    // adds the tries up, so its first value becomes 100 + 1136.
    FeedLevels(1040, s1, s2);
    ASSERT_EQ(vocabulary->TryNumber, 3);
    EXPECT_EQ(vocabulary->TryAccumulator[1][0], 100.0f + 1136.0f);
    EXPECT_EQ(vocabulary->StatusPanel->Caption(), " No Further Input ");
    // Taught captures carry out nothing.
    EXPECT_EQ(voice->CommandPanel->Caption(), "");
    EXPECT_TRUE(input.Moves().empty());
  }
}

TEST_F(VoiceCursorTest, RecognisedCommandLightsItsLedsAndMovesThePointerWhenEnabled) {
  for (bool enabled : {true, false}) {
    SCOPED_TRACE(enabled);
    // Hiding and showing the window also takes back the Enable of the first pass, so the second
    // pass runs disabled without a click on Disable.
    voice->Visible = false;
    Settings.VoiceCursorEmgType = 0;  // Facial
    Settings.VoiceCursorSpeed = 3;
    for (float& v : Settings.VocabularyTemplates[TemplateSlot(0, 0, 1)]) v = 200.0f;
    voice->Visible = true;
    vocabulary->Visible = true;
    voice->StartCursorBtnClick(voice.get());
    if (enabled) voice->Enable1Click(voice.get());
    input.PlacePointer(500, 500);
    fed = 0;
    // A level of 100 turns into 200 after the Facial threshold: the Up
    // template, 0 away; the others 200 x 1024.
    FeedLevels(1040, [](int i) { return i < 1024 ? 100.0f : 0.0f; });
    EXPECT_EQ(voice->RecognisedCommand, 1);
    // The single move is the speed, 3 pixels, and up is toward smaller Y.
    EXPECT_EQ(input.Pointer(), (PointerPosition{500, enabled ? 497 : 500}));
    EXPECT_TRUE(voice->AbUpLED->Checked);
    EXPECT_FALSE(voice->AbDownLED->Checked);
    EXPECT_EQ(voice->UpDnPanel->Color(), clGreen);
    EXPECT_EQ(voice->LRPanel->Color(), clSkyBlue);
    EXPECT_EQ(voice->CommandPanel->Caption(), "Up");
    EXPECT_EQ(vocabulary->StatusPanel->Caption(), "Command = Up");
    // The step goes from 3 to 4 in both passes: disabling holds back the pointer, while
    // recognition, LEDs, captions and the step go on.
    EXPECT_EQ(voice->CursorStep, 4);
    vocabulary->Visible = false;
  }
}

// --- Code --------------------------------------------------------------------------------

class CodeModeTest : public VoiceCursorTest {
 protected:
  // The mode and speed are set before the window is shown again, so that it starts with them.
  // START and Enable come after, because the show would undo both.
  void SetUp() override {
    VoiceCursorTest::SetUp();
    voice->Code1Click(voice.get());
    Settings.VoiceCursorSpeed = 3;
    voice->Visible = false;
    voice->Visible = true;
    voice->StartCursorBtnClick(voice.get());
    voice->Enable1Click(voice.get());
  }
  // Runs one block with the key level off.
  void Block() { FeedLevels(Settings.BlockSize, Zero); }
};

TEST_F(CodeModeTest, KeyLevelKeysTheDebouncedKeyAndAHeldKeyRestartsLearning) {
  // Learning is switched off by hand, and a block has to run before the panel is read.
  Morse.MorseLearning = 0;
  Block();
  EXPECT_EQ(voice->LearnPanel->Caption(), "DONE");
  // The debounced key needs more than 30 samples of key level: still up after 30, down at the
  // 31st. Feeding single samples makes blocks of one, which pins the limit to the sample.
  FeedLevels(30, [](int) { return 100.0f; });
  EXPECT_EQ(Morse.MorseKeyDown, 0);
  FeedLevels(1, [](int) { return 100.0f; });
  EXPECT_EQ(Morse.MorseKeyDown, 1);
  // Between the two levels the key level keeps its state; one off sample
  // does not lift the key.
  FeedLevels(40, [](int i) { return i % 2 ? 35.0f : 40.0f; });
  FeedLevels(1, Zero);
  // The off sample ends the run of key level although the debounced key stays down. The count of
  // 800 below therefore starts at 0; the 71 samples before it would otherwise bring learning back
  // too early.
  EXPECT_EQ(voice->KeyDownRun, 0);
  EXPECT_EQ(Morse.MorseKeyDown, 1);
  // 800 samples of key level in a row keep the keyer decoding; 801 send it
  // back to learning.
  FeedLevels(800, [](int) { return 100.0f; });
  EXPECT_EQ(Morse.MorseLearning, 0);
  FeedLevels(1, [](int) { return 100.0f; });
  EXPECT_EQ(Morse.MorseLearning, 1);
  Block();
  EXPECT_EQ(voice->LearnPanel->Caption(), "LEARN");
}

TEST_F(CodeModeTest, MorseFromTheInputsIsLearnedAndSteersThePointer) {
  // Marks and spaces as input amplitudes: 100 keys the level well above
  // 45, silence lets it fall below 25.
  std::string pattern;
  // The 80 samples of silence after a mark separate marks within a letter. With the 600 added
  // after the last mark the gap becomes 680, which ends the letter.
  const auto mark = [&](int n) { pattern += std::string(n, '#') + std::string(80, ' '); };
  mark(150);  // learning: a dot,
  mark(430);  // a dash
  mark(420);  // and a second dash
  pattern += std::string(600, ' ');
  mark(150);  // A: . -
  mark(430);
  pattern += std::string(600, ' ');
  // The pattern is indexed by the sample number from the start, which works because nothing was
  // fed before in this test.
  FeedInputs(int(pattern.size()), [&](int i) { return pattern[i] == '#' ? 100.0f : 0.0f; });
  EXPECT_EQ(voice->LearnPanel->Caption(), "DONE");
  EXPECT_EQ(voice->RecognisedCommand, 3);
  EXPECT_EQ(voice->CommandPanel->Caption(), "Left");
  // Only the direction is checked, since the pointer moves on in each block from the letter to the
  // end of the feed.
  EXPECT_LT(input.Pointer().X, 500);
  EXPECT_EQ(input.Pointer().Y, 500);
}

TEST_F(CodeModeTest, DirectionLettersMoveEveryBlockOnePixelFurtherPerNewLetter) {
  // A code index holds the marks in binary, the first mark lowest, a dot 1 and a dash 0, with a
  // final 1 above them. E is 1 + 2 = 3, and N, a dash and a dot, is 0 + 2 + 4 = 6.
  CompleteCode(3);  // E
  EXPECT_TRUE(input.Moves().empty());
  CompleteCode(7);  // I: up by the speed in its block
  EXPECT_EQ(input.Pointer(), (PointerPosition{500, 497}));
  Block();  // and by one more in every later block
  Block();
  EXPECT_EQ(input.Pointer(), (PointerPosition{500, 489}));
  // From 489 the letter's own block still moves by 4 and the next one by 5, which gives 480.
  CompleteCode(7);  // a second I adds a pixel
  Block();
  EXPECT_EQ(input.Pointer(), (PointerPosition{500, 480}));
  CompleteCode(3);  // E stops and resets the step
  Block();
  EXPECT_EQ(input.Pointer(), (PointerPosition{500, 480}));
  EXPECT_EQ(voice->CursorStep, 3);
  EXPECT_EQ(voice->CommandPanel->Caption(), "Stop");
  CompleteCode(6);  // N
  EXPECT_EQ(input.Pointer(), (PointerPosition{503, 480}));
  EXPECT_TRUE(voice->AbRightLED->Checked);
  EXPECT_EQ(voice->LRPanel->Color(), clGreen);
}

// The block that completes the letter counts as block 1. A Double Click sends its second click in
// block 5, the block in which its LED goes out.
TEST_F(CodeModeTest, ClickLettersClickAndLightTheLedForSomeBlocks) {
  struct Case {
    const char* name;
    int index;
    std::vector<int> clickBlocks;
    int ledOffBlock;
  } cases[] = {{"S", 15, {1}, 3}, {"O", 8, {1, 5}, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    input.Clear();
    std::vector<int> clicks;
    int ledOff = 0;
    for (int block = 1; block <= 8; ++block) {
      // The recorder keeps flags from earlier blocks, so only those added by this block are
      // compared.
      const std::size_t before = input.MouseFlags().size();
      if (block == 1)
        CompleteCode(c.index);
      else
        Block();
      const std::vector<std::uint32_t> flags = input.MouseFlags();
      if (flags.size() > before) {
        clicks.push_back(block);
        EXPECT_EQ(std::vector<std::uint32_t>(flags.begin() + long(before), flags.end()),
                  (std::vector<std::uint32_t>{kDown, kUp}));
      }
      // Keeps the first block that finds the LED off; later blocks do not overwrite it.
      if (!voice->AbClickLED->Checked && ledOff == 0) ledOff = block;
    }
    EXPECT_EQ(clicks, c.clickBlocks);
    EXPECT_EQ(ledOff, c.ledOffBlock);
    EXPECT_EQ(voice->RecognisedCommand, 7);
  }
}

TEST_F(CodeModeTest, DisabledNoClickGoesOut) {
  voice->Disable1Click(voice.get());
  CompleteCode(8);  // O
  for (int i = 0; i < 8; ++i) Block();
  EXPECT_TRUE(input.MouseFlags().empty());
  // With no click sent, the LED stays lit even after eight more blocks. In the second half the
  // first click did go out, and the LED then goes dark although the mouse is disabled meanwhile.
  EXPECT_TRUE(voice->AbClickLED->Checked);
  EXPECT_EQ(voice->CommandPanel->Caption(), "Double Click");

  // Disabled between the two clicks of a Double Click: the second stays in.
  voice->Enable1Click(voice.get());
  CompleteCode(8);
  // Nothing was recorded while disabled, so exactly one press and release here also shows that the
  // held clicks are not sent late.
  EXPECT_EQ(input.MouseFlags(), (std::vector<std::uint32_t>{kDown, kUp}));
  voice->Disable1Click(voice.get());
  for (int i = 0; i < 8; ++i) Block();
  EXPECT_EQ(input.MouseFlags().size(), 2u);
  EXPECT_FALSE(voice->AbClickLED->Checked);
}

TEST_F(CodeModeTest, RFreezesTheDecoderFor55BlocksWhileThePointerKeepsMoving) {
  CompleteCode(7);   // I
  CompleteCode(13);  // R
  EXPECT_EQ(voice->FreezePanel->Caption(), "On");
  EXPECT_EQ(voice->FreezePanel->Color(), clRed);
  // A letter waiting to be decoded stays waiting while frozen.
  Morse.MorseCodeIndex = 1;
  // Index 1 with weight 2 is a dot whose letter gap is due, so it decodes to 1 + 2 = 3, the E that
  // stops the pointer.
  Morse.MorseCodeWeight = 2;
  Morse.MorseLetterGap = 1;
  const int y = input.Pointer().Y;
  for (int block = 1; block <= 54; ++block) Block();
  EXPECT_EQ(voice->FreezePanel->Caption(), "On");
  EXPECT_EQ(input.Pointer().Y, y - 54 * 4);
  EXPECT_EQ(Morse.MorseLetterGap, 1);
  Block();
  EXPECT_EQ(voice->FreezePanel->Caption(), "Off");
  EXPECT_EQ(voice->FreezePanel->Color(), clGreen);
  Block();  // E decoded: stop
  EXPECT_EQ(voice->RecognisedCommand, 0);
}

TEST_F(CodeModeTest, TextModeTypesCharactersAsKeyPressesAndReleases) {
  // In a key stroke the last value is 0 for a press and has the bit 2 set for a release. A shifted
  // character such as ? presses Shift before its key and releases it after.
  struct Case {
    const char* name;
    int index;
    bool enabled;
    std::vector<KeyStroke> keys;
    const char* panel;
  } cases[] = {
      {"B", 30, true, {{0x42, 0, 0}, {0x42, 0, 2}}, "Letter = B"},
      {"?", 115, true, {{0x10, 0, 0}, {0xBF, 0, 0}, {0xBF, 0, 2}, {0x10, 0, 2}}, "Letter = ?"},
      {"-", 94, true, {{0xBD, 0, 0}, {0xBD, 0, 2}}, "Letter = -"},
      {"Caps Lock", 21, true, {{0x14, 0x25, 0}, {0x14, 0x25, 3}}, ""},
      {"space", 19, true, {{0x20, 0, 0}, {0x20, 0, 2}}, "Space"},
      {"backspace", 59, true, {{0x08, 0, 0}, {0x08, 0, 2}}, ""},
      {"; shows BK", 106, true, {{0xBA, 0, 0}, {0xBA, 0, 2}}, "BK"},
      {"B disabled", 30, false, {}, "Letter = B"},
      {"Caps Lock disabled", 21, false, {}, ""},
      {"space disabled", 19, false, {}, "Space"},
      {"backspace disabled", 59, false, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The same code switches the mode both ways, so each case must end with it again or the next
    // would start in the wrong mode.
    CompleteCode(16);  // ---- to Text Mode
    ASSERT_EQ(voice->ModePanel->Caption(), "Text Mode");
    if (c.enabled)
      voice->Enable1Click(voice.get());
    else
      voice->Disable1Click(voice.get());
    // With the caption emptied first, an expected "" shows that the character wrote nothing to the
    // panel.
    voice->CommandPanel->Caption = "";
    input.Clear();
    CompleteCode(c.index);
    // One more block runs before the comparison, so a stroke repeated in it would fail the case.
    Block();
    EXPECT_EQ(input.Keys(), c.keys);
    EXPECT_EQ(voice->CommandPanel->Caption(), c.panel);
    CompleteCode(16);  // back to Cursor Mode
    ASSERT_EQ(voice->ModePanel->Caption(), "Cursor Mode");
  }
}

TEST(CharacterKeys, EachCharacterMapsToTheKeyAndShiftThatTypeIt) {
  // Upper and lower case letters give the same key without Shift, so the case of a letter is not
  // carried to the keyboard.
  struct Case {
    char c;
    std::uint8_t key;
    bool shift;
  } cases[] = {
      {'B', 0x42, false}, {'b', 0x42, false}, {'7', 0x37, false}, {'@', 0x32, true},
      {',', 0xBC, false}, {'.', 0xBE, false}, {'/', 0xBF, false}, {'?', 0xBF, true},
      {'-', 0xBD, false}, {'|', 0xDC, true},  {':', 0xBA, true},  {';', 0xBA, false},
  };
  for (const Case& c : cases) {
    CharacterKey key;
    ASSERT_TRUE(KeyOfCharacter(c.c, key)) << c.c;
    EXPECT_EQ(key.VirtualKey, c.key) << c.c;
    EXPECT_EQ(key.Shift, c.shift) << c.c;
  }
  CharacterKey key;
  // Space has no entry here, although Text Mode types one under its own code, 19.
  EXPECT_FALSE(KeyOfCharacter(' ', key));
  EXPECT_FALSE(KeyOfCharacter('\x7f', key));
}

// --- Window ------------------------------------------------------------------------------

TEST_F(VoiceCursorTest, ShowStopsTheControllerAndStartsInCursorModeDisabled) {
  // Each value is first set to the opposite of what the show must leave, so that a show that
  // changes nothing fails.
  voice->Enable1Click(voice.get());
  Morse.MorseEntryMode = kMorseTextMode;
  Morse.MorseLearning = 0;
  voice->Visible = false;
  voice->Visible = true;
  EXPECT_EQ(voice->CursorRun, 0);
  EXPECT_FALSE(voice->AbRunLED->Checked);
  EXPECT_EQ(voice->MouseEnabled, 0);
  EXPECT_TRUE(voice->Disable1->Checked);
  EXPECT_FALSE(voice->Enable1->Checked);
  EXPECT_EQ(Morse.MorseEntryMode, kMorseCursorMode);
  EXPECT_EQ(voice->ModePanel->Caption(), "Cursor Mode");
  EXPECT_EQ(Morse.MorseLearning, 1);
  // Until START the feed does nothing.
  Settings.VoiceCursorEmgType = 2;
  // The whole feed is used here because it computes the envelope, and an envelope still at 0 shows
  // that the block was dropped before that step.
  FeedInputs(64, [](int) { return 100.0f; });
  EXPECT_EQ(voice->Levels.EnvelopeState[0], 0.0f);
}

TEST_F(VoiceCursorTest, MenusSetTheModesAndCodeEndsTeaching) {
  voice->Voice1Click(voice.get());
  vocabulary->StartBtnClick(vocabulary.get());
  // Teaching has to be running at this point, or the 0 expected after the switch to Code would
  // prove nothing.
  ASSERT_EQ(VocabularyLearning, 1);
  voice->Code1Click(voice.get());
  EXPECT_EQ(Settings.VoiceCursorEmgType, 2);
  EXPECT_TRUE(voice->Code1->Checked);
  EXPECT_FALSE(voice->Voice1->Checked);
  EXPECT_EQ(VocabularyLearning, 0);
  voice->Raw1Click(voice.get());
  EXPECT_EQ(Settings.VoiceCursorToneMode, 0);
  EXPECT_FALSE(voice->Tone1->Checked);
}

}  // namespace
