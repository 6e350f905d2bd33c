// What the design fuzz target and the design property test do with a design:
// load it as a start does, show every window of the program, and run a few
// turns; and the mutation that makes a damaged design
// from a sound one, one stored value at a time, with the values that break
// arithmetic, indexing and selection (the ends of each type, zero, -1, NaN).
// Both run on the started program (the main window and all windows created,
// every modal and outside service answered by a double).
#pragma once

#include <QElapsedTimer>
#include <QTimer>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "app/VareliumForm.h"
#include "app/WindowRegistry.h"
#include "design/DesignCommands.h"
#include "design/DesignForm.h"
#include "engine/RunFlags.h"
#include "model/BlockTypeTable.h"
#include "model/DesignFile.h"
#include "model/DesignFileFields.h"
#include "model/LayoutTables.h"
#include "model/SettingsStore.h"
#include "platform/shell/drive_paths.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Forms.h"
#include "tests/support/terminal_wiring.h"

namespace design_exercise {

// Writes bytes as the start-up design file and loads it as a start does
// (the start timer's handler), after stopping a run and erasing the wires
// on the canvas as Load Design does. Load Design itself refuses a file with
// a value out of range; the start-up load puts such values back to their
// start values and goes on, so this is the load that meets damaged values.
inline void LoadAtStartUp(const std::vector<std::uint8_t>& bytes) {
  {
    std::ofstream out(platform::hostPath(Derived.StartupDesignPath),
                      std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
  }
  VareliumForm->StopBtnClick(nullptr);
  WireErasePass(*DesignForm);
  Settings.SourcePresent = 0;
  VareliumForm->StartTimerTimer(nullptr);
  for (int i = 0; i < 3; ++i) Application->ProcessMessages();
}

// Every window of the program made visible (each runs its show handler and
// paints), then every window but the main one and the canvas hidden again.
inline void ShowEveryWindow() {
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    if (TForm* window = WindowAtLayoutIndex(entry.Index)) window->Visible = true;
  }
  for (int i = 0; i < 3; ++i) Application->ProcessMessages();
}

inline void HideEveryWindow() {
  for (const LayoutWindowEntry& entry : kLayoutWindows) {
    if (entry.Index == LayoutIndex::VareliumForm || entry.Index == LayoutIndex::DesignForm)
      continue;
    if (TForm* window = WindowAtLayoutIndex(entry.Index)) window->Visible = false;
  }
  Application->ProcessMessages();
}

// A design the program saves through Design > Save Design to hostPath:
// starting from `empty` (a design with no block), every block of the
// catalogue on the canvas with `source` as its source, each input wired to
// a source output or to the output of a block inserted before it, and every
// window open. Returns the file's bytes.
inline std::vector<std::uint8_t> SaveEveryBlockDesign(BlockId source,
                                                      const std::vector<std::uint8_t>& empty,
                                                      const std::string& hostPath,
                                                      RecordingFileDialogs& dialogs) {
  LoadAtStartUp(empty);
  VareliumForm->InsertBlock(source, nullptr);
  std::vector<int> outputs;
  for (const PinSlot& pin : BlockTypeOf(source).Pins)
    if (!pin.IsInput) outputs.push_back(ToInt(pin.Terminal));
  std::size_t next = 0;
  for (const BlockType& row : BlockTypeTable()) {
    if (row.Family == BlockFamily::Source) continue;
    VareliumForm->InsertBlock(row.Id, nullptr);
    for (const PinSlot& pin : row.Pins) {
      if (pin.IsInput && !outputs.empty())
        test_support::WireTerminals(outputs[next++ % outputs.size()], ToInt(pin.Terminal));
    }
    for (const PinSlot& pin : row.Pins)
      if (!pin.IsInput) outputs.push_back(ToInt(pin.Terminal));
  }
  VareliumForm->RelinkDesign();
  ShowEveryWindow();
  dialogs.answers.clear();
  dialogs.answers.push_back(hostPath);
  VareliumForm->SaveDesign1Click(nullptr);
  HideEveryWindow();
  std::ifstream in(hostPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sources of the seed designs: the test generator, an FM unit and the
// multiplexed eight-channel unit, so that each kind of source stage runs.
inline constexpr BlockId kSeedSources[] = {BlockId::TestGen, BlockId::DualChanFM,
                                           BlockId::EightChanAMStereo};

// Presses RUN and STOP once `turns` more turns have run, or after `limit`
// milliseconds (a design whose source waits for the network, or a run that
// was refused). Returns the turns run.
inline std::int64_t RunTurns(int turns, int limit = 3000) {
  const std::int64_t before = RunState.TurnsCompleted;
  QElapsedTimer waited;
  waited.start();
  QTimer stopper;
  QObject::connect(&stopper, &QTimer::timeout, [&] {
    if (RunState.TurnsCompleted < before + turns && waited.elapsed() < limit) return;
    VareliumForm->StopBtnClick(nullptr);
  });
  stopper.start(5);
  VareliumForm->StartBtnClick(nullptr);
  stopper.stop();
  return RunState.TurnsCompleted - before;
}

// A damaged copy of a design: `changes` stored values, each picked from the
// field list with every field as likely as any other (so the few bytes of a
// selector count as much as the large template tables), set to a value that
// stresses its type.
class DesignMutator {
 public:
  explicit DesignMutator(std::uint32_t seed) : random_(seed) {}

  void Mutate(std::vector<std::uint8_t>& image, int changes) {
    image.resize(DesignFileSize);
    for (int c = 0; c < changes; ++c) MutateOne(image);
  }

  // How many stressing values SetFields has for each type.
  static constexpr int kStressKinds = 8;

  // Every element of every `every`-th field of the list from `first` on set
  // to stressing value `kind` (0..kStressKinds-1) of its type: the ends of
  // int32, -1, 0, just past the ranges of ports, programs and gains; NaN,
  // the infinities, 0, -1, 1e30, 1.5 and the largest float; 2, 255, 1, 0 for
  // bytes (flags). Every record of the terminal table counts as a field.
  static void SetFields(std::vector<std::uint8_t>& image, int every, int first, int kind) {
    using design_file::FieldType;
    constexpr std::int32_t kInts[kStressKinds] = {std::numeric_limits<std::int32_t>::max(),
                                                  std::numeric_limits<std::int32_t>::min(),
                                                  -1,
                                                  0,
                                                  65536,
                                                  100000,
                                                  129,
                                                  -101};
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float kFloats[kStressKinds] = {
        std::numeric_limits<float>::quiet_NaN(), kInf, -kInf, 0.0f, -1.0f, 1e30f, 1.5f,
        std::numeric_limits<float>::max()};
    constexpr std::uint8_t kBytes[] = {2, 255, 1, 0};
    image.resize(DesignFileSize);
    std::size_t offset = 0;
    int index = 0;
    for (const design_file::Field& field : design_file::kFields) {
      const std::size_t size = design_file::ElementBytes(field.Type);
      for (std::size_t e = 0; e < field.Count; ++e) {
        // A field is picked whole; a record of the terminal table alone.
        if (field.Type == FieldType::Terminals || e == 0) ++index;
        if ((index - 1) % every != first) continue;
        const std::size_t at = offset + e * size;
        switch (field.Type) {
          case FieldType::U8:
            Put<std::uint8_t>(image, at, kBytes[kind % std::size(kBytes)]);
            break;
          case FieldType::I16:
            Put<std::int16_t>(image, at, static_cast<std::int16_t>(kInts[kind]));
            break;
          case FieldType::I32:
            Put<std::int32_t>(image, at, kInts[kind]);
            break;
          case FieldType::F32:
            Put<float>(image, at, kFloats[kind]);
            break;
          case FieldType::F64:
            Put<double>(image, at, static_cast<double>(kFloats[kind]));
            break;
          case FieldType::Terminals:
            // Its four-byte slots (the flag bytes take the value's low byte).
            for (std::size_t k = 0; k < kTerminalRecordBytes; k += 4)
              Put<std::int32_t>(image, at + k, kInts[kind]);
            break;
        }
      }
      offset += design_file::FieldBytes(field);
    }
  }

 private:
  template <class T>
  static void Put(std::vector<std::uint8_t>& image, std::size_t at, T value) {
    std::memcpy(image.data() + at, &value, sizeof(T));
  }

  std::int32_t AnyInt() {
    constexpr std::int32_t kEnds[] = {0,
                                      -1,
                                      1,
                                      2,
                                      3,
                                      4,
                                      5,
                                      8,
                                      9,
                                      16,
                                      17,
                                      36,
                                      100,
                                      127,
                                      128,
                                      255,
                                      256,
                                      4096,
                                      32767,
                                      32768,
                                      65535,
                                      65536,
                                      -32768,
                                      -32769,
                                      -100,
                                      -101,
                                      1000,
                                      100000,
                                      std::numeric_limits<std::int32_t>::max(),
                                      std::numeric_limits<std::int32_t>::min()};
    switch (random_() % 4) {
      case 0:
      case 1:
        return kEnds[random_() % std::size(kEnds)];
      case 2:
        return static_cast<std::int32_t>(random_() % 601) - 300;
      default:
        return static_cast<std::int32_t>(random_());
    }
  }

  float AnyFloat() {
    constexpr float kEnds[] = {0.0f,
                               -0.0f,
                               1.0f,
                               1.5f,
                               2.0f,
                               -1.0f,
                               3.0f,
                               1e-30f,
                               1e30f,
                               -1e30f,
                               4096.0f,
                               65536.0f,
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::denorm_min()};
    if (random_() % 2 == 0) return kEnds[random_() % std::size(kEnds)];
    std::uint32_t bits = static_cast<std::uint32_t>(random_());
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

  void MutateOne(std::vector<std::uint8_t>& image) {
    using design_file::FieldType;
    const std::size_t pick = random_() % std::size(design_file::kFields);
    std::size_t offset = 0;
    for (std::size_t i = 0; i < pick; ++i)
      offset += design_file::FieldBytes(design_file::kFields[i]);
    const design_file::Field& field = design_file::kFields[pick];
    const std::size_t element = random_() % field.Count;
    const std::size_t at = offset + element * design_file::ElementBytes(field.Type);
    switch (field.Type) {
      case FieldType::U8:
        Put<std::uint8_t>(
            image, at, static_cast<std::uint8_t>(random_() % 4 == 0 ? random_() : random_() % 3));
        break;
      case FieldType::I16:
        Put<std::int16_t>(image, at, static_cast<std::int16_t>(AnyInt()));
        break;
      case FieldType::I32:
        Put<std::int32_t>(image, at, AnyInt());
        break;
      case FieldType::F32:
        Put<float>(image, at, AnyFloat());
        break;
      case FieldType::F64:
        Put<double>(image, at, static_cast<double>(AnyFloat()));
        break;
      case FieldType::Terminals: {
        // A four-byte slot of the record, or one of its flag bytes.
        const std::size_t slot = random_() % (kTerminalRecordBytes / 4);
        if (slot == 1) {
          Put<std::uint8_t>(image, at + 4 + random_() % 3,
                            static_cast<std::uint8_t>(random_() % 3));
        } else {
          Put<std::int32_t>(image, at + 4 * slot, AnyInt());
        }
        break;
      }
    }
  }

  std::mt19937 random_;
};

}  // namespace design_exercise
