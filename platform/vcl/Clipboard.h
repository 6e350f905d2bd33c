// The clipboard: `Clipboard()->Assign(Bitmap)` puts a copy of a bitmap there,
// through a replaceable service.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Services.h"

class TBitmap;

// A picture as it goes to the clipboard: width x height pixels, row by row,
// each 0xFFRRGGBB.
struct ClipboardImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t pixel(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  virtual void SetImage(const ClipboardImage& image) = 0;
  virtual void SetText(const std::string& text) = 0;
};

// Records what was put on the clipboard.
class RecordingClipboard : public ClipboardService {
 public:
  void SetImage(const ClipboardImage& image) override { images.push_back(image); }
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<ClipboardImage> images;
  std::vector<std::string> texts;
};

class TClipboard : public TPersistent {
 public:
  // Copies a bitmap to the clipboard; other sources raise EConvertError.
  void Assign(TPersistent* Source) override;
  void SetAsText(const AnsiString& text);
};

TClipboard* Clipboard();
