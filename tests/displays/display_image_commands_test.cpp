// The display windows' image commands: copy and save the display image and
// the window image through the platform's clipboard and save dialog.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>

#include "displays/DisplayImageCommands.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"

namespace {

namespace fs = std::filesystem;

// Drives the image commands against a recording clipboard and a scripted file dialog. Each test
// starts with a small drawn bitmap, a plain window and an empty temporary directory. The copy
// commands leave their picture in clipboard.images; the save commands take their path from
// dialogs.answers, where std::nullopt stands for a cancelled dialog, so an answer is pushed before
// each save. Pictures are compared as RGB32, which leaves alpha out of the comparison.
class DisplayImageCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image.SetSize(37, 21);
    image.Canvas->Brush->Color = clBlack;
    image.Canvas->FillRect(TRect(0, 0, 37, 21));
    image.Canvas->Pen->Color = clRed;
    image.Canvas->MoveTo(0, 20);
    image.Canvas->LineTo(36, 0);
    // The slanted line and this single pixel off it make the picture unsymmetrical, so a mirrored
    // copy compares unequal.
    image.Canvas->Pixels[5][7] = clAqua;
    window.SetBounds(0, 0, 200, 150);
    // The process id keeps test processes that run at the same time out of each other's directory.
    dir = fs::temp_directory_path() / ("display-image-" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  static QImage Rgb(const QImage& i) { return i.convertToFormat(QImage::Format_RGB32); }
  static QImage Rgb(const ClipboardImage& c) {
    // This QImage only borrows the vector's memory; copy() gives the result pixels of its own, so
    // it does not depend on the clipboard image staying alive.
    return QImage(reinterpret_cast<const uchar*>(c.pixels.data()), c.width, c.height,
                  QImage::Format_RGB32)
        .copy();
  }

  TBitmap image;
  TForm window{nullptr};
  TSaveDialog dialog{nullptr};
  RecordingClipboard clipboard;
  // Declared after the clipboard it points to, so it is destroyed first; the dialogs below keep
  // the same order.
  ServiceOverride<ClipboardService> useClipboard{&clipboard};
  RecordingFileDialogs dialogs;
  ServiceOverride<FileDialogService> useDialogs{&dialogs};
  fs::path dir;
};

TEST_F(DisplayImageCommandsTest, CopiesTheDisplayImagePixelForPixel) {
  CopyDisplayImage(&image);
  ASSERT_EQ(clipboard.images.size(), 1u);
  EXPECT_EQ(Rgb(clipboard.images[0]), Rgb(image.Image()));
}

TEST_F(DisplayImageCommandsTest, SavesTheDisplayImageAndWritesNothingWhenCancelled) {
  const fs::path file = dir / "scope.bmp";
  dialogs.answers.push_back(std::nullopt);
  SaveDisplayImage(&image, &dialog);
  EXPECT_TRUE(fs::is_empty(dir));

  dialogs.answers.push_back(file.string());
  SaveDisplayImage(&image, &dialog);
  TBitmap saved;
  saved.LoadFromFile(file.string());
  EXPECT_EQ(Rgb(saved.Image()), Rgb(image.Image()));
}

TEST_F(DisplayImageCommandsTest, AnUnwritablePathRaisesThePlatformsError) {
  // The directory "missing" is not created, so no file can be created inside it.
  const std::string unwritable = (dir / "missing" / "x.bmp").string();
  dialogs.answers.push_back(unwritable);
  EXPECT_THROW(SaveDisplayImage(&image, &dialog), EFCreateError);
  // The window image is released on the error path too (the leak checker
  // of the sanitizer build watches this).
  dialogs.answers.push_back(unwritable);
  EXPECT_THROW(SaveWindowImage(&window, &dialog), EFCreateError);
  EXPECT_FALSE(fs::exists(unwritable));
}

TEST_F(DisplayImageCommandsTest, CopiesAndSavesTheWholeWindowImage) {
  // The caller owns the bitmap GetFormImage returns, hence the unique_ptr.
  const std::unique_ptr<TBitmap> expected(window.GetFormImage());
  CopyWindowImage(&window);
  ASSERT_EQ(clipboard.images.size(), 1u);
  EXPECT_EQ(Rgb(clipboard.images[0]), Rgb(expected->Image()));

  dialogs.answers.push_back(std::nullopt);
  SaveWindowImage(&window, &dialog);
  EXPECT_TRUE(fs::is_empty(dir));
  const fs::path file = dir / "window.bmp";
  dialogs.answers.push_back(file.string());
  SaveWindowImage(&window, &dialog);
  TBitmap saved;
  saved.LoadFromFile(file.string());
  EXPECT_EQ(Rgb(saved.Image()), Rgb(expected->Image()));
}

}  // namespace
