// TBitmap: 32-bit pixels in memory, Windows .bmp files on disk.
#include <QImage>
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/ScreenLimits.h"
#include "platform/vcl/SysUtils.h"

// Holds a picture in one of two ways: as a single colour without pixels while blank_ is set, or as
// a 32-bit store seen through a window at (ox_, oy_) of the bitmap's size. The canvas draws
// through the nested device, which gives a blank bitmap real pixels when asked for its image. A
// scroll along one axis moves the window inside a larger store, and Settle cuts the store back to
// the window where a plain image is needed, as when saving a .bmp. Code that touches the pixels
// calls HoldPixels first, then adds the window's origin or settles the store.
class TBitmap::Device : public CanvasDevice {
 public:
  explicit Device(TBitmap& b) : b_(b) {}
  QImage* Image() override {
    b_.HoldPixels();
    // A bitmap of zero size has no image even after HoldPixels, and the null tells the canvas that
    // there is nothing to draw on.
    return b_.image_->isNull() ? nullptr : b_.image_.get();
  }
  TPoint Origin() override { return TPoint(b_.ox_, b_.oy_); }
  CanvasClip Clip() override { return {Window(), {}}; }
  QRect Extent() override { return Window(); }
  void Changed(const TRect&) override { FireEvent(b_.OnChange, &b_); }
  // A blank bitmap filled whole stays blank, in the new colour; one that
  // holds pixels is drawn on as usual, so a fill never frees and retakes them.
  bool FillWhole(const QRect& area, uint32_t rgb) override {
    // False hands the fill back to the canvas, which then draws it row by row and takes the pixels
    // through Image().
    if (!area.contains(Window())) return false;
    if (!b_.blank_) {
      // The canvas still has to write the fill; announcing it first spares a copy of shared pixels
      // that are about to be replaced.
      WillOverwrite(area);
      return false;
    }
    b_.blank_rgb_ = rgb;
    FireEvent(b_.OnChange, &b_);
    return true;
  }
  void WillOverwrite(const QRect& area) override {
    const QRect a = area & Window();
    // QRect's right() and bottom() are inclusive while TRect's Right and Bottom are exclusive,
    // hence the + 1. With ox_ = 100 and a width of 50, store columns 100 to 149 become Left 0 and
    // Right 50.
    if (!a.isEmpty())
      b_.WillOverwrite(TRect(a.left() - b_.ox_, a.top() - b_.oy_, a.right() + 1 - b_.ox_,
                             a.bottom() + 1 - b_.oy_));
  }

 private:
  QRect Window() const { return QRect(b_.ox_, b_.oy_, b_.width_, b_.height_); }
  TBitmap& b_;
};

// The canvas keeps the device's raw pointer, so device_ has to be initialised before Canvas.
// Members are initialised in the order of their declaration, not of this list.
TBitmap::TBitmap()
    : image_(std::make_unique<QImage>()),
      device_(std::make_unique<Device>(*this)),
      Canvas(new TCanvas(device_.get())) {}

// The canvas goes first, while the device and image it points to still exist; those are members
// and are destroyed after this body.
TBitmap::~TBitmap() { delete Canvas; }

int TBitmap::GetWidth() const { return width_; }
int TBitmap::GetHeight() const { return height_; }
bool TBitmap::GetEmpty() const { return width_ == 0 || height_ == 0; }
void TBitmap::SetWidth(int v) { SetSize(v, GetHeight()); }
void TBitmap::SetHeight(int v) { SetSize(GetWidth(), v); }

// Gives a blank bitmap real pixels in its colour. The image is built aside and moved in once it
// exists, so a failed allocation leaves the bitmap blank and usable. At zero size just the flag
// changes and the image stays null.
void TBitmap::HoldPixels() {
  if (!blank_) return;
  if (width_ > 0 && height_ > 0) {
    QImage pixels(width_, height_, QImage::Format_RGB32);
    if (pixels.isNull()) throw EOutOfResources("Out of system resources");
    pixels.fill(blank_rgb_);
    *image_ = std::move(pixels);
  }
  ox_ = oy_ = 0;
  blank_ = false;
}

bool TBitmap::Plain() const {
  return ox_ == 0 && oy_ == 0 && image_->width() == width_ && image_->height() == height_;
}

// Replaces a larger store by a copy of its window, after which store row y is bitmap row y and
// starts at column 0. Row pointers handed out earlier point into the old store and must not be
// used afterwards.
void TBitmap::Settle() {
  if (blank_ || Plain()) return;
  QImage plain = image_->copy(ox_, oy_, width_, height_);
  if (plain.isNull()) throw EOutOfResources("Out of system resources");
  *image_ = std::move(plain);
  ox_ = oy_ = 0;
}

namespace {
// Copies `count` columns (or rows) of the window-sized band of `store` from
// position `from` to position `to` along the scroll; the ranges may overlap.
void MoveLines(QImage& store, bool columns, int from, int to, int count, int across) {
  if (count <= 0 || from == to) return;
  // bits() separates the store from other QImage copies that share its data, so those keep their
  // pixels.
  uchar* bits = store.bits();
  const qsizetype stride = store.bytesPerLine();
  if (columns) {
    for (int y = 0; y < across; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(bits + y * stride);
      std::memmove(row + to, row + from, size_t(count) * 4);
    }
    return;
  }
  // Whole store rows move in one block, which is right because Scroll moves rows only in a store
  // exactly as wide as the bitmap.
  std::memmove(bits + to * stride, bits + from * stride, size_t(count) * size_t(stride));
}
}  // namespace

void TBitmap::Scroll(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  if (dx != 0 && dy != 0) {
    // A move along both axes is an ordinary copy of the canvas onto itself, which reports its
    // change through the device, so OnChange is not fired again here.
    Canvas->CopyRect(TRect(dx, dy, width_ + dx, height_ + dy), Canvas,
                     TRect(0, 0, width_, height_));
    return;
  }
  HoldPixels();
  const bool columns = dx != 0;
  const int shift = columns ? dx : dy;
  const int length = columns ? width_ : height_;
  const int across = columns ? height_ : width_;
  // Nothing moves onto the bitmap: every pixel stays.
  if (length <= 0 || std::abs(shift) >= length) return;
  // Room for the window to move in: at least its own length, and eight
  // moves of this size, so that going back costs little per move. The
  // window starts at the end of the store that leaves it that room.
  const int room = std::max(length, 8 * std::abs(shift));
  // A negative shift raises the origin and starts at 0; a positive one lowers it and starts at the
  // far end. For length 100 and shift -10, room is 100 and the store 200 long: ten moves take the
  // origin from 0 to 100, and the eleventh first brings the picture back to 0.
  const int home = shift < 0 ? 0 : room;
  const int stored = length + room;
  // The store is rebuilt when it is too short along the scroll, or when across it is not exactly
  // the bitmap's size, as after a change from vertical to horizontal scrolling.
  if ((columns ? image_->width() < stored : image_->height() < stored) ||
      (columns ? image_->height() != height_ || oy_ != 0 : image_->width() != width_ || ox_ != 0)) {
    // The copy below reads rows from column 0, so the old store must be plain first.
    Settle();
    QImage store(columns ? QSize(stored, height_) : QSize(width_, stored), QImage::Format_RGB32);
    if (store.isNull()) throw EOutOfResources("Out of system resources");
    // Touched once now, so moving into the room later takes no page faults.
    store.fill(0xFF000000u);
    const int x = columns ? home : 0, y = columns ? 0 : home;
    for (int r = 0; r < height_; ++r)
      std::memcpy(reinterpret_cast<uint32_t*>(store.scanLine(y + r)) + x, image_->constScanLine(r),
                  size_t(width_) * 4);
    *image_ = std::move(store);
    ox_ = x;
    oy_ = y;
  }
  int& origin = columns ? ox_ : oy_;
  // The highest origin that keeps the window inside the store. It comes from the real size, since
  // a store left by a larger shift may be longer than this move needs.
  const int last = (columns ? image_->width() : image_->height()) - length;
  if (origin - shift < 0 || origin - shift > last) {
    MoveLines(*image_, columns, origin, home, length, across);
    origin = home;
  }
  // The window moves against the pixels; the lines it uncovers take the
  // pixels they had, which lie next to the new window's edge.
  const int count = std::abs(shift);
  // For length 100 and shift -10, bitmap columns 0 to 89 show what 10 to 99 held, while 90 to 99
  // keep their pixels. Those ten are copied just past the old window, where the moved window will
  // find them.
  if (shift < 0)
    MoveLines(*image_, columns, origin + length - count, origin + length, count, across);
  else
    MoveLines(*image_, columns, origin, origin - count, count, across);
  origin -= shift;
  FireEvent(OnChange, this);
}

// Prepares for a caller that will replace all of r. If the store is shared, the next write would
// make Qt copy it whole; instead the window's pixels outside r go to a spare store, which then
// becomes the image. Inside r the pixels are undefined until the caller writes them, so it must
// write every one.
void TBitmap::WillOverwrite(const TRect& r) {
  if (blank_ || image_->isNull() || image_->isDetached()) return;
  const QRect window(ox_, oy_, width_, height_);
  const QRect area = QRect(r.Left + ox_, r.Top + oy_, r.Width(), r.Height()) & window;
  if (area.isEmpty()) return;
  if (!spare_) spare_ = std::make_unique<QImage>();
  // After a swap the spare shares its data with whoever held the old image. Once that holder lets
  // go, the spare is detached again and can be reused without an allocation.
  if (spare_->size() != image_->size() || !spare_->isDetached()) {
    *spare_ = QImage(image_->size(), QImage::Format_RGB32);
    // Giving up here is harmless to the picture: the image stays shared, and Qt copies it at the
    // next write.
    if (spare_->isNull()) return;
  }
  // The pixels of the window outside the area keep their values.
  for (int y = window.top(); y <= window.bottom(); ++y) {
    const auto* from = reinterpret_cast<const uint32_t*>(image_->constScanLine(y));
    auto* to = reinterpret_cast<uint32_t*>(spare_->scanLine(y));
    if (y < area.top() || y > area.bottom()) {
      std::memcpy(to + window.left(), from + window.left(), size_t(window.width()) * 4);
      continue;
    }
    // With window columns 0 to 99 and an area of 20 to 59, this copies the 20 pixels on the left
    // and the next call the 40 from column 60 on.
    std::memcpy(to + window.left(), from + window.left(), size_t(area.left() - window.left()) * 4);
    std::memcpy(to + area.right() + 1, from + area.right() + 1,
                size_t(window.right() - area.right()) * 4);
  }
  std::swap(*image_, *spare_);
}

// Tells whether the bitmap is a single colour without pixels. rgb may be null and is left
// untouched when the answer is false.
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
  // The copy further down reads rows from the store's first column, so the window has to sit at
  // the origin.
  Settle();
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
    // The part common to both sizes keeps its place at the top left; growth appears to the right
    // and below, in white.
    const int w = std::min(AWidth, width_), h = std::min(AHeight, height_);
    for (int y = 0; y < h; ++y)
      std::memcpy(next.scanLine(y), image_->constScanLine(y), size_t(w) * 4);
    *image_ = std::move(next);
  }
  // The size changes after the last step that can throw, so a failed allocation leaves the old
  // size and pixels in force.
  width_ = AWidth;
  height_ = AHeight;
  FireEvent(OnChange, this);
}

// Returns a writable row, or null when y is out of range. Writing through the pointer fires no
// OnChange.
uint32_t* TBitmap::ScanLine(int y) {
  HoldPixels();
  // Rows follow one another only in a store as wide as the bitmap.
  if (image_->width() != width_) Settle();
  if (y < 0 || y >= height_) return nullptr;
  // The store is now as wide as the bitmap, so ox_ is 0, but a vertical scroll may have left oy_
  // above 0.
  return reinterpret_cast<uint32_t*>(image_->scanLine(y + oy_));
}

// Reads a row without settling or detaching the store. After a horizontal scroll the rows lie
// further apart than the bitmap's width, so ask for each row instead of stepping from one to the
// next.
const uint32_t* TBitmap::ConstScanLine(int y) {
  HoldPixels();
  if (y < 0 || y >= height_) return nullptr;
  return reinterpret_cast<const uint32_t*>(image_->constScanLine(y + oy_)) + ox_;
}

// Two equal stamps mean an unchanged picture. The origin is included because the same store shows
// other pixels through a moved window, and the colour stands in for the key while there is no
// store.
TBitmap::Stamp TBitmap::PixelsStamp() const {
  // Every write to the store's pixels goes through a non-const access,
  // which gives the image a new cache key.
  return Stamp{blank_ ? 0 : image_->cacheKey(), width_, height_, ox_, oy_, blank_,
               blank_ ? blank_rgb_ : 0};
}

QImage& TBitmap::Image() {
  HoldPixels();
  Settle();
  return *image_;
}
// Reading may still have to take pixels or cut the store, which changes how the picture is held
// but not what it shows.
const QImage& TBitmap::Image() const { return const_cast<TBitmap*>(this)->Image(); }

// An image already in Format_RGB32 is shared rather than copied, and the first write to either one
// separates them. A null image leaves an empty bitmap.
void TBitmap::SetImage(const QImage& image) {
  *image_ = image.isNull() ? QImage() : image.convertToFormat(QImage::Format_RGB32);
  width_ = image_->width();
  height_ = image_->height();
  ox_ = oy_ = 0;
  blank_ = false;
  FireEvent(OnChange, this);
}

void TBitmap::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    if (b == this) return;
    pixel_format_ = b->pixel_format_;
    // A blank source is copied as its size and colour, so neither bitmap has to take pixels.
    if (b->blank_) {
      *image_ = QImage();
      ox_ = oy_ = 0;
      width_ = b->width_;
      height_ = b->height_;
      blank_ = true;
      blank_rgb_ = b->blank_rgb_;
      FireEvent(OnChange, this);
      return;
    }
    SetImage(b->Image());
    return;
  }
  TPersistent::Assign(Source);
}

// --- Windows bitmap files ---------------------------------------------------

namespace {
// Bitmap files store numbers low byte first; shifting the bytes out gives that order on any
// machine.
void Put16(std::string& s, uint16_t v) {
  s.push_back(char(v & 0xFF));
  s.push_back(char(v >> 8));
}
void Put32(std::string& s, uint32_t v) {
  for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
}
uint16_t Get16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift, since a high byte shifted by 24 would not fit
// a signed int.
uint32_t Get32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

[[noreturn]] void Invalid() { throw EInvalidGraphic("Bitmap image is not valid"); }
}  // namespace

void TBitmap::SaveToStream(std::ostream& Stream) {
  HoldPixels();
  Settle();
  const int w = GetWidth(), h = GetHeight();
  // Formats other than pf32bit are written with 24 bits, so a bitmap loaded with a palette is
  // saved without one.
  const int bits = pixel_format_ == pf32bit ? 32 : 24;
  // Rows are padded to a multiple of four bytes: 5 pixels at 24 bits take 15 bytes and are stored
  // in 16.
  const uint32_t rowBytes = ((uint32_t(w) * bits / 8) + 3u) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(h);
  std::string out;
  out.reserve(54 + imageBytes);
  out += "BM";
  // The file header takes 14 bytes and the info header 40, so pixels start at 54. A 5 x 2 bitmap
  // at 24 bits makes 54 + 32 = 86 bytes.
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
  // The buffer is reused for the rows; its padding bytes are not written below and so stay zero.
  std::string row(rowBytes, '\0');
  for (int y = h - 1; y >= 0; --y) {
    const uint32_t* src = reinterpret_cast<const uint32_t*>(image_->constScanLine(y));
    size_t k = 0;
    for (int x = 0; x < w; ++x) {
      const uint32_t p = src[x];
      // The lowest byte of a pixel is blue, which gives the blue, green, red order of the file.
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

// Reads the stream to its end, then checks and decodes into a local image. The members change
// after the last step that can fail on bad data, so a refused file leaves the old picture in
// place.
void TBitmap::LoadFromStream(std::istream& Stream) {
  const std::vector<unsigned char> data((std::istreambuf_iterator<char>(Stream)),
                                        std::istreambuf_iterator<char>());
  const size_t n = data.size();
  const unsigned char* d = data.data();
  // With 54 bytes present, the fixed header fields read below lie inside the data.
  if (n < 14 + 40 || d[0] != 'B' || d[1] != 'M') Invalid();
  const uint32_t offset = Get32(d + 10);
  const uint32_t infoSize = Get32(d + 14);
  // The 14ull makes the sum 64-bit, so a huge header size cannot wrap round and pass.
  if (infoSize < 40 || 14ull + infoSize > n) Invalid();
  const int32_t width = int32_t(Get32(d + 18));
  const int32_t height = int32_t(Get32(d + 22));
  const uint16_t planes = Get16(d + 26);
  const uint16_t bits = Get16(d + 28);
  const uint32_t compression = Get32(d + 30);
  uint32_t colorsUsed = Get32(d + 46);
  // A negative height marks rows stored top-down. INT32_MIN is refused because its positive value
  // does not fit the same type.
  if (planes != 1 || width <= 0 || height == 0 || height == INT32_MIN) Invalid();
  if (bits != 8 && bits != 24 && bits != 32) Invalid();
  // Uncompressed, or 32-bit with the standard channel masks.
  if (compression == 3) {
    if (bits != 32) Invalid();
    // A header of 52 bytes or more contains the masks, at file offset 54; a shorter one has them
    // right behind it.
    const size_t masks = infoSize >= 52 ? 14 + 40 : 14 + infoSize;
    if (masks + 12 > n || Get32(d + masks) != 0xFF0000u || Get32(d + masks + 4) != 0xFF00u ||
        Get32(d + masks + 8) != 0xFFu)
      Invalid();
  } else if (compression != 0) {
    Invalid();
  }
  const uint64_t rows = uint64_t(height < 0 ? -int64_t(height) : height);
  // This limit keeps the row count and width within int and the size products far below the 64-bit
  // range.
  if (uint64_t(width) > 32768 || rows > 32768) Invalid();
  const uint64_t rowBytes = ((uint64_t(width) * bits / 8) + 3) & ~uint64_t(3);
  // Once this holds, the decoding loop stays inside the data for the last row too.
  if (uint64_t(offset) + rowBytes * rows > n) Invalid();

  std::vector<uint32_t> palette;
  if (bits == 8) {
    // Zero stands for a full table of 256 colours, and larger counts are cut to that.
    if (colorsUsed == 0 || colorsUsed > 256) colorsUsed = 256;
    const size_t at = 14 + infoSize + (compression == 3 ? 12 : 0);
    if (at + size_t(colorsUsed) * 4 > offset) Invalid();
    // The table has 256 entries even when the file lists fewer, so a pixel byte cannot index past
    // it; the unlisted ones are black.
    palette.resize(256, 0xFF000000u);
    for (uint32_t i = 0; i < colorsUsed; ++i) {
      const unsigned char* p = d + at + i * 4;
      palette[i] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
  }

  QImage img(width, int(rows), QImage::Format_RGB32);
  if (img.isNull()) throw EOutOfResources("Out of system resources");
  for (uint64_t r = 0; r < rows; ++r) {
    // In a bottom-up file of 10 rows, file row 0 is picture row 9.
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
          // The fourth byte is ignored and the pixel made opaque.
          const unsigned char* p = src + x * 4;
          dst[x] = 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
          break;
        }
      }
    }
  }
  // The format is kept for SaveToStream, which chooses its pixel depth by it.
  pixel_format_ = bits == 32 ? pf32bit : bits == 8 ? pf8bit : pf24bit;
  *image_ = std::move(img);
  width_ = image_->width();
  height_ = image_->height();
  ox_ = oy_ = 0;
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
  // Buffered bytes may reach the disk as late as close(), so the check comes after it in order to
  // catch a full disk as well.
  if (!f) throw EWriteError("Stream write error: \"" + FileName + "\"");
}

void TBitmap::LoadFromFile(const AnsiString& FileName) {
  std::ifstream f(FileName, std::ios::binary);
  if (!f) throw EFOpenError("Cannot open file \"" + FileName + "\". " + std::strerror(errno));
  LoadFromStream(f);
}
