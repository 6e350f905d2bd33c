/*
 * Puts bitmaps and text on the clipboard through a replaceable service. TClipboard unpacks a
 * bitmap into a plain pixel array and hands it to the current service; the default service
 * rebuilds a QImage from that array and passes it to Qt.
 */
#include "platform/vcl/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"

namespace {
class SystemClipboard : public ClipboardService {
 public:
  void SetImage(const ClipboardImage& image) override {
    QImage copy(image.width, image.height, QImage::Format_RGB32);
    // Row y starts at element y * width of the packed array: with width 3, row 2 starts at element
    // 6.
    for (int y = 0; y < image.height; ++y)
      std::copy_n(image.pixels.data() + std::size_t(y) * image.width, image.width,
                  reinterpret_cast<QRgb*>(copy.scanLine(y)));
    Board()->setImage(copy);
  }
  void SetText(const std::string& text) override { Board()->setText(QString::fromStdString(text)); }

 private:
  static QClipboard* Board() {
    // Raises rather than returning null, so both setters can use the result directly.
    QClipboard* c = QGuiApplication::clipboard();
    if (!c) throw Exception("Cannot open clipboard");
    return c;
  }
};
}  // namespace

template <>
ClipboardService& Service<ClipboardService>::Default() {
  static SystemClipboard instance;
  return instance;
}

void TClipboard::Assign(TPersistent* Source) {
  if (auto* b = dynamic_cast<TBitmap*>(Source)) {
    const QImage rgb = b->Image().convertToFormat(QImage::Format_RGB32);
    ClipboardImage image{rgb.width(), rgb.height(), {}};
    image.pixels.reserve(std::size_t(rgb.width()) * rgb.height());
    for (int y = 0; y < rgb.height(); ++y) {
      const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
      // The top byte is forced to FF, as ClipboardImage requires: 0x00112233 is stored as
      // 0xFF112233.
      for (int x = 0; x < rgb.width(); ++x) image.pixels.push_back(row[x] | 0xFF000000u);
    }
    Service<ClipboardService>::Get().SetImage(image);
    return;
  }
  // Reached for a null Source as well, since dynamic_cast then yields null; the base raises
  // EConvertError.
  TPersistent::Assign(Source);
}

void TClipboard::SetAsText(const AnsiString& text) {
  Service<ClipboardService>::Get().SetText(text);
}

TClipboard* Clipboard() {
  static TClipboard instance;
  return &instance;
}
