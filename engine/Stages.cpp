// Stand-ins for the stages that are not built yet: each records its call.
#include "engine/Stages.h"

#include "engine/StagesCallLog.h"

MuxDemuxState MuxDemux;
std::uint8_t PacketCollecting = 0;
std::uint8_t TcpServerClientConnected = 0;
std::uint8_t NeuroServerSending = 0;
std::int32_t UdpPacketCounter = 0;

void DemodulateSingleChanAM() { RecordStage("DemodulateSingleChanAM"); }
void DemodulateSingleChanFM() { RecordStage("DemodulateSingleChanFM"); }
void DemodulateDualChanAM() { RecordStage("DemodulateDualChanAM"); }
void DemodulateDualChanFM() { RecordStage("DemodulateDualChanFM"); }
void DemodulateFourChanAMStereo() { RecordStage("DemodulateFourChanAMStereo"); }
void DemodulateFourChanFMStereo() { RecordStage("DemodulateFourChanFMStereo"); }
void DemodulateFourChanAMMono() { RecordStage("DemodulateFourChanAMMono"); }
void DemodulateEightChanAMStereo() { RecordStage("DemodulateEightChanAMStereo"); }
void DemodulateEightChanAMMix() { RecordStage("DemodulateEightChanAMMix"); }
void GenerateTestSignals() { RecordStage("GenerateTestSignals"); }
void ReadTCPInputBlock() { RecordStage("ReadTCPInputBlock"); }
void ReadUDPInputBlock() { RecordStage("ReadUDPInputBlock"); }
void FilterEMGInput() { RecordStage("FilterEMGInput"); }

void RunLPBlock(int n) { RecordStage("RunLPBlock", n); }
void RunBPBlock(int n) { RecordStage("RunBPBlock", n); }
void RunRewardBlock(int n) { RecordStage("RunRewardBlock", n); }
void RunSuppressBlock(int n) { RecordStage("RunSuppressBlock", n); }
void RunAvgBlock(int n) { RecordStage("RunAvgBlock", n); }
void RunSummerBlock(int n) { RecordStage("RunSummerBlock", n); }
void RunSumBlock(int n) { RecordStage("RunSumBlock", n); }
void RunCompareBlock(int n) { RecordStage("RunCompareBlock", n); }

void RunFreqCntrBlock(int n) { RecordStage("RunFreqCntrBlock", n); }

void SynthesizeWaveSound() { RecordStage("SynthesizeWaveSound"); }
void PackWaveOutput() { RecordStage("PackWaveOutput"); }
void SendUdpBlock() { RecordStage("SendUdpBlock"); }
void SendNeuroServerLines() { RecordStage("SendNeuroServerLines"); }
void PlayMidiVoices() { RecordStage("PlayMidiVoices"); }
