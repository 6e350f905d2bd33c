#include "model/DesignFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "dsp/NumericConvert.h"
#include "model/CaptureFormat.h"
#include "model/DesignFileChecks.h"
#include "model/DesignFileFields.h"
#include "model/LittleEndian.h"
#include "model/SourceFilters.h"
#include "platform/shell/regular_file.h"

namespace design_file {
namespace {

static_assert(TotalBytes() == DesignFileSize);
static_assert(OffsetOf("TerminalTable") == kTerminalTableOffset);
static_assert(OffsetOf("CarrierFreq") == 32550);
static_assert(OffsetOf("SourceType") == 32620);
static_assert(OffsetOf("BlockSize") == 32737);
static_assert(OffsetOf("SampleRate") == 32741);
static_assert(OffsetOf("SourceFilterCoefs") == 40709);
static_assert(OffsetOf("RewardDnThreshold") == 42879);
static_assert(OffsetOf("SuppressGain") == 43095);
static_assert(OffsetOf("Bars4GainStep") == 43883);
static_assert(OffsetOf("BPReject") == 44124);
static_assert(OffsetOf("UDPLocalPort") == 44192);
static_assert(OffsetOf("NeuroServerPort") == 44884);
static_assert(OffsetOf("VocabularyTemplates") == 45029);
static_assert(OffsetOf("VocabularyTemplateLength") == 438629);
static_assert(OffsetOf("CarrierKeep") == 438789);
// The processing families' fields span their whole settings arrays; the
// display families list each member's fields, one member for each block.
static_assert(MembersStored("Scope", "Run") == kScopeCount);
static_assert(MembersStored("FFT", "Run") == kFFTCount);
static_assert(MembersStored("Waterfall", "Run") == kWaterfallCount);
static_assert(MembersStored("Bars", "GainDb") == kBarsCount);

// Walks the 100 bytes of one terminal record: the same order for reading
// and writing. Pointer slots are skipped; the reserved byte after the flags
// is a pad.
template <class Record, class Op>
void VisitRecord(Record& r, Op& op) {
  op.Int(r.Kind);
  op.Byte(r.Connected);
  op.Byte(r.Present);
  op.Byte(r.WireSelected);
  op.Pad(1);
  op.Pad(4);  // InShape
  op.Int(r.InNumber);
  op.Int(r.InLink);
  op.Int(r.InLevel);
  op.Pad(4);  // InBuffer
  op.Rect(r.InBounds);
  op.Pad(4);  // OutShape
  op.Int(r.OutNumber);
  op.Int(r.OutLink);
  op.Rect(r.OutBounds);
  op.Int(r.OutLevel);
  op.Pad(4);  // OutBuffer
  op.Point(r.WireStart);
  op.Point(r.WireEnd);
  op.Pad(4);  // Line
}

struct RecordWriter {
  std::uint8_t* p;
  void Int(const std::int32_t& v) {
    PutLittleEndian<std::int32_t>(p, v);
    p += 4;
  }
  void Byte(const std::uint8_t& v) { *p++ = v; }
  void Pad(std::size_t n) {
    std::memset(p, 0, n);
    p += n;
  }
  void Rect(const TermRect& r) {
    Int(r.Left);
    Int(r.Top);
    Int(r.Right);
    Int(r.Bottom);
  }
  void Point(const TermPoint& pt) {
    Int(pt.x);
    Int(pt.y);
  }
};

struct RecordReader {
  const std::uint8_t* p;
  void Int(std::int32_t& v) {
    v = GetLittleEndian<std::int32_t>(p);
    p += 4;
  }
  void Byte(std::uint8_t& v) { v = *p++; }
  void Pad(std::size_t n) { p += n; }
  void Rect(TermRect& r) {
    Int(r.Left);
    Int(r.Top);
    Int(r.Right);
    Int(r.Bottom);
  }
  void Point(TermPoint& pt) {
    Int(pt.x);
    Int(pt.y);
  }
};

// On a little-endian host a field of plain numbers is its own file image.
constexpr bool kHostIsLittleEndian = std::endian::native == std::endian::little;

bool IsPlainNumbers(FieldType type) { return kHostIsLittleEndian && type != FieldType::Terminals; }

// Writes count elements that lie together in memory at data.
void EncodeRun(FieldType type, const void* data, std::uint32_t count, std::uint8_t* out) {
  if (IsPlainNumbers(type)) {
    std::memcpy(out, data, ElementBytes(type) * count);
    return;
  }
  const std::size_t size = ElementBytes(type);
  for (std::uint32_t i = 0; i < count; ++i, out += size) {
    switch (type) {
      case FieldType::U8:
        *out = static_cast<const std::uint8_t*>(data)[i];
        break;
      case FieldType::I16:
        PutLittleEndian<std::int16_t>(out, static_cast<const std::int16_t*>(data)[i]);
        break;
      case FieldType::I32:
        PutLittleEndian<std::int32_t>(out, static_cast<const std::int32_t*>(data)[i]);
        break;
      case FieldType::F32:
        PutLittleEndian<float>(out, static_cast<const float*>(data)[i]);
        break;
      case FieldType::F64:
        PutLittleEndian<double>(out, static_cast<const double*>(data)[i]);
        break;
      case FieldType::Terminals: {
        RecordWriter writer{out};
        VisitRecord(static_cast<const TerminalRecord*>(data)[i], writer);
        break;
      }
    }
  }
}

void DecodeRun(FieldType type, void* data, std::uint32_t count, const std::uint8_t* in) {
  if (IsPlainNumbers(type)) {
    std::memcpy(data, in, ElementBytes(type) * count);
    return;
  }
  const std::size_t size = ElementBytes(type);
  for (std::uint32_t i = 0; i < count; ++i, in += size) {
    switch (type) {
      case FieldType::U8:
        static_cast<std::uint8_t*>(data)[i] = *in;
        break;
      case FieldType::I16:
        static_cast<std::int16_t*>(data)[i] = GetLittleEndian<std::int16_t>(in);
        break;
      case FieldType::I32:
        static_cast<std::int32_t*>(data)[i] = GetLittleEndian<std::int32_t>(in);
        break;
      case FieldType::F32:
        static_cast<float*>(data)[i] = GetLittleEndian<float>(in);
        break;
      case FieldType::F64:
        static_cast<double*>(data)[i] = GetLittleEndian<double>(in);
        break;
      case FieldType::Terminals: {
        RecordReader reader{in};
        VisitRecord(static_cast<TerminalRecord*>(data)[i], reader);
        break;
      }
    }
  }
}

// A field's runs follow each other on disk and lie Stride bytes apart in memory.
void EncodeField(const Field& f, std::uint8_t* out) {
  const auto* data = static_cast<const std::uint8_t*>(f.Data);
  for (std::uint32_t done = 0; done < f.Count; done += f.Run, data += f.Stride) {
    EncodeRun(f.Type, data, f.Run, out + done * ElementBytes(f.Type));
  }
}

void DecodeField(const Field& f, const std::uint8_t* in) {
  auto* data = static_cast<std::uint8_t*>(f.Data);
  for (std::uint32_t done = 0; done < f.Count; done += f.Run, data += f.Stride) {
    DecodeRun(f.Type, data, f.Run, in + done * ElementBytes(f.Type));
  }
}

template <std::size_t N>
std::string TextOf(const char (&field)[N]) {
  return std::string(field, strnlen(field, N));
}

void RunAfterRead(AfterRead hook) {
  SettingsStore& s = Settings;
  switch (hook) {
    case AfterRead::Nothing:
      break;
    case AfterRead::ForceInputBufferFrames:
      s.InputBufferFrames = kCaptureFrames;
      break;
    case AfterRead::RecomputeWaveInBufferBytes: {
      // Kept in 16 bits; formed wide so that no hostile factor overflows.
      const std::int64_t bytes = static_cast<std::int64_t>(s.InputBufferFrames) *
                                 s.WaveInBytesPerSample * s.WaveInChannels;
      s.WaveInBufferBytes = static_cast<std::int16_t>(bytes);
      break;
    }
    case AfterRead::UDPLocalPortText:
      Derived.UDPLocalPortText = std::to_string(s.UDPLocalPort);
      break;
    case AfterRead::UDPRemotePortText:
      Derived.UDPRemotePortText = std::to_string(s.UDPRemotePort);
      break;
    case AfterRead::UDPRemoteHostText:
      Derived.UDPRemoteHostText = TextOf(s.UDPRemoteHost);
      break;
    case AfterRead::UDPLocalHostText:
      Derived.UDPLocalHostText = TextOf(s.UDPLocalHost);
      break;
    case AfterRead::TCPRemoteHostText:
      Derived.TCPRemoteHostText = TextOf(s.TCPRemoteHost);
      break;
    case AfterRead::TCPRemotePortText:
      Derived.TCPRemotePortText = std::to_string(s.TCPRemotePort);
      break;
    case AfterRead::TCPLocalHostText:
      Derived.TCPLocalHostText = TextOf(s.TCPLocalHost);
      break;
    case AfterRead::TCPLocalPortText:
      Derived.TCPLocalPortText = std::to_string(s.TCPLocalPort);
      break;
  }
}

// The gain up-down positions that the gate windows show are not stored;
// they follow the stored gains (position = gain x 10).
void DeriveGateGainSteps() {
  for (int k = 1; k <= Settings.Reward.Size; ++k)
    Derived.RewardGainStep[k] = TruncToInt(std::round(Settings.Reward[k].Gain * 10.0));
  for (int k = 1; k <= Settings.Suppress.Size; ++k)
    Derived.SuppressGainStep[k] = TruncToInt(std::round(Settings.Suppress[k].Gain * 10.0));
}

constexpr std::string_view kTemporaryInfix = ".tmp.";

std::string TemporaryNameFor(const std::string& path) {
  static std::atomic<unsigned> counter{0};
  return path + std::string(kTemporaryInfix) + std::to_string(getpid()) + "." +
         std::to_string(counter++);
}

// A run of decimal digits as a number; nothing else is one.
std::optional<long long> DecimalNumber(std::string_view text) {
  long long value = 0;
  if (text.empty() ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The process id in a temporary name of base ("<base>.tmp.<pid>.<n>").
std::optional<pid_t> TemporaryFileOwner(std::string_view name, std::string_view base) {
  if (!name.starts_with(base)) return std::nullopt;
  name.remove_prefix(base.size());
  if (!name.starts_with(kTemporaryInfix)) return std::nullopt;
  name.remove_prefix(kTemporaryInfix.size());
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  const auto pid = DecimalNumber(name.substr(0, dot));
  if (!pid || !DecimalNumber(name.substr(dot + 1)) || *pid <= 0 ||
      *pid > std::numeric_limits<pid_t>::max())
    return std::nullopt;
  return static_cast<pid_t>(*pid);
}

// A process that may still be writing its file. This process is saving
// nothing while it clears leftovers, so its own id names an earlier process.
bool MaySaveNow(pid_t pid) { return pid != getpid() && (kill(pid, 0) == 0 || errno != ESRCH); }

// The path a write of path lands on: the file at the end of its chain of
// symbolic links (a relative link counts from the link's own folder), or
// path itself when it is no link. A chain that loops is left to the rename
// to refuse.
std::string LinkTarget(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path at(path);
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(at, ec)) || ec) break;
    const fs::path next = fs::read_symlink(at, ec);
    if (ec) break;
    at = next.is_absolute() ? next : at.parent_path() / next;
  }
  return at.string();
}

// Everything a design read writes: the layout and terminal tables, the
// store and the values derived on the way. Put back when it goes.
class SavedDesignState {
 public:
  SavedDesignState() : layout_(Layout), store_(Settings), derived_(Derived) {
    std::copy(std::begin(TerminalTable), std::end(TerminalTable), terminals_);
  }
  SavedDesignState(const SavedDesignState&) = delete;
  SavedDesignState& operator=(const SavedDesignState&) = delete;
  ~SavedDesignState() {
    Layout = layout_;
    Settings = store_;
    Derived = derived_;
    std::copy(std::begin(terminals_), std::end(terminals_), TerminalTable);
  }

 private:
  LayoutTables layout_;
  SettingsStore store_;
  DerivedSettings derived_;
  TerminalRecord terminals_[kTerminalCount];
};

}  // namespace
}  // namespace design_file

using namespace design_file;

int ReadDesignImage(const std::uint8_t* data, std::size_t size) {
  std::size_t offset = 0;
  for (const Field& f : kFields) {
    const std::size_t bytes = FieldBytes(f);
    if (data == nullptr || offset + bytes > size) break;
    DecodeField(f, data + offset);
    RunAfterRead(f.Hook);
    offset += bytes;
  }
  const int resets = ResetOutOfRangeValues();
  DeriveGateGainSteps();
  RecordBlockFilterCorners();
  return resets;
}

int CountOutOfRangeValues(const std::uint8_t* data, std::size_t size) {
  const auto saved = std::make_unique<SavedDesignState>();
  return ReadDesignImage(data, size);
}

std::vector<std::uint8_t> EncodeDesignImage() {
  std::vector<std::uint8_t> image(DesignFileSize);
  std::size_t offset = 0;
  for (const Field& f : kFields) {
    EncodeField(f, image.data() + offset);
    offset += FieldBytes(f);
  }
  return image;
}

std::optional<std::vector<std::uint8_t>> ReadDesignFileBytes(const std::string& path, int* error) {
  const int fd = platform::openRegularFile(path, O_RDONLY);
  if (fd < 0) {
    if (error != nullptr) *error = errno;
    return std::nullopt;
  }
  std::vector<std::uint8_t> image(DesignFileSize);
  const ssize_t got = platform::readUpTo(fd, image.data(), image.size());
  if (got < 0) {
    if (error != nullptr) *error = errno;
    close(fd);
    return std::nullopt;
  }
  close(fd);
  image.resize(static_cast<std::size_t>(got));
  return image;
}

DesignReadResult ReadDesignFile(const std::string& path) {
  DesignReadResult result;
  int error = 0;
  const auto image = ReadDesignFileBytes(path, &error);
  if (!image) {
    result.Status = error == ENOENT ? DesignReadStatus::Missing : DesignReadStatus::Unreadable;
    return result;
  }
  result.Short = image->size() < DesignFileSize;
  result.ResetCount = ReadDesignImage(image->data(), image->size());
  return result;
}

bool WriteDesignFile(const std::string& path, int* error) {
  const std::vector<std::uint8_t> image = EncodeDesignImage();
  // A link is kept: the file it leads to is the one replaced.
  const std::string target = LinkTarget(path);
  const std::string temporary = TemporaryNameFor(target);
  // Only a file is replaced, never a FIFO, device or folder in its place.
  struct stat existing {};
  const bool exists = stat(target.c_str(), &existing) == 0;
  if (exists && !S_ISREG(existing.st_mode)) {
    if (error != nullptr) *error = platform::notARegularFileError(existing.st_mode);
    return false;
  }
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  // A replaced file keeps its permissions; a new one has the user's
  // default (the open's 0666 less the umask).
  const bool ok =
      fd >= 0 && platform::finishReplacement(
                     fd, temporary, target,
                     std::string_view(reinterpret_cast<const char*>(image.data()), image.size()),
                     exists ? std::optional<mode_t>(existing.st_mode & 07777) : std::nullopt);
  if (!ok && error != nullptr) *error = errno;
  return ok;
}

std::string FreeDesignFileNameBeside(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path at(path);
  for (unsigned n = 1;; ++n) {
    fs::path beside = at;
    beside.replace_filename(at.stem().string() + "-" + std::to_string(n) + at.extension().string());
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(beside, ec))) return beside.string();
  }
}

void RemoveLeftoverTemporaryFiles(const std::string& path) {
  namespace fs = std::filesystem;
  const fs::path target(path);
  const std::string base = target.filename().string();
  if (base.empty()) return;
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::optional<pid_t> owner = TemporaryFileOwner(name, base);
    if (!owner || MaySaveNow(*owner)) continue;
    std::error_code kind;
    if (!fs::is_regular_file(it->symlink_status(kind)) || kind) continue;
    unlink(it->path().c_str());
  }
}

DesignReadResult LoadOrCreateDesignFile(const std::string& path) {
  RemoveLeftoverTemporaryFiles(path);
  DesignReadResult result = ReadDesignFile(path);
  if (result.Status == DesignReadStatus::Missing) result.Created = WriteDesignFile(path);
  return result;
}

std::optional<std::size_t> DesignFieldOffset(std::string_view name) {
  const std::size_t offset = OffsetOf(name);
  if (offset >= DesignFileSize) return std::nullopt;
  return offset;
}
