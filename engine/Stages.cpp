// Stand-ins for the stages that are not built yet: each records its call.
#include "engine/Stages.h"

#include "engine/StagesCallLog.h"

MuxDemuxState MuxDemux;

void DemodulateSingleChanAM(const StepContext&) { RecordStage("DemodulateSingleChanAM"); }
void DemodulateSingleChanFM(const StepContext&) { RecordStage("DemodulateSingleChanFM"); }
void DemodulateDualChanAM(const StepContext&) { RecordStage("DemodulateDualChanAM"); }
void DemodulateDualChanFM(const StepContext&) { RecordStage("DemodulateDualChanFM"); }
void DemodulateFourChanAMStereo(const StepContext&) { RecordStage("DemodulateFourChanAMStereo"); }
void DemodulateFourChanFMStereo(const StepContext&) { RecordStage("DemodulateFourChanFMStereo"); }
void DemodulateFourChanAMMono(const StepContext&) { RecordStage("DemodulateFourChanAMMono"); }
void DemodulateEightChanAMStereo(const StepContext&) { RecordStage("DemodulateEightChanAMStereo"); }
void DemodulateEightChanAMMix(const StepContext&) { RecordStage("DemodulateEightChanAMMix"); }
void GenerateTestSignals(const StepContext&) { RecordStage("GenerateTestSignals"); }
void FilterEMGInput(const StepContext&) { RecordStage("FilterEMGInput"); }

void RunLPBlock(const StepContext& step) { RecordStage("RunLPBlock", step.Instance); }
void RunBPBlock(const StepContext& step) { RecordStage("RunBPBlock", step.Instance); }
void RunRewardBlock(const StepContext& step) { RecordStage("RunRewardBlock", step.Instance); }
void RunSuppressBlock(const StepContext& step) { RecordStage("RunSuppressBlock", step.Instance); }
void RunAvgBlock(const StepContext& step) { RecordStage("RunAvgBlock", step.Instance); }
void RunSummerBlock(const StepContext& step) { RecordStage("RunSummerBlock", step.Instance); }
void RunSumBlock(const StepContext& step) { RecordStage("RunSumBlock", step.Instance); }
void RunCompareBlock(const StepContext& step) { RecordStage("RunCompareBlock", step.Instance); }

void RunFreqCntrBlock(int n) { RecordStage("RunFreqCntrBlock", n); }

