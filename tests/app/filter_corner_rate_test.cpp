// A change of the processing rate in the source window clamps the filter
// corners that the new rate no longer takes, and the status list says so.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/BlockIds.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"
#include "settings/SourceForm.h"

namespace {

class FilterCornerRate : public ProgramTest {};

TEST_F(FilterCornerRate, ARateChangeClampsTheCornersAboveItsLimitAndSaysSo) {
  FinishStartupLoad();
  VareliumForm->InsertBlock(BlockId::SingleChanAM, nullptr);
  SourceForm->Visible = true;
  SourceForm->Chan1SRScrollBar->Position = 5;  // 4096 samples/s
  ASSERT_EQ(Settings.SampleRate, 4096.0f);
  Settings.LP[2].Cutoff = 700;
  Settings.BP[3].LowPassCutoff = 300;
  Settings.BP[3].HighPassCutoff = 128;  // at the limit of 256 samples/s
  Settings.BP[4].LowPassCutoff = 127.9f;
  const std::size_t before = StatusLines().size();

  SourceForm->Chan1SRScrollBar->Position = 3;  // 1024: only LP2 is above
  SourceForm->Chan1SRScrollBar->Position = 1;  // 256
  ASSERT_EQ(Settings.SampleRate, 256.0f);

  const std::vector<std::string> lines = StatusLines();
  const std::vector<std::string> added(lines.begin() + static_cast<std::ptrdiff_t>(before),
                                       lines.end());
  EXPECT_EQ(added, (std::vector<std::string>{
                       "LP2 LowPass Freq 700.0 Hz clamped to 505.8 Hz: less than 512 Hz at "
                       "1024 samples/s",
                       "LP2 LowPass Freq 505.8 Hz clamped to 126.4 Hz: less than 128 Hz at "
                       "256 samples/s",
                       "BP3 LowPass Freq 300.0 Hz clamped to 126.4 Hz: less than 128 Hz at "
                       "256 samples/s",
                       "BP3 HiPass Freq 128.0 Hz clamped to 126.4 Hz: less than 128 Hz at "
                       "256 samples/s",
                   }));
  EXPECT_EQ(Settings.LP[2].Cutoff, 126.4f);
  EXPECT_EQ(Settings.BP[3].LowPassCutoff, 126.4f);
  EXPECT_EQ(Settings.BP[3].HighPassCutoff, 126.4f);
  EXPECT_EQ(Settings.BP[4].LowPassCutoff, 127.9f);  // below the limit: as it was
}

}  // namespace
