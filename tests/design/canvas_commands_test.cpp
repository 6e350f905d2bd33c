// The canvas window's own commands: its image copied to the clipboard or
// saved as a bitmap file, the image buffer following the window's size, and
// "File" > "Exit" hiding the window.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Menus.h"
#include "tests/design/canvas_support.h"

namespace {

// A block and a wire are drawn on the canvas, and the copy and save commands must then give
// exactly the pixels of the paint box. The fixture prepares that picture once for both tests, and
// PaintBoxImage cuts the expected part out of the window surface. Service overrides stand in for
// the clipboard and the file dialog while a test runs, so nothing waits for a user.
class CanvasImageTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // The body is moved before the block is shown, because showing places the other parts relative
    // to it.
    TShape* body = form->BodyOf(BlockId::Reward3);
    body->Left = 120;
    body->Top = 80;
    form->ShowReward3();
    RecordWire(99, {20, 30}, {127, 119});
    form->DesignPaintBox->Repaint();
    Settle();
  }
  // The paint box's part of the window surface.
  QImage PaintBoxImage() const {
    return form->Surface()->Image().copy(0, 0, form->DesignPaintBox->Width,
                                         form->DesignPaintBox->Height);
  }
};

TEST_F(CanvasImageTest, CopyGrahicPutsTheCanvasOnTheClipboard) {
  RecordingClipboard clipboard;
  ServiceOverride<ClipboardService> use(&clipboard);
  form->CopyGrahic1Click(form->CopyGrahic1);
  ASSERT_EQ(clipboard.images.size(), 1u);
  const ClipboardImage& copied = clipboard.images[0];
  // This QImage constructor does not copy the pixels, so the clipboard record must outlive the
  // image.
  const QImage asImage(reinterpret_cast<const uchar*>(copied.pixels.data()), copied.width,
                       copied.height, QImage::Format_RGB32);
  EXPECT_EQ(asImage, PaintBoxImage());
  EXPECT_EQ(form->CopySourceRect,
            TRect(0, 0, form->DesignPaintBox->Width, form->DesignPaintBox->Height));
  EXPECT_EQ(form->CopyDestRect, form->CopySourceRect);
}

TEST_F(CanvasImageTest, SaveGraphicWritesTheChosenFileAndNothingWhenCancelled) {
  RecordingFileDialogs dialogs;
  ServiceOverride<FileDialogService> use(&dialogs);
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "canvas-save-test";
  // A file left by an earlier run would make the cancel check fail.
  std::filesystem::remove(file.string() + ".bmp");

  // An empty answer plays the cancelled dialog.
  dialogs.answers.push_back(std::nullopt);
  form->SaveGraphic1Click(form->SaveGraphic1);
  EXPECT_FALSE(std::filesystem::exists(file.string() + ".bmp"));

  // The answer has no extension; the saved file must still end in .bmp.
  dialogs.answers.push_back(file.string());
  form->SaveGraphic1Click(form->SaveGraphic1);
  ASSERT_TRUE(std::filesystem::exists(file.string() + ".bmp"));
  TBitmap saved;
  saved.LoadFromFile(file.string() + ".bmp");
  // QImage equality also compares the format, so the loaded image is converted first.
  EXPECT_EQ(saved.Image().convertToFormat(QImage::Format_RGB32), PaintBoxImage());
  std::filesystem::remove(file.string() + ".bmp");
}

TEST_F(CanvasTest, TheImageBufferFollowsTheWindowSizeAndExitHidesTheWindow) {
  form->Width = 801;
  form->Height = 517;
  Settle();
  EXPECT_EQ(form->CanvasBitmap->Width, form->DesignPaintBox->Width);
  EXPECT_EQ(form->CanvasBitmap->Height, form->DesignPaintBox->Height);
  // The paint box follows the client width, not the outer width of 801.
  EXPECT_EQ(form->DesignPaintBox->Width, form->ClientWidth);
  form->Exit1Click(form->Exit1);
  EXPECT_FALSE(form->Visible);
}

}  // namespace
