// The started program with a design on its canvas, for the tests of the
// design commands, the start-up load and the exit save.
#pragma once

#include <QImage>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "design/DesignForm.h"
#include "model/DesignFile.h"
#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "model/SourceFilters.h"
#include "model/TerminalTable.h"
#include "platform/vcl/Surface.h"
#include "program_fixture.h"

class PersistTest : public ProgramTest {
 protected:
  static constexpr const char* kStartupPath = "C:\\Varelium\\Varelium.cfg";

  static std::vector<std::uint8_t> FileBytes(const std::string& hostPath) {
    std::ifstream in(hostPath, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The host path of a file in the program's folder, as a file dialog answers.
  static std::string Chosen(const char* name) {
    return HostPath((std::string("C:\\Varelium\\") + name).c_str());
  }
  static void WriteBytes(const std::string& hostPath, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(hostPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }

  // Places a block's body and shows the block, as an Insert does.
  static void PlaceBlock(BlockId id, int left, int top) {
    TShape* body = DesignForm->BodyOf(id);
    body->Left = left;
    body->Top = top;
    DesignForm->ShowBlock(id);
  }
  // A wire from `output` to `input` as a drop records it, drawn on the canvas.
  static void Wire(int output, int input, TPoint from, TPoint to) {
    ProgramTest::Wire(output, input);
    TerminalRecord& i = TerminalTable[input];
    i.WireStart = {from.x, from.y};
    i.WireEnd = {to.x, to.y};
    DesignForm->DesignPaintBox->Repaint();
  }

  // A small design: a single-channel AM source driving LP1, LP1 driving BP1,
  // changed settings, the canvas and two windows open at their own places.
  static void BuildDesign() {
    DesignForm->Visible = true;
    DesignForm->SetBounds(120, 90, 700, 520);
    PlaceBlock(BlockId::SingleChanAM, 20, 40);
    PlaceBlock(BlockId::LP1, 200, 60);
    PlaceBlock(BlockId::BP1, 300, 200);
    Settings.SourceType = 1;
    Settings.SourcePresent = 1;
    Wire(1, 55, {90, 70}, {200, 80});
    Wire(56, 63, {260, 80}, {300, 220});
    Settings.LP[1].Cutoff = 12.5f;
    Settings.BP[1].LowPassCutoff = 40.0f;
    // The filter windows design every corner they store; a design read back
    // is redesigned from its corners.
    DesignBlockFilters();
    Settings.Reward[3].Gain = 2.5f;
    Settings.ChartTimeScale = 4;
    BarsForm1Window()->Visible = true;
    BarsForm1Window()->SetBounds(50, 60, 250, 400);
  }
  static TForm* BarsForm1Window() {
    return dynamic_cast<TForm*>(Application->FindComponent("BarsForm1"));
  }

  static QImage CanvasImage() { return DesignForm->Surface()->Image().copy(); }
  static QImage RepaintedCanvas() {
    DesignForm->DesignPaintBox->Repaint();
    return CanvasImage();
  }

  static int ConnectedWires() {
    int count = 0;
    for (const TerminalRecord& r : TerminalTable) count += r.Connected == 1;
    return count;
  }

  static void ForgetRecordedRequests() {
    Doubles().FileDialogs.requests.clear();
    Doubles().FileDialogs.answers.clear();
    Doubles().MessageBoxes.calls.clear();
    VareliumForm->ClrMsgBtnClick(nullptr);
  }
};
