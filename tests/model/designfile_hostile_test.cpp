/*
 * Feeds damaged design images to the reader and checks that it leaves a design whose values are in
 * range. One test runs a list of named kinds of damage, one pushes single settings past the ends
 * of their ranges, and one walks the format's own field table and damages a whole field at a time.
 * All of them encode the start values, alter bytes in that image, read it into the program's
 * globals and encode again to compare. The start values have to be in the globals before each
 * read, because a field that is missing or rejected is expected to show them afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include "designfile_fixture.h"
#include "designfile_invariants.h"
#include "model/BlockIds.h"
#include "model/DesignFileFields.h"
#include "model/LayoutTables.h"

namespace {

using Image = std::vector<std::uint8_t>;

// One kind of damage with its expected outcome. Damage works on the bytes before the read, and
// Check looks at the globals after it. Check may be empty when the general checks of the test are
// enough.
struct HostileCase {
  std::string Name;
  std::function<void(Image&)> Damage;  // applied to a start-values image
  bool ExpectResets;                   // false: the file is sound and nothing may change
  std::function<void()> Check;         // what the damaged values became
};

// The fixed seed makes the junk the same on each run, since the generator's sequence is set by the
// C++ standard. The cast keeps the low 8 bits of each number.
Image Junk(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  Image image(size);
  for (auto& byte : image) byte = static_cast<std::uint8_t>(random());
  return image;
}

// The element counts in 4-byte steps from the start of the field, across rows as well: with rows
// of 17, element 33 is [1][16]. The write is bounds-checked and throws if the image is too short.
void Put32(Image& image, std::string_view field, std::size_t element, std::int32_t value) {
  PutImageValue<std::int32_t>(image, FieldAt(field) + 4 * element, value);
}

void PutFloat(Image& image, std::string_view field, float value) {
  PutImageValue<float>(image, FieldAt(field), value);
}

// The processing rate's three stored values: block size, rate, selector.
void PutRate(Image& image, std::int32_t blockSize, float rate, std::int32_t selector) {
  Put32(image, "BlockSize", 0, blockSize);
  PutFloat(image, "SampleRate", rate);
  Put32(image, "SampleRateIndex", 0, selector);
}

// The three values are reset as a group, so all of them are checked even where one alone was
// wrong.
void ExpectStartRate() {
  EXPECT_EQ(Settings.BlockSize, 16);
  EXPECT_EQ(Settings.SampleRate, 256.0f);
  EXPECT_EQ(Settings.SampleRateIndex, 1);
}

// Record field offsets.
constexpr std::size_t kKind = 0, kConnected = 4, kInLink = 16, kInBounds = 28, kOutLink = 52,
                      kOutBounds = 56, kWireStart = 80, kWireEnd = 88;

constexpr std::int32_t kIntMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kIntMax = std::numeric_limits<std::int32_t>::max();

// Comparisons with NaN are false, so a check that asks whether a value is below the minimum or
// above the maximum lets it through. It needs cases of its own.
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A wire as a file stores it: on the record of its input (of the given
// kind), from the output `from`.
void PutWire(Image& image, int record, std::int32_t kind, std::int32_t from) {
  // The record of the output is left as it was. A wire that is accepted after this call therefore
  // rests on the input's record alone.
  PutImageValue<std::int32_t>(image, RecordOffset(record, kKind), kind);
  PutImageValue<std::uint8_t>(image, RecordOffset(record, kConnected), 1);
  PutImageValue<std::int32_t>(image, RecordOffset(record, kOutLink), from);
}

// The entries run in this order, each on a new image of the start values. To add one, pick damage
// that the read must count, or set ExpectResets to false for a state that has to survive
// unchanged.
std::vector<HostileCase> Cases() {
  return {
      {"Empty", [](Image& i) { i.clear(); }, false, nullptr},
      {"OneByte", [](Image& i) { i.assign(1, 0xFF); }, false,
       [] { EXPECT_EQ(Layout.LayoutVisible[0], 0); }},  // no whole field in it
      {"LayoutAndTableOfJunk", [](Image& i) { i = Junk(32550, 1); }, true, nullptr},
      {"AllButTheLastByteOfJunk", [](Image& i) { i = Junk(438792, 2); }, true, nullptr},
      {"OneMegabyteOfJunk", [](Image& i) { i = Junk(1 << 20, 3); }, true, nullptr},
      {"AllBytesFF", [](Image& i) { i.assign(438793, 0xFF); }, true, nullptr},
      {"LinkFarOutside",
       [](Image& i) {
         // There are 300 records, so 5000 would index far behind the table. Both directions of the
         // link are damaged, as each is used as an index.
         PutWire(i, 63, 1, 5000);
         PutImageValue<std::int32_t>(i, RecordOffset(56, kInLink), 5000);
       },
       true,
       [] {
         // A rejected link returns to the record's own number, which stands for no link, and the
         // wire is dropped with it.
         EXPECT_EQ(TerminalTable[63].OutLink, 63);
         EXPECT_EQ(TerminalTable[63].Connected, 0);
         EXPECT_EQ(TerminalTable[56].InLink, 56);
       }},
      {"NegativeLinks",
       [](Image& i) {
         PutImageValue<std::int32_t>(i, RecordOffset(100, kInLink), -1);
         // Offsets 12 and 48 are InNumber and OutNumber.
         PutImageValue<std::int32_t>(i, RecordOffset(100, 12), -1);
         PutImageValue<std::int32_t>(i, RecordOffset(100, 48), -1);
         PutImageValue<std::int32_t>(i, RecordOffset(100, kOutLink), -1);
       },
       true,
       [] {
         EXPECT_EQ(TerminalTable[100].InLink, 100);
         EXPECT_EQ(TerminalTable[100].InNumber, 100);
         // OutNumber goes back to 0, unlike the other three, because that is its start value.
         EXPECT_EQ(TerminalTable[100].OutNumber, 0);
         EXPECT_EQ(TerminalTable[100].OutLink, 100);
       }},
      {"ConnectedOnARecordThatIsNoPin",
       [](Image& i) {
         // The link to output 56 is fine here; the wire fails because its record has kind 0 and so
         // is no input.
         PutWire(i, 63, 0, 56);
         PutImageValue<std::uint8_t>(i, RecordOffset(280, kConnected), 1);
       },
       true, [] { EXPECT_EQ(TerminalTable[63].Connected, 0); }},
      {"WireFromAnInput", [](Image& i) { PutWire(i, 63, 1, 55); }, true,
       [] { EXPECT_EQ(TerminalTable[63].Connected, 0); }},
      {"KindsThatDoNotMatchTheNumber",
       [](Image& i) {
         // A record's number decides which kind it may have, so a kind that is valid elsewhere is
         // still wrong here. Record 56 can be an output but not an input, and 63 the other way
         // round.
         PutImageValue<std::int32_t>(i, RecordOffset(56, kKind), 1);   // an output as input
         PutImageValue<std::int32_t>(i, RecordOffset(63, kKind), 2);   // an input as output
         PutImageValue<std::int32_t>(i, RecordOffset(0, kKind), 1);    // no pin
         PutImageValue<std::int32_t>(i, RecordOffset(290, kKind), 7);  // no pin, no kind
       },
       true,
       [] {
         for (int n : {0, 56, 63, 290}) EXPECT_EQ(TerminalTable[n].Kind, 0) << n;
       }},
      {"WireFromFarCornerToFarCorner",  // a real wire, so it is drawn after the load
       [](Image& i) {
         PutWire(i, 63, 1, 56);
         // Each point is two 32-bit values, x at +0 and y at +4.
         for (std::size_t k : {0u, 4u}) {
           PutImageValue<std::int32_t>(i, RecordOffset(63, kWireStart + k), kIntMin);
           PutImageValue<std::int32_t>(i, RecordOffset(63, kWireEnd + k), kIntMax);
         }
         // These two lie just one step outside the range of -32768 to 32767, where an off-by-one
         // in the limit would show.
         PutImageValue<std::int32_t>(i, RecordOffset(70, kWireEnd), 32768);
         PutImageValue<std::int32_t>(i, RecordOffset(70, kWireStart + 4), -32769);
       },
       true,
       [] {
         EXPECT_EQ(TerminalTable[63].Connected, 1);  // the wire stays, drawn within reach
         // Coordinates are clamped to the nearest end and not set back to a start value, so the
         // wire still points the way the file said.
         EXPECT_EQ(TerminalTable[63].WireStart, (TermPoint{-32768, -32768}));
         EXPECT_EQ(TerminalTable[63].WireEnd, (TermPoint{32767, 32767}));
         EXPECT_EQ(TerminalTable[70].WireEnd.x, 32767);
         EXPECT_EQ(TerminalTable[70].WireStart.y, -32768);
       }},
      {"PinBoxesFarOutside",
       [](Image& i) {
         // A box is stored as left, top, right, bottom in 4-byte steps, so +4 is the top, +8 the
         // right and +12 the bottom.
         PutImageValue<std::int32_t>(i, RecordOffset(63, kInBounds), kIntMin);
         PutImageValue<std::int32_t>(i, RecordOffset(63, kInBounds + 8), kIntMax);
         PutImageValue<std::int32_t>(i, RecordOffset(10, kOutBounds + 4), -100000);
         PutImageValue<std::int32_t>(i, RecordOffset(10, kOutBounds + 12), 100000);
       },
       true,
       [] {
         EXPECT_EQ(TerminalTable[63].InBounds.Left, -32768);
         EXPECT_EQ(TerminalTable[63].InBounds.Right, 32767);
         EXPECT_EQ(TerminalTable[10].OutBounds.Top, -32768);
         EXPECT_EQ(TerminalTable[10].OutBounds.Bottom, 32767);
       }},
      {"LayoutPlacesAndSizesFarOutside",
       [](Image& i) {
         Put32(i, "LayoutTop", 5, kIntMax);
         Put32(i, "LayoutLeft", 5, kIntMin);
         // Sizes have a different lower end from places: a height of -1 becomes 0, while a top or
         // left may be negative down to -32768.
         Put32(i, "LayoutHeight", 97, -1);
         Put32(i, "LayoutWidth", 97, 40000);
         Put32(i, "LayoutTop", 149, -32769);
       },
       true,
       [] {
         EXPECT_EQ(Layout.LayoutTop[5], 32767);
         EXPECT_EQ(Layout.LayoutLeft[5], -32768);
         EXPECT_EQ(Layout.LayoutHeight[97], 0);
         EXPECT_EQ(Layout.LayoutWidth[97], 32767);
         EXPECT_EQ(Layout.LayoutTop[149], -32768);
       }},
      // Places at the ends of the ranges are kept as they are.
      {"PlacesAtTheEndsOfTheirRanges",
       [](Image& i) {
         PutImageValue<std::int32_t>(i, RecordOffset(63, kWireStart), -32768);
         PutImageValue<std::int32_t>(i, RecordOffset(63, kWireEnd + 4), 32767);
         PutImageValue<std::int32_t>(i, RecordOffset(63, kInBounds + 12), 32767);
         Put32(i, "LayoutLeft", 97, -32768);
         Put32(i, "LayoutTop", 97, 32767);
         Put32(i, "LayoutWidth", 97, 32767);
         // Zero is the smallest size that is kept.
         Put32(i, "LayoutHeight", 98, 0);
       },
       false,
       [] {
         EXPECT_EQ(TerminalTable[63].WireStart.x, -32768);
         EXPECT_EQ(Layout.LayoutLeft[97], -32768);
         EXPECT_EQ(Layout.LayoutWidth[97], 32767);
       }},
      {"BlockSize1000", [](Image& i) { Put32(i, "BlockSize", 0, 1000); }, true,
       [] { EXPECT_EQ(Settings.BlockSize, 16); }},
      {"BlockSize0", [](Image& i) { Put32(i, "BlockSize", 0, 0); }, true,
       [] { EXPECT_EQ(Settings.BlockSize, 16); }},
      {"SampleRate0", [](Image& i) { PutFloat(i, "SampleRate", 0.0f); }, true,
       [] { EXPECT_EQ(Settings.SampleRate, 256.0f); }},
      {"SampleRateNaN", [](Image& i) { PutFloat(i, "SampleRate", kNaN); }, true,
       [] { EXPECT_EQ(Settings.SampleRate, 256.0f); }},
      {"RateNotMatchingTheBlockSize", [](Image& i) { PutRate(i, 64, 256.0f, 3); }, true,
       ExpectStartRate},
      // Block size and rate agree, the selector is another position's: the
      // windows would set the position's rate, so all three start again.
      {"RateSelectorOfAnotherRate", [](Image& i) { PutRate(i, 64, 1024.0f, 2); }, true,
       ExpectStartRate},
      {"ResamplerLengthMillion", [](Image& i) { Put32(i, "ResampleOutLength", 0, 1000000); }, true,
       [] { EXPECT_EQ(Settings.ResampleOutLength, 1024); }},
      {"ResamplerCountOfAnotherTriple", [](Image& i) { Put32(i, "ResampleInCount", 0, 2756); },
       true, [] { EXPECT_EQ(Settings.ResampleInCount, 689); }},
      {"CaptureOfEightChannels",
       [](Image& i) {
         // The numbers agree with each other, so only the channel count gives the damage away: 8
         // channels x 2 bytes are 16 a frame, 705600 / 16 is 44100, and 2756 frames x 16 bytes are
         // 44096.
         PutImageValue<std::int16_t>(i, FieldAt("WaveInChannels"), 8);
         PutImageValue<std::int16_t>(i, FieldAt("WaveInBlockAlign"), 16);
         Put32(i, "WaveInBytesPerSecond", 0, 705600);
         Put32(i, "WaveInBufferBytesCopy", 0, 44096);
       },
       true,
       [] {
         // The capture falls back to mono, whose buffer is 2756 x 2 x 1 = 5512 bytes.
         EXPECT_EQ(Settings.WaveInChannels, 1);
         EXPECT_EQ(Settings.WaveInBufferBytes, 5512);
       }},
      {"HugeBytesPerSample", [](Image& i) { Put32(i, "WaveInBytesPerSample", 0, 0x7FFFFFFF); },
       true, [] { EXPECT_EQ(Settings.WaveInBytesPerSample, 2); }},
      {"StereoSourceWithMonoCapture",
       [](Image& i) {
         // Each value is allowed by itself, but the capture format in the image is still mono. The
         // stereo flag gives way and the channel count stays.
         Put32(i, "SourceType", 0, 5);
         Put32(i, "StereoInput", 0, 1);
       },
       true,
       [] {
         EXPECT_EQ(Settings.StereoInput, 0);
         EXPECT_EQ(Settings.WaveInChannels, 1);
       }},
      {"TemplateLength5000",
       [](Image& i) {
         // A template row holds 1025 values, so a length of 5000 would run through the rows behind
         // it. Element 33 falls in the second user's row, at [1][16].
         Put32(i, "VocabularyTemplateLength", 3, 5000);
         Put32(i, "VocabularyTemplateLength", 33, -5);
       },
       true,
       [] {
         EXPECT_EQ(Settings.VocabularyTemplateLength[0][3], 0);
         EXPECT_EQ(Settings.VocabularyTemplateLength[1][16], 0);
       }},
      {"SelectorsOfDisplaysAndVocabulary",
       [](Image& i) {
         // These values choose an entry or a mode, so the read puts back a start value instead of
         // clamping: a waterfall mode of -1 becomes 9, not 0.
         Put32(i, "Scope1Channel", 0, 9);
         Put32(i, "Scope2TimeScale", 0, 0);
         Put32(i, "FFT2VerticalPts", 0, 99);
         Put32(i, "Waterfall3ColourMode", 0, -1);
         Put32(i, "ChartGainStep", 0, 1 << 30);
         Put32(i, "VocabularyUser", 0, 3);
         Put32(i, "VocabularyCommand", 0, 7);
         Put32(i, "VocabularyEpochs", 0, 0);
         Put32(i, "SourceType", 0, 50);
       },
       true,
       [] {
         EXPECT_EQ(Settings.Scope[1].Channel, 1);
         EXPECT_EQ(Settings.FFT[2].VerticalPts, 5);
         EXPECT_EQ(Settings.Waterfall[3].ColourMode, 9);
         EXPECT_EQ(Settings.VocabularyUser, 0);
         EXPECT_EQ(Settings.VocabularyEpochs, 1);
         EXPECT_EQ(Settings.SourceType, 0);
       }},
      {"HostsWithoutNul",
       [](Image& i) {
         for (auto name : {"UDPRemoteHost", "UDPLocalHost", "TCPRemoteHost", "TCPLocalHost",
                           "NeuroServerHost", "NeuroServerPort"}) {
           // All 128 bytes are overwritten, which leaves no room for a NUL inside the field.
           std::fill_n(i.begin() + static_cast<std::ptrdiff_t>(FieldAt(name)), 128, 'a');
         }
       },
       true, [] { EXPECT_EQ(Derived.TCPLocalHostText.size(), 128u); }},
      // Sound states that the program itself writes: nothing may change.
      {"TestGeneratorAfterAStereoSource",
       [](Image& i) {
         // The mirror image of the stereo source with a mono capture. Here a two-channel capture
         // format is left over while another source is selected, and because its values agree
         // (11024 = 2756 x 4) nothing is reset.
         Put32(i, "SourceType", 0, 10);
         PutImageValue<std::int16_t>(i, FieldAt("WaveInChannels"), 2);
         PutImageValue<std::int16_t>(i, FieldAt("WaveInBlockAlign"), 4);
         Put32(i, "WaveInBytesPerSecond", 0, 176400);
         Put32(i, "WaveInStereoFlag", 0, 1);
         Put32(i, "WaveInBufferBytesCopy", 0, 11024);
       },
       false, [] { EXPECT_EQ(Settings.WaveInChannels, 2); }},
  };
}

// For each case the order matters: damage the image, count without loading, load, compare the two
// counts, then run the case's own check and read the result once more.
TEST(DesignFileHostileTest, EveryDamagedFileLoadsWithItsValuesInRange) {
  for (const HostileCase& c : Cases()) {
    SCOPED_TRACE(c.Name);
    // The previous case left its loaded values in the globals, so they are set again before this
    // case's image is encoded.
    SetAllStartValues();
    Image image = EncodeDesignImage();
    c.Damage(image);

    // Checked in a copy first: the count of a read, and nothing changed,
    // neither stored values nor pointers nor texts derived while reading.
    const Image start = EncodeDesignImage();
    // The encoded image has zeros for pointers and does not hold derived texts, so comparing
    // images cannot show a change to them. Known values are planted here and looked at after the
    // count.
    TerminalTable[63].InBuffer = IdleInputBuffer;
    TerminalTable[63].Line = &LineElements[63];
    Derived.UDPLocalPortText = "as the dialog shows it";
    const int counted = CountOutOfRangeValues(image.data(), image.size());
    EXPECT_EQ(EncodeDesignImage(), start);
    EXPECT_EQ(TerminalTable[63].InBuffer, IdleInputBuffer);
    EXPECT_EQ(TerminalTable[63].Line, &LineElements[63]);
    EXPECT_EQ(Derived.UDPLocalPortText, "as the dialog shows it");

    const int resets = ReadImage(image);
    // The count made beforehand has to match what the load really resets, or a caller that asks
    // first would be told the wrong number.
    EXPECT_EQ(counted, resets);
    EXPECT_EQ(DesignRangeViolation(), "");
    if (c.ExpectResets) {
      EXPECT_GT(resets, 0);
    } else {
      EXPECT_EQ(resets, 0);
    }
    // An empty std::function throws when called, hence the test.
    if (c.Check) c.Check();

    // What a read leaves is a sound design: reading it back changes nothing.
    const Image settled = EncodeDesignImage();
    // If a correction were itself out of range, or broke agreement with another value, the second
    // read would correct again and return more than 0.
    EXPECT_EQ(ReadImage(settled), 0);
    EXPECT_EQ(EncodeDesignImage(), settled);
  }
}

// A value a run or a window computes with, indexes by or selects by, out of
// its range in an otherwise fresh design: the read puts back exactly the
// program's start value (the whole design reads back as the fresh one), and
// the ends of the range are kept.
struct SettingCase {
  const char* Field;
  std::size_t Element;
  // The type also sets the step from one element to the next: 4 bytes for 'i' and 'f', 1 byte for
  // 'b'.
  char Type;  // 'i' int32, 'b' byte, 'f' float
  // A double holds any int32 and any float exactly, so one column serves the three types.
  double Bad;
  double Kept;  // a value at an end of the range
};

// A row needs a Bad value that causes exactly one reset and a Kept value that causes none in an
// otherwise fresh design. A setting that must agree with others, such as the block size with its
// rate, does not fit here. Many bad values lie one step past an end, others at the limits of the
// integer type.
const SettingCase kSettingCases[] = {
    {"MIDIOutChannel", 0, 'i', kIntMax, 16},
    {"MIDIOutChannel", 3, 'i', 0, 1},
    {"MIDIOutNote", 2, 'i', kIntMin, 96},
    {"MIDIOutVolume", 0, 'i', 181, 10},
    {"MIDIOutMode", 1, 'i', 3, 1},
    {"MIDIOutInstrument", 0, 'i', -1, 129},
    {"MIDIOutGainDb", 3, 'i', 101, -100},
    {"MIDIOutStartProgram", 0, 'i', kIntMax, 0},
    {"Modulation", 0, 'i', 0, 2},
    {"WaveInChannelSelect", 0, 'i', 4, 3},
    {"WindowsVariant", 0, 'i', 3, 5},
    {"ChannelGainDb", 7, 'i', kIntMin, -100},
    {"BPReject", 16, 'i', 2, 1},
    {"CompareMode", 2, 'i', 4, 3},
    {"Scope1Offset", 7, 'i', 41, 40},
    {"Scope2Gain", 0, 'i', kIntMax, 100},
    {"Bars3GainStep", 3, 'i', -101, -100},
    {"EyeCursorSensitivity", 0, 'i', 26, 25},
    {"EyeCursorSpeed", 0, 'i', kIntMax, 10},
    {"EyeCursorClickMode", 0, 'i', 0, 2},
    {"EEGCursorMoveMode", 0, 'i', 4, 1},
    {"EEGCursorSpeed", 0, 'i', 11, 10},
    {"EEGCursorDirection", 0, 'i', 8, 5},
    {"EEGCursorBalanceMode", 0, 'i', 3, 2},
    {"WaveOutGainDb", 1, 'i', 1000, 100},
    {"VoiceCursorSpeed", 0, 'i', kIntMax, 10},
    {"VoiceCursorEmgType", 0, 'i', 3, 0},
    {"VoiceCursorToneMode", 0, 'i', 2, 0},
    {"ChannelEnable", 5, 'b', 2, 0},
    {"TestGenEnable", 0, 'b', 255, 0},
    {"Scope2Enable", 7, 'b', 7, 1},
    {"FFT4Enable", 1, 'b', 2, 0},
    {"ChartEnable", 0, 'b', 2, 1},
    {"MIDIOutEnable", 2, 'b', 2, 1},
    {"MIDIOutActive", 0, 'b', 9, 1},
    {"WaveOutTone", 1, 'b', 3, 1},
    {"RewardRms", 8, 'b', 2, 1},
    {"RewardBand", 1, 'f', 1.5, 1},
    {"SuppressGateBand", 8, 'f', std::numeric_limits<double>::quiet_NaN(), 1},
    {"AvgBand", 4, 'f', 3, 2},
    // The instance selectors of the shared settings windows: 1 to the
    // family's size.
    {"LPInstance", 0, 'i', 0, 1},
    {"LPInstance", 0, 'i', kLPCount + 1, kLPCount},
    {"BPInstance", 0, 'i', 0, 1},
    {"BPInstance", 0, 'i', kBPCount + 1, kBPCount},
    {"RewardInstance", 0, 'i', 0, 1},
    {"RewardInstance", 0, 'i', kRewardCount + 1, kRewardCount},
    {"SuppressInstance", 0, 'i', 0, 1},
    {"SuppressInstance", 0, 'i', kSuppressCount + 1, kSuppressCount},
    {"CompareInstance", 0, 'i', 0, 1},
    {"CompareInstance", 0, 'i', kCompareCount + 1, kCompareCount},
};

void PutSetting(Image& image, const SettingCase& c, double value) {
  const std::size_t at = FieldAt(c.Field);
  switch (c.Type) {
    case 'i':
      // The value must fit the type it is cast to, as converting a double that is out of range is
      // undefined. NaN is therefore usable in 'f' rows only.
      PutImageValue<std::int32_t>(image, at + 4 * c.Element, static_cast<std::int32_t>(value));
      break;
    case 'b':
      PutImageValue<std::uint8_t>(image, at + c.Element, static_cast<std::uint8_t>(value));
      break;
    default:
      PutImageValue<float>(image, at + 4 * c.Element, static_cast<float>(value));
  }
}

// Each row is read twice, first with the bad value and then with the one to be kept.
TEST(DesignFileHostileTest, ASettingOutOfItsRangeComesBackAsItsStartValue) {
  SetAllStartValues();
  const Image fresh = EncodeDesignImage();
  for (const SettingCase& c : kSettingCases) {
    SCOPED_TRACE(std::string(c.Field) + "[" + std::to_string(c.Element) + "]");
    Image image = fresh;
    PutSetting(image, c, c.Bad);
    // Exactly one, so a single bad value does not drag other settings along with it.
    EXPECT_EQ(CountOutOfRangeValues(image.data(), image.size()), 1);
    EXPECT_EQ(ReadImage(image), 1);
    // The comparison covers the whole design: the bad value is back at its start value and nothing
    // else has moved.
    EXPECT_EQ(EncodeDesignImage(), fresh);

    image = fresh;
    PutSetting(image, c, c.Kept);
    EXPECT_EQ(ReadImage(image), 0);
    // Compared with the altered image and not the fresh one, since the value at the end of the
    // range must survive.
    EXPECT_EQ(EncodeDesignImage(), image);
    // The kept value is now in the globals, so they are set back to keep the rows independent of
    // each other.
    SetAllStartValues();
  }
}

// Every setting field in turn, all its elements (of a family's field, those
// of instances 1..N) out of any range its type allows here (INT_MIN, the byte 2, the float 1.5):
// after the read the field holds either the damaged values (a field no run or window computes with)
// or exactly the program's start values, never a mix and never another value.
TEST(DesignFileHostileTest, ADamagedSettingFieldReadsBackWholeOrAsItsStartValues) {
  using design_file::FieldType;
  SetAllStartValues();
  const Image fresh = EncodeDesignImage();
  std::size_t offset = 0;
  int reset = 0;
  // The table gives sizes but the loop needs places, so it adds up the bytes of the fields in
  // table order. The fields follow one another without gaps.
  for (const design_file::Field& field : design_file::kFields) {
    const std::size_t bytes = design_file::FieldBytes(field);
    const std::size_t at = offset;
    // The offset moves on before the skip below; otherwise each field after a skipped one would be
    // damaged in the wrong place.
    offset += bytes;
    // Places are clamped, texts ended, records checked as wires (above).
    const bool text = field.Type == FieldType::U8 && field.Count == 128;
    if (field.Name.starts_with("Layout") || field.Type == FieldType::Terminals || text) continue;
    SCOPED_TRACE(std::string(field.Name));
    Image image = fresh;
    const std::size_t size = design_file::ElementBytes(field.Type);
    // A family's field starts with instance 0, which nothing uses.
    const std::size_t first = field.Run < field.Count ? field.Run : 0;
    for (std::size_t e = first; e < field.Count; ++e) {
      // Exactly one of these lines fits a numeric field, and each writes with the width of its
      // type so that neighbouring fields stay whole.
      if (field.Type == FieldType::I32) PutImageValue<std::int32_t>(image, at + e * size, kIntMin);
      if (field.Type == FieldType::I16) PutImageValue<std::int16_t>(image, at + e * size, -32768);
      if (field.Type == FieldType::U8) PutImageValue<std::uint8_t>(image, at + e * size, 2);
      if (field.Type == FieldType::F32) PutImageValue<float>(image, at + e * size, 1.5f);
      if (field.Type == FieldType::F64) PutImageValue<double>(image, at + e * size, 1.5);
    }
    // The last field's result is still in the globals. It has to go before the read, or it would
    // show up in the next image.
    SetAllStartValues();
    ReadImage(image);
    const Image read = EncodeDesignImage();
    // Cuts this field's bytes out of an image, so that the comparison is about this field and not
    // about others that may be derived from it.
    const auto part = [&](const Image& i) {
      return Image(i.begin() + static_cast<std::ptrdiff_t>(at),
                   i.begin() + static_cast<std::ptrdiff_t>(at + bytes));
    };
    // Bytes are compared, not numbers. A mix of damaged and start values matches neither image and
    // fails the check.
    const bool kept = part(read) == part(image), started = part(read) == part(fresh);
    EXPECT_TRUE(kept || started);
    // Adds 1 for a field that was put back. A field whose bytes match both images is not counted.
    reset += started && !kept;
  }
  // A reader that checked nothing would keep each damaged field and still pass the check in the
  // loop. This lower limit makes sure that many fields were really reset.
  EXPECT_GT(reset, 60) << "the checked fields were not met";
}

}  // namespace
