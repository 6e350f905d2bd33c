#include "platform/mm/wav_file.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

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
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
      std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = path + " is not a RIFF/WAVE file";
    return false;
  }

  bool haveFormat = false;
  uint16_t channels = 0;
  uint16_t bits = 0;
  uint16_t blockAlign = 0;
  uint32_t rate = 0;
  const uint8_t* data = nullptr;
  uint64_t dataSize = 0;

  uint64_t offset = 12;
  while (offset + 8 <= bytes.size()) {
    const uint8_t* chunk = bytes.data() + offset;
    const uint64_t size = u32(chunk + 4);
    const uint64_t available = bytes.size() - (offset + 8);
    const uint8_t* body = chunk + 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) {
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
    } else if (std::memcmp(chunk, "data", 4) == 0 && data == nullptr) {
      data = body;
      dataSize = std::min(size, available);  // a truncated file keeps what it has
    }
    offset += 8 + size + (size & 1);
  }

  if (!haveFormat || data == nullptr) {
    error = path + ": no format or no data chunk";
    return false;
  }
  if (bits != 16 || (channels != 1 && channels != 2) || rate == 0 || blockAlign != channels * 2) {
    error = path + ": not 16-bit mono or stereo";
    return false;
  }
  const uint64_t frames = dataSize / blockAlign;
  if (frames == 0) {
    error = path + ": no samples";
    return false;
  }
  clip.channels = channels;
  clip.sampleRate = rate;
  clip.samples.resize(frames * channels);
  for (size_t i = 0; i < clip.samples.size(); ++i) {
    clip.samples[i] = static_cast<int16_t>(u16(data + 2 * i));
  }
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
