/*
 * Implements the clipboard and file commands of the display windows' menus and binds them to the
 * handler names of each layout. The menu handlers hold addresses of the window's image and dialog
 * fields and look the objects up when a command runs.
 */
#include "displays/DisplayImageCommands.h"

#include <functional>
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

void BindDisplayImageMenu(TForm& window, const DisplayImageMenu& names,
                          const std::unique_ptr<TBitmap>& displayImage,
                          TSaveDialog* const& dialog) {
  using Handler = std::function<void(TObject*)>;
  TForm* const self = &window;
  // Captures the address of the owning pointer, not the bitmap, so a bitmap put there later is the
  // one copied or saved. The window's fields must therefore live as long as its handlers.
  const std::unique_ptr<TBitmap>* const image = &displayImage;
  // Captured by address too: the dialog field is still null if binding comes before the layout is
  // loaded.
  TSaveDialog* const* const saveDialog = &dialog;
  window.Bind(names.CopyDisplayImage,
              Handler([image](TObject*) { CopyDisplayImage(image->get()); }));
  window.Bind(names.SaveDisplayImage, Handler([image, saveDialog](TObject*) {
                SaveDisplayImage(image->get(), *saveDialog);
              }));
  window.Bind(names.CopyWindowImage, Handler([self](TObject*) { CopyWindowImage(self); }));
  window.Bind(names.SaveWindowImage,
              Handler([self, saveDialog](TObject*) { SaveWindowImage(self, *saveDialog); }));
}
