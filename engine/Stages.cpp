// Stand-ins for the stages that are not built yet: each records its call.
#include "engine/Stages.h"

#include "engine/StagesCallLog.h"

// All three counters start at 0 through the struct's member initializers.
MuxDemuxState MuxDemux;

// The context parameter is unnamed because nothing is read from it: the output buffers keep their
// earlier samples, and the call's only trace is the name passed to RecordStage.
void DemodulateSingleChanAM(const StepContext&) { RecordStage("DemodulateSingleChanAM"); }
void DemodulateSingleChanFM(const StepContext&) { RecordStage("DemodulateSingleChanFM"); }
void DemodulateDualChanAM(const StepContext&) { RecordStage("DemodulateDualChanAM"); }
void DemodulateDualChanFM(const StepContext&) { RecordStage("DemodulateDualChanFM"); }
void DemodulateFourChanAMStereo(const StepContext&) { RecordStage("DemodulateFourChanAMStereo"); }
void DemodulateFourChanFMStereo(const StepContext&) { RecordStage("DemodulateFourChanFMStereo"); }
// The multiplexed stages leave MuxDemux alone too, so its counters do not move when they are
// called.
void DemodulateFourChanAMMono(const StepContext&) { RecordStage("DemodulateFourChanAMMono"); }
void DemodulateEightChanAMStereo(const StepContext&) { RecordStage("DemodulateEightChanAMStereo"); }
void DemodulateEightChanAMMix(const StepContext&) { RecordStage("DemodulateEightChanAMMix"); }
void GenerateTestSignals(const StepContext&) { RecordStage("GenerateTestSignals"); }
void FilterEMGInput(const StepContext&) { RecordStage("FilterEMGInput"); }

