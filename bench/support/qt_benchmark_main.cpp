// The main() of the benchmark programs that need a Qt application: windows
// and canvases are created offscreen unless a platform is chosen, MIDI goes
// nowhere and the cursor windows move a pointer inside the program, so a
// benchmark measures the program's own work and touches no device.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  setenv("VARELIUM_MIDI", "null", 0);
  setenv("VARELIUM_SYNTHETIC_INPUT", "off", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
