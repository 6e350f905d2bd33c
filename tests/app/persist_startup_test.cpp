// The design across a close and a start: the first start writes the start
// values, an unreadable file is left alone, a design saved at exit comes back
// at the next start with its windows, a hostile file is read safely, a failed
// exit save keeps the program open once, and a killed save's temporary file
// goes at the next start.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "app/WindowRegistry.h"
#include "design/DesignCommands.h"
#include "persist_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

TEST_F(PersistTest, FirstStartWritesTheStartValuesAndKeepsEveryWindowAsItIs) {
  ASSERT_FALSE(std::filesystem::exists(HostPath(kStartupPath)));
  const int mainLeft = VareliumForm->Left, mainWidth = VareliumForm->Width;

  FinishStartupLoad();

  const std::vector<std::uint8_t> file = FileBytes(HostPath(kStartupPath));
  EXPECT_EQ(file.size(), 438793u);
  // The file holds the state as it was; only the carrier filters, which the
  // start-up designs afresh after the load, may differ now.
  // The display windows' refresh stores their values as their controls show
  // them: the oscilloscope offsets and the chart's time scale 1, where the
  // start values leave 0 below the controls' ranges, put back to compare.
  for (int n = 1; n <= 2; ++n) {
    for (std::int32_t& offset : Settings.Scope[n].Offset) {
      EXPECT_EQ(offset, 1);
      offset = 0;
    }
  }
  EXPECT_EQ(Settings.ChartTimeScale, 1);
  Settings.ChartTimeScale = 0;
  // The bar meters' refresh rewrites each gain in decibels from its step.
  for (int n = 1; n <= 4; ++n) {
    for (int b = 0; b < 4; ++b) {
      EXPECT_EQ(Settings.Bars[n].GainDb[b],
                (n <= 2 && b >= 2) ? 0.0 : Settings.Bars[n].GainStep[b]);
      Settings.Bars[n].GainDb[b] = 0.0;
    }
  }
  // The sound window's refresh: no kind chosen becomes "None", the
  // amplitude mode is checked, the gain factor follows its decibels and the
  // volume takes the track bar's tens; the MIDI window's volume likewise.
  for (int c = 0; c < 2; ++c) {
    EXPECT_EQ(Settings.WaveOutNone[c], 1);
    EXPECT_EQ(Settings.WaveOutAmplMode[c], 1);
    EXPECT_EQ(Settings.WaveOutGain[c], 1.0f);
    EXPECT_EQ(Settings.WaveOutVolume[c], 170.0f);
    Settings.WaveOutNone[c] = 0;
    Settings.WaveOutAmplMode[c] = 0;
    Settings.WaveOutGain[c] = 0.0f;
    Settings.WaveOutVolume[c] = 175.0f;
  }
  EXPECT_EQ(Settings.MIDIOutVolume, 170);
  Settings.MIDIOutVolume = 175;
  std::vector<std::uint8_t> now = EncodeDesignImage();
  const std::size_t filters = *DesignFieldOffset("SourceFilterCoefs");
  std::copy_n(file.begin() + filters, sizeof Settings.SourceFilterCoefs, now.begin() + filters);
  // The spectral windows' refresh sets their scale to 5.0; put back what the
  // file holds to compare the rest.
  for (int n = 1; n <= 4; ++n) {
    EXPECT_EQ(Settings.FFT[n].Scale, 5.0f);
    EXPECT_EQ(Settings.Waterfall[n].Scale, 5.0f);
    Settings.FFT[n].Scale = 0.0f;
    Settings.Waterfall[n].Scale = 3.5f;
  }
  now = EncodeDesignImage();
  std::copy_n(file.begin() + filters, sizeof Settings.SourceFilterCoefs, now.begin() + filters);
  EXPECT_EQ(file, now);
  EXPECT_EQ(Settings.BlockSize, 16);
  EXPECT_TRUE(StatusLines().empty());
  // The tables were never captured: nothing is hidden, moved or shrunk.
  EXPECT_TRUE(VareliumForm->Visible);
  EXPECT_EQ(VareliumForm->Left, mainLeft);
  EXPECT_EQ(VareliumForm->Width, mainWidth);
  EXPECT_FALSE(DesignForm->Visible);
  EXPECT_FALSE(DesignForm->BodyOf(BlockId::SingleChanAM)->Visible);
  EXPECT_EQ(Settings.SourcePresent, 0);
}

// The first close of a program that started with no design file saves its
// windows as they are: the main window shown at its place and size (the
// user moved it), a window never opened hidden at its own place and size.
TEST_F(PersistTest, TheFirstCloseSavesTheMainWindowShownWhereItIs) {
  FinishStartupLoad();
  VareliumForm->Left = VareliumForm->Left + 37;
  VareliumForm->Top = VareliumForm->Top + 11;
  const TForm* bp = WindowAtLayoutIndex(LayoutIndex::BPForm);
  ASSERT_FALSE(bp->Visible);
  struct Saved {
    int index;
    std::int32_t visible, top, left, height, width;
  };
  const Saved expected[] = {{LayoutIndex::VareliumForm, 1, VareliumForm->Top, VareliumForm->Left,
                             VareliumForm->Height, VareliumForm->Width},
                            {LayoutIndex::BPForm, 0, bp->Top, bp->Left, bp->Height, bp->Width}};
  ASSERT_GT(VareliumForm->Width, 0);

  VareliumForm->Close();

  const std::vector<std::uint8_t> file = FileBytes(HostPath(kStartupPath));
  ASSERT_EQ(file.size(), DesignFileSize);
  auto at = [&file](const char* table, int index) {
    std::int32_t value = 0;
    std::memcpy(&value, file.data() + *DesignFieldOffset(table) + 4 * std::size_t(index), 4);
    return value;
  };
  for (const Saved& e : expected) {
    SCOPED_TRACE(e.index);
    EXPECT_EQ(file[*DesignFieldOffset("LayoutVisible") + std::size_t(e.index)], e.visible);
    EXPECT_EQ(at("LayoutTop", e.index), e.top);
    EXPECT_EQ(at("LayoutLeft", e.index), e.left);
    EXPECT_EQ(at("LayoutHeight", e.index), e.height);
    EXPECT_EQ(at("LayoutWidth", e.index), e.width);
  }
}

TEST_F(PersistTest, AnUnreadableStartupFileIsReportedAndNotOverwritten) {
  // A folder where the file should be: it opens but cannot be read.
  std::filesystem::create_directories(HostPath(kStartupPath));
  Settings.LP[1].Cutoff = 32.0f;

  FinishStartupLoad();

  EXPECT_EQ(StatusLines(), std::vector<std::string>{kUnreadableStartupDesignLine});
  EXPECT_TRUE(std::filesystem::is_directory(HostPath(kStartupPath)));
  EXPECT_EQ(Settings.LP[1].Cutoff, 32.0f);
}

TEST_F(PersistTest, EditCloseAndStartGiveBackTheSameDesignWithItsWindows) {
  FinishStartupLoad();
  BuildDesign();
  // The close: capture, hide the blocks, write the start-up file.
  VareliumForm->CaptureLayout();
  VareliumForm->HideAllBlocks();
  VareliumForm->SaveDesignFile(kStartupPath);
  const std::vector<std::uint8_t> saved = FileBytes(HostPath(kStartupPath));
  ASSERT_EQ(saved, EncodeDesignImage());
  // The source window was never shown for this design's unit.
  const std::int32_t savedSourceWidth = Layout.LayoutWidth[LayoutIndex::SourceForm];
  ASSERT_NE(savedSourceWidth, 172);

  // A fresh program: start values everywhere, nothing shown.
  InitTerminalTable();
  std::memset(&Settings, 0, sizeof Settings);
  Layout = LayoutTables{};
  BarsForm1Window()->Visible = false;
  BarsForm1Window()->SetBounds(0, 0, 190, 380);
  DesignForm->Visible = false;
  DesignForm->SetBounds(0, 0, 640, 480);

  // The start: read, hide, restore, relink.
  VareliumForm->LoadDesignFile(kStartupPath);
  VareliumForm->HideAllBlocks();
  VareliumForm->RestoreLayout();
  VareliumForm->RelinkDesign();

  EXPECT_EQ(EncodeDesignImage(), saved);
  EXPECT_TRUE(StatusLines().empty());
  EXPECT_TRUE(DesignForm->Visible);
  EXPECT_EQ(DesignForm->Left, 120);
  EXPECT_EQ(DesignForm->Top, 90);
  EXPECT_EQ(DesignForm->Width, 700);
  EXPECT_EQ(DesignForm->Height, 520);
  EXPECT_TRUE(BarsForm1Window()->Visible);
  EXPECT_EQ(BarsForm1Window()->Left, 50);
  EXPECT_EQ(BarsForm1Window()->Height, 400);
  const BlockPartSet& bp1 = DesignForm->PartsOf(BlockId::BP1);
  EXPECT_TRUE(bp1.Body->Visible);
  EXPECT_TRUE(bp1.Header->Visible);
  EXPECT_EQ(bp1.Body->Left, 300);
  EXPECT_EQ(bp1.Body->Top, 200);
  EXPECT_FALSE(DesignForm->BodyOf(BlockId::BP2)->Visible);
  EXPECT_EQ(Settings.SourcePresent, 1);
  EXPECT_EQ(Settings.LP[1].Cutoff, 12.5f);
  EXPECT_EQ(TerminalTable[63].Connected, 1);
  EXPECT_EQ(TerminalTable[63].InBuffer, TerminalTable[56].OutBuffer);
  EXPECT_EQ(TerminalTable[63].OutShape, TerminalShapes[56]);
  EXPECT_EQ(TerminalTable[55].OutShape, DesignForm->PartsOf(BlockId::SingleChanAM).Pins[0]);
  // What the screen shows is what the tables hold; the source window's
  // refresh after the load has sized it for the single-channel unit.
  VareliumForm->CaptureLayout();
  EXPECT_EQ(Layout.LayoutWidth[LayoutIndex::SourceForm], 172);
  Layout.LayoutWidth[LayoutIndex::SourceForm] = savedSourceWidth;
  EXPECT_EQ(EncodeDesignImage(), saved);
}

TEST_F(PersistTest, AHostileFileIsReadSafelyAtStartAndThroughLoadDesign) {
  std::vector<std::uint8_t> hostile = EncodeDesignImage();
  const auto put32 = [&](std::size_t offset, std::int32_t value) {
    std::memcpy(hostile.data() + offset, &value, 4);
  };
  const auto record = [](int n, std::size_t field) {
    return kTerminalTableOffset + 100 * n + field;
  };
  put32(*DesignFieldOffset("LPInstance"), 99);
  put32(*DesignFieldOffset("BPInstance"), 0);
  put32(*DesignFieldOffset("SourceType"), 50);
  put32(*DesignFieldOffset("BlockSize"), 1000);
  put32(*DesignFieldOffset("VocabularyUser"), 7);
  put32(record(200, 16), 5000);  // InLink
  put32(record(63, 0), 1);       // an input wired from nowhere
  hostile[record(63, 4)] = 1;
  put32(record(63, 52), -1);  // OutLink
  // A wire from LP1 to Reward1 running far off the canvas; both blocks are
  // shown, so the wire is kept and drawn.
  hostile[LayoutIndexOfBlock(BlockId::LP1)] = 1;
  hostile[LayoutIndexOfBlock(BlockId::Reward1)] = 1;
  put32(record(95, 0), 1);
  hostile[record(95, 4)] = 1;
  put32(record(95, 52), 56);
  for (std::size_t field : {80u, 84u}) put32(record(95, field), INT_MIN);
  for (std::size_t field : {88u, 92u}) put32(record(95, field), INT_MAX);
  // Places far off the screen.
  hostile[17] = 1;  // BP1 shown
  put32(150 + 4 * 17, INT_MAX);
  put32(750 + 4 * 17, INT_MIN);
  hostile[LayoutIndex::BarsForm1] = 1;
  put32(150 + 4 * LayoutIndex::BarsForm1, INT_MIN);
  put32(1350 + 4 * LayoutIndex::BarsForm1, INT_MAX);
  WriteBytes(HostPath(kStartupPath), hostile);

  FinishStartupLoad();
  const int resets = ReadDesignImage(hostile.data(), hostile.size());  // the same values again
  EXPECT_GE(resets, 7);
  const std::string resetLine = ResetValuesStatusLine(resets);
  EXPECT_EQ(resetLine,
            "Design file: " + std::to_string(resets) + " values out of range were reset");
  EXPECT_EQ(StatusLines(), std::vector<std::string>{resetLine});

  const std::string chosen = HostPath("C:\\Varelium\\hostile.cfg");
  WriteBytes(chosen, hostile);
  ForgetRecordedRequests();
  Doubles().FileDialogs.answers.push_back(chosen);
  const std::vector<std::uint8_t> settled = EncodeDesignImage();
  VareliumForm->LoadDesign1Click(nullptr);

  // Load Design takes a design whole or not at all: the same file is refused
  // there, and what the start-up made of it stays.
  EXPECT_TRUE(StatusLines().empty());
  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text, "The file is not a Design file");
  EXPECT_EQ(EncodeDesignImage(), settled);
  EXPECT_EQ(Settings.LPInstance, 1);
  EXPECT_EQ(Settings.SourceType, 0);
  EXPECT_EQ(Settings.BlockSize, 16);
  EXPECT_EQ(TerminalTable[63].Connected, 0);
  EXPECT_EQ(TerminalTable[63].InBuffer, IdleInputBuffer);
}

TEST_F(PersistTest, AFailedExitSaveSaysWhyKeepsTheProgramOpenAndTheNextCloseEnds) {
  FinishStartupLoad();
  BuildDesign();
  const std::string startup = HostPath(kStartupPath);
  const std::vector<std::uint8_t> previous = FileBytes(startup);
  const QImage canvas = RepaintedCanvas();

  // The disk takes no file as large as a design.
  test_support::FileSizeLimit small(64 * 1024);
  ASSERT_TRUE(small.Applied());
  VareliumForm->Close();
  small.Lift();

  EXPECT_FALSE(Application->Terminated);
  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text,
            "Could not save the Design file: File too large\nClose again to exit without saving");
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].caption, "File Error Message");
  EXPECT_EQ(FileBytes(startup), previous);
  for (const auto& entry :
       std::filesystem::directory_iterator(std::filesystem::path(startup).parent_path()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos)
        << "no temporary file stays behind";
  // The design is on the canvas as it was, so it can be saved elsewhere.
  EXPECT_TRUE(VareliumForm->Visible);
  EXPECT_TRUE(DesignForm->PartsOf(BlockId::LP1).Header->Visible);
  EXPECT_EQ(RepaintedCanvas(), canvas);
  const std::string elsewhere = HostPath("C:\\Varelium\\elsewhere.cfg");
  Doubles().FileDialogs.answers.push_back(elsewhere);
  VareliumForm->SaveDesign1Click(nullptr);
  const std::vector<std::uint8_t> saved = FileBytes(elsewhere);
  ASSERT_EQ(saved.size(), DesignFileSize);
  EXPECT_EQ(saved[ToInt(BlockId::LP1)], 1);  // LayoutVisible of the block
  EXPECT_EQ(saved, EncodeDesignImage());

  VareliumForm->Close();
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(FileBytes(startup), previous);
}

TEST_F(PersistTest, StartUpRemovesTheTemporaryFileOfAKilledSaveAndNothingElse) {
  // A save killed between writing and renaming left its file; its process
  // has ended.
  const pid_t killed = fork();
  if (killed == 0) _exit(0);
  waitpid(killed, nullptr, 0);
  const std::filesystem::path folder = std::filesystem::path(HostPath(kStartupPath)).parent_path();
  const std::string leftover = "Varelium.cfg.tmp." + std::to_string(killed) + ".0";
  const std::string running = "Varelium.cfg.tmp." + std::to_string(getppid()) + ".0";
  const std::string other = "Mine.cfg.tmp." + std::to_string(killed) + ".0";
  for (const std::string& name : {leftover, running, other})
    WriteBytes((folder / name).string(), std::vector<std::uint8_t>(1000, 0x5A));

  FinishStartupLoad();

  EXPECT_FALSE(std::filesystem::exists(folder / leftover));
  EXPECT_TRUE(std::filesystem::exists(folder / running));
  EXPECT_TRUE(std::filesystem::exists(folder / other));
  EXPECT_EQ(FileBytes(HostPath(kStartupPath)).size(), DesignFileSize);
  EXPECT_TRUE(StatusLines().empty());
}

}  // namespace
