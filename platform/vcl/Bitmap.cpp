// TBitmap: 32-bit pixels in memory, Windows .bmp files on disk.
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ScreenLimits.h"
#include "platform/vcl/SysUtils.h"

class TBitmap::Device : public CanvasDevice {
 public:
  explicit Device(TBitmap& b) : b_(b) {}
  QImage* Image() override {
    b_.HoldPixels();
    return b_.image_->isNull() ? nullptr : b_.image_.get();
  }
  TPoint Origin() override { return TPoint(); }
  CanvasClip Clip() override { return {QRect(0, 0, b_.width_, b_.height_), {}}; }
  void Changed(const TRect&) override { FireEvent(b_.OnChange, &b_); }
  // A blank bitmap filled whole stays blank, in the new colour; one that
  // holds pixels is drawn on as usual, so a fill never frees and retakes them.
  bool FillWhole(const QRect& area, uint32_t rgb) override {
    if (!b_.blank_ || !area.contains(QRect(0, 0, b_.width_, b_.height_))) return false;
    b_.blank_rgb_ = rgb;
    FireEvent(b_.OnChange, &b_);
    return true;
  }

 private:
  TBitmap& b_;
};

TBitmap::TBitmap()
    : image_(std::make_unique<QImage>()),
      device_(std::make_unique<Device>(*this)),
      Canvas(new TCanvas(device_.get())) {}

TBitmap::~TBitmap() { delete Canvas; }

int TBitmap::GetWidth() const { return width_; }
int TBitmap::GetHeight() const { return height_; }
bool TBitmap::GetEmpty() const { return width_ == 0 || height_ == 0; }
void TBitmap::SetWidth(int v) { SetSize(v, GetHeight()); }
void TBitmap::SetHeight(int v) { SetSize(GetWidth(), v); }

void TBitmap::HoldPixels() {
  if (!blank_) return;
  if (width_ > 0 && height_ > 0) {
    QImage pixels(width_, height_, QImage::Format_RGB32);
    if (pixels.isNull()) throw EOutOfResources("Out of system resources");
    pixels.fill(blank_rgb_);
    *image_ = std::move(pixels);
  }
  blank_ = false;
}

bool TBitmap::Blank(uint32_t* rgb) const {
  if (blank_ && rgb) *rgb = blank_rgb_;
  return blank_;
}

void TBitmap::SetSize(int AWidth, int AHeight) {
  // A bitmap is a drawing surface: it never outgrows the largest screen.
  AWidth = std::clamp(AWidth, 0, MaxWindowWidth());
  AHeight = std::clamp(AHeight, 0, MaxWindowHeight());
  if (AWidth == 0 || AHeight == 0) AWidth = AHeight = 0;
  if (AWidth == width_ && AHeight == height_) return;
  if (AWidth == 0) {
    *image_ = QImage();
    blank_ = true;
    blank_rgb_ = 0xFFFFFFFFu;
  } else if (blank_ && (blank_rgb_ == 0xFFFFFFFFu || (AWidth <= width_ && AHeight <= height_))) {
    // New pixels are white, kept ones keep their colour: still one colour.
  } else {
    HoldPixels();
    QImage next(AWidth, AHeight, QImage::Format_RGB32);
    if (next.isNull()) throw EOutOfResources("Out of system resources");
    next.fill(0xFFFFFFFFu);
    const int w = std::min(AWidth, width_), h = std::min(AHeight, height_);
    for (int y = 0; y < h; ++y)
      std::memcpy(next.scanLine(y), image_->constScanLine(y), size_t(w) * 4);
    *image_ = std::move(next);
  }
  width_ = AWidth;
  height_ = AHeight;
  FireEvent(OnChange, this);
}

uint32_t* TBitmap::ScanLine(int y) {
  HoldPixels();
  if (y < 0 || y >= image_->height()) return nullptr;
  return reinterpret_cast<uint32_t*>(image_->scanLine(y));
}

QImage& TBitmap::Image() {
  HoldPixels();
  return *image_;
}
const QImage& TBitmap::Image() const {
  const_cast<TBitmap*>(this)->HoldPixels();
  return *image_;
}

void TBitmap::SetImage(const QImage& image) {
  *image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
  width_ = image_->width();
  height_ = image_->height();
  blank_ = false;
  FireEvent(OnChange, this);
}

void TBitmap::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    if (b == this) return;
    pixel_format_ = b->pixel_format_;
    if (b->blank_) {
      *image_ = QImage();
      width_ = b->width_;
      height_ = b->height_;
      blank_ = true;
      blank_rgb_ = b->blank_rgb_;
      FireEvent(OnChange, this);
      return;
    }
    SetImage(*b->image_);
    return;
  }
  TPersistent::Assign(Source);
}

// --- Windows bitmap files ---------------------------------------------------

namespace {
void Put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Get32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }
}  // namespace

void TBitmap::SaveToStream(std::ostream& Stream) {
  HoldPixels();
  const int w = GetWidth(), h = GetHeight();
  const int bits = pixel_format_ == pf32bit ? 32 : 24;
  const uint32_t rowBytes = ((uint32_t(w) * bits / 8) + 3u) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(h);
  std::string out;
  out.reserve(54 + imageBytes);
  out += "BM";
  Put32(out, 54 + imageBytes);
  Put16(out, 0);
  Put16(out, 0);
  Put32(out, 54);
  Put32(out, 40);
  Put32(out, uint32_t(w));
  Put32(out, uint32_t(h));  // positive: bottom-up rows
  Put16(out, 1);
  Put16(out, uint16_t(bits));
  Put32(out, 0);  // uncompressed
  Put32(out, imageBytes);
  Put32(out, 3780);  // 96 pixels per inch
  Put32(out, 3780);
  Put32(out, 0);
  Put32(out, 0);
  std::string row(rowBytes, '\0');
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(image_->constScanLine(y));
    size_t k = 0;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      row[k++] = char(p & 0xFF);
      row[k++] = char((p >> 8) & 0xFF);
      row[k++] = char((p >> 16) & 0xFF);
      if (bits == 32) row[k++] = 0;
    }
    out += row;
  }
  Stream.write(out.data(), std::streamsize(out.size()));
  if (!Stream) throw EWriteError("Stream write error");
}

void TBitmap::LoadFromStream(std::istream& Stream) {
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(Stream)),
                                        std::istreambuf_iterator<char>());
  const size_t n = data.size();
  const unsigned char* d = data.data();
  if (n < 14 + 40 || d[0] != 'B' || d[1] != 'M') Invalid();
  const uint32_t offset = Get32(d + 10);
  const uint32_t infoSize = Get32(d + 14);
  if (infoSize < 40 || 14ull + infoSize > n) Invalid();
  const int32_t width = int32_t(Get32(d + 18));
  const int32_t height = int32_t(Get32(d + 22));
  const uint16_t planes = Get16(d + 26);
  const uint16_t bits = Get16(d + 28);
  const uint32_t compression = Get32(d + 30);
  uint32_t colorsUsed = Get32(d + 46);
  if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) Invalid();
  if (bits != 8 && bits != 24 && bits != 32) Invalid();
  // Uncompressed, or 32-bit with the standard channel masks.
  if (compression == 3) {
    if (bits != 32) Invalid();
    const size_t masks = infoSize >= 52 ? 14 + 40 : 14 + infoSize;
    if (masks + 12 > n || Get32(d + masks) != 0xFF0000u || Get32(d + masks + 4) != 0xFF00u ||
        Get32(d + masks + 8) != 0xFFu)
      Invalid();
  } else if (compression != 0) {
    Invalid();
  }
  const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
  if (uint64_t(width) > 32768 || rows > 32768) Invalid();
  const uint64_t rowBytes = ((uint64_t(width) * bits / 8) + 3) & ~uint64_t(3);
  if (uint64_t(offset) + rowBytes * rows > n) Invalid();

  std::vector<uint32_t> palette;
  if (bits == 8) {
    if (colorsUsed == 0 || colorsUsed > 256) colorsUsed = 256;
    const size_t at = 14 + infoSize + (compression == 3 ? 12 : 0);
    if (at + size_t(colorsUsed) * 4 > offset) Invalid();
    palette.resize(256, 0xFF000000u);
    for (uint32_t i = 0; i < colorsUsed; ++i) {
      const unsigned char* p = d + at + i * 4;
      palette[i] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
  }

  QImage img(width, int(rows), QImage::Format_RGB32);
  if (img.isNull()) throw EOutOfResources("Out of system resources");
  for (uint64_t r = 0; r < rows; ++r) {
    const int y = height > 0 ? int(rows - 1 - r) : int(r);
    const unsigned char* src = d + offset + r * rowBytes;
    uint32_t* dst = reinterpret_cast<uint32_t*>(img.scanLine(y));
    for (int x = 0; x < width; ++x) {
      switch (bits) {
        case 8:
          dst[x] = palette[src[x]];
          break;
        case 24: {
          const unsigned char* p = src + x * 3;
          dst[x] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
          break;
        }
        default: {
          const unsigned char* p = src + x * 4;
          dst[x] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
          break;
        }
      }
    }
  }
  pixel_format_ = bits == 32 ? pf32bit : bits == 8 ? pf8bit : pf24bit;
  *image_ = std::move(img);
  width_ = image_->width();
  height_ = image_->height();
  blank_ = false;
  FireEvent(OnChange, this);
}

void TBitmap::SaveToFile(const AnsiString& FileName) {
  // Written to memory first, so a failed create leaves no partial file.
  std::ostringstream buffer;
  SaveToStream(buffer);
  const std::string bytes = buffer.str();
  std::ofstream f(FileName, std::ios::binary | std::ios::trunc);
  if (!f) {
    throw EFCreateError("Cannot create file \"" + FileName + "\". " + std::strerror(errno));
  }
  f.write(bytes.data(), std::streamsize(bytes.size()));
  f.close();
  if (!f) throw EWriteError("Stream write error: \"" + FileName + "\"");
}

void TBitmap::LoadFromFile(const AnsiString& FileName) {
  std::ifstream f(FileName, std::ios::binary);
  if (!f) throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
  LoadFromStream(f);
}
