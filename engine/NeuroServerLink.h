// The NeuroServer link: the EDF header that describes the six channels, the
// handshake that registers the program as an EEG source, and the run stage
// that sends one sample line per sample of every block.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/net/socket_ports.h"

inline constexpr std::size_t kEdfHeaderLength = 1792;
inline constexpr int kNeuroServerChannels = 6;
// Waits for the server's answers during the handshake.
inline constexpr int kNeuroServerReplyTimeoutMs = 2000;

struct NeuroServerState {
  // The number of the next sample line; never reset.
  std::int32_t LineCounter = 0;
  // The current sample of In1..In8, truncated toward zero.
  std::int32_t Values[8] = {};
  // The current sample line, without its line feed, and its length.
  char SampleLine[128] = {};
  std::size_t SampleLineLength = 0;
  char EdfHeaderText[kEdfHeaderLength + 1] = {};
  // Receive buffer of the connection.
  char Reply[256] = {};
};

extern NeuroServerState NeuroServer;
// 1 once the server has accepted the header.
extern std::uint8_t NeuroServerSending;
// The link's state as at program start.
void ResetNeuroServerState();

// Builds EdfHeaderText for the modulation (2: FM, else AM) and the rate.
std::string_view BuildEdfHeader(std::int32_t modulation, float sampleRate);

// Sets SampleLine to "! <counter> 6 v1 v2 v3 v4 v5 v6 " from the first six
// values and raises LineCounter.
std::string_view FormatNeuroServerLine(const std::int32_t (&values)[8]);

enum class NeuroServerHandshake { Accepted, EegRefused, HeaderRefused, NoAnswer };

// Registers as an EEG source on a connected stream: "eeg\n", then
// "setheader " + header + "\n", each answered by "200 OK" within the time-out.
// Sets NeuroServerSending to 1 only when both were accepted.
NeuroServerHandshake RegisterWithNeuroServer(platform::net::ByteStream& link,
                                             std::int32_t modulation, float sampleRate);

// Run stage: the block's sample lines from the NeuroServer block's inputs.
// The server's per-line answers are read without waiting and discarded.
void SendNeuroServerLines(platform::net::ByteStream& link, int blockSize);
