// The EEG data file (".vlm"): an 8-byte header (int32 SourceType, int32
// BlockSize, little-endian) followed by one record per processed block. A
// record holds the stage's channel rows in channel order, each BlockSize
// items of 4 bytes: rows 1 and 5 as float bit patterns, the other rows as
// int32 samples truncated toward zero. No magic, count or checksum, so a
// reader trusts nothing it reads: the block size is checked against the
// processing rates and every row lands in a fixed 256-item buffer.
//
// Standard library and POSIX file calls only; written and read field by
// field, never by copying structs.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

inline constexpr int kDataFileHeaderBytes = 8;
inline constexpr int kDataFileMaxRows = 8;
inline constexpr int kDataFileMaxBlockSize = 256;
inline constexpr int kDataFileItemBytes = 4;

struct EegDataFileHeader {
  std::int32_t SourceType = 0;
  std::int32_t BlockSize = 0;
};

// Channel rows a stage of this source type writes and reads; 0 for a type
// that neither writes nor reads (the test generator, none, unknown).
int DataFileRowCount(std::int32_t sourceType);
// One of the processing block lengths (kBlockSizes, model/SettingsStore.h).
bool IsDataFileBlockSize(std::int32_t blockSize);
// Row r (0-based) holds float patterns (rows 1 and 5), else int32 samples.
bool DataFileRowIsFloat(int row);

void EncodeDataFileHeader(const EegDataFileHeader& header, std::uint8_t* bytes);
EegDataFileHeader DecodeDataFileHeader(const std::uint8_t* bytes);
// One row of `count` samples to 4-byte items and back. Integer rows go
// through the saturating truncation; decoded floats that are not finite
// become 0, so a damaged file cannot put NaN into the processing chain.
void EncodeDataFileRow(const float* samples, int count, bool asFloat, std::uint8_t* bytes);
void DecodeDataFileRow(const std::uint8_t* bytes, int count, bool asFloat, float* samples);

// A data file open for writing. Every write is checked as it is made, so a
// failure (a full disk) shows at the block it hits; the file is then cut
// back to its last whole block, so the blocks before it read back whole and
// nothing of the torn one stays.
class EegDataFileWriter {
 public:
  EegDataFileWriter() = default;
  EegDataFileWriter(const EegDataFileWriter&) = delete;
  EegDataFileWriter& operator=(const EegDataFileWriter&) = delete;
  ~EegDataFileWriter() { Close(); }

  // Creates (or empties) the file; false when it cannot be created.
  bool Create(const std::string& path);
  // Writes the header at offset 0 and remembers it.
  bool WriteHeader(const EegDataFileHeader& header);
  // Appends one block record of `rows` channels of `blockSize` samples
  // (both within the limits above, else nothing is written and false).
  bool WriteBlock(const float* const* channels, int rows, int blockSize);
  // Closes the file; false when the last data could not be written.
  bool Close();
  bool IsOpen() const { return fd_ >= 0; }
  const EegDataFileHeader& Header() const { return header_; }

 private:
  // Writes at the end of what is whole; on failure cuts the file back to it.
  bool Append(const std::uint8_t* bytes, std::size_t length);

  int fd_ = -1;
  // Bytes of the file that hold a whole header and whole records.
  std::int64_t whole_ = 0;
  EegDataFileHeader header_;
  // One record on its way to the file, so a block is one write.
  std::uint8_t record_[kDataFileMaxRows * kDataFileMaxBlockSize * kDataFileItemBytes] = {};
};

// A data file open for reading.
class EegDataFileReader {
 public:
  EegDataFileReader() = default;
  EegDataFileReader(const EegDataFileReader&) = delete;
  EegDataFileReader& operator=(const EegDataFileReader&) = delete;
  ~EegDataFileReader() { Close(); }

  bool Open(const std::string& path);
  // Takes an already open stream (the fuzz target reads from memory).
  void Adopt(std::FILE* file);
  // Reads the header from offset 0; false when the file is shorter than a
  // header. The read position is then the first block.
  bool ReadHeader(EegDataFileHeader& header);
  // Reads the next record of `rows` rows of `blockSize` items into the row
  // buffer and returns the items got by the last row's read (0 at the end
  // of the file, -1 for rows or a block size out of range). Items a short
  // read did not reach keep what the row buffer held before.
  int ReadBlock(int rows, int blockSize);
  // The row buffer's first `blockSize` samples of row r as the channel's
  // samples.
  void DecodeRow(int row, int blockSize, float* samples) const;
  void Close();
  bool IsOpen() const { return file_ != nullptr; }

 private:
  std::FILE* file_ = nullptr;
  std::uint8_t rows_[kDataFileMaxRows][kDataFileMaxBlockSize * kDataFileItemBytes] = {};
};
