/*
 * Checks the byte layout of a saved design and the round trip between the program's globals and
 * that image. The tests put values into Settings, Layout and TerminalTable, turn them into bytes
 * with EncodeDesignImage or WriteDesignFile, and load them again with ReadImage or ReadDesignFile.
 * The reader writes into the same globals the encoder reads from, so a test that looks for values
 * brought back has to set the start values again in between, or leftovers would pass for values
 * read. Many offsets are plain numbers on purpose of comparison: a field that moves in the format
 * fails here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "designfile_fixture.h"
#include "model/LayoutTables.h"

namespace {

class DesignFileFormatTest : public ::testing::Test {
 protected:
  // The design lives in globals that outlast a test, so each test begins by setting them again and
  // does not depend on which test ran before it.
  void SetUp() override { SetAllStartValues(); }

  // LP1 Out1 (56) wired to BP1 In1 (63), as the Insert commands and a wire
  // drop leave the two records.
  static void WireLp1ToBp1() {
    // The output side carries its own number and a link to the input, but Connected is set on the
    // input record alone. That is the record a wire belongs to.
    TerminalRecord& out = TerminalTable[56];
    out.Kind = 2;
    out.Present = 1;
    out.OutNumber = 56;
    out.InLink = 63;
    out.OutBounds = {300, 200, 315, 215};
    TerminalRecord& in = TerminalTable[63];
    in.Kind = 1;
    in.Present = 1;
    in.Connected = 1;
    in.OutLink = 56;
    in.InLevel = 2;
    in.InBounds = {402, 210, 417, 225};
    // The ends of the wire are the middles of the two pin boxes, rounded down: (402 + 417) / 2
    // gives 409 and (210 + 225) / 2 gives 217, while the output box 300..315 by 200..215 gives 307
    // and 207.
    in.WireStart = {409, 217};
    in.WireEnd = {307, 207};
    // The input shares the output's buffer, so the record holds a live pointer when it is encoded.
    // The image must still show 0 in that slot.
    in.InBuffer = out.OutBuffer;
  }

  // A design with a stereo source, a faster rate, texts, templates and a
  // layout: every kind of field holds something other than zero.
  static void FillDesign() {
    // The values have to agree with each other, not just differ from zero, because the round trip
    // expects a read that resets nothing.
    WireLp1ToBp1();
    SettingsStore& s = Settings;
    s.SourceType = 5;
    s.SourcePresent = 1;
    s.StereoInput = 1;
    s.WaveInChannels = 2;
    // The capture values follow from one another: 2 channels of 2 bytes make 4 bytes a frame,
    // 176400 / 4 is 44100 frames a second, and 2756 frames of 4 bytes fill a buffer of 11024
    // bytes.
    s.WaveInBlockAlign = 4;
    s.WaveInBytesPerSecond = 176400;
    s.WaveInBufferBytes = 11024;
    s.WaveInBufferBytesCopy = 11024;
    s.WaveInStereoFlag = 1;
    s.WaveInChannelSelect = 1;
    s.ResampleInLength = s.ResampleInCount = 2756;
    s.ResampleOutLength = 4095;
    // Block size, rate and selector form one setting and must change together. The start values
    // are 16, 256 and 1; here they are 64, 1024 and 3.
    s.BlockSize = 64;
    s.SampleRate = 1024.0f;
    s.SampleRateIndex = 3;
    s.BPInstance = 16;
    s.Reward[3].DnThreshold = 77.0f;
    s.Reward[2].Gain = 2.5f;
    s.Bars[4].GainStep[3] = -7;
    s.Bars[2].GainDb[1] = -12.25;
    s.ChartTimeScale = 11;
    s.VocabularyTemplates[0][0] = 1.5f;
    // Row 95, column 1024 is the last template value, so a wrong row length or count shows up at
    // this end of the table.
    s.VocabularyTemplates[95][1024] = 2.5f;
    s.VocabularyTemplateLength[1][6] = 1024;
    std::strcpy(s.TCPRemoteHost, "eeg.example.org");
    s.TCPRemoteHost[100] = 'x';  // bytes after the NUL travel as they are
    s.UDPLocalPort = 5005;
    const std::uint8_t keep[4] = {1, 0, 1, 1};
    std::memcpy(s.CarrierKeep, keep, 4);
    Layout.LayoutVisible[97] = 1;
    Layout.LayoutTop[17] = -40;
    // Entry 149 is the last width. It sits at 1950 + 4 * 149 = 2546, and the terminal table begins
    // right after it at 2550.
    Layout.LayoutWidth[149] = 1234;
  }
};

// Compares fields with fixed offsets in a file written from the start values. The few values set
// first mark places where zero or a start value would prove little, such as the ends of tables.
TEST_F(DesignFileFormatTest, StartValuesLandAtTheirOffsets) {
  Settings.SourceType = 10;
  Settings.VocabularyTemplates[0][0] = 1.5f;
  Settings.VocabularyTemplates[95][1024] = 2.5f;
  const std::uint8_t keep[4] = {1, 2, 3, 4};
  std::memcpy(Settings.CarrierKeep, keep, 4);
  Settings.Reward[3].DnThreshold = 77.0f;
  Layout.LayoutWidth[149] = 1234;

  ScratchDir dir;
  ASSERT_TRUE(WriteDesignFile(dir / "start.cfg"));
  const std::vector<std::uint8_t> file = FileBytes(dir / "start.cfg");
  // The last field starts at 438789 and takes 4 bytes, which gives the size of 438793.
  ASSERT_EQ(file.size(), 438793u);
  EXPECT_EQ(file, EncodeDesignImage());

  EXPECT_EQ(ImageValue<std::int32_t>(file, 32606), 2756);   // InputBufferFrames
  EXPECT_EQ(ImageValue<std::int32_t>(file, 32614), 4);      // WindowsVariant
  EXPECT_EQ(ImageValue<std::int32_t>(file, 32610), 3);      // WindowsVersionCode
  EXPECT_EQ(ImageValue<std::int32_t>(file, 32620), 10);     // SourceType
  // This is the mono size, 2756 frames x 2 bytes x 1 channel.
  EXPECT_EQ(ImageValue<std::int16_t>(file, 32654), 5512);   // WaveInBufferBytes
  EXPECT_EQ(ImageValue<float>(file, 32680), 5.0f);          // TestGenFreq[0]
  EXPECT_EQ(ImageValue<std::int32_t>(file, 32737), 16);     // BlockSize
  EXPECT_EQ(ImageValue<float>(file, 32741), 256.0f);        // SampleRate
  EXPECT_EQ(ImageValue<float>(file, 32753 + 4), 32.0f);     // LPCutoff[1]
  // Each instance has 25 floats, so instance 1 starts 100 bytes in. The fake designer stores the
  // cutoff itself in a[0], and 0.125 is the cutoff of 32 divided by the rate of 256.
  EXPECT_EQ(ImageValue<float>(file, 32909 + 100), 0.125f);  // LPCoefA[1][0] by the designer
  EXPECT_EQ(ImageValue<float>(file, 42879 + 12), 77.0f);    // RewardDnThreshold[3] ...
  EXPECT_EQ(ImageValue<float>(file, 43059 + 12), 77.0f);    // ... and its second copy
  EXPECT_EQ(ImageValue<float>(file, 43612), 3.5f);          // Waterfall1Scale
  EXPECT_EQ(ImageValue<std::int32_t>(file, 43620), 9);      // Waterfall1ColourMode
  EXPECT_EQ(ImageValue<float>(file, 43743), 48.0f);         // ChartGain
  EXPECT_EQ(ImageValue<std::int32_t>(file, 44027), 74);     // MIDIOutStartProgram
  EXPECT_EQ(ImageValue<std::int32_t>(file, 44192), 1090);   // UDPLocalPort
  EXPECT_EQ(ImageValue<std::int32_t>(file, 44196), 1080);   // UDPRemotePort
  EXPECT_EQ(std::memcmp(&file[44884], "8336", 5), 0);       // NeuroServerPort with its NUL
  EXPECT_EQ(ImageValue<float>(file, 45029), 1.5f);          // VocabularyTemplates[0][0]
  // The table has 96 rows of 1025 floats, so its last element is number 96 * 1025 - 1 = 98399.
  EXPECT_EQ(ImageValue<float>(file, 45029 + 4 * (96 * 1025 - 1)), 2.5f);
  EXPECT_EQ(ImageValue<std::int32_t>(file, 438765), 1);  // VocabularyEpochs
  EXPECT_EQ(ImageValue<float>(file, 438781), 1.0f);      // EMGGain
  EXPECT_EQ(ImageValue<std::int32_t>(file, 438785), 1);  // VoiceCursorToneMode
  EXPECT_EQ(std::vector<std::uint8_t>(file.begin() + 438789, file.end()),
            std::vector<std::uint8_t>({1, 2, 3, 4}));               // CarrierKeep
  EXPECT_EQ(ImageValue<std::int32_t>(file, 1950 + 4 * 149), 1234);  // LayoutWidth[149]

  // A record without a wire links to itself: InLink and OutLink hold the record's own number, not
  // zero or -1.
  for (int n = 0; n < kTerminalCount; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ImageValue<std::int32_t>(file, RecordOffset(n, 12)), n);  // InNumber
    EXPECT_EQ(ImageValue<std::int32_t>(file, RecordOffset(n, 16)), n);  // InLink
    EXPECT_EQ(ImageValue<std::int32_t>(file, RecordOffset(n, 48)), 0);  // OutNumber
    EXPECT_EQ(ImageValue<std::int32_t>(file, RecordOffset(n, 52)), n);  // OutLink
    EXPECT_EQ(file[RecordOffset(n, 7)], 0);                             // reserved byte
    // Pointers mean nothing in another run, so their slots are written as zero.
    for (std::size_t slot : {8u, 24u, 44u, 76u, 96u}) {
      EXPECT_EQ(ImageValue<std::int32_t>(file, RecordOffset(n, slot)), 0);  // pointer slots
    }
  }
}

TEST_F(DesignFileFormatTest, AWireIsStoredOnItsInputRecord) {
  WireLp1ToBp1();
  const std::vector<std::uint8_t> image = EncodeDesignImage();

  // Records are 100 bytes long and the table starts at 2550, so record 63 is at 2550 + 63 * 100.
  EXPECT_EQ(RecordOffset(63, 0), 8850u);
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8850), 1);         // Kind: input
  EXPECT_EQ(image[8854], 1);                                   // Connected
  EXPECT_EQ(image[8855], 1);                                   // Present
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8902), 56);        // OutLink
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8850 + 20), 2);    // InLevel
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8850 + 28), 402);  // InBounds.Left
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8850 + 40), 225);  // InBounds.Bottom
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8850 + 80), 409);  // WireStart.x
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8850 + 92), 207);  // WireEnd.y
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8850 + 24), 0);    // InBuffer slot
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8166), 63);        // record 56: InLink
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8150), 2);         // record 56: Kind output
  EXPECT_EQ(ImageValue<std::int32_t>(image, 8150 + 56), 300);  // record 56: OutBounds.Left

  // Read into a fresh table: the wire comes back, the pointers stay the
  // program's own.
  InitTerminalTable();
  // The return value counts the stored values that had to be reset; a sound wire causes none.
  EXPECT_EQ(ReadImage(image), 0);
  EXPECT_EQ(TerminalTable[63].Connected, 1);
  EXPECT_EQ(TerminalTable[63].OutLink, 56);
  EXPECT_EQ(TerminalTable[63].WireEnd, (TermPoint{307, 207}));
  EXPECT_EQ(TerminalTable[56].InLink, 63);
  // Even for a connected input the read leaves the idle buffer in place; it does not attach the
  // buffer of output 56.
  EXPECT_EQ(TerminalTable[63].InBuffer, IdleInputBuffer);
  EXPECT_EQ(TerminalTable[56].OutBuffer, OutputBufferPool::BufferFor(56));
  EXPECT_EQ(TerminalTable[63].Line, &LineElements[63]);
}

TEST_F(DesignFileFormatTest, WriteReadWriteIsByteIdentical) {
  FillDesign();
  const std::vector<std::uint8_t> first = EncodeDesignImage();

  SetAllStartValues();  // the read must bring everything back
  // The layout is emptied too, so its values can come back from the image alone.
  Layout = LayoutTables{};
  ASSERT_EQ(ReadImage(first), 0);
  // Comparing whole images covers every stored byte, including those with no check of their own
  // below.
  EXPECT_EQ(EncodeDesignImage(), first);
  EXPECT_EQ(Settings.BlockSize, 64);
  EXPECT_EQ(Settings.TCPRemoteHost[100], 'x');

  ScratchDir dir;
  ASSERT_TRUE(WriteDesignFile(dir / "a.cfg"));
  SetAllStartValues();
  const DesignReadResult read = ReadDesignFile(dir / "a.cfg");
  EXPECT_EQ(read.Status, DesignReadStatus::Read);
  EXPECT_EQ(read.ResetCount, 0);
  ASSERT_TRUE(WriteDesignFile(dir / "b.cfg"));
  EXPECT_EQ(FileBytes(dir / "b.cfg"), first);
}

// Some stored values are replaced or turned into other values while reading. None of the changes
// made here counts as a reset, so the read still returns 0.
TEST_F(DesignFileFormatTest, ReadingAppliesTheReadTimeRules) {
  FillDesign();
  std::vector<std::uint8_t> image = EncodeDesignImage();
  PutImageValue<std::int32_t>(image, 32606, 1234);    // InputBufferFrames
  PutImageValue<std::int16_t>(image, 32654, 99);      // WaveInBufferBytes
  PutImageValue<float>(image, 42879 + 4 * 5, 11.0f);  // RewardDnThreshold[5], first copy
  // The threshold is stored twice and the two copies now differ. The later one, 22, is what
  // remains after the read.
  PutImageValue<float>(image, 43059 + 4 * 5, 22.0f);  // second copy
  PutImageValue<float>(image, FieldAt("RewardGain") + 4 * 3, 0.96f);
  PutImageValue<float>(image, FieldAt("SuppressGain") + 4 * 4,
                       std::numeric_limits<float>::quiet_NaN());
  PutImageValue<std::int32_t>(image, FieldAt("TCPLocalPort"), -1);
  // Nine bytes are copied so that the NUL goes in with the text.
  std::memcpy(&image[FieldAt("UDPLocalHost")], "10.0.0.7", 9);

  SetAllStartValues();
  EXPECT_EQ(ReadImage(image), 0);
  EXPECT_EQ(Settings.InputBufferFrames, 2756);
  EXPECT_EQ(Settings.WaveInBufferBytes, 11024);  // 2756 frames x 2 bytes x 2 channels
  EXPECT_EQ(Settings.Reward[5].DnThreshold, 22.0f);
  // A step is the gain times ten, rounded: 2.5 gives 25 and 0.96 gives 9.6, hence 10 and not 9. A
  // gain that is not a number gives step 0.
  EXPECT_EQ(Derived.RewardGainStep[2], 25);
  EXPECT_EQ(Derived.RewardGainStep[3], 10);
  EXPECT_EQ(Derived.RewardGainStep[1], 10);
  EXPECT_EQ(Derived.SuppressGainStep[4], 0);
  EXPECT_EQ(Derived.UDPLocalPortText, "5005");
  EXPECT_EQ(Derived.UDPRemotePortText, "1080");
  EXPECT_EQ(Derived.TCPRemoteHostText, "eeg.example.org");
  EXPECT_EQ(Derived.TCPRemotePortText, "1090");
  EXPECT_EQ(Derived.TCPLocalPortText, "-1");
  EXPECT_EQ(Derived.UDPLocalHostText, "10.0.0.7");
  EXPECT_EQ(Derived.UDPRemoteHostText, "");
}

TEST_F(DesignFileFormatTest, AHostWithoutItsNulIsTakenUpToTheFieldEnd) {
  std::vector<std::uint8_t> image = EncodeDesignImage();
  std::memset(&image[FieldAt("UDPRemoteHost")], 'h', 128);
  std::memset(&image[FieldAt("NeuroServerPort")], '9', 128);

  // One reset is counted for each of the two texts without an end.
  EXPECT_EQ(ReadImage(image), 2);
  // The derived text keeps all 128 characters, while the stored array gives up its last byte for a
  // NUL and so holds 127.
  EXPECT_EQ(Derived.UDPRemoteHostText, std::string(128, 'h'));
  EXPECT_EQ(std::strlen(Settings.UDPRemoteHost), 127u);
  EXPECT_EQ(std::strlen(Settings.NeuroServerPort), 127u);
  EXPECT_EQ(std::strlen(Settings.UDPLocalHost), 0u);  // the next field is untouched
}

TEST_F(DesignFileFormatTest, AShortImageReadsOnlyItsWholeFields) {
  FillDesign();
  const std::vector<std::uint8_t> full = EncodeDesignImage();

  SetAllStartValues();
  const std::vector<std::uint8_t> before = EncodeDesignImage();
  // An image of size 0 may come with a null pointer; it changes nothing and counts nothing.
  EXPECT_EQ(ReadDesignImage(nullptr, 0), 0);
  EXPECT_EQ(ReadImage({}), 0);
  EXPECT_EQ(EncodeDesignImage(), before);

  // Layout and terminal table only.
  ReadImage(std::vector<std::uint8_t>(full.begin(), full.begin() + 32550));
  // The cut at 32550 falls exactly behind 300 records of 100 bytes that start at 2550, so the
  // table is complete and Settings keeps its start values.
  EXPECT_EQ(Layout.LayoutWidth[149], 1234);
  EXPECT_EQ(TerminalTable[63].Connected, 1);
  EXPECT_EQ(Settings.SourceType, 0);
  EXPECT_EQ(Settings.BlockSize, 16);

  // Cut inside BlockSize: the byte before it is read, BlockSize is not.
  SetAllStartValues();
  // BlockSize takes bytes 32737 to 32740 and the image ends after two of them. A field cut in half
  // must keep its old value instead of mixing old and new bytes.
  std::vector<std::uint8_t> cut(full.begin(), full.begin() + 32737 + 2);
  cut[32736] = 1;  // TestGenNoiseEnable
  ReadImage(cut);
  EXPECT_EQ(Settings.TestGenNoiseEnable, 1);
  EXPECT_EQ(Settings.SourceType, 5);
  EXPECT_EQ(Settings.BlockSize, 16);
  EXPECT_EQ(Settings.SampleRate, 256.0f);
}

TEST_F(DesignFileFormatTest, BytesAfterTheDesignAreNeverRead) {
  FillDesign();
  std::vector<std::uint8_t> image = EncodeDesignImage();
  const std::vector<std::uint8_t> expected = image;
  // The filler is not zero, so a reader that ran past the design would pick up values that show.
  image.resize(1 << 20, 0xA5);

  ScratchDir dir;
  WriteBytes(dir / "long.cfg", image);
  SetAllStartValues();
  const DesignReadResult read = ReadDesignFile(dir / "long.cfg");
  EXPECT_EQ(read.Status, DesignReadStatus::Read);
  EXPECT_EQ(read.ResetCount, 0);
  EXPECT_EQ(EncodeDesignImage(), expected);
}

}  // namespace
