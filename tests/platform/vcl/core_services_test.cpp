// Replaceable services, the clipboard, and text/number conversions.
#include <gtest/gtest.h>

#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"

namespace {

// Checks that the clipboard and message boxes are reached through replaceable services, and that
// text and numbers convert both ways. The service tests install a recording double with
// ServiceOverride, make their calls and then read what the double kept. The conversion tests run
// tables of good and bad text.
TEST(Clipboard, AssignPutsACopyOfTheBitmapThroughTheService) {
  // Declared outside the inner block, so its record can still be read once the guard has gone.
  RecordingClipboard board;
  {
    ServiceOverride<ClipboardService> guard(&board);
    TBitmap b;
    b.SetSize(3, 2);
    b.Canvas->Pixels[1][1] = clRed;
    Clipboard()->Assign(&b);
    b.Canvas->Pixels[1][1] = clBlue;  // later drawing does not reach the copy
    TFont notABitmap;
    EXPECT_THROW(Clipboard()->Assign(&notABitmap), EConvertError);
  }
  // One image, not two: the rejected font put nothing on the board.
  ASSERT_EQ(board.images.size(), 1u);
  EXPECT_EQ(board.images[0].width, 3);
  EXPECT_EQ(board.images[0].height, 2);
  EXPECT_EQ(board.images[0].pixel(1, 1), ColorToQRgb(clRed));
  EXPECT_EQ(Service<ClipboardService>::Replacement(), nullptr) << "override ends with its scope";
}

TEST(MessageBoxes, RecordingDoubleAnswersFromItsScriptThenByButtons) {
  RecordingMessageBoxes boxes;
  // One scripted answer for three calls: the first takes IDNO, then the buttons decide, giving
  // IDYES for MB_YESNO and IDOK for MB_OK.
  boxes.answers = {IDNO};
  ServiceOverride<MessageBoxService> guard(&boxes);
  EXPECT_EQ(Service<MessageBoxService>::Get().Show("Save?", "File Error Message", MB_YESNO), IDNO);
  EXPECT_EQ(Service<MessageBoxService>::Get().Show("Again?", "Q", MB_YESNO), IDYES);
  EXPECT_EQ(Service<MessageBoxService>::Get().Show("Done", "Q", MB_OK), IDOK);
  ASSERT_EQ(boxes.calls.size(), 3u);
  EXPECT_EQ(boxes.calls[0].caption, "File Error Message");
  EXPECT_EQ(boxes.calls[0].flags, MB_YESNO);
}

TEST(Conversions, NumbersFromTextOrAConversionError) {
  struct IntCase {
    const char* text;
    int value;
  };
  for (IntCase c : {IntCase{"42", 42}, IntCase{" -7 ", -7}, IntCase{"$1F", 31}, IntCase{"0x10", 16},
                    IntCase{"+3", 3}, IntCase{"-2147483648", INT32_MIN}})
    EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
  // 2147483648 is one past the largest 32-bit value, while its negative above still fits. Trailing
  // text as in "12a" fails the whole conversion.
  for (const char* bad : {"", "1.5", "abc", "12a", "2147483648", "-", "$"})
    EXPECT_THROW(StrToInt(bad), EConvertError) << bad;

  struct FloatCase {
    const char* text;
    double value;
  };
  for (FloatCase c : {FloatCase{"12.5", 12.5}, FloatCase{"-0.25", -0.25}, FloatCase{"3", 3.0},
                      FloatCase{".5", 0.5}, FloatCase{"1e3", 1000.0}, FloatCase{" 7.0 ", 7.0}})
    EXPECT_DOUBLE_EQ(StrToFloat(c.text), c.value) << c.text;
  // The C library's strtod would accept "nan", "inf" and "0x10", so these entries pin a narrower
  // grammar.
  for (const char* bad : {"", "1.2.3", "abc", "nan", "inf", "0x10", "1e", "."})
    EXPECT_THROW(StrToFloat(bad), EConvertError) << bad;
  try {
    StrToFloat("12,5");
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'12,5' is not a valid floating point value");
  }

  EXPECT_EQ(FloatToStr(12.5), "12.5");
  EXPECT_EQ(FloatToStr(0.1), "0.1");
  EXPECT_EQ(FloatToStr(1e-5), "1E-5");
  EXPECT_EQ(FloatToStr(100), "100");
  EXPECT_EQ(IntToStr(-9), "-9");
}

}  // namespace
