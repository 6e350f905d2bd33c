/*
 * Reads 16-bit PCM from WAV files and plays it as an endless loop in a requested channel count and
 * rate. WavReader::open() walks the chunks and checks them before it sets the fields that read()
 * depends on. WavLoop keeps a reference to an opened reader, which must outlive it. Its fill()
 * fetches source frames through sourceFrame(), which holds one block in memory and reads another
 * when the wanted frame lies outside it.
 */
#include "platform/mm/wav_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/shell/regular_file.h"

namespace platform::wave {
namespace {

// WAV numbers are little-endian, so they are put together byte by byte and come out right on a
// host of either byte order.
uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;
// Source frames read at once as the loop plays.
constexpr size_t kBlockFrames = 4096;

// Reads up to `count` bytes at `offset`; how many it read.
size_t readFully(int fd, uint64_t offset, void* into, size_t count) {
  // pread may deliver less than asked or be interrupted by a signal, so it is repeated until the
  // count is reached. End of file or an error ends the loop with a short count. The descriptor's
  // own position is not moved.
  size_t done = 0;
  while (done < count) {
    const ssize_t n = pread(fd, static_cast<uint8_t*>(into) + done, count - done,
                            static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

}  // namespace

WavReader::~WavReader() {
  if (fd_ >= 0) close(fd_);
}

bool WavReader::open(const std::string& path, std::string& error) {
  fd_ = openRegularFile(path, O_RDONLY);
  if (fd_ < 0) {
    error = "cannot open " + path;
    return false;
  }
  struct stat info {};
  // When fstat fails the size counts as 0, the chunk loop does not run and the open fails for want
  // of chunks.
  const uint64_t fileSize = fstat(fd_, &info) == 0 ? static_cast<uint64_t>(info.st_size) : 0;
  // Reads `count` bytes at `offset`; false when the file ends before them.
  const auto readAt = [this](uint64_t offset, void* into, size_t count) {
    return readFully(fd_, offset, into, count) == count;
  };

  uint8_t riff[12];
  if (!readAt(0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = path + " is not a RIFF/WAVE file";
    return false;
  }

  bool haveFormat = false;
  uint16_t channels = 0;
  uint16_t bits = 0;
  uint16_t blockAlign = 0;
  uint32_t rate = 0;
  bool haveData = false;
  uint64_t dataOffset = 0;
  uint64_t dataSize = 0;

  // Only the chunk headers are read on the way; the bodies of all but the
  // format chunk are skipped.
  uint64_t offset = 12;
  uint8_t chunk[8];
  while (offset + 8 <= fileSize && readAt(offset, chunk, sizeof chunk)) {
    // Kept in 64 bits, so a declared size near 4 GiB carries the offset past the end of the file
    // instead of wrapping around.
    const uint64_t size = u32(chunk + 4);
    const uint64_t available = fileSize - (offset + 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t body[26] = {};
      // The plain fields need 16 bytes. At most 26 are read, just enough to reach the two bytes at
      // 24 that hold the real tag of an extensible format.
      if (size < 16 || size > available ||
          !readAt(offset + 8, body, static_cast<size_t>(std::min<uint64_t>(size, sizeof body)))) {
        error = path + ": broken format chunk";
        return false;
      }
      uint16_t tag = u16(body);
      // An extensible chunk shorter than 26 bytes keeps its 0xFFFE tag and is refused below as not
      // PCM.
      if (tag == kTagExtensible && size >= 26) tag = u16(body + 24);
      if (tag != kTagPcm) {
        error = path + ": not PCM";
        return false;
      }
      channels = u16(body + 2);
      rate = u32(body + 4);
      blockAlign = u16(body + 12);
      bits = u16(body + 14);
      // A later format chunk replaces this one, whereas only the first data chunk counts.
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
      haveData = true;
      dataOffset = offset + 8;
      dataSize = std::min(size, available);  // a truncated file keeps what it has
    }
    // Chunk bodies are padded to an even length: one of 5 bytes moves the offset by 8 + 5 + 1 =
    // 14.
    offset += 8 + size + (size & 1);
  }

  if (!haveFormat || !haveData) {
    error = path + ": no format or no data chunk";
    return false;
  }
  // This also settles that blockAlign is 2 or 4, which the division below needs.
  if (bits != 16 || (channels != 1 && channels != 2) || blockAlign != channels * 2) {
    error = path + ": not 16-bit mono or stereo";
    return false;
  }
  if (rate < kWavLowestRate || rate > kWavHighestRate) {
    error = path + ": sample rate " + std::to_string(rate) + " is outside " +
            std::to_string(kWavLowestRate) + ".." + std::to_string(kWavHighestRate) + " samples/s";
    return false;
  }
  // Rounds down, so an incomplete last frame is left out.
  const uint64_t frames = dataSize / blockAlign;
  if (frames == 0) {
    error = path + ": no samples";
    return false;
  }
  if (frames > uint64_t{kWavLongestSeconds} * rate) {
    error = path + ": more than " + std::to_string(kWavLongestSeconds) + " s of sound";
    return false;
  }
  // Set only after the checks have passed. Until then frames_ stays 0 and read() returns nothing.
  channels_ = channels;
  sampleRate_ = rate;
  dataOffset_ = dataOffset;
  frames_ = frames;
  return true;
}

size_t WavReader::read(uint64_t first, int16_t* into, size_t count) const {
  if (fd_ < 0 || first >= frames_) return 0;
  count = static_cast<size_t>(std::min<uint64_t>(count, frames_ - first));
  const size_t frameBytes = size_t{channels_} * sizeof(int16_t);
  // The division drops a frame that was read only in part.
  const size_t got =
      readFully(fd_, dataOffset_ + first * frameBytes, into, count * frameBytes) / frameBytes;
  if constexpr (std::endian::native == std::endian::big) {
    for (size_t i = 0; i < got * channels_; ++i)
      into[i] = static_cast<int16_t>(u16(reinterpret_cast<uint8_t*>(&into[i])));
  }
  return got;
}

// The initializers follow the order of the members' declarations, because length_ needs sameRate_
// and step_. A file of 441000 frames at 44100 played at 48000 has a step of 0.91875 and a length
// of 480000. The minimum of 1 keeps the modulo by length_ valid when a tiny file rounds down to 0.
WavLoop::WavLoop(const WavReader& file, uint16_t channels, uint32_t sampleRate)
    : file_(file),
      channels_(channels),
      sameRate_(file.sampleRate() == sampleRate),
      step_(static_cast<double>(file.sampleRate()) / sampleRate),
      length_(sameRate_ ? file.frames()
                        : std::max<uint64_t>(1, static_cast<uint64_t>(std::llround(
                                                    static_cast<double>(file.frames()) / step_)))),
      block_(kBlockFrames * file.channels()) {
  sourceFrame(0, firstFrame_);
}

void WavLoop::sourceFrame(uint64_t i, int16_t* out) {
  // blockFrames_ starts at 0, so the first call loads a block.
  if (i < blockStart_ || i >= blockStart_ + blockFrames_) {
    blockStart_ = i;
    blockFrames_ = file_.read(i, block_.data(), kBlockFrames);
    // A file cut short since it was opened plays silence where it ends.
    std::fill(block_.begin() + static_cast<std::ptrdiff_t>(blockFrames_ * file_.channels()),
              block_.end(), int16_t{0});
    // The block counts as full even after a short read, so the zeros are served without going back
    // to the file for each frame.
    blockFrames_ = kBlockFrames;
  }
  const int16_t* src = &block_[(i - blockStart_) * file_.channels()];
  if (file_.channels() == channels_) {
    std::copy(src, src + channels_, out);
  } else if (channels_ == 1) {
    out[0] = static_cast<int16_t>((src[0] + src[1]) / 2);
  } else {
    out[0] = out[1] = src[0];
  }
}

void WavLoop::fill(int16_t* out, size_t frames) {
  const uint64_t sourceFrames = file_.frames();
  for (size_t f = 0; f < frames; ++f, out += channels_) {
    if (sameRate_) {
      sourceFrame(position_, out);
    } else {
      // Worked out from the position each time, so rounding errors do not add up. With a step of
      // 0.5, position 3 gives 1.5, halfway between source frames 1 and 2.
      const double at = static_cast<double>(position_) * step_;
      const uint64_t i0 = static_cast<uint64_t>(at) % sourceFrames;
      const uint64_t i1 = (i0 + 1) % sourceFrames;
      const double frac = at - std::floor(at);
      int16_t a[2];
      int16_t b[2];
      sourceFrame(i0, a);
      // Frame 0 comes from the saved copy at the wrap. Fetching it through sourceFrame() would
      // discard the block at the file's end while it may still be needed.
      if (i1 == 0) {
        std::copy(firstFrame_, firstFrame_ + channels_, b);
      } else {
        sourceFrame(i1, b);
      }
      for (uint16_t c = 0; c < channels_; ++c)
        out[c] = static_cast<int16_t>(std::lround(a[c] + (b[c] - a[c]) * frac));
    }
    position_ = (position_ + 1) % length_;
  }
}

// Reducing the count first keeps the sum below twice length_, so a huge count cannot overflow it.
void WavLoop::skip(uint64_t frames) { position_ = (position_ + frames % length_) % length_; }

}  // namespace platform::wave
