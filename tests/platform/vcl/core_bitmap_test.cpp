// Bitmap files: what we write reads back elsewhere, and what we read is
// checked before it is trusted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QImage>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/vcl/Graphics.h"
#include "platform/vcl/SysUtils.h"

namespace fs = std::filesystem;

namespace {

fs::path TempDir() {
  const fs::path d = fs::temp_directory_path() / ("vcl-bmp-" + std::to_string(::getpid()));
  fs::create_directories(d);
  return d;
}

std::unique_ptr<TBitmap> Sample(int w, int h) {
  auto b = std::make_unique<TBitmap>();
  b->SetSize(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      b->Canvas->Pixels[x][y] = RGB(x * 40 % 256, y * 60 % 256, (x + y) * 20);
  return b;
}

std::string RunCommand(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

TEST(BitmapFile, SavedFileReadsBackWithTheSamePixels) {
  // 5 pixels wide: 15 bytes of pixels, so every row carries 1 byte of padding.
  auto b = Sample(5, 3);
  const fs::path file = TempDir() / "sample.bmp";
  b->SaveToFile(file.string());
  EXPECT_EQ(fs::file_size(file), 54u + 3u * 16u);

  TBitmap back;
  back.LoadFromFile(file.string());
  EXPECT_EQ(back.Image(), b->Image());

  // An independent reader sees the same pixels.
  if (std::system("command -v convert >/dev/null 2>&1") != 0) GTEST_SKIP() << "ImageMagick missing";
  const std::string txt = RunCommand("convert '" + file.string() + "' txt:- 2>/dev/null");
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      const TColor c = b->Canvas->Pixels[x][y];
      char want[64];
      std::snprintf(want, sizeof want, "%d,%d: (%d,%d,%d", x, y, GetRValue(c), GetGValue(c),
                    GetBValue(c));
      EXPECT_NE(txt.find(want), std::string::npos) << want << "\n" << txt;
    }
}

TEST(BitmapFile, ReadsPalettedAndTopDownFiles) {
  // An 8-bit, 2 x 2 file with a 2-colour palette, rows stored top-down.
  std::string f = "BM";
  auto u32 = [&f](uint32_t v) {
    for (int i = 0; i < 4; ++i) f += char((v >> (8 * i)) & 0xFF);
  };
  auto u16 = [&f](uint16_t v) {
    f += char(v & 0xFF);
    f += char(v >> 8);
  };
  u32(14 + 40 + 8 + 8);
  u16(0);
  u16(0);
  u32(14 + 40 + 8);
  u32(40);
  u32(2);
  u32(uint32_t(-2));
  u16(1);
  u16(8);
  u32(0);
  u32(8);
  u32(0);
  u32(0);
  u32(2);
  u32(0);
  u32(0x000000FF);  // blue (B, G, R, 0)
  u32(0x00FF0000);  // red
  f += std::string("\x00\x01\x00\x00", 4);
  f += std::string("\x01\x01\x00\x00", 4);
  std::istringstream in(f);
  TBitmap b;
  b.LoadFromStream(in);
  ASSERT_EQ(b.Width(), 2);
  EXPECT_EQ(TColor(b.Canvas->Pixels[0][0]), clBlue);
  EXPECT_EQ(TColor(b.Canvas->Pixels[1][0]), clRed);
  EXPECT_EQ(TColor(b.Canvas->Pixels[0][1]), clRed);
}

TEST(BitmapFile, MalformedFilesRaiseAnErrorAndLeaveTheBitmap) {
  auto good = Sample(3, 2);
  std::ostringstream out;
  good->SaveToStream(out);
  const std::string valid = out.str();
  auto patched = [&valid](size_t at, std::string bytes) {
    std::string s = valid;
    s.replace(at, bytes.size(), bytes);
    return s;
  };
  const std::string cases[] = {
      "",
      "BM",
      valid.substr(0, 60),                              // pixels cut off
      patched(0, "XX"),                                 // not a bitmap
      patched(28, std::string("\x10\x00", 2)),          // 16 bits per pixel
      patched(30, std::string("\x01\x00\x00\x00", 4)),  // compressed
      patched(18, std::string("\xFF\xFF\xFF\x7F", 4)),  // absurd width
      patched(22, std::string("\x00\x00\x00\x00", 4)),  // no rows
      patched(10, std::string("\xF0\xFF\xFF\xFF", 4)),  // pixels far past the end
  };
  for (const std::string& bytes : cases) {
    TBitmap b;
    b.SetSize(1, 1);
    std::istringstream in(bytes);
    EXPECT_THROW(b.LoadFromStream(in), EInvalidGraphic) << bytes.size();
    EXPECT_EQ(b.Width(), 1);
  }
}

TEST(BitmapFile, FailedSaveAndLoadRaise) {
  auto b = Sample(2, 2);
  const fs::path missing = TempDir() / "no-such-folder" / "x.bmp";
  EXPECT_THROW(b->SaveToFile(missing.string()), EFCreateError);
  EXPECT_FALSE(fs::exists(missing));
  EXPECT_THROW(b->LoadFromFile(missing.string()), EFOpenError);
}

TEST(Bitmap, ResizeKeepsPixelsAndFillsNewOnesWhite) {
  auto b = Sample(3, 3);
  const TColor kept = b->Canvas->Pixels[2][2];
  b->Width = 6;
  EXPECT_EQ(TColor(b->Canvas->Pixels[2][2]), kept);
  EXPECT_EQ(TColor(b->Canvas->Pixels[5][1]), clWhite);
  b->SetSize(0, 0);
  EXPECT_TRUE(b->Empty);
  b->Canvas->LineTo(5, 5);  // drawing on an empty bitmap does nothing
}

// A bitmap that was only sized or filled whole with one colour holds no
// pixels, yet reads, draws and grows as if it did; the first drawing that
// needs pixels takes them in that colour.
TEST(Bitmap, SizedOrFilledWholeItHoldsNoPixelsUntilDrawnOn) {
  TBitmap b;
  b.SetSize(4000, 3000);
  uint32_t rgb = 0;
  EXPECT_TRUE(b.Blank(&rgb));
  EXPECT_EQ(rgb, 0xFFFFFFFFu);
  b.Canvas->Brush->Color = clBlack;
  b.Canvas->Pen->Color = clBlack;
  b.Canvas->Rectangle(0, 0, 4000, 3000);
  EXPECT_TRUE(b.Blank(&rgb));
  EXPECT_EQ(rgb, 0xFF000000u);
  b.Canvas->Brush->Color = clTeal;
  b.Canvas->FillRect(TRect(-5, -5, 4005, 3005));
  ASSERT_TRUE(b.Blank(&rgb));
  EXPECT_EQ(rgb, 0xFF008080u);
  // Framed in another colour, or partly filled, it is drawn into.
  TBitmap framed;
  framed.SetSize(4, 4);
  framed.Canvas->Brush->Color = clBlack;
  framed.Canvas->Pen->Color = clRed;
  framed.Canvas->Rectangle(0, 0, 4, 4);
  EXPECT_FALSE(framed.Blank(nullptr));
  EXPECT_EQ(TColor(framed.Canvas->Pixels[0][0]), clRed);
  EXPECT_EQ(TColor(framed.Canvas->Pixels[1][1]), clBlack);

  // Drawn on another bitmap, it paints its colour, clipped, and stays blank.
  TBitmap target;
  target.SetSize(10, 10);
  target.Canvas->Draw(2, 2, &b);
  EXPECT_EQ(TColor(target.Canvas->Pixels[1][1]), clWhite);
  EXPECT_EQ(TColor(target.Canvas->Pixels[2][2]), clTeal);
  EXPECT_EQ(TColor(target.Canvas->Pixels[9][9]), clTeal);
  EXPECT_TRUE(b.Blank(nullptr));

  // A partial fill takes the pixels, the rest in the bitmap's colour; from
  // then on a whole fill draws into them.
  b.Canvas->Brush->Color = clRed;
  b.Canvas->FillRect(TRect(0, 0, 10, 10));
  EXPECT_FALSE(b.Blank(nullptr));
  EXPECT_EQ(TColor(b.Canvas->Pixels[5][5]), clRed);
  EXPECT_EQ(TColor(b.Canvas->Pixels[3999][2999]), clTeal);
  b.Canvas->Brush->Color = clNavy;
  b.Canvas->FillRect(TRect(0, 0, 4000, 3000));
  EXPECT_FALSE(b.Blank(nullptr));
  EXPECT_EQ(TColor(b.Canvas->Pixels[5][5]), clNavy);

  // Resized: new pixels are white, kept ones keep their colour.
  TBitmap grown;
  grown.SetSize(6, 6);
  grown.Canvas->Brush->Color = clBlack;
  grown.Canvas->FillRect(TRect(0, 0, 6, 6));
  grown.SetSize(4, 4);
  EXPECT_TRUE(grown.Blank(nullptr));
  grown.SetSize(8, 5);
  EXPECT_EQ(TColor(grown.Canvas->Pixels[3][3]), clBlack);
  EXPECT_EQ(TColor(grown.Canvas->Pixels[6][1]), clWhite);
  EXPECT_EQ(TColor(grown.Canvas->Pixels[2][4]), clWhite);
  EXPECT_EQ(grown.Image().size(), QSize(8, 5));
}

}  // namespace
