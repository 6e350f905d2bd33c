// The clipboard: `Clipboard()->Assign(Bitmap)` puts a copy of a bitmap there,
// through a replaceable service.
#pragma once

#include <QImage>
#include <string>
#include <vector>

#include "platform/vcl/Classes.h"
#include "platform/vcl/Services.h"

class TBitmap;

class ClipboardService {
 public:
  virtual ~ClipboardService() = default;
  virtual void SetImage(const QImage& image) = 0;
  virtual void SetText(const std::string& text) = 0;
};

// Records what was put on the clipboard.
class RecordingClipboard : public ClipboardService {
 public:
  void SetImage(const QImage& image) override { images.push_back(image); }
  void SetText(const std::string& text) override { texts.push_back(text); }
  std::vector<QImage> images;
  std::vector<std::string> texts;
};

class TClipboard : public TPersistent {
 public:
  // Copies a bitmap to the clipboard; other sources raise EConvertError.
  void Assign(TPersistent* Source) override;
  void SetAsText(const AnsiString& text);
};

TClipboard* Clipboard();
