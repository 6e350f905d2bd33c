#include "displays/DisplayImageCommands.h"

#include <memory>

#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"

void CopyDisplayImage(TBitmap* displayImage) { Clipboard()->Assign(displayImage); }

void SaveDisplayImage(TBitmap* displayImage, TSaveDialog* dialog) {
  if (dialog->Execute()) displayImage->SaveToFile(dialog->FileName);
}

void CopyWindowImage(TForm* window) {
  const std::unique_ptr<TBitmap> image(window->GetFormImage());
  Clipboard()->Assign(image.get());
}

void SaveWindowImage(TForm* window, TSaveDialog* dialog) {
  const std::unique_ptr<TBitmap> image(window->GetFormImage());
  if (dialog->Execute()) image->SaveToFile(dialog->FileName);
}
