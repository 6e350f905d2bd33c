// Virtual wave device paced by the steady clock: frames become due at the
// format's rate from the moment the device runs. The device's thread sleeps
// until the buffer at the front of the queue is due in full, or until a
// buffer is queued or the device starts or stops, and then moves every frame
// that is due: one wake-up per buffer, the way a card's interrupt hands one
// over.
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "platform/mm/wav_file.h"
#include "platform/mm/wave_backend.h"

namespace platform::wave {
namespace {

using SteadyClock = std::chrono::steady_clock;
constexpr size_t kChunkFrames = 1024;
constexpr int64_t kSecond = 1'000'000'000;

class PacedDevice final : public WaveBackend {
 public:
  PacedDevice(Direction direction, const WaveFormat& format, WaveQueue& queue,
              std::unique_ptr<WavReader> file)
      : direction_(direction),
        rate_(format.nSamplesPerSec),
        channels_(format.nChannels),
        blockAlign_(format.nBlockAlign),
        queue_(queue),
        file_(std::move(file)),
        chunk_(kChunkFrames * channels_) {
    if (file_ != nullptr) loop_.emplace(*file_, format.nChannels, format.nSamplesPerSec);
    // Playback runs from the open on; capture from the first start.
    if (direction_ == Direction::Playback) beginPacing();
    thread_ = std::thread([this] { run(); });
  }

  ~PacedDevice() override {
    {
      std::lock_guard lock(mutex_);
      quit_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  MMRESULT start() override {
    beginPacing();
    wake_.notify_all();
    return MMSYSERR_NOERROR;
  }

  void stop() override {
    {
      std::lock_guard lock(mutex_);
      active_ = false;
      changed_ = true;
    }
    wake_.notify_all();
  }

  // Only a thread that sleeps for want of a buffer needs waking: otherwise
  // the new buffer waits behind the front one, whose time is kept already.
  void queued(size_t) override {
    {
      std::lock_guard lock(mutex_);
      if (!queueWasEmpty_) return;
      changed_ = true;
    }
    wake_.notify_all();
  }

 private:
  void beginPacing() {
    std::lock_guard lock(mutex_);
    changed_ = true;
    if (active_) return;
    active_ = true;
    base_ = SteadyClock::now();
    framesMoved_ = 0;
    // What is queued now is what the device starts on. A playback device
    // opened with nothing queued plays silence until its first buffer comes,
    // so that buffer starts when it is queued, however late the device's
    // thread first runs.
    queueWasEmpty_ = queue_.frontRemaining() == 0;
  }

  int64_t framesDue(SteadyClock::time_point now) const {
    const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(now - base_).count();
    return ns / kSecond * rate_ + ns % kSecond * rate_ / kSecond;
  }

  // The moment frame `frames` is due (rounded up, so it is due then).
  SteadyClock::time_point dueTime(int64_t frames) const {
    const int64_t ns = frames / rate_ * kSecond + (frames % rate_ * kSecond + rate_ - 1) / rate_;
    return base_ + std::chrono::nanoseconds(ns);
  }

  void run() {
    std::unique_lock lock(mutex_);
    while (!quit_) {
      changed_ = false;
      if (!active_) {
        wake_.wait(lock, [this] { return quit_ || changed_; });
        continue;
      }
      const int64_t due = framesDue(SteadyClock::now());
      // Frames that became due while no buffer was queued are lost (capture)
      // or silence (playback), as on a card.
      if (queueWasEmpty_) skip(due - framesMoved_);
      for (int64_t pending = due - framesMoved_; pending > 0;) {
        const size_t frames = static_cast<size_t>(std::min<int64_t>(pending, kChunkFrames));
        move(frames);
        pending -= static_cast<int64_t>(frames);
      }
      framesMoved_ = due;
      const int64_t frontFrames = static_cast<int64_t>(queue_.frontRemaining() / blockAlign_);
      queueWasEmpty_ = frontFrames == 0;
      if (queueWasEmpty_) {
        wake_.wait(lock, [this] { return quit_ || changed_; });
      } else {
        wake_.wait_until(lock, dueTime(framesMoved_ + frontFrames),
                         [this] { return quit_ || changed_; });
      }
    }
  }

  // Lets `frames` frames go by without a buffer.
  void skip(int64_t frames) {
    if (frames <= 0) return;
    if (loop_) loop_->skip(static_cast<uint64_t>(frames));
    framesMoved_ += frames;
  }

  void move(size_t frames) {
    const size_t count = frames * channels_;
    auto* bytes = reinterpret_cast<uint8_t*>(chunk_.data());
    if (direction_ == Direction::Playback) {
      queue_.drain(bytes, count * sizeof(int16_t));  // played into nowhere
      return;
    }
    if (loop_) {
      loop_->fill(chunk_.data(), frames);
    } else {
      std::memset(bytes, 0, count * sizeof(int16_t));
    }
    queue_.fill(bytes, count * sizeof(int16_t));
  }

  const Direction direction_;
  const int64_t rate_;
  const size_t channels_;
  const size_t blockAlign_;
  WaveQueue& queue_;
  // The capture file and its loop in the opened format (device thread
  // only); none: silence.
  const std::unique_ptr<WavReader> file_;
  std::optional<WavLoop> loop_;
  std::vector<int16_t> chunk_;  // device thread only

  std::mutex mutex_;
  std::condition_variable wake_;
  bool quit_ = false;
  bool active_ = false;
  bool changed_ = false;  // a buffer was queued, or the device started or stopped
  bool queueWasEmpty_ = false;
  SteadyClock::time_point base_;
  int64_t framesMoved_ = 0;
  std::thread thread_;
};

}  // namespace

std::unique_ptr<WaveBackend> openPacedDevice(Direction direction, const WaveFormat& format,
                                             WaveQueue& queue, const std::string& wavPath,
                                             MMRESULT& result) {
  // Only the header is read here; the samples are read as they are captured.
  std::unique_ptr<WavReader> file;
  if (direction == Direction::Capture && !wavPath.empty()) {
    file = std::make_unique<WavReader>();
    std::string error;
    if (!file->open(wavPath, error)) {
      reportDeviceProblem("capture file: " + error);
      result = MMSYSERR_NODRIVER;
      return nullptr;
    }
  }
  result = MMSYSERR_NOERROR;
  return std::make_unique<PacedDevice>(direction, format, queue, std::move(file));
}

}  // namespace platform::wave
