// What the canvas shows is what runs: designs built with the mouse on the
// program's design window and run on the virtual sound card. A removed wire
// leaves its input silent in the scope and in the UDP packets, also through
// a saved design; a drop wires only the pin the canvas shows on top; a
// loaded wire whose other block is not on the canvas is dropped and said so.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "canvas_mouse.h"
#include "design/DesignForm.h"
#include "displays/TimeLineForm.h"
#include "engine/EegPacket.h"
#include "model/BlockIds.h"
#include "model/DesignFile.h"
#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/net/UdpPort.h"
#include "platform/vcl/Dialogs.h"
#include "program_fixture.h"

namespace {

using namespace canvas_mouse;

constexpr int kScope1In1 = ToInt(TerminalId::Scope1_In1);
constexpr int kTestGenOut1 = ToInt(TerminalId::TestGen_Out1);
constexpr const char* kSaved = "C:\\Varelium\\canvas.cfg";

std::size_t RecordAt(int n, std::size_t field) {
  return kTerminalTableOffset + 100u * static_cast<std::size_t>(n) + field;
}
// The terminal table's bytes of a design file: pins, wires and links.
std::vector<std::uint8_t> TableBytes(const std::vector<std::uint8_t>& file) {
  const std::size_t end = RecordAt(kTerminalCount, 0);
  if (file.size() < end) return {};
  return std::vector<std::uint8_t>(file.begin() + kTerminalTableOffset, file.begin() + end);
}
std::int32_t Int32At(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  std::int32_t v = 0;
  std::memcpy(&v, bytes.data() + at, 4);
  return v;
}

class CanvasRunTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    FinishStartupLoad();
    VareliumForm->ShowDesign1Click(nullptr);
    VareliumForm->ClrMsgBtnClick(nullptr);
  }

  static void Wire(TShape* from, TShape* to) { Drag(Centre(from), Centre(to)); }

  // The points of channel 1 that Scope 1 drew for the last block: 0 is the
  // channel's base line.
  static std::vector<int> ScopeChannelOne() {
    const TTimeLineForm& scope = *TimeLineForm1;
    return std::vector<int>(scope.PointBuffer[0] + 1,
                            scope.PointBuffer[0] + 1 + scope.PointsPerBlock);
  }
  static ::testing::AssertionResult Flat(const std::vector<int>& points) {
    std::string drawn;
    bool flat = true;
    for (int p : points) {
      flat = flat && p == 0;
      drawn += std::to_string(p) + " ";
    }
    return (flat ? ::testing::AssertionSuccess() : ::testing::AssertionFailure())
           << "channel 1 points: " << drawn;
  }

  static std::vector<std::uint8_t> SaveDesign() {
    Doubles().FileDialogs.answers = {HostPath(kSaved)};
    VareliumForm->SaveDesign1Click(nullptr);
    auto bytes = ReadDesignFileBytes(HostPath(kSaved));
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }
  static void LoadDesign() {
    Doubles().FileDialogs.answers = {HostPath(kSaved)};
    VareliumForm->LoadDesign1Click(nullptr);
  }

  // The test generator at the left and Scope 1 at the right, wired Out1 to
  // In1 with the mouse; the scope window open.
  static void GeneratorIntoScope() {
    Put(BlockId::TestGen, 20, 20);
    Put(BlockId::Scope1, 400, 20);
    Wire(Pin(BlockId::TestGen, "Out1"), Pin(BlockId::Scope1, "In1"));
    ASSERT_EQ(TerminalTable[kScope1In1].Connected, 1);
    TimeLineForm1->Visible = true;
  }
  // A left click on the empty canvas halfway along the wire selects it;
  // Delete from the canvas's menu removes it.
  static void DeleteWireAt(QPoint halfway) {
    Click(halfway);
    ASSERT_EQ(TerminalTable[kScope1In1].WireSelected, 1);
    DesignForm->Delete1Click(nullptr);
  }
};

TEST_F(CanvasRunTest, AfterItsWireIsRemovedTheScopeDrawsSilenceAlsoFromTheSavedDesign) {
  GeneratorIntoScope();
  RunTurns(3);
  EXPECT_FALSE(Flat(ScopeChannelOne())) << "the generator's sine";
  const std::vector<std::uint8_t> wired = SaveDesign();

  DeleteWireAt(QPoint(250, 59));
  EXPECT_EQ(TerminalTable[kScope1In1].Connected, 0);
  EXPECT_EQ(TerminalTable[kScope1In1].InBuffer, IdleInputBuffer);
  RunTurns(3);
  EXPECT_TRUE(Flat(ScopeChannelOne()));

  // The file keeps the link fields as they are: the input is unwired, its
  // record still names the generator's output.
  const std::vector<std::uint8_t> removed = SaveDesign();
  ASSERT_EQ(removed.size(), wired.size());
  EXPECT_EQ(wired[RecordAt(kScope1In1, 4)], 1);
  EXPECT_EQ(removed[RecordAt(kScope1In1, 4)], 0);  // Connected
  EXPECT_EQ(Int32At(wired, RecordAt(kScope1In1, 52)), kTestGenOut1);
  EXPECT_EQ(Int32At(removed, RecordAt(kScope1In1, 52)), kTestGenOut1);  // OutLink

  // Loaded again, the design saves its terminal table to the same bytes (a
  // read recomputes some settings) and the unwired input stays silent.
  LoadDesign();
  EXPECT_EQ(TableBytes(SaveDesign()), TableBytes(removed));
  EXPECT_EQ(TerminalTable[kScope1In1].InBuffer, IdleInputBuffer);
  RunTurns(3);
  EXPECT_TRUE(Flat(ScopeChannelOne()));
}

TEST_F(CanvasRunTest, DeletingTheGeneratorLeavesTheScopeSilent) {
  GeneratorIntoScope();
  RunTurns(3);
  ASSERT_FALSE(Flat(ScopeChannelOne()));
  // A right click on the generator's body, then Delete from its menu.
  CanvasState.SelectedBlock = ToInt(BlockId::TestGen);
  DesignForm->Delete1Click(nullptr);
  EXPECT_EQ(TerminalTable[kScope1In1].InBuffer, IdleInputBuffer);
  RunTurns(3);
  EXPECT_TRUE(Flat(ScopeChannelOne()));
}

TEST_F(CanvasRunTest, TheUdpOutputSendsSilenceOnAnInputWhoseWireWasRemoved) {
  Put(BlockId::TestGen, 20, 20);
  Put(BlockId::UDPOutput, 400, 20);
  Wire(Pin(BlockId::TestGen, "Out1"), Pin(BlockId::UDPOutput, "In1"));
  Wire(Pin(BlockId::TestGen, "Out2"), Pin(BlockId::UDPOutput, "In2"));
  Click(QPoint(250, 59));  // halfway along the In1 wire
  ASSERT_EQ(TerminalTable[ToInt(TerminalId::UDPOutput_In1)].WireSelected, 1);
  DesignForm->Delete1Click(nullptr);

  platform::net::TUdpPort receiver;
  receiver.LocalHost = "127.0.0.1";
  receiver.RemoteHost = "127.0.0.1";  // datagrams from any port of it
  receiver.Active = true;
  // Each packet's sub-packet number and its two channels' samples.
  struct Sent {
    std::int32_t subPacket = -1;
    float a[kEegPacketSlotSamples] = {}, b[kEegPacketSlotSamples] = {};
  };
  std::vector<Sent> packets;
  receiver.OnDataIn = [&](const std::uint8_t* data, int length) {
    if (length != 560 || std::strcmp(reinterpret_cast<const char*>(data), kUdpPacketTag) != 0)
      return;
    Sent p;
    std::memcpy(&p.subPacket, data + 44, 4);
    std::memcpy(p.a, data + 48, sizeof p.a);
    std::memcpy(p.b, data + 48 + sizeof p.a, sizeof p.b);
    packets.push_back(p);
  };
  TVareliumForm& f = *VareliumForm;
  f.NMUDP1.LocalHost = "127.0.0.1";
  f.NMUDP1.LocalPort = 0;
  f.NMUDP1.RemoteHost = "127.0.0.1";
  f.NMUDP1.RemotePort = receiver.BoundPort();
  f.NMUDP1.Active = true;
  ASSERT_TRUE(f.NMUDP1.Active);
  RunTurns(3);
  for (int i = 0; i < 100 && packets.size() < 8; ++i) PumpFor(std::chrono::milliseconds(5));

  int firstPackets = 0;
  for (const Sent& p : packets) {
    if (p.subPacket != 0) continue;
    ++firstPackets;
    bool silentIn1 = true, liveIn2 = false;
    for (int k = 0; k < Settings.BlockSize; ++k) {
      silentIn1 = silentIn1 && p.a[k] == 0.0f;
      liveIn2 = liveIn2 || p.b[k] != 0.0f;
    }
    EXPECT_TRUE(silentIn1) << "In1, whose wire was removed, sends " << p.a[0] << ", " << p.a[1]
                           << ", " << p.a[2] << ", " << p.a[3] << ", ...";
    EXPECT_TRUE(liveIn2) << "In2, still wired";
  }
  EXPECT_GE(firstPackets, 2) << packets.size() << " packets";
}

// Blocks inserted one after the other stack at the same place; the canvas
// shows the block with the higher number on top.
TEST_F(CanvasRunTest, ADropWiresOnlyThePinShownOnTopAndNoneUnderABody) {
  Put(BlockId::TestGen, 20, 20);
  VareliumForm->InsertBlock(BlockId::LP1, nullptr);
  VareliumForm->InsertBlock(BlockId::LP2, nullptr);
  ASSERT_EQ(Pin(BlockId::LP1, "In1")->BoundsRect, Pin(BlockId::LP2, "In1")->BoundsRect);
  Wire(Pin(BlockId::TestGen, "Out1"), Pin(BlockId::LP2, "In1"));
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP2_In1)].Connected, 1);
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP1_In1)].Connected, 0);
  EXPECT_EQ(TerminalTable[kTestGenOut1].InLink, ToInt(TerminalId::LP2_In1));

  // Waterfall 1 inserted over the stack: the filters' outputs lie under its
  // body and take no drop; their inputs lie under its own In1, which takes
  // the drop alone.
  VareliumForm->InsertBlock(BlockId::Waterfall1, nullptr);
  Drag(Centre(Pin(BlockId::Waterfall1, "In2")), Centre(Pin(BlockId::LP2, "Out1")));
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::Waterfall1_In2)].Connected, 0);
  Drag(Centre(Pin(BlockId::TestGen, "Out2")), Centre(Pin(BlockId::LP1, "In1")));
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::LP1_In1)].Connected, 0);
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::Waterfall1_In1)].Connected, 1);
  EXPECT_EQ(TerminalTable[ToInt(TerminalId::Waterfall1_In1)].OutLink,
            ToInt(TerminalId::TestGen_Out2));
}

TEST_F(CanvasRunTest, ALoadedWireToABlockNotOnTheCanvasIsDroppedAndSaidSo) {
  GeneratorIntoScope();
  Put(BlockId::LP1, 200, 250);
  Wire(Pin(BlockId::TestGen, "Out2"), Pin(BlockId::LP1, "In1"));
  std::vector<std::uint8_t> bytes = SaveDesign();
  ASSERT_EQ(bytes[RecordAt(kScope1In1, 4)], 1);
  // The same design with the generator's body hidden.
  const std::size_t visible = *DesignFieldOffset("LayoutVisible");
  bytes[visible + static_cast<std::size_t>(LayoutIndexOfBlock(BlockId::TestGen))] = 0;
  for (const char* path : {kSaved, "C:\\Varelium\\Varelium.cfg"}) {
    std::ofstream out(HostPath(path), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  const auto expectDropped = [] {
    EXPECT_FALSE(DesignForm->BodyOf(BlockId::TestGen)->Visible);
    EXPECT_TRUE(DesignForm->BodyOf(BlockId::Scope1)->Visible);
    for (TerminalId in : {TerminalId::Scope1_In1, TerminalId::LP1_In1}) {
      EXPECT_EQ(TerminalTable[ToInt(in)].Connected, 0);
      EXPECT_EQ(TerminalTable[ToInt(in)].InBuffer, IdleInputBuffer);
    }
  };

  VareliumForm->ClrMsgBtnClick(nullptr);
  LoadDesign();
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{
                               "Design file retrieved",
                               "Design file: 2 wires to blocks not on the canvas were dropped"}));
  expectDropped();
  RunTurns(3);
  EXPECT_TRUE(Flat(ScopeChannelOne()));
  // Saved, the dropped wires are gone from the file.
  const std::vector<std::uint8_t> saved = SaveDesign();
  EXPECT_EQ(saved[RecordAt(kScope1In1, 4)], 0);
  EXPECT_EQ(saved[RecordAt(ToInt(TerminalId::LP1_In1), 4)], 0);

  // The start-up read of the same design does the same.
  VareliumForm->ClrMsgBtnClick(nullptr);
  VareliumForm->StartTimerTimer(nullptr);
  EXPECT_EQ(
      StatusLines(),
      (std::vector<std::string>{"Design file: 2 wires to blocks not on the canvas were dropped"}));
  expectDropped();
}

}  // namespace
