// The four image commands of the display windows (oscilloscopes, chart,
// spectrum and waterfall): copy or save the window's display image, copy or
// save the image of the whole window. Every display window's menu handlers
// call these; they neither stop nor restart a run and report nothing of their
// own: a clipboard or file failure leaves as the platform's exception, which
// the application object shows.
#pragma once

#include <memory>

class TBitmap;
class TForm;
class TSaveDialog;

// Puts a copy of the display image on the clipboard.
void CopyDisplayImage(TBitmap* displayImage);

// Runs the save dialog; when the user confirms, saves the display image as a
// .bmp file under the chosen name. A cancelled dialog writes nothing.
void SaveDisplayImage(TBitmap* displayImage, TSaveDialog* dialog);

// Takes the image of the whole window and puts it on the clipboard; the
// image is released whether or not that succeeds.
void CopyWindowImage(TForm* window);

// Takes the image of the whole window first (before the dialog covers it),
// then runs the save dialog and saves the image when the user confirms; the
// image is released in every case.
void SaveWindowImage(TForm* window, TSaveDialog* dialog);

// The names a window's layout gives its four image-command handlers.
struct DisplayImageMenu {
  const char* CopyDisplayImage;
  const char* SaveDisplayImage;
  const char* CopyWindowImage;
  const char* SaveWindowImage;
};

// Binds the window's four image-command handlers by name, each running its
// command on the display image and save dialog the window holds when the
// command runs (the dialog's field is filled when the layout is loaded).
void BindDisplayImageMenu(TForm& window, const DisplayImageMenu& names,
                          const std::unique_ptr<TBitmap>& displayImage, TSaveDialog* const& dialog);
