#include "platform/vcl/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"

namespace {
class SystemClipboard : public ClipboardService {
 public:
  void SetImage(const QImage& image) override { Board()->setImage(image); }
  void SetText(const std::string& text) override { Board()->setText(QString::fromStdString(text)); }

 private:
  static QClipboard* Board() {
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
    Service<ClipboardService>::Get().SetImage(b->Image().copy());
    return;
  }
  TPersistent::Assign(Source);
}

void TClipboard::SetAsText(const AnsiString& text) {
  Service<ClipboardService>::Get().SetText(text);
}

TClipboard* Clipboard() {
  static TClipboard instance;
  return &instance;
}
