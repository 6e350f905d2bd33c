#include "platform/mm/wav_file.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <utility>

namespace platform::wave {
namespace {

uint16_t u16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t u32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

constexpr uint16_t kTagPcm = 1;
constexpr uint16_t kTagExtensible = 0xFFFE;

}  // namespace

bool readWavFile(const std::string& path, WavClip& clip, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return false;
  }
  in.seekg(0, std::ios::end);
  const uint64_t fileSize = in.tellg() < 0 ? 0 : static_cast<uint64_t>(in.tellg());
  // Reads `count` bytes at `offset`; false when the file ends before them.
  const auto readAt = [&in](uint64_t offset, void* into, size_t count) {
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(static_cast<char*>(into), static_cast<std::streamsize>(count));
    return static_cast<size_t>(in.gcount()) == count;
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
    const uint64_t size = u32(chunk + 4);
    const uint64_t available = fileSize - (offset + 8);
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      uint8_t body[26] = {};
      if (size < 16 || size > available ||
          !readAt(offset + 8, body, static_cast<size_t>(std::min<uint64_t>(size, sizeof body)))) {
        error = path + ": broken format chunk";
        return false;
      }
      uint16_t tag = u16(body);
      if (tag == kTagExtensible && size >= 26) tag = u16(body + 24);
      if (tag != kTagPcm) {
        error = path + ": not PCM";
        return false;
      }
      channels = u16(body + 2);
      rate = u32(body + 4);
      blockAlign = u16(body + 12);
      bits = u16(body + 14);
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0 && !haveData) {
      haveData = true;
      dataOffset = offset + 8;
      dataSize = std::min(size, available);  // a truncated file keeps what it has
    }
    offset += 8 + size + (size & 1);
  }

  if (!haveFormat || !haveData) {
    error = path + ": no format or no data chunk";
    return false;
  }
  if (bits != 16 || (channels != 1 && channels != 2) || blockAlign != channels * 2) {
    error = path + ": not 16-bit mono or stereo";
    return false;
  }
  if (rate < kWavLowestRate || rate > kWavHighestRate) {
    error = path + ": sample rate " + std::to_string(rate) + " is outside " +
            std::to_string(kWavLowestRate) + ".." + std::to_string(kWavHighestRate) + " samples/s";
    return false;
  }
  const uint64_t frames = dataSize / blockAlign;
  if (frames == 0) {
    error = path + ": no samples";
    return false;
  }
  if (frames > uint64_t{kWavLongestSeconds} * rate) {
    error = path + ": more than " + std::to_string(kWavLongestSeconds) + " s of sound";
    return false;
  }
  std::vector<int16_t> samples(frames * channels);
  if (!readAt(dataOffset, samples.data(), samples.size() * sizeof(int16_t))) {
    error = "cannot read " + path;
    return false;
  }
  if constexpr (std::endian::native == std::endian::big) {
    for (int16_t& v : samples) v = static_cast<int16_t>(u16(reinterpret_cast<uint8_t*>(&v)));
  }
  clip.channels = channels;
  clip.sampleRate = rate;
  clip.samples = std::move(samples);
  return true;
}

std::vector<int16_t> convertClip(const WavClip& clip, uint16_t channels, uint32_t sampleRate) {
  const size_t frames = clip.samples.size() / clip.channels;
  std::vector<int16_t> mixed(frames * channels);
  for (size_t f = 0; f < frames; ++f) {
    const int16_t* src = &clip.samples[f * clip.channels];
    int16_t* dst = &mixed[f * channels];
    if (clip.channels == channels) {
      std::copy(src, src + channels, dst);
    } else if (channels == 1) {
      dst[0] = static_cast<int16_t>((src[0] + src[1]) / 2);
    } else {
      dst[0] = dst[1] = src[0];
    }
  }
  if (clip.sampleRate == sampleRate || frames == 0) return mixed;

  const double step = static_cast<double>(clip.sampleRate) / sampleRate;
  const size_t outFrames =
      std::max<size_t>(1, static_cast<size_t>(std::llround(static_cast<double>(frames) / step)));
  std::vector<int16_t> out(outFrames * channels);
  for (size_t j = 0; j < outFrames; ++j) {
    const double position = static_cast<double>(j) * step;
    const size_t i0 = static_cast<size_t>(position) % frames;
    const size_t i1 = (i0 + 1) % frames;
    const double frac = position - std::floor(position);
    for (uint16_t c = 0; c < channels; ++c) {
      const double a = mixed[i0 * channels + c];
      const double b = mixed[i1 * channels + c];
      out[j * channels + c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
    }
  }
  return out;
}

}  // namespace platform::wave
