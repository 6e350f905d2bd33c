// libFuzzer target of the whole program: each input is a design file, loaded
// as a start loads it (values out of range put back to their start values);
// then every window is shown and a few turns
// run, on the virtual sound card, with every modal and outside service
// answered by a double. The program is started once, offscreen, on a drive C
// of its own. A custom mutation changes one stored value at a time (as the
// design property test does), so the selectors count as much as the large
// tables; libFuzzer's own byte mutations are mixed in.
//
// Its seeds are the program's own saves: with VARELIUM_FUZZ_SEEDS=<folder>
// the target writes there the design file of its first start and the
// every-block designs of the property test, and ends. Then, e.g.
//   design_program_fuzzer -max_len=438793 -rss_limit_mb=4096 CORPUS SEEDS
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "app/VareliumForm.h"
#include "platform/shell/drive_paths.h"
#include "platform/shell/fake_clock.h"
#include "platform/shell/shell_execute.h"
#include "platform/vcl/Clipboard.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/Timer.h"
#include "tests/app/design_exercise.h"

namespace {

struct Doubles {
  RecordingMessageBoxes MessageBoxes;
  RecordingClipboard Clipboard;
  RecordingFileDialogs FileDialogs;
  platform::RecordingShellOpener ShellOpener;
  platform::FakeClock Clock;
};

Doubles* TheDoubles = nullptr;

void StartProgram() {
  namespace fs = std::filesystem;
  std::string folder = (fs::temp_directory_path() / "varelium-fuzz-XXXXXX").string();
  if (mkdtemp(folder.data()) == nullptr) {
    std::perror("cannot make the fuzz folder");
    std::abort();
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  setenv("VARELIUM_AUDIO", "null", 1);
  setenv("VARELIUM_MIDI", "null", 1);
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 1);
  setenv("VARELIUM_DRIVE_C", (folder + "/drive_c").c_str(), 1);
  static int argc = 1;
  static char name[] = "design_program_fuzzer";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);

  TheDoubles = new Doubles;
  Service<MessageBoxService>::Replace(&TheDoubles->MessageBoxes);
  Service<ClipboardService>::Replace(&TheDoubles->Clipboard);
  Service<FileDialogService>::Replace(&TheDoubles->FileDialogs);
  platform::setShellOpener(&TheDoubles->ShellOpener);
  platform::setClockService(&TheDoubles->Clock);
  InitializeProgram();
  CreateProgramWindows();
  while (VareliumForm->StartTimer->Enabled) Application->ProcessMessages();
}

// Writes the seed designs into folder through the program's own saves.
void WriteSeeds(const std::string& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  const std::string start = (fs::path(folder) / "start.cfg").string();
  fs::copy_file(platform::hostPath("C:\\Varelium\\Varelium.cfg"), start,
                fs::copy_options::overwrite_existing);
  std::ifstream in(start, std::ios::binary);
  const std::vector<std::uint8_t> empty{std::istreambuf_iterator<char>(in),
                                        std::istreambuf_iterator<char>()};
  for (BlockId source : design_exercise::kSeedSources) {
    const std::string path =
        (fs::path(folder) / ("every-block-" + std::to_string(ToInt(source)) + ".cfg")).string();
    design_exercise::SaveEveryBlockDesign(source, empty, path, TheDoubles->FileDialogs);
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  StartProgram();
  if (const char* seeds = std::getenv("VARELIUM_FUZZ_SEEDS")) {
    WriteSeeds(seeds);
    std::_Exit(0);
  }
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed);
extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned seed) {
  if (maxSize < DesignFileSize || seed % 4 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<std::uint8_t> image(data, data + size);
  design_exercise::DesignMutator(seed).Mutate(image, 1 + static_cast<int>(seed % 3));
  std::copy(image.begin(), image.end(), data);
  return image.size();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  TheDoubles->MessageBoxes.calls.clear();
  TheDoubles->Clipboard.images.clear();
  TheDoubles->Clipboard.texts.clear();
  design_exercise::LoadAtStartUp(std::vector<std::uint8_t>(data, data + size));
  design_exercise::ShowEveryWindow();
  design_exercise::RunTurns(2, 1000);
  design_exercise::HideEveryWindow();
  VareliumForm->ClrMsgBtnClick(nullptr);
  return 0;
}
