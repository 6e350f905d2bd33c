// MIDI output through the ALSA sequencer: a client of our own with one
// output port, connected to the chosen port of another client (a software
// or hardware synthesizer).
#include <alsa/asoundlib.h>
#include <unistd.h>

#include <algorithm>

#include "platform/mm/midi_backend.h"
#include "platform/mm/midi_out.h"

namespace platform::midi {
namespace {

constexpr const char* kSequencerDevice = "/dev/snd/seq";
// A loopback client that passes on what it receives and makes no sound, so playablePorts drops it.
constexpr const char* kThroughClient = "Midi Through";

// A port needs both bits: one allows writing to it, the other the subscription that open makes.
constexpr unsigned kWritable = SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_SUBS_WRITE;
constexpr unsigned kSynthTypes = SND_SEQ_PORT_TYPE_SYNTH | SND_SEQ_PORT_TYPE_SYNTHESIZER |
                                 SND_SEQ_PORT_TYPE_DIRECT_SAMPLE | SND_SEQ_PORT_TYPE_SAMPLE;

// ALSA reports on stderr what it fails to open; the caller reports it once.
void quietAlsa(const char*, int, const char*, int, const char*, ...) {}

// The caller owns the returned handle and must close it; null means no sequencer could be opened.
snd_seq_t* openSequencer() {
  // Without the device node there is no sequencer to ask.
  if (access(kSequencerDevice, R_OK | W_OK) != 0) return nullptr;
  // The handler is process-wide and has to be in place before the open that may fail.
  snd_lib_error_set_handler(quietAlsa);
  snd_seq_t* seq = nullptr;
  if (snd_seq_open(&seq, "default", SND_SEQ_OPEN_OUTPUT, 0) < 0) return nullptr;
  return seq;
}

class SequencerPortDevice final : public MidiBackend {
 public:
  ~SequencerPortDevice() override {
    if (parser_ != nullptr) snd_midi_event_free(parser_);
    if (seq_ != nullptr) snd_seq_close(seq_);
  }

  // A failure at any step leaves the earlier pieces in the members; the destructor frees them when
  // openSequencerPort drops the device.
  MMRESULT open(const SequencerPort& target) {
    seq_ = openSequencer();
    if (seq_ == nullptr) {
      reportMidiProblem("the ALSA sequencer cannot be opened");
      return MMSYSERR_NODRIVER;
    }
    snd_seq_set_client_name(seq_, "Varelium");
    // Readable and open to subscription, since events leave through this port for the one
    // connected to it.
    port_ = snd_seq_create_simple_port(
        seq_, "MIDI Out", SND_SEQ_PORT_CAP_READ | SND_SEQ_PORT_CAP_SUBS_READ,
        SND_SEQ_PORT_TYPE_MIDI_GENERIC | SND_SEQ_PORT_TYPE_APPLICATION);
    if (port_ < 0 || snd_seq_connect_to(seq_, port_, target.client, target.port) < 0) {
      reportMidiProblem("the ALSA sequencer port " + std::to_string(target.client) + ":" +
                        std::to_string(target.port) + " does not accept a connection");
      return MIDIERR_NODEVICE;
    }
    if (snd_midi_event_new(16, &parser_) < 0) return MMSYSERR_NOMEM;
    return MMSYSERR_NOERROR;
  }

  void send(uint8_t status, uint8_t data1, uint8_t data2, int length) override {
    const unsigned char bytes[3] = {status, data1, data2};
    snd_seq_event_t event;
    snd_seq_ev_clear(&event);
    // Clears running status and any half-parsed message, so each send is encoded on its own.
    snd_midi_event_reset_encode(parser_);
    // The encoder returns the number of bytes it consumed; a message it does not take whole is
    // dropped, as send has no result to report it with.
    if (snd_midi_event_encode(parser_, bytes, length, &event) != length) return;
    snd_seq_ev_set_source(&event, port_);
    // The event goes to the subscribers of our port, which open connected to the target. Direct
    // output skips both the event queue and the client's output buffer, so no drain call is
    // needed.
    snd_seq_ev_set_subs(&event);
    snd_seq_ev_set_direct(&event);
    snd_seq_event_output_direct(seq_, &event);
  }

 private:
  snd_seq_t* seq_ = nullptr;
  int port_ = -1;
  snd_midi_event_t* parser_ = nullptr;
};

}  // namespace

std::vector<SequencerPort> playablePorts(std::vector<SequencerPort> ports) {
  std::erase_if(ports, [](const SequencerPort& p) {
    return p.client == SND_SEQ_CLIENT_SYSTEM || p.clientName == kThroughClient ||
           (p.capabilities & kWritable) != kWritable ||
           (p.capabilities & SND_SEQ_PORT_CAP_NO_EXPORT) != 0;
  });
  // Stable, so each group keeps its order: application A, synth B, application C, synth D become
  // B, D, A, C.
  std::stable_partition(ports.begin(), ports.end(),
                        [](const SequencerPort& p) { return (p.type & kSynthTypes) != 0; });
  return ports;
}

std::vector<SequencerPort> sequencerPorts() {
  snd_seq_t* seq = openSequencer();
  if (seq == nullptr) return {};
  std::vector<SequencerPort> ports;
  const int self = snd_seq_client_id(seq);
  snd_seq_client_info_t* client;
  snd_seq_port_info_t* port;
  snd_seq_client_info_alloca(&client);
  snd_seq_port_info_alloca(&port);
  // The query moves to the next id above the one set, so -1 starts it at client 0; the port number
  // is reset the same way for each client.
  snd_seq_client_info_set_client(client, -1);
  while (snd_seq_query_next_client(seq, client) >= 0) {
    const int id = snd_seq_client_info_get_client(client);
    if (id == self) continue;
    snd_seq_port_info_set_client(port, id);
    snd_seq_port_info_set_port(port, -1);
    while (snd_seq_query_next_port(seq, port) >= 0) {
      ports.push_back({id, snd_seq_port_info_get_port(port), snd_seq_client_info_get_name(client),
                       snd_seq_port_info_get_name(port), snd_seq_port_info_get_type(port),
                       snd_seq_port_info_get_capability(port)});
    }
  }
  snd_seq_close(seq);
  return playablePorts(std::move(ports));
}

std::unique_ptr<MidiBackend> openSequencerPort(const SequencerPort& target, MMRESULT& result) {
  auto device = std::make_unique<SequencerPortDevice>();
  result = device->open(target);
  if (result != MMSYSERR_NOERROR) return nullptr;
  return device;
}

}  // namespace platform::midi
