/*
 * Turns channel blocks into file records and back. On the way out, rows are encoded into one
 * record buffer and appended with checked writes at an offset the writer tracks itself; on the way
 * in, rows are read raw into fixed slots and decoded on request. The header must be written before
 * the first block and read before the first record, since each step relies on the position the
 * previous one left.
 */
#include "engine/EegDataFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>

#include "dsp/NumericConvert.h"
#include "model/LittleEndian.h"
#include "model/SettingsStore.h"
#include "model/SourceTypes.h"
#include "platform/shell/regular_file.h"

namespace {

// Keeps a record inside both fixed buffers: 8 rows of 256 items of 4 bytes fill 8192 bytes
// exactly. It checks limits only, so a block size of 100 passes here though IsDataFileBlockSize is
// the stricter test.
bool BlockInRange(int rows, int blockSize) {
  return rows >= 1 && rows <= kDataFileMaxRows && blockSize >= 1 &&
         blockSize <= kDataFileMaxBlockSize;
}

}  // namespace

int DataFileRowCount(std::int32_t sourceType) {
  const SourceTypeRow* source = FindSourceType(sourceType);
  return source != nullptr ? source->DataFileRows() : 0;
}

bool IsDataFileBlockSize(std::int32_t blockSize) { return IsBlockSize(blockSize); }

bool DataFileRowIsFloat(int row) { return row == 0 || row == 4; }

// The header's field list: SourceType at 0, BlockSize at 4.
void EncodeDataFileHeader(const EegDataFileHeader& header, std::uint8_t* bytes) {
  PutLittleEndian<std::int32_t>(bytes + 0, header.SourceType);
  PutLittleEndian<std::int32_t>(bytes + 4, header.BlockSize);
}

EegDataFileHeader DecodeDataFileHeader(const std::uint8_t* bytes) {
  EegDataFileHeader header;
  header.SourceType = GetLittleEndian<std::int32_t>(bytes + 0);
  header.BlockSize = GetLittleEndian<std::int32_t>(bytes + 4);
  return header;
}

void EncodeDataFileRow(const float* samples, int count, bool asFloat, std::uint8_t* bytes) {
  for (int i = 0; i < count; ++i) {
    if (asFloat)
      PutLittleEndian(bytes + 4 * i, samples[i]);
    else
      PutLittleEndian(bytes + 4 * i, TruncToInt(samples[i]));
  }
}

void DecodeDataFileRow(const std::uint8_t* bytes, int count, bool asFloat, float* samples) {
  for (int i = 0; i < count; ++i) {
    if (asFloat) {
      const float value = GetLittleEndian<float>(bytes + 4 * i);
      // Only the float rows need this check, since each int32 bit pattern is a finite number.
      samples[i] = std::isfinite(value) ? value : 0.0f;
    } else {
      samples[i] = static_cast<float>(GetLittleEndian<std::int32_t>(bytes + 4 * i));
    }
  }
}

// ---------------------------------------------------------------------------

bool EegDataFileWriter::Create(const std::string& path) {
  Close();
  fd_ = platform::openRegularFile(path, O_WRONLY | O_CREAT | O_TRUNC);
  whole_ = 0;
  return fd_ >= 0;
}

bool EegDataFileWriter::Append(const std::uint8_t* bytes, std::size_t length) {
  if (fd_ < 0) return false;
  std::size_t done = 0;
  while (done < length) {
    // Writing at an explicit offset leaves the descriptor's own position out of it: a short write
    // resumes at whole_ + done, and after a cut the next record lands at whole_ without a seek.
    const ssize_t n = pwrite(fd_, bytes + done, length - done, static_cast<off_t>(whole_ + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // Whatever part of it reached the file goes again: a reader must never
      // see a torn record. (A device cannot be cut; it keeps nothing anyway.)
      static_cast<void>(ftruncate(fd_, static_cast<off_t>(whole_)));
      return false;
    }
    done += static_cast<std::size_t>(n);
  }
  // Moves on only once the full length is written. With 8 rows of 64 samples the first record
  // takes whole_ from 8 to 2056, and a failure in the second cuts the file back to 2056.
  whole_ += static_cast<std::int64_t>(length);
  return true;
}

bool EegDataFileWriter::WriteHeader(const EegDataFileHeader& header) {
  header_ = header;
  std::uint8_t bytes[kDataFileHeaderBytes];
  EncodeDataFileHeader(header, bytes);
  // Makes Append start at offset 0 and, on failure, cut the file to empty. Blocks then follow from
  // byte 8.
  whole_ = 0;
  return Append(bytes, sizeof bytes);
}

bool EegDataFileWriter::WriteBlock(const float* const* channels, int rows, int blockSize) {
  if (!BlockInRange(rows, blockSize)) return false;
  const std::size_t rowBytes = static_cast<std::size_t>(blockSize) * kDataFileItemBytes;
  for (int r = 0; r < rows; ++r)
    EncodeDataFileRow(channels[r], blockSize, DataFileRowIsFloat(r), record_ + r * rowBytes);
  return Append(record_, rowBytes * static_cast<std::size_t>(rows));
}

bool EegDataFileWriter::Close() {
  if (fd_ < 0) return true;
  const bool ok = close(fd_) == 0;
  // Cleared even when close fails, so the descriptor is not closed a second time by the destructor
  // or the next Create.
  fd_ = -1;
  return ok;
}

// ---------------------------------------------------------------------------

bool EegDataFileReader::Open(const std::string& path) {
  Close();
  const int fd = platform::openRegularFile(path, O_RDONLY);
  if (fd < 0) return false;
  file_ = fdopen(fd, "rb");
  // When fdopen fails the descriptor still belongs to this function; after success fclose releases
  // it along with the stream.
  if (file_ == nullptr) close(fd);
  return file_ != nullptr;
}

void EegDataFileReader::Adopt(std::FILE* file) {
  Close();
  // The reader now owns the stream and closes it in Close.
  file_ = file;
}

bool EegDataFileReader::ReadHeader(EegDataFileHeader& header) {
  if (file_ == nullptr || std::fseek(file_, 0, SEEK_SET) != 0) return false;
  std::uint8_t bytes[kDataFileHeaderBytes];
  if (std::fread(bytes, 1, sizeof bytes, file_) != sizeof bytes) return false;
  header = DecodeDataFileHeader(bytes);
  return true;
}

int EegDataFileReader::ReadBlock(int rows, int blockSize) {
  if (file_ == nullptr || !BlockInRange(rows, blockSize)) return -1;
  int items = 0;
  // Each row has its own fixed slot, whatever the block size. Only the last row's count is
  // returned: if the file ends after row 3 of 8, the later reads get nothing and the result is 0.
  for (int r = 0; r < rows; ++r) {
    // A partial item at the very end counts as not read.
    items = static_cast<int>(
        std::fread(rows_[r], kDataFileItemBytes, static_cast<std::size_t>(blockSize), file_));
  }
  return items;
}

void EegDataFileReader::DecodeRow(int row, int blockSize, float* samples) const {
  if (row < 0 || row >= kDataFileMaxRows || blockSize < 1 || blockSize > kDataFileMaxBlockSize)
    return;
  DecodeDataFileRow(rows_[row], blockSize, DataFileRowIsFloat(row), samples);
}

void EegDataFileReader::Close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
}
