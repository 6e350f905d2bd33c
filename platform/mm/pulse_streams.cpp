// The sound card through the sound server's own client library (libpulse).
// Every stream has a connection of its own: the library's thread (a
// threaded main loop) and a context on the server, so a stream's callbacks
// never wait for another stream's.
//
// Playback pushes: each buffer the program queues is written to the server
// at once and is done as soon as the server has it; the server holds what
// is ahead and plays it in time. A buffer written at the program's pace is
// heard a margin (kLeadMs) after it was written: the stream starts at the
// first buffer with that much silence before it, and a buffer that comes at
// the pace (half a buffer or more after the one before) while the server
// holds more than the margin ahead (the first such buffer, or the second in a
// row) goes back over the excess; one that finds it empty for the second time in a row goes
// the margin ahead of what is heard. Buffers written together are all played. The stream never
// waits to refill after running dry (pre-buffering off): its play position runs on, so sound
// written late is heard at its own time and the server drops the late part
// of it; one late turn does not delay every later one.
// Capture takes small fragments (kFragmentMs) and fills the queued buffers
// as they come.
#include <pulse/pulseaudio.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "platform/mm/sound_card.h"
#include "platform/mm/sound_trace.h"

namespace platform::wave {
namespace {

// What the server holds ahead of what is heard when a buffer comes at the
// program's pace, its own buffer in front of the card (kServerBufferMs)
// included. A busy machine delays the program's thread by up to about this
// much without a gap. More than this by kLeadSlackMs is taken back.
constexpr int kLeadMs = 45;
constexpr int kLeadSlackMs = 15;
// The server's own buffer in front of the sound card: the stream's target
// length is set so that the server keeps about this much rendered ahead.
constexpr int kServerBufferMs = 10;
constexpr int kFragmentMs = 10;
constexpr pa_usec_t kMostPending = 4 * PA_USEC_PER_SEC;
// The built-in synthesizer's stream asks for sound as it plays: the server
// keeps this much written ahead of what is heard.
constexpr int kRenderTargetMs = 60;
constexpr pa_usec_t kAnswerWithin = 3 * PA_USEC_PER_SEC;

constexpr char kEnded[] = " stream ended: the sound server or the sound card is gone";

std::string serverProblem(pa_context* context) {
  return std::string("sound server: ") + pa_strerror(pa_context_errno(context));
}

uint32_t bytesOf(int ms, const pa_sample_spec& spec) {
  return static_cast<uint32_t>(
      pa_usec_to_bytes(static_cast<pa_usec_t>(ms) * PA_USEC_PER_MSEC, &spec));
}

}  // namespace

class PulseConnection {
 public:
  pa_threaded_mainloop* loop = nullptr;
  pa_context* context = nullptr;

  ~PulseConnection() {
    stop();
    if (context != nullptr) {
      pa_context_disconnect(context);
      pa_context_unref(context);
    }
    if (loop != nullptr) pa_threaded_mainloop_free(loop);
  }

  // Ends the library's thread: no callback runs after it.
  void stop() {
    if (running_) pa_threaded_mainloop_stop(loop);
    running_ = false;
  }

  bool start() {
    running_ = pa_threaded_mainloop_start(loop) >= 0;
    return running_;
  }

  // Under the loop's lock: waits until `done` holds, or for a few seconds.
  // False when the time ran out.
  template <class Done>
  bool waitFor(Done done) {
    struct Deadline {
      pa_threaded_mainloop* loop;
      bool passed = false;
    } deadline{loop};
    pa_time_event* timer = pa_context_rttime_new(
        context, pa_rtclock_now() + kAnswerWithin,
        [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* self) {
          auto* d = static_cast<Deadline*>(self);
          d->passed = true;
          pa_threaded_mainloop_signal(d->loop, 0);
        },
        &deadline);
    while (!done() && !deadline.passed) pa_threaded_mainloop_wait(loop);
    if (timer != nullptr) pa_threaded_mainloop_get_api(loop)->time_free(timer);
    return !deadline.passed || done();
  }

  static void signal(void* loop) {
    pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0);
  }

 private:
  bool running_ = false;
};

void PulseConnectionEnd::operator()(PulseConnection* connection) const { delete connection; }

namespace {

class LoopLock {
 public:
  explicit LoopLock(pa_threaded_mainloop* loop) : loop_(loop) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

// One stream on its own connection: connects it, waits until the server has
// made it, and takes it down with its connection.
class PulseStream {
 public:
  explicit PulseStream(PulseLink link) : link_(std::move(link)) {}

  ~PulseStream() {
    if (stream_ != nullptr) {
      {
        LoopLock lock(link_->loop);
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_read_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        pa_stream_set_underflow_callback(stream_, nullptr, nullptr);
        pa_stream_set_overflow_callback(stream_, nullptr, nullptr);
        pa_stream_disconnect(stream_);
      }
      link_->stop();
      pa_stream_unref(stream_);
    }
  }
  PulseStream(const PulseStream&) = delete;
  PulseStream& operator=(const PulseStream&) = delete;

  // Under the loop's lock: makes the stream and connects it, playback or
  // capture, on the server's default device. Empty, or why it failed.
  std::string connect(const char* name, Direction direction, const pa_sample_spec& spec,
                      const pa_buffer_attr& attr, pa_stream_flags_t flags) {
    stream_ = pa_stream_new(link_->context, name, &spec, nullptr);
    if (stream_ == nullptr) return serverProblem(link_->context);
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* loop) { PulseConnection::signal(loop); }, link_->loop);
    const int r =
        direction == Direction::Capture
            ? pa_stream_connect_record(stream_, nullptr, &attr, flags)
            : pa_stream_connect_playback(stream_, nullptr, &attr, flags, nullptr, nullptr);
    if (r < 0) return serverProblem(link_->context);
    const bool answered = link_->waitFor([this] {
      const pa_stream_state_t state = pa_stream_get_state(stream_);
      return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    if (!answered) return "sound server: no answer";
    if (pa_stream_get_state(stream_) != PA_STREAM_READY) return serverProblem(link_->context);
    return {};
  }

  // Under the loop's lock: whether the stream and the server are there.
  bool alive() const {
    return pa_stream_get_state(stream_) == PA_STREAM_READY &&
           pa_context_get_state(link_->context) == PA_CONTEXT_READY;
  }

  pa_threaded_mainloop* loop() const { return link_->loop; }
  pa_stream* stream() const { return stream_; }

 private:
  PulseLink link_;  // declared first: outlives the stream
  pa_stream* stream_ = nullptr;
};

pa_sample_spec specOf(const WaveFormat& format) {
  return {PA_SAMPLE_S16LE, format.nSamplesPerSec, static_cast<uint8_t>(format.nChannels)};
}

void traceDeviceLatency(Direction direction, const pa_buffer_attr* attr, const pa_sample_spec& spec,
                        uint32_t playbackLead) {
  if (attr == nullptr) return;
  const auto frames = [&](uint32_t bytes) {
    return static_cast<std::int64_t>(bytes / pa_frame_size(&spec));
  };
  if (direction == Direction::Capture) {
    traceSound(TraceEvent::DeviceLatency, frames(attr->fragsize), 0);
  } else {
    traceSound(TraceEvent::DeviceLatency, 0, frames(playbackLead));
  }
}

class PulseWaveDevice final : public WaveBackend {
 public:
  PulseWaveDevice(PulseLink link, Direction direction, const WaveFormat& format, WaveQueue& queue)
      : stream_(std::move(link)),
        direction_(direction),
        spec_(specOf(format)),
        blockAlign_(format.nBlockAlign),
        queue_(queue),
        maxPending_(pa_usec_to_bytes(kMostPending, &spec_)) {}

  MMRESULT open() {
    LoopLock lock(stream_.loop());
    const bool capture = direction_ == Direction::Capture;
    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.fragsize = capture ? bytesOf(kFragmentMs, spec_) : static_cast<uint32_t>(-1);
    // With latency adjusting, the server keeps half of what is left of the
    // target length after two requests rendered ahead.
    attr.minreq = capture ? static_cast<uint32_t>(-1) : bytesOf(kServerBufferMs / 2, spec_);
    attr.tlength = capture ? static_cast<uint32_t>(-1) : bytesOf(3 * kServerBufferMs, spec_);
    attr.prebuf = capture ? static_cast<uint32_t>(-1) : 0;
    const pa_stream_flags_t flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY |
                                       PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE);
    const std::string problem = stream_.connect(capture ? "Varelium capture" : "Varelium playback",
                                                direction_, spec_, attr, flags);
    if (!problem.empty()) {
      reportDeviceProblem(problem);
      return MMSYSERR_NODRIVER;
    }
    pa_stream* s = stream_.stream();
    if (capture) {
      pa_stream_set_read_callback(s, &PulseWaveDevice::readable, this);
      pa_stream_set_overflow_callback(
          s, [](pa_stream*, void*) { traceSound(TraceEvent::Overrun, 0); }, nullptr);
    } else {
      pa_stream_set_underflow_callback(
          s, [](pa_stream*, void*) { traceSound(TraceEvent::Underrun, 0); }, nullptr);
    }
    traceDeviceLatency(direction_, pa_stream_get_buffer_attr(s), spec_, bytesOf(kLeadMs, spec_));
    return MMSYSERR_NOERROR;
  }

  // Capture that came before the reset is not kept for after it.
  void stop() override {
    LoopLock lock(stream_.loop());
    pending_.clear();
  }

  MMRESULT start() override {
    LoopLock lock(stream_.loop());
    if (!stream_.alive()) {
      reportDeviceProblem(std::string(direction_ == Direction::Capture ? "capture" : "playback") +
                          kEnded);
      return MMSYSERR_NODRIVER;
    }
    // The stream runs from the first start to the close; the queue decides
    // whether captured frames are kept.
    if (!started_) {
      pa_operation* uncorked = pa_stream_cork(stream_.stream(), 0, nullptr, nullptr);
      if (uncorked != nullptr) pa_operation_unref(uncorked);
    }
    started_ = true;
    return MMSYSERR_NOERROR;
  }

  void queued(size_t bytes) override {
    if (direction_ == Direction::Capture) {
      LoopLock lock(stream_.loop());
      fillQueued();
      return;
    }
    traceSound(TraceEvent::Queued, static_cast<std::int64_t>(bytes / blockAlign_));
    LoopLock lock(stream_.loop());
    pa_stream* s = stream_.stream();
    if (!stream_.alive()) {
      // Nothing will take them: the capture reports the loss.
      queue_.returnAll();
      return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (first_) {
      writeSilence(bytesOf(kLeadMs, spec_));
      traceSound(TraceEvent::ServerAhead, static_cast<std::int64_t>(framesOf(kLeadMs)));
    } else if (now - lastWrite_ >= bufferTime(bytes) / 2) {
      keepLead();
    }
    lastWrite_ = now;
    writeQueued();
    if (first_) {
      pa_operation* uncorked = pa_stream_cork(s, 0, nullptr, nullptr);
      if (uncorked != nullptr) pa_operation_unref(uncorked);
      first_ = false;
    }
  }

 private:
  std::chrono::nanoseconds bufferTime(size_t bytes) const {
    return std::chrono::microseconds(pa_bytes_to_usec(bytes, &spec_));
  }
  size_t framesOf(int ms) const { return bytesOf(ms, spec_) / blockAlign_; }

  // What the server holds ahead of what is heard, on a buffer that comes at
  // the pace. More than the margin and its slack at the first such buffer
  // (what the writer queued before it found its pace, silence as a run
  // starts), or at two in a row later (one reading can be off while the
  // server's timing is updated), and the buffer goes back over what is
  // beyond the margin. Found empty at two
  // such buffers in a row, the stream has fallen behind for good (its start
  // was late, or its capture lost time), not just after one late turn: the
  // buffer goes the margin ahead of what is heard now.
  void keepLead() {
    pa_usec_t ahead = 0;
    int negative = 0;
    if (pa_stream_get_latency(stream_.stream(), &ahead, &negative) != 0) return;
    if (negative != 0) ahead = 0;
    const size_t bytes = pa_usec_to_bytes(ahead, &spec_);
    traceSound(TraceEvent::ServerAhead, static_cast<std::int64_t>(bytes / blockAlign_));
    emptyInARow_ = ahead == 0 ? emptyInARow_ + 1 : 0;
    if (emptyInARow_ >= 2) {
      emptyInARow_ = 0;
      reanchor_ = true;
      return;
    }
    const bool over = ahead > static_cast<pa_usec_t>(kLeadMs + kLeadSlackMs) * PA_USEC_PER_MSEC;
    overInARow_ = over ? overInARow_ + 1 : 0;
    const bool firstPaced = !paced_;
    paced_ = true;
    if (overInARow_ < (firstPaced ? 1 : 2)) return;
    overInARow_ = 0;
    const size_t excess = bytes - bytesOf(kLeadMs, spec_);
    seekBack_ = static_cast<int64_t>(excess - excess % blockAlign_);
  }

  void writeSilence(size_t bytes) {
    std::vector<uint8_t> silence(bytes - bytes % blockAlign_, 0);
    pa_stream_write(stream_.stream(), silence.data(), silence.size(), nullptr, 0, PA_SEEK_RELATIVE);
  }

  // Writes every queued buffer to the server; each is done once written.
  void writeQueued() {
    pa_stream* s = stream_.stream();
    for (;;) {
      void* data = nullptr;
      size_t room = static_cast<size_t>(-1);
      if (pa_stream_begin_write(s, &data, &room) < 0 || data == nullptr) break;
      room -= room % blockAlign_;
      const size_t taken = queue_.take(static_cast<uint8_t*>(data), room);
      if (taken == 0) {
        pa_stream_cancel_write(s);
        break;
      }
      // Ahead of what is heard now, the server's own buffer aside.
      const int64_t offset =
          reanchor_ ? static_cast<int64_t>(bytesOf(kLeadMs - kServerBufferMs, spec_)) : -seekBack_;
      const pa_seek_mode_t from = reanchor_ ? PA_SEEK_RELATIVE_ON_READ : PA_SEEK_RELATIVE;
      seekBack_ = 0;
      reanchor_ = false;
      if (pa_stream_write(s, data, taken, nullptr, offset, from) < 0) break;
    }
    // What the server did not take is returned: the stream is gone.
    if (queue_.size() > 0) queue_.returnAll();
  }

  // The library's thread: takes what the server captured.
  static void readable(pa_stream* s, size_t, void* self) {
    auto* device = static_cast<PulseWaveDevice*>(self);
    std::vector<uint8_t>& pending = device->pending_;
    const void* data = nullptr;
    size_t bytes = 0;
    while (pa_stream_readable_size(s) > 0 && pa_stream_peek(s, &data, &bytes) == 0 && bytes > 0) {
      // A hole in the capture is silence.
      if (data != nullptr) {
        const auto* from = static_cast<const uint8_t*>(data);
        pending.insert(pending.end(), from, from + bytes);
      } else {
        pending.insert(pending.end(), bytes, 0);
      }
      pa_stream_drop(s);
    }
    device->fillQueued();
  }

  // Under the loop's lock: moves what was captured into the queued
  // buffers. What no buffer takes yet waits for the next one, so a program
  // that queues its next buffer late gets every frame in order and catches
  // up, rather than its capture falling behind the playback for good;
  // stopped, the capture is dropped.
  void fillQueued() {
    if (!queue_.running()) {
      pending_.clear();
      return;
    }
    const size_t stored = pending_.empty() ? 0 : queue_.fill(pending_.data(), pending_.size());
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(stored));
    if (pending_.size() > maxPending_) {
      traceSound(TraceEvent::Overrun, 1);
      pending_.erase(pending_.begin(), pending_.end() - static_cast<std::ptrdiff_t>(maxPending_));
    }
  }

  PulseStream stream_;
  const Direction direction_;
  const pa_sample_spec spec_;
  const size_t blockAlign_;
  WaveQueue& queue_;
  bool started_ = false;  // capture
  // Playback, under the loop's lock: whether no buffer came yet, when the
  // last one came, how far the next write goes back over what the server
  // holds or whether it goes the margin ahead of what is heard, and the
  // paced buffers in a row that found the server empty.
  bool first_ = true;
  std::chrono::steady_clock::time_point lastWrite_;
  int64_t seekBack_ = 0;
  int emptyInARow_ = 0;
  int overInARow_ = 0;
  bool paced_ = false;  // a buffer came at the pace
  bool reanchor_ = false;
  // Capture, under the loop's lock: frames no queued buffer has taken yet,
  // at most a few seconds' worth.
  std::vector<uint8_t> pending_;
  const size_t maxPending_ = 0;
};

class PulseRenderStream final : public RenderStream {
 public:
  PulseRenderStream(PulseLink link, RenderFunction render, void* context)
      : stream_(std::move(link)), render_(render), context_(context) {}

  std::string open(double rate) {
    LoopLock lock(stream_.loop());
    spec_ = {PA_SAMPLE_S16LE, static_cast<uint32_t>(rate), 2};
    pa_buffer_attr attr;
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = bytesOf(kRenderTargetMs, spec_);
    attr.prebuf = static_cast<uint32_t>(-1);
    attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(-1);
    const std::string problem = stream_.connect(
        "Varelium synthesizer", Direction::Playback, spec_, attr,
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_START_CORKED));
    if (!problem.empty()) return problem;
    pa_stream_set_write_callback(stream_.stream(), &PulseRenderStream::writable, this);
    pa_stream_set_underflow_callback(
        stream_.stream(), [](pa_stream*, void*) { traceSound(TraceEvent::Underrun, 1); }, nullptr);
    // Asked for sound from now on.
    writable(stream_.stream(), pa_stream_writable_size(stream_.stream()), this);
    pa_operation* started = pa_stream_cork(stream_.stream(), 0, nullptr, nullptr);
    if (started != nullptr) pa_operation_unref(started);
    return {};
  }

  bool ended() override {
    LoopLock lock(stream_.loop());
    return !stream_.alive();
  }

 private:
  static void writable(pa_stream* s, size_t bytes, void* self) {
    auto* stream = static_cast<PulseRenderStream*>(self);
    const size_t frameBytes = pa_frame_size(&stream->spec_);
    while (bytes >= frameBytes) {
      void* data = nullptr;
      size_t room = bytes;
      if (pa_stream_begin_write(s, &data, &room) < 0 || data == nullptr) return;
      room -= room % frameBytes;
      if (room == 0) {
        pa_stream_cancel_write(s);
        return;
      }
      stream->render_(stream->context_, static_cast<int16_t*>(data), room / frameBytes);
      if (pa_stream_write(s, data, room, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
      bytes -= room;
    }
  }

  PulseStream stream_;
  RenderFunction render_;
  void* context_;
  pa_sample_spec spec_{};
};

}  // namespace

PulseLink connectPulse(std::string& problem) {
  PulseLink link(new PulseConnection);
  link->loop = pa_threaded_mainloop_new();
  if (link->loop == nullptr) {
    problem = "sound server: the client library cannot start";
    return nullptr;
  }
  link->context = pa_context_new(pa_threaded_mainloop_get_api(link->loop), "Varelium");
  if (link->context == nullptr) {
    problem = "sound server: the client library cannot start";
    return nullptr;
  }
  pa_context_set_state_callback(
      link->context, [](pa_context*, void* loop) { PulseConnection::signal(loop); }, link->loop);
  // Only a server that is there is used; the library never starts one.
  if (pa_context_connect(link->context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    problem = serverProblem(link->context);
    return nullptr;
  }
  LoopLock lock(link->loop);
  if (!link->start()) {
    problem = "sound server: the client library cannot start";
    return nullptr;
  }
  PulseConnection& c = *link;
  const bool answered = c.waitFor([&c] {
    const pa_context_state_t state = pa_context_get_state(c.context);
    return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
  });
  if (!answered) {
    problem = "sound server: no answer";
    return nullptr;
  }
  if (pa_context_get_state(c.context) != PA_CONTEXT_READY) {
    problem = serverProblem(c.context);
    return nullptr;
  }
  return link;
}

std::unique_ptr<WaveBackend> openPulse(PulseLink link, Direction direction,
                                       const WaveFormat& format, WaveQueue& queue,
                                       MMRESULT& result) {
  auto device = std::make_unique<PulseWaveDevice>(std::move(link), direction, format, queue);
  result = device->open();
  if (result != MMSYSERR_NOERROR) return nullptr;
  return device;
}

std::unique_ptr<RenderStream> openPulseRender(PulseLink link, double rate, RenderFunction render,
                                              void* context, std::string& problem) {
  auto stream = std::make_unique<PulseRenderStream>(std::move(link), render, context);
  problem = stream->open(rate);
  if (!problem.empty()) return nullptr;
  return stream;
}

}  // namespace platform::wave
