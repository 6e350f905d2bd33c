// Writes the seed corpus of the design-file fuzz target: an empty corpus
// folder holding one design file of the start values.
#include <cstdio>
#include <filesystem>

#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_FOLDER\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  const fs::path corpus = argv[1];
  std::error_code ec;
  fs::remove_all(corpus, ec);
  fs::create_directories(corpus);
  SetStartValuesTVareliumForm();
  SetFormShowDefaults(nullptr);
  InitTerminalTable();
  return WriteDesignFile(corpus / "start-values.cfg") ? 0 : 1;
}
