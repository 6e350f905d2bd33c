// "Design" > "Save Design", "Load Design" and "New" through the dialog and
// message box doubles, and the window refreshes of the relink.
#include <gtest/gtest.h>

#include <QTcpServer>
#include <algorithm>
#include <cstring>
#include <string>

#include "app/WindowRegistry.h"
#include "design/DesignCommands.h"
#include "design_exercise.h"
#include "displays/BarsForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "engine/RunFlags.h"
#include "persist_fixture.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/CompareForm.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MuxSourceForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"

namespace {

class DesignCommandTest : public PersistTest {
 protected:
  void SetUp() override {
    PersistTest::SetUp();
    FinishStartupLoad();
    BuildDesign();
    ForgetRecordedRequests();
  }
};

TEST_F(DesignCommandTest, SaveDesignWritesTheWholeDesignToTheChosenFile) {
  VareliumForm->NMUDP1.Active = true;
  Doubles().FileDialogs.answers.push_back(Chosen("mine.cfg"));

  VareliumForm->SaveDesign1Click(nullptr);

  ASSERT_EQ(Doubles().FileDialogs.requests.size(), 1u);
  const FileDialogRequest& asked = Doubles().FileDialogs.requests[0];
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.filter, "Configuration Files|*.cfg|All Files|*.*");
  EXPECT_EQ(asked.defaultExt, "cfg");
  EXPECT_TRUE(asked.options.Contains(ofOverwritePrompt));
  EXPECT_FALSE(VareliumForm->NMUDP1.Active);
  EXPECT_EQ(Layout.LayoutVisible[17], 1);  // captured before writing
  EXPECT_EQ(Layout.LayoutLeft[17], 300);
  const std::vector<std::uint8_t> file = FileBytes(Chosen("mine.cfg"));
  EXPECT_EQ(file.size(), 438793u);
  EXPECT_EQ(file, EncodeDesignImage());
  EXPECT_EQ(StatusLines(), std::vector<std::string>{"Design settings saved"});
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
}

TEST_F(DesignCommandTest, SaveDesignCancelledOnlyCapturesTheLayout) {
  VareliumForm->SaveDesign1Click(nullptr);  // no answer: cancelled

  EXPECT_EQ(Layout.LayoutVisible[17], 1);
  EXPECT_EQ(Layout.LayoutTop[17], 200);
  EXPECT_TRUE(StatusLines().empty());
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  EXPECT_FALSE(std::filesystem::exists(Chosen("mine.cfg")));
}

TEST_F(DesignCommandTest, SaveDesignThatCannotWriteSaysSoAndPostsNothing) {
  Doubles().FileDialogs.answers.push_back(Chosen("no such folder/mine.cfg"));

  VareliumForm->SaveDesign1Click(nullptr);

  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text, "Could not open the Design file");
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].caption, "File Error Message");
  EXPECT_TRUE(StatusLines().empty());
}

TEST_F(DesignCommandTest, LoadDesignReplacesTheDesignWithTheChosenOne) {
  Doubles().FileDialogs.answers.push_back(Chosen("mine.cfg"));
  VareliumForm->SaveDesign1Click(nullptr);
  const std::vector<std::uint8_t> saved = FileBytes(Chosen("mine.cfg"));
  // Another design on the canvas: LP1 moved, BP1 deleted, settings changed.
  DesignForm->BodyOf(BlockId::LP1)->Left = 400;
  DesignForm->HideBlock(BlockId::BP1);
  DesignForm->DesignPaintBox->Repaint();
  Settings.LP[1].Cutoff = 80.0f;
  BarsForm1Window()->Visible = false;
  RunState.EngineRunning = 1;  // as inside a run
  ForgetRecordedRequests();
  Doubles().FileDialogs.answers.push_back(Chosen("mine.cfg"));
  const std::size_t sleepsBefore = Doubles().Clock.sleeps().size();

  VareliumForm->LoadDesign1Click(nullptr);

  ASSERT_EQ(Doubles().FileDialogs.requests.size(), 1u);
  const FileDialogRequest& asked = Doubles().FileDialogs.requests[0];
  EXPECT_FALSE(asked.save);
  EXPECT_EQ(asked.filter, "Configuration Files|*.cfg|All Files|*.*");
  EXPECT_EQ(asked.defaultExt, "cfg");
  EXPECT_EQ(RunState.EngineRunning, 0);  // the run was stopped first
  ASSERT_GT(Doubles().Clock.sleeps().size(), sleepsBefore);
  EXPECT_EQ(Doubles().Clock.sleeps().back().duration, std::chrono::milliseconds(200));
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Stopped", "Design file retrieved"}));
  EXPECT_EQ(EncodeDesignImage(), saved);
  EXPECT_EQ(DesignForm->BodyOf(BlockId::LP1)->Left, 200);
  EXPECT_TRUE(DesignForm->PartsOf(BlockId::BP1).Header->Visible);
  EXPECT_TRUE(BarsForm1Window()->Visible);
  EXPECT_EQ(TerminalTable[63].InBuffer, TerminalTable[56].OutBuffer);
  EXPECT_EQ(Settings.SourcePresent, 1);
  // The canvas shows the loaded wires, each once.
  EXPECT_EQ(CanvasImage(), RepaintedCanvas());
  EXPECT_EQ(ConnectedWires(), 2);
}

TEST_F(DesignCommandTest, LoadDesignCancelledOrUnreadableLeavesTheDesignAsItWas) {
  VareliumForm->CaptureLayout();
  const std::vector<std::uint8_t> before = EncodeDesignImage();
  const QImage canvas = CanvasImage();

  VareliumForm->LoadDesign1Click(nullptr);  // cancelled
  EXPECT_TRUE(StatusLines().empty());
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());

  Doubles().FileDialogs.answers.push_back(Chosen("missing.cfg"));
  VareliumForm->LoadDesign1Click(nullptr);
  ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].text, "Could not open the Design file");
  EXPECT_EQ(Doubles().MessageBoxes.calls[0].caption, "File Open Error Message");
  EXPECT_TRUE(StatusLines().empty());

  EXPECT_EQ(EncodeDesignImage(), before);
  EXPECT_EQ(CanvasImage(), canvas);
  EXPECT_EQ(ConnectedWires(), 2);
}

TEST_F(DesignCommandTest, LoadDesignRefusesAFileThatIsNoDesignAndTheExitSaveKeepsTheDesign) {
  // What the exit save writes of the design on the canvas.
  VareliumForm->CaptureLayout();
  const std::vector<std::uint8_t> design = EncodeDesignImage();
  const QImage canvas = RepaintedCanvas();
  std::string text;
  for (int line = 0; line < 60; ++line) text += "Session notes: alpha up, theta down.\n";
  std::vector<std::uint8_t> oneBadValue = design;
  const std::int32_t lpInstance = 99;
  std::memcpy(oneBadValue.data() + *DesignFieldOffset("LPInstance"), &lpInstance, 4);
  const struct {
    const char* name;
    std::vector<std::uint8_t> bytes;
  } files[] = {
      {"notes.txt", std::vector<std::uint8_t>(text.begin(), text.end())},
      {"short-note.txt", std::vector<std::uint8_t>(text.begin(), text.begin() + 120)},
      {"cut-design.cfg", std::vector<std::uint8_t>(design.begin(), design.end() - 1)},
      {"noise.cfg",
       [] {
         std::vector<std::uint8_t> bytes(DesignFileSize);
         for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = (i * 7919 + i / 13) & 0xFF;
         return bytes;
       }()},
      {"one-bad-value.cfg", oneBadValue},
  };
  for (const auto& file : files) {
    SCOPED_TRACE(file.name);
    WriteBytes(Chosen(file.name), file.bytes);
    ForgetRecordedRequests();
    Doubles().FileDialogs.answers.push_back(Chosen(file.name));

    VareliumForm->LoadDesign1Click(nullptr);

    ASSERT_EQ(Doubles().MessageBoxes.calls.size(), 1u);
    EXPECT_EQ(Doubles().MessageBoxes.calls[0].text, "The file is not a Design file");
    EXPECT_EQ(Doubles().MessageBoxes.calls[0].caption, "File Open Error Message");
    EXPECT_TRUE(StatusLines().empty());
    EXPECT_EQ(EncodeDesignImage(), design);
    EXPECT_EQ(CanvasImage(), canvas);
    EXPECT_EQ(ConnectedWires(), 2);
    EXPECT_TRUE(DesignForm->PartsOf(BlockId::BP1).Header->Visible);
    EXPECT_TRUE(BarsForm1Window()->Visible);
    EXPECT_EQ(Settings.SourcePresent, 1);
    EXPECT_EQ(TerminalTable[63].InBuffer, TerminalTable[56].OutBuffer);
  }

  VareliumForm->Close();
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(FileBytes(HostPath(kStartupPath)), design);
}

TEST_F(DesignCommandTest, NewRebuildsTheLastLayoutWithoutWiresAndClosesTheLinks) {
  VareliumForm->CaptureLayout();  // as a save would
  const LayoutTables captured = Layout;
  const std::vector<std::uint8_t> settingsBefore = [] {
    const std::vector<std::uint8_t> image = EncodeDesignImage();
    return std::vector<std::uint8_t>(image.begin() + *DesignFieldOffset("CarrierFreq"),
                                     image.end());
  }();
  DesignForm->BodyOf(BlockId::LP1)->Left = 450;
  PlaceBlock(BlockId::Reward1, 500, 300);  // placed after the capture
  BarsForm1Window()->Visible = false;
  // The three links open, on loopback.
  VareliumForm->NMUDP1.LocalHost = "127.0.0.1";
  VareliumForm->NMUDP1.LocalPort = 0;
  VareliumForm->NMUDP1.Active = true;
  QTcpServer peer;
  peer.listen(QHostAddress::LocalHost);
  VareliumForm->TcpClient1.RemoteHost = "127.0.0.1";
  VareliumForm->TcpClient1.RemotePort = peer.serverPort();
  ASSERT_TRUE(VareliumForm->TcpClient1.ConnectWithin(2000));
  VareliumForm->TCP_Server.LocalPort = "0";
  VareliumForm->TCP_Server.Active = true;
  ASSERT_TRUE(VareliumForm->NMUDP1.Active && VareliumForm->TCP_Server.Active);
  VareliumForm->ClrMsgBtnClick(nullptr);

  VareliumForm->New1Click(nullptr);

  EXPECT_FALSE(VareliumForm->NMUDP1.Active);
  EXPECT_FALSE(VareliumForm->TcpClient1.IsActive());
  EXPECT_FALSE(VareliumForm->TCP_Server.Active);
  EXPECT_EQ(ConnectedWires(), 0);
  EXPECT_EQ(CanvasImage(), RepaintedCanvas());
  EXPECT_EQ(DesignForm->BodyOf(BlockId::LP1)->Left, 200);
  EXPECT_TRUE(DesignForm->PartsOf(BlockId::LP1).Header->Visible);
  EXPECT_FALSE(DesignForm->BodyOf(BlockId::Reward1)->Visible);
  EXPECT_TRUE(BarsForm1Window()->Visible);
  EXPECT_EQ(Settings.SourcePresent, 1);  // the source is back on the canvas
  EXPECT_EQ(std::memcmp(&Layout, &captured, sizeof Layout), 0);
  const std::vector<std::uint8_t> image = EncodeDesignImage();
  EXPECT_EQ(
      std::vector<std::uint8_t>(image.begin() + *DesignFieldOffset("CarrierFreq"), image.end()),
      settingsBefore);
  EXPECT_TRUE(StatusLines().empty());
}

}  // namespace

namespace {

// The refresh counts of the windows that every relink refreshes.
std::vector<int> AlwaysRefreshedCounts() {
  static const char* const kWindows[] = {
      "LPForm",         "BPForm",         "RewardForm",     "SuppressForm",   "TimeLineForm1",
      "TimeLineForm2",  "SpectrumForm1",  "SpectrumForm2",  "SpectrumForm3",  "SpectrumForm4",
      "WaterfallForm1", "WaterfallForm2", "WaterfallForm3", "WaterfallForm4", "BarsForm1",
      "BarsForm2",      "BarsForm3",      "BarsForm4",      "GraphForm",      "CompareForm",
      "SoundForm",      "MidiForm",       "AvgForm"};
  std::vector<int> counts;
  for (const char* window : kWindows) counts.push_back(ProgramTest::RefreshCount(window));
  return counts;
}

TEST_F(PersistTest, RelinkRefreshesTheWindowsOnceAndOnlyTheSourceWindowOfTheDesign) {
  FinishStartupLoad();
  const struct {
    int sourceType;
    int sourceForm, muxSourceForm, testGenForm;
  } cases[] = {
      {0, 0, 0, 0},  {1, 1, 0, 0},  {6, 1, 0, 0},  {7, 0, 1, 0},  {9, 0, 1, 0},
      {10, 0, 0, 1}, {11, 0, 0, 0}, {12, 0, 0, 0}, {92, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sourceType);
    Settings.SourceType = c.sourceType;
    const int source = RefreshCount("SourceForm");
    const int mux = RefreshCount("MuxSourceForm");
    const int testGen = RefreshCount("TestGenForm");
    std::vector<int> expected = AlwaysRefreshedCounts();
    for (int& count : expected) ++count;

    VareliumForm->RelinkDesign();

    EXPECT_EQ(RefreshCount("SourceForm") - source, c.sourceForm);
    EXPECT_EQ(RefreshCount("MuxSourceForm") - mux, c.muxSourceForm);
    EXPECT_EQ(RefreshCount("TestGenForm") - testGen, c.testGenForm);
    EXPECT_EQ(AlwaysRefreshedCounts(), expected);  // the third bar meter included
  }
}

}  // namespace

namespace {

TEST_F(PersistTest, RelinkPutsTheLoadedGainsOnTheBarMeters) {
  FinishStartupLoad();
  const int steps[] = {0, 3, 10, -20};
  for (int b = 0; b < 4; ++b) Settings.Bars[3].GainStep[b] = steps[b];
  VareliumForm->RelinkDesign();
  EXPECT_EQ(BarsForm3->GainFactor[0], 1.0f);
  EXPECT_NEAR(BarsForm3->GainFactor[2], 3.1623f, 1e-4);
  EXPECT_FLOAT_EQ(BarsForm3->GainFactor[3], 0.1f);
  EXPECT_EQ(Settings.Bars[3].GainDb[1], 3.0);
}

// Where two design images first differ: "at <offset>: <a> / <b>", or "".
std::string FirstDifference(const std::vector<std::uint8_t>& a,
                            const std::vector<std::uint8_t>& b) {
  if (a.size() != b.size())
    return "sizes " + std::to_string(a.size()) + " / " + std::to_string(b.size());
  const auto d = std::mismatch(a.begin(), a.end(), b.begin());
  if (d.first == a.end()) return "";
  return "at " + std::to_string(d.first - a.begin()) + ": " + std::to_string(*d.first) + " / " +
         std::to_string(*d.second);
}

// Puts a four-byte layout value into a design image.
void PutLayout(std::vector<std::uint8_t>& image, const char* table, int index, std::int32_t value) {
  const std::size_t at = *DesignFieldOffset(table) + 4 * static_cast<std::size_t>(index);
  std::memcpy(image.data() + at, &value, 4);
}

// A design saved by the program, with odd but sound geometry written into
// it (the main window hidden with its frame above the screen, a window on a
// screen now gone, one larger than any screen, a block at the far corner of
// the canvas, the source window narrower than its unit): Load Design and
// then Save Design write the same bytes, and so do the exit save and the
// next start's save. An entry never captured is saved as its window is.
TEST_F(DesignCommandTest, ASaveRightAfterALoadWritesTheSameBytes) {
  // No source, so no source window refresh: its width stays as stored.
  Settings.SourceType = 0;
  Settings.SourcePresent = 0;
  DesignForm->HideBlock(BlockId::SingleChanAM);
  TerminalTable[55].Connected = 0;
  Doubles().FileDialogs.answers.push_back(Chosen("base.cfg"));
  VareliumForm->SaveDesign1Click(nullptr);
  std::vector<std::uint8_t> odd = FileBytes(Chosen("base.cfg"));
  ASSERT_EQ(odd.size(), DesignFileSize);
  const std::size_t visible = *DesignFieldOffset("LayoutVisible");
  odd[visible + LayoutIndex::VareliumForm] = 0;
  PutLayout(odd, "LayoutTop", LayoutIndex::VareliumForm, -22);
  PutLayout(odd, "LayoutWidth", LayoutIndex::SourceForm, 254);
  odd[visible + LayoutIndex::MidiForm] = 1;
  PutLayout(odd, "LayoutLeft", LayoutIndex::MidiForm, 9000);
  odd[visible + LayoutIndex::GraphForm] = 1;
  PutLayout(odd, "LayoutWidth", LayoutIndex::GraphForm, 9000);
  PutLayout(odd, "LayoutHeight", LayoutIndex::GraphForm, 7000);
  PutLayout(odd, "LayoutTop", ToInt(BlockId::LP1), -32768);
  const int never = LayoutIndex::CompareForm;
  for (const char* table : {"LayoutTop", "LayoutLeft", "LayoutHeight", "LayoutWidth"})
    PutLayout(odd, table, never, 0);
  odd[visible + never] = 0;
  WriteBytes(Chosen("odd.cfg"), odd);

  Doubles().FileDialogs.answers.push_back(Chosen("odd.cfg"));
  VareliumForm->LoadDesign1Click(nullptr);
  Doubles().FileDialogs.answers.push_back(Chosen("again.cfg"));
  VareliumForm->SaveDesign1Click(nullptr);
  const TForm* compare = WindowAtLayoutIndex(never);
  ASSERT_FALSE(compare->Visible);
  ASSERT_GT(compare->Width, 0);
  std::vector<std::uint8_t> kept = odd;
  PutLayout(kept, "LayoutTop", never, compare->Top);
  PutLayout(kept, "LayoutLeft", never, compare->Left);
  PutLayout(kept, "LayoutHeight", never, compare->Height);
  PutLayout(kept, "LayoutWidth", never, compare->Width);
  EXPECT_EQ(FirstDifference(FileBytes(Chosen("again.cfg")), kept), "");

  VareliumForm->Close();
  EXPECT_EQ(FirstDifference(FileBytes(HostPath(kStartupPath)), kept), "");
}

// The designs a first start leads to, each loaded and saved again at once:
// the first save after a first start, one with blocks at the far ends of the
// canvas (and a hidden one away from its start place), and one with every
// block and every window open. Each is saved as it was read, its filter
// pairs included. The first start's own file, which holds the start values
// and no layout, is saved as the first start itself saves it.
TEST_F(PersistTest, TheDesignsOfAFirstStartSaveRightAfterALoadAsTheyWereRead) {
  FinishStartupLoad();
  auto save = [](const std::string& path) {
    Doubles().FileDialogs.answers.push_back(path);
    VareliumForm->SaveDesign1Click(nullptr);
    return FileBytes(path);
  };
  auto expectSavedAs = [&](const char* name, const std::vector<std::uint8_t>& image,
                           const std::vector<std::uint8_t>& expected) {
    SCOPED_TRACE(name);
    ASSERT_EQ(image.size(), DesignFileSize);
    WriteBytes(Chosen("in.cfg"), image);
    Doubles().FileDialogs.answers.push_back(Chosen("in.cfg"));
    VareliumForm->LoadDesign1Click(nullptr);
    EXPECT_EQ(FirstDifference(save(Chosen("out.cfg")), expected), "");
  };
  const std::vector<std::uint8_t> firstFile = FileBytes(HostPath(kStartupPath));
  const std::vector<std::uint8_t> firstSave = save(Chosen("first.cfg"));
  EXPECT_EQ(firstSave[*DesignFieldOffset("LayoutVisible") + LayoutIndex::VareliumForm], 1);
  expectSavedAs("the first start's file", firstFile, firstSave);
  expectSavedAs("the first save", firstSave, firstSave);

  // The blocks are placed, and the catalogue inserted, on the open canvas.
  design_exercise::LoadAtStartUp(firstFile);
  DesignForm->Visible = true;
  PlaceBlock(BlockId::LP1, 0, 0);
  PlaceBlock(BlockId::BP16, 32767, -32768);
  PlaceBlock(BlockId::BP2, -32768, 32767);
  DesignForm->BodyOf(BlockId::BP3)->Left = 500;
  DesignForm->BodyOf(BlockId::BP3)->Top = 400;
  const std::vector<std::uint8_t> farBlocks = save(Chosen("far.cfg"));

  expectSavedAs("blocks at the far ends", farBlocks, farBlocks);
  DesignForm->Visible = true;
  const std::vector<std::uint8_t> everyWindow = design_exercise::SaveEveryBlockDesign(
      BlockId::TestGen, firstFile, Chosen("every.cfg"), Doubles().FileDialogs);
  expectSavedAs("every block and window open", everyWindow, everyWindow);
}

// A design whose rate selector is another position's than its block size
// and rate (a design a window never saves): the start-up load gives all
// three the start rate, as any value out of range, and the source window's
// refresh, which sets the rate from the position, then changes nothing, so a
// save right after the load writes what the load made of the file.
TEST_F(DesignCommandTest, ARateSelectorOfAnotherRateLoadsAsTheStartRateAndSavesAsLoaded) {
  ASSERT_EQ(Settings.SourceType, 1);  // its window's refresh reads the selector
  const auto saveAs = [](const char* name) {
    Doubles().FileDialogs.answers.push_back(Chosen(name));
    VareliumForm->SaveDesign1Click(nullptr);
    return FileBytes(Chosen(name));
  };
  // The design as a load settles it (the source window takes its unit's width).
  design_exercise::LoadAtStartUp(saveAs("first.cfg"));
  const std::vector<std::uint8_t> base = saveAs("base.cfg");
  ASSERT_EQ(Settings.SampleRateIndex, 1);
  std::vector<std::uint8_t> probe = base;
  const auto put = [&probe](const char* field, auto value) {
    std::memcpy(probe.data() + *DesignFieldOffset(field), &value, 4);
  };
  put("BlockSize", std::int32_t{64});
  put("SampleRate", 1024.0f);
  put("SampleRateIndex", std::int32_t{2});

  VareliumForm->ClrMsgBtnClick(nullptr);
  design_exercise::LoadAtStartUp(probe);
  EXPECT_EQ(StatusLines(), std::vector<std::string>{ResetValuesStatusLine(3)});
  EXPECT_EQ(Settings.BlockSize, 16);
  const std::vector<std::uint8_t> again = saveAs("again.cfg");
  EXPECT_EQ(FirstDifference(again, base), "");
}

}  // namespace
