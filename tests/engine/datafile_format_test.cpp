// The EEG data file's layout: header, float and integer rows, round trips at
// every block size, and files that are damaged or hostile.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string_view>

#include "datafile_support.h"
#include "dsp/NumericConvert.h"
#include "engine/DataFileRecorder.h"
#include "engine/EegDataFile.h"
#include "model/SettingsStore.h"
#include "tests/support/installed_windows.h"

namespace {

// Compares floats by their bit pattern, so that a float row has to come back unchanged to the last
// bit; == would also accept -0 for 0.
std::uint32_t Bits(float v) {
  std::uint32_t w;
  std::memcpy(&w, &v, 4);
  return w;
}

TEST(DataFileFormat, DualChannelBlockHasFloatRowThenTruncatedIntegerRow) {
  const auto dir = ScratchFolder();
  FakeRunHost view;
  const test_support::InstalledWindowsGuard installed(view);
  Settings.SourceType = 3;
  Settings.BlockSize = 16;
  ASSERT_TRUE(BeginSaveData());
  OpenRecordFile((dir / "dual.vlm").string());
  RecordDataFile();
  float ch1[16], ch2[16];
  std::fill(std::begin(ch1), std::end(ch1), 1.5f);
  std::fill(std::begin(ch2), std::end(ch2), -3.7f);
  float* channels[2] = {ch1, ch2};
  ExchangeSourceBlockWithDataFile(channels, 2, 16);
  StopDataFiles();

  // The header is two little-endian words, source type 3 and block size 16. Then come the rows of
  // the block, one after the other and not interleaved: 1.5f is 0x3FC00000, and -3.7 is cut toward
  // zero to -3, stored as 0xFFFFFFFD.
  std::vector<std::uint8_t> expected = {0x03, 0, 0, 0, 0x10, 0, 0, 0};
  for (int i = 0; i < 16; ++i) expected.insert(expected.end(), {0x00, 0x00, 0xC0, 0x3F});
  for (int i = 0; i < 16; ++i) expected.insert(expected.end(), {0xFD, 0xFF, 0xFF, 0xFF});
  EXPECT_EQ(FileBytes(dir / "dual.vlm"), expected);

  OpenPlayFile((dir / "dual.vlm").string());
  PlayDataFile();
  // Both channels are cleared first, so the values checked below can only come from the file. The
  // second channel returns as -3, since its fraction was lost when it was recorded.
  std::fill(std::begin(ch1), std::end(ch1), 0.0f);
  std::fill(std::begin(ch2), std::end(ch2), 0.0f);
  ExchangeSourceBlockWithDataFile(channels, 2, 16);
  EXPECT_EQ(ch1[15], 1.5f);
  EXPECT_EQ(ch2[0], -3.0f);
  EXPECT_EQ(ch2[15], -3.0f);
}

// Which source types record, which play and with how many rows, and what
// Load Data names, for every type and the codes around them.
TEST(DataFileFormat, SourceTypesDecideRowsRecordingAndTheMismatchText) {
  const auto dir = ScratchFolder();
  const std::string path = (dir / "typed.vlm").string();
  for (std::int32_t type : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 91, 92, 93}) {
    SCOPED_TRACE(type);
    // Having rows and being recordable are separate: types 11, 12 and 92 have rows although Save
    // Data refuses them, and type 10 has none.
    int rows = 0;
    if (type == 1 || type == 2 || type == 92) rows = 1;
    if (type == 3 || type == 4) rows = 2;
    if (type >= 5 && type <= 7) rows = 4;
    if (type == 8 || type == 9 || type == 11 || type == 12) rows = 8;
    EXPECT_EQ(DataFileRowCount(type), rows);

    FakeRunHost view;
    const test_support::InstalledWindowsGuard installed(view);
    Settings.SourceType = type;
    EXPECT_EQ(BeginSaveData(), type >= 1 && type <= 9);
    EXPECT_EQ(view.Boxes.empty(), type >= 1 && type <= 9);

    // A file of this type loaded while another source is selected.
    Settings.SourceType = type == 1 ? 2 : 1;
    {
      // The file holds a header and no block, which is enough because the type is checked on
      // opening. The selected source differs from the file's type for each value in the list, so
      // every load must end in a mismatch.
      EegDataFileWriter writer;
      ASSERT_TRUE(writer.Create(path));
      ASSERT_TRUE(writer.WriteHeader({type, 16}));
    }
    // A refused Save Data has already left a box here; without clearing, the count of one below
    // would fail for those types.
    view.Boxes.clear();
    BeginLoadData();
    OpenPlayFile(path);
    ASSERT_EQ(view.Boxes.size(), 1u);
    const bool named = (type >= 1 && type <= 9) || type == 92;
    EXPECT_EQ(view.Boxes[0].Text.rfind("Source type must be ", 0) == 0, named)
        << view.Boxes[0].Text;
    if (!named) {
      EXPECT_EQ(view.Boxes[0].Text, kUnnamedSourceTypeMismatch);
    }
    EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  }
}

TEST(DataFileFormat, RoundTripsEveryRowCountAndBlockSize) {
  const auto dir = ScratchFolder();
  std::mt19937 random(7);
  std::uniform_real_distribution<float> sample(-5000.0f, 5000.0f);
  for (int rows : {1, 2, 4, 8}) {
    for (int blockSize : {16, 32, 64, 128, 256}) {
      SCOPED_TRACE(testing::Message() << rows << " rows, block " << blockSize);
      // Eight rows are filled whatever the row count, and the range stays well inside what a
      // 32-bit integer holds and a float represents exactly once truncated, so the integer rows
      // can be compared with ==.
      float written[3][8][256];
      for (auto& block : written)
        for (auto& row : block)
          for (float& v : row) v = sample(random);
      const auto path = (dir / "trip.vlm").string();
      EegDataFileWriter writer;
      ASSERT_TRUE(writer.Create(path));
      // The header names type 5 for all row counts: the file does not store its row count, so
      // writer and reader must be given the same one.
      ASSERT_TRUE(writer.WriteHeader({5, blockSize}));
      for (auto& block : written) {
        const float* channels[8];
        for (int r = 0; r < 8; ++r) channels[r] = block[r];
        ASSERT_TRUE(writer.WriteBlock(channels, rows, blockSize));
      }
      ASSERT_TRUE(writer.Close());
      // Each sample takes four bytes in both row kinds, so three blocks of 8 rows by 256 samples
      // give 8 + 3 * 8 * 256 * 4 = 24584 bytes.
      EXPECT_EQ(FileBytes(path).size(), 8u + 3u * rows * blockSize * 4u);

      EegDataFileReader reader;
      ASSERT_TRUE(reader.Open(path));
      EegDataFileHeader header;
      ASSERT_TRUE(reader.ReadHeader(header));
      EXPECT_EQ(header.SourceType, 5);
      EXPECT_EQ(header.BlockSize, blockSize);
      for (auto& block : written) {
        ASSERT_EQ(reader.ReadBlock(rows, blockSize), blockSize);
        for (int r = 0; r < rows; ++r) {
          float read[256];
          reader.DecodeRow(r, blockSize, read);
          for (int i = 0; i < blockSize; ++i) {
            // The first and fifth rows are floats and must match bit for bit; the others are
            // integers and lose their fraction.
            if (r == 0 || r == 4) {
              ASSERT_EQ(Bits(read[i]), Bits(block[r][i]));
            } else {
              ASSERT_EQ(read[i], static_cast<float>(TruncToInt(block[r][i])));
            }
          }
        }
      }
      EXPECT_EQ(reader.ReadBlock(rows, blockSize), 0);
    }
  }
}

TEST(DataFileFormat, IntegerRowsSaturateAndFloatRowsDecodeNonFiniteAsZero) {
  // Integer rows clamp 1e20 and -1e20 to the ends of the 32-bit range, turn NaN into 0 and cut
  // -0.9 toward zero. The upper limit has no exact float, so it reads back as 2147483648, to which
  // the literal below rounds as well.
  const float big[4] = {1e20f, -1e20f, std::numeric_limits<float>::quiet_NaN(), -0.9f};
  std::uint8_t bytes[16];
  EncodeDataFileRow(big, 4, false, bytes);
  float back[4];
  DecodeDataFileRow(bytes, 4, false, back);
  EXPECT_EQ(back[0], 2147483647.0f);
  EXPECT_EQ(back[1], -2147483648.0f);
  EXPECT_EQ(back[2], 0.0f);
  EXPECT_EQ(back[3], 0.0f);

  // In a float row infinity decodes to 0 like NaN, rather than to a limit as a huge value does in
  // an integer row.
  const float odd[3] = {std::numeric_limits<float>::quiet_NaN(),
                        std::numeric_limits<float>::infinity(), 2.5f};
  EncodeDataFileRow(odd, 3, true, bytes);
  DecodeDataFileRow(bytes, 3, true, back);
  EXPECT_EQ(back[0], 0.0f);
  EXPECT_EQ(back[1], 0.0f);
  EXPECT_EQ(back[2], 2.5f);
}

// Each file is loaded as the source it claims (type 1, or a source of its
// own odd type) and then played until it ends: a refused file leaves
// nothing open, an accepted one plays finite samples and then ends.
TEST(DataFileFormat, HostileFilesAreRefusedOrPlayedSafely) {
  const auto dir = ScratchFolder();
  auto header = [](std::int32_t type, std::int32_t blockSize) {
    std::vector<std::uint8_t> b;
    AppendWord(b, static_cast<std::uint32_t>(type));
    AppendWord(b, static_cast<std::uint32_t>(blockSize));
    return b;
  };
  std::vector<std::uint8_t> truncated = header(1, 16);
  // One whole block of 16 samples and 7 more. A single-row block that is only partly there still
  // counts as played, hence the two blocks expected below.
  for (int i = 0; i < 16 + 7; ++i) AppendFloat(truncated, 2.0f);
  std::vector<std::uint8_t> nanRows = header(1, 16);
  // 0x7FC00000 is a quiet NaN and 0x7F800000 below is positive infinity; writing the words
  // directly puts them in the file without passing through the encoder.
  for (int i = 0; i < 16; ++i) AppendWord(nanRows, 0x7FC00000u);
  std::vector<std::uint8_t> hugeRows = header(1, 16);
  for (int i = 0; i < 16; ++i) AppendWord(hugeRows, 0x7F800000u);
  struct Case {
    const char* name;
    std::vector<std::uint8_t> bytes;
    std::int32_t sourceType;
    bool accepted;
    int blocksPlayed;
  };
  const Case cases[] = {
      {"empty", {}, 1, false, 0},
      {"four bytes", {1, 0, 0, 0}, 1, false, 0},
      {"block size 0", header(1, 0), 1, false, 0},
      {"block size 17", header(1, 17), 1, false, 0},
      {"block size 100000", header(1, 100000), 1, false, 0},
      {"block size -1", header(1, -1), 1, false, 0},
      {"type 9999 against type 1", header(9999, 16), 1, false, 0},
      {"type 9999 as its own source", header(9999, 16), 9999, true, 0},
      {"truncated last block", truncated, 1, true, 2},
      {"NaN rows", nanRows, 1, true, 1},
      {"infinite rows", hugeRows, 1, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeRunHost view;
    const test_support::InstalledWindowsGuard installed(view);
    Settings.SourceType = c.sourceType;
    // Differs from the 16 in the accepted headers. A refused file must leave it at 64, while the
    // truncated file's 23 samples make two blocks only once the size has become 16.
    Settings.BlockSize = 64;
    const auto path = dir / "hostile.vlm";
    WriteBytes(path, c.bytes);
    BeginLoadData();
    OpenPlayFile(path.string());
    EXPECT_EQ(DataFiles.PlayFileOpen, c.accepted ? 1 : 0);
    EXPECT_EQ(DataFiles.PlayReadCount, 1);
    EXPECT_EQ(view.Boxes.size(), c.accepted ? 0u : 1u);
    if (!c.accepted) {
      EXPECT_EQ(Settings.BlockSize, 64);
      if (std::string_view(c.name).starts_with("block size")) {
        EXPECT_EQ(view.Boxes[0].Text, "The data file's block size is not 16, 32, 64, 128 or 256");
      }
      continue;
    }
    PlayDataFile();
    int played = 0;
    for (int turn = 0; turn < 4 && DataFiles.FilePlaying == 1; ++turn) {
      float live[256];
      std::fill(std::begin(live), std::end(live), 9.0f);
      float* channels[1] = {live};
      // Type 9999 has no rows, so one is passed to keep the call valid; its file has no blocks and
      // ends at the first exchange. The cases use only types 1 and 9999, so a single channel is
      // enough.
      const int rows = std::max(1, DataFileRowCount(Settings.SourceType));
      ExchangeSourceBlockWithDataFile(channels, rows, Settings.BlockSize);
      // The exchange that meets the end of the file clears FilePlaying, so that turn is not
      // counted. The longest case needs three turns, two blocks and the end, and the loop's limit
      // of four keeps a file that never ends from hanging the test.
      if (DataFiles.FilePlaying == 1) {
        ++played;
        for (int i = 0; i < Settings.BlockSize; ++i) ASSERT_TRUE(std::isfinite(live[i]));
      }
    }
    EXPECT_EQ(played, c.blocksPlayed);
    EXPECT_EQ(DataFiles.FileStopped, 1);
    StopDataFiles();
  }
}

}  // namespace
