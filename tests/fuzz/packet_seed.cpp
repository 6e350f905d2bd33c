// Writes, or checks, the seed corpus of the packet-decode fuzz target: one
// valid packet of every kind the program sends and accepts, written by the
// program's own packet writer. Both tags; the three rates a packet carries;
// the four packets of a block; mono and stereo input; AM and FM; several
// source types and counters. With --check the files in the folder must be
// exactly these packets, so the checked-in corpus stays true to the writer.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "engine/EegPacket.h"

namespace {

struct Rate {
  std::int32_t BlockSize;
  float SampleRate;
  std::int32_t Index;
};

std::map<std::string, std::vector<std::uint8_t>> SeedPackets() {
  const Rate rates[] = {{16, 256.0f, 1}, {32, 512.0f, 2}, {64, 1024.0f, 3}};
  const std::int32_t sources[] = {1, 5, 10};
  std::map<std::string, std::vector<std::uint8_t>> seeds;
  std::int32_t counter = 0;
  for (const char* tag : {kUdpPacketTag, kTcpPacketTag}) {
    for (int r = 0; r < 3; ++r) {
      for (int sub = 0; sub < 4; ++sub) {
        EegPacket packet;
        std::strncpy(packet.Tag, tag, sizeof packet.Tag);
        packet.SourceType = sources[r];
        packet.BlockSize = rates[r].BlockSize;
        packet.SampleRate = rates[r].SampleRate;
        packet.StereoInput = sub % 2;
        packet.Modulation = 1 + r % 2;
        packet.SampleRateIndex = rates[r].Index;
        packet.Counter = counter++;
        packet.SubPacket = sub;
        for (int k = 0; k < packet.BlockSize; ++k) {
          packet.ChannelA[k] = 50.0f * std::sin(0.3f * static_cast<float>(k + sub));
          packet.ChannelB[k] = -20.0f + static_cast<float>(k) * 0.5f;
        }
        std::vector<std::uint8_t> bytes(kEegPacketLength);
        EncodeEegPacket(packet, bytes.data());
        const std::string name = std::string(tag[0] == 'U' ? "udp" : "tcp") + "-block" +
                                 std::to_string(packet.BlockSize) + "-packet" +
                                 std::to_string(sub) + ".bin";
        seeds[name] = std::move(bytes);
      }
    }
  }
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  const bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
  if (argc != 2 && !check) {
    std::fprintf(stderr, "usage: %s [--check] CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  const fs::path corpus = argv[argc - 1];
  const auto seeds = SeedPackets();
  for (const auto& [name, bytes] : seeds) {
    EegPacket decoded;
    const char* tag = name[0] == 'u' ? kUdpPacketTag : kTcpPacketTag;
    if (!DecodeEegPacket(bytes.data(), bytes.size(), tag, decoded)) {
      std::fprintf(stderr, "%s is refused by the decoder\n", name.c_str());
      return 1;
    }
  }
  if (!check) {
    fs::create_directories(corpus);
    for (const auto& [name, bytes] : seeds) {
      std::ofstream out(corpus / name, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()),
                static_cast<std::streamsize>(bytes.size()));
      if (!out) return 1;
    }
    return 0;
  }
  int faults = 0;
  std::size_t found = 0;
  for (const auto& entry : fs::directory_iterator(corpus)) {
    const std::string name = entry.path().filename().string();
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    const auto seed = seeds.find(name);
    if (seed == seeds.end()) {
      std::fprintf(stderr, "%s is no seed the writer makes\n", name.c_str());
      ++faults;
    } else if (seed->second != bytes) {
      std::fprintf(stderr, "%s differs from what the writer makes\n", name.c_str());
      ++faults;
    } else {
      ++found;
    }
  }
  if (found != seeds.size()) {
    std::fprintf(stderr, "%zu of the writer's %zu seeds are in the folder\n", found, seeds.size());
    ++faults;
  }
  return faults == 0 ? 0 : 1;
}
