// libFuzzer target of the design-file reader: any input must load without a
// fault, leave every checked value in range, and settle: the design it leaves
// reads back with nothing to correct and writes the same bytes again.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "tests/model/designfile_invariants.h"

namespace {

void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "design file fuzz: %s %s\n", what, detail.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool started = [] {
    SetStartValuesTVareliumForm();
    SetFormShowDefaults(nullptr);
    InitTerminalTable();
    return true;
  }();
  (void)started;

  ReadDesignImage(data, size);
  if (const std::string violation = DesignRangeViolation(); !violation.empty())
    Fail("value out of range:", violation);

  const std::vector<std::uint8_t> image = EncodeDesignImage();
  if (ReadDesignImage(image.data(), image.size()) != 0) Fail("a settled design was corrected", "");
  if (EncodeDesignImage() != image) Fail("a settled design changed on reading", "");
  return 0;
}
