/*
 * Talks to the server in text over one byte stream. Registration sends a short command, waits for
 * its answer, then builds and sends the EDF header and waits again; only a second acceptance
 * raises the flag that the run loop tests before it asks for sample lines. Each block then becomes
 * one numbered line per sample. Header, line and reply all live in the shared NeuroServer state,
 * so a returned view holds only until the next call that rebuilds its buffer.
 */
#include "engine/NeuroServerLink.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "dsp/NumericConvert.h"
#include "engine/RunLoop.h"
#include "engine/StepInputs.h"
#include "model/BlockIds.h"
#include "model/StartValue.h"
#include "model/TerminalTable.h"
#include "platform/shell/clock.h"

NeuroServerState NeuroServer;
std::uint8_t NeuroServerSending = 0;

namespace {

constexpr char kOk[] = "200 OK";
constexpr std::size_t kEegReplyBytes = 10;
constexpr std::size_t kHeaderReplyBytes = 20;
constexpr std::size_t kLineReplyBytes = 40;
constexpr std::uint32_t kHeaderPauseMs = 100;

// Appends `text` left-aligned in a field of `width` blanks.
class FieldWriter {
 public:
  explicit FieldWriter(char* out) : out_(out) {}
  // Text longer than the field is cut and shorter text is padded, so later fields keep their
  // offsets whatever the value. No terminator is written.
  void Put(std::string_view text, std::size_t width) {
    const std::size_t n = std::min(text.size(), width);
    std::memcpy(out_ + at_, text.data(), n);
    std::memset(out_ + at_ + n, ' ', width - n);
    at_ += width;
  }
  // The same field for each of the six signals.
  void PerSignal(std::string_view text, std::size_t width) {
    for (int s = 0; s < kNeuroServerChannels; ++s) Put(text, width);
  }
  std::size_t Size() const { return at_; }

 private:
  char* out_;
  std::size_t at_ = 0;
};

bool SendText(platform::net::ByteStream& link, std::string_view text) {
  return link.SendBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// Reads one answer of the handshake within the time-out: Accepted when that
// read holds "200 OK" (earlier answers do not count), `refused` when it holds
// something else, NoAnswer on silence.
NeuroServerHandshake AwaitOk(platform::net::ByteStream& link, std::size_t upTo,
                             NeuroServerHandshake refused) {
  char* reply = NeuroServer.Reply;
  const std::size_t n =
      link.ReceiveBytes(reinterpret_cast<std::uint8_t*>(reply), upTo, kNeuroServerReplyTimeoutMs);
  // The read limits passed in are 10 and 20 bytes, so the terminator fits well inside the 256-byte
  // Reply.
  reply[n] = '\0';
  if (n == 0) return NeuroServerHandshake::NoAnswer;
  return std::string_view(reply, n).find(kOk) != std::string_view::npos
             ? NeuroServerHandshake::Accepted
             : refused;
}

// Wraps to 0 after 2147483647, because signed overflow would be undefined and a negative number
// would lengthen the line.
std::int32_t NextLine(std::int32_t counter) {
  return counter == std::numeric_limits<std::int32_t>::max() ? 0 : counter + 1;
}

}  // namespace

std::string_view BuildEdfHeader(std::int32_t modulation, float sampleRate) {
  char samples[16] = {};
  // The rate loses its fraction: 256.7 is written as "256". An int32 needs at most 11 characters,
  // so the conversion fits.
  const auto done = std::to_chars(samples, samples + sizeof samples - 1, TruncToInt(sampleRate));
  const std::string_view samplesText(samples, static_cast<std::size_t>(done.ptr - samples));

  FieldWriter w(NeuroServer.EdfHeaderText);
  // The order and widths of these fields are the format. The fixed part takes 256 bytes and each
  // signal another 256, so 256 + 6 * 256 = 1792, which is kEdfHeaderLength and the number written
  // in the header itself. Changing a width or the channel count breaks that sum.
  w.Put("0", 8);
  w.Put("Sound Card EEG", 80);
  w.Put(modulation == 2 ? "FM Channel Unit" : "AM Channel Unit", 80);
  w.Put("18.03.08", 8);
  w.Put("09.00.00", 8);
  w.Put("1792", 8);
  w.Put("Manufacturer", 44);
  w.Put("-1", 8);
  w.Put("1.0", 8);
  w.Put("6", 4);
  for (int s = 1; s <= kNeuroServerChannels; ++s) {
    char label[16] = "Channel   ";
    label[10] = static_cast<char>('0' + s);
    w.Put(std::string_view(label, 11), 16);
  }
  w.PerSignal("Ag/AgCl Electrode", 80);
  w.PerSignal("uV", 8);
  w.PerSignal("-2048", 8);
  w.PerSignal("2048", 8);
  w.PerSignal("-2048", 8);
  w.PerSignal("2048", 8);
  w.PerSignal("HP:0.16Hz, LP:150Hz", 80);
  w.PerSignal(samplesText, 8);
  w.PerSignal("", 32);
  NeuroServer.EdfHeaderText[w.Size()] = '\0';
  return std::string_view(NeuroServer.EdfHeaderText, w.Size());
}

// With counter 5 and values 1, -2, 3, 0, 0, 7 the line is "! 5 6 1 -2 3 0 0 7 ", 19 characters.
// The longest possible line is 87 characters plus the terminator, within the 128 of SampleLine.
std::string_view FormatNeuroServerLine(const std::int32_t (&values)[8]) {
  char* line = NeuroServer.SampleLine;
  char* const end = line + sizeof NeuroServer.SampleLine;
  char* at = line;
  *at++ = '!';
  *at++ = ' ';
  at = std::to_chars(at, end, NeuroServer.LineCounter).ptr;
  *at++ = ' ';
  *at++ = '6';
  *at++ = ' ';
  for (int i = 0; i < kNeuroServerChannels; ++i) {
    at = std::to_chars(at, end, values[i]).ptr;
    *at++ = ' ';
  }
  NeuroServer.SampleLineLength = static_cast<std::size_t>(at - line);
  *at = '\0';
  NeuroServer.LineCounter = NextLine(NeuroServer.LineCounter);
  return std::string_view(line, NeuroServer.SampleLineLength);
}

NeuroServerHandshake RegisterWithNeuroServer(platform::net::ByteStream& link,
                                             std::int32_t modulation, float sampleRate) {
  SendText(link, "eeg\n");
  const NeuroServerHandshake eeg = AwaitOk(link, kEegReplyBytes, NeuroServerHandshake::EegRefused);
  // A refusal or silence here ends the handshake before any header is built or sent.
  if (eeg != NeuroServerHandshake::Accepted) return eeg;

  const std::string_view header = BuildEdfHeader(modulation, sampleRate);
  SendText(link, "setheader ");
  Sleep(kHeaderPauseMs);
  SendText(link, header);
  SendText(link, "\n");
  const NeuroServerHandshake answer =
      AwaitOk(link, kHeaderReplyBytes, NeuroServerHandshake::HeaderRefused);
  if (answer == NeuroServerHandshake::Accepted) NeuroServerSending = 1;
  return answer;
}

void SendNeuroServerLines(platform::net::ByteStream& link, int blockSize) {
  // Adding i to the first terminal relies on the eight inputs having consecutive numbers in
  // TerminalId.
  const std::int32_t first = ToInt(TerminalId::NeuroServer_In1);
  const float* inputs[8];
  for (int i = 0; i < 8; ++i) inputs[i] = InputSamplesOf(first + i);
  std::uint8_t* reply = reinterpret_cast<std::uint8_t*>(NeuroServer.Reply);
  for (int k = 0; k < blockSize; ++k) {
    // All eight inputs are converted, but the line carries only the first six.
    for (int i = 0; i < 8; ++i) NeuroServer.Values[i] = TruncToInt(inputs[i][k]);
    const std::string_view line = FormatNeuroServerLine(NeuroServer.Values);
    SendText(link, line);
    SendText(link, "\n");
    // Answers are not examined: take what has arrived, wait for nothing.
    link.ReceiveBytes(reply, kLineReplyBytes, 0);
  }
}

void ResetNeuroServerState() {
  RestoreStartValue(NeuroServer);
  NeuroServerSending = 0;
}
