// Designs the program saved itself, then damaged one stored value at a time:
// each loads as a start loads it, with every value a run or a window
// computes with in range, every window shows, and a run turns, all under the
// sanitizers (a fault stops the process). The seeds are the program's own
// saves: the file it writes at its first start, and designs with every block
// inserted from the Insert menu, wired and every window open, for three
// kinds of source. The fuzz target tests/fuzz/program runs the same steps.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "design_exercise.h"
#include "persist_fixture.h"
#include "tests/model/designfile_invariants.h"

namespace {

using DesignPropertyTest = PersistTest;

TEST_F(DesignPropertyTest, DamagedSavesLoadInRangeShowEveryWindowAndRun) {
  FinishStartupLoad();
  std::vector<std::vector<std::uint8_t>> seeds = {FileBytes(HostPath(kStartupPath))};
  const std::string saved = HostPath("C:\\Varelium\\every-block.cfg");
  for (BlockId source : design_exercise::kSeedSources)
    seeds.push_back(
        design_exercise::SaveEveryBlockDesign(source, seeds[0], saved, Doubles().FileDialogs));
  for (const auto& seed : seeds) ASSERT_EQ(seed.size(), DesignFileSize);

  // Each seed as saved; then the every-block test generator design with a
  // sixteenth of its fields (every record of the terminal table counting
  // as one) at the first and at the second stressing value of their type,
  // so that every field is damaged twice while the others keep the values
  // that make it run; then designs damaged at random places, in turn from
  // each seed.
  std::vector<std::vector<std::uint8_t>> designs = seeds;
  constexpr int kShares = 16;
  for (int kind = 0; kind < 2; ++kind) {
    for (int share = 0; share < kShares; ++share) {
      designs.push_back(seeds[1]);
      design_exercise::DesignMutator::SetFields(designs.back(), kShares, share, kind);
    }
  }
  design_exercise::DesignMutator mutator(20261218);
  for (int n = 0; n < 8; ++n) {
    designs.push_back(seeds[static_cast<std::size_t>(n) % seeds.size()]);
    mutator.Mutate(designs.back(), 10 + 10 * (n % 4));
  }

  std::int64_t turns = 0;
  for (std::size_t n = 0; n < designs.size(); ++n) {
    SCOPED_TRACE("design " + std::to_string(n));
    design_exercise::LoadAtStartUp(designs[n]);
    EXPECT_EQ(DesignRangeViolation(), "");
    design_exercise::ShowEveryWindow();
    EXPECT_EQ(DesignRangeViolation(), "");
    turns += design_exercise::RunTurns(2);
    design_exercise::HideEveryWindow();
    Doubles().MessageBoxes.calls.clear();
    VareliumForm->ClrMsgBtnClick(nullptr);
  }
  // At least the saved designs with a source run.
  EXPECT_GE(turns, 2 * static_cast<std::int64_t>(std::size(design_exercise::kSeedSources)));
}

}  // namespace
