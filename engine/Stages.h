// The stages a turn of the run calls after the capture buffer is unpacked:
// the source stages, the processing block steps, the frequency counters, the
// sound feedback synthesis and packing, the network and NeuroServer outputs
// and MIDI. Until each stage is built, its body in Stages.cpp is a stand-in
// that records the call in StageLog and does nothing else.
#pragma once

#include <cstdint>

// Source stages, one per SourceType.
void DemodulateSingleChanAM();
void DemodulateSingleChanFM();
void DemodulateDualChanAM();
void DemodulateDualChanFM();
void DemodulateFourChanAMStereo();
void DemodulateFourChanFMStereo();
void DemodulateFourChanAMMono();
void DemodulateEightChanAMStereo();
void DemodulateEightChanAMMix();
void GenerateTestSignals();
void ReadTCPInputBlock();
void ReadUDPInputBlock();
void FilterEMGInput();

// Processing block steps; n is the instance within the family.
void RunLPBlock(int n);
void RunBPBlock(int n);
void RunRewardBlock(int n);
void RunSuppressBlock(int n);
void RunAvgBlock(int n);
void RunSummerBlock(int n);
void RunSumBlock(int n);
void RunCompareBlock(int n);

// Frequency counter step of FreqCntr1 (n = 1) or FreqCntr2 (n = 2).
void RunFreqCntrBlock(int n);

// Sound feedback: synthesis after the feeds, packing into the output buffer
// chosen by BufferToggle after the network outputs.
void SynthesizeWaveSound();
void PackWaveOutput();

// UDP send stage: the block as four EegPackets through NMUDP1.
void SendUdpBlock();
// NeuroServer run stage: the block's sample lines.
void SendNeuroServerLines();

// The run's MIDI step.
void PlayMidiVoices();

// State of the network and multiplexer stages that the run's start and stop
// reset; owned by those stages.
struct MuxDemuxState {
  std::int32_t SampleIndex = 0;
  std::int32_t SlotIndex = 0;
  std::int32_t FrameIndex = 0;
};
extern MuxDemuxState MuxDemux;
// 1 from a SubPacket 0 until the network block is complete.
extern std::uint8_t PacketCollecting;
// The TCP server is serving a client.
extern std::uint8_t TcpServerClientConnected;
// 1 once the NeuroServer has accepted the header.
extern std::uint8_t NeuroServerSending;
// Counter field of the UDP output packet (UdpPacketBuffer).
extern std::int32_t UdpPacketCounter;
