// Shows one demo window for a number of seconds, then ends:
//   varelium_demo platform|canvas|time|spectral [SECONDS]
// With tools/screenshot, for example:
//   tools/screenshot canvas.png 4 build/release/tools/demo/varelium_demo canvas 6
#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/vcl/Forms.h"
#include "tools/demo/Demo.h"

int main(int argc, char** argv) {
  const char* scene = argc > 1 ? argv[1] : "";
  const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
  void (*show)() = nullptr;
  if (std::strcmp(scene, "platform") == 0) show = &ShowPlatformDemo;
  if (std::strcmp(scene, "canvas") == 0) show = &ShowCanvasDemo;
  if (std::strcmp(scene, "time") == 0) show = &ShowTimeDisplaysDemo;
  if (std::strcmp(scene, "spectral") == 0) show = &ShowSpectralDisplaysDemo;
  if (show == nullptr) {
    std::fprintf(stderr, "usage: %s platform|canvas|time|spectral [SECONDS]\n", argv[0]);
    return 2;
  }
  Application->Initialize();
  show();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < seconds * 1000) Application->ProcessMessages();
  return 0;
}
