// libFuzzer target of the EEG data-file reader: any bytes as a file, read
// as the panel and the stages read it (header, block size check, blocks of
// the file's row count until the end), decoded into fixed channel buffers.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "engine/EegDataFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  std::FILE* file = fmemopen(const_cast<std::uint8_t*>(data), size, "rb");
  if (file == nullptr) return 0;
  EegDataFileReader reader;
  reader.Adopt(file);
  EegDataFileHeader header;
  if (!reader.ReadHeader(header) || !IsDataFileBlockSize(header.BlockSize)) return 0;
  // A file of an unknown type is still read with every row count.
  const int known = DataFileRowCount(header.SourceType);
  const int rows = known > 0 ? known : 1 + static_cast<int>(data[0] % kDataFileMaxRows);
  float channels[kDataFileMaxRows][kDataFileMaxBlockSize];
  for (int block = 0; block < 4096; ++block) {
    const int items = reader.ReadBlock(rows, header.BlockSize);
    if (items <= 0) break;
    if (items > header.BlockSize) std::abort();
    for (int r = 0; r < rows; ++r) {
      reader.DecodeRow(r, header.BlockSize, channels[r]);
      for (int i = 0; i < header.BlockSize; ++i)
        if (!std::isfinite(channels[r][i])) std::abort();
    }
  }
  return 0;
}
