#include "engine/NetworkStages.h"

#include "engine/DataFileRecorder.h"
#include "engine/NetworkLinks.h"
#include "engine/NetworkPackets.h"
#include "engine/NeuroServerLink.h"
#include "engine/RunLoop.h"
#include "engine/Stages.h"
#include "engine/StepInputs.h"
#include "model/StartValue.h"

NetworkEndpoints NetworkLinks;

void RunUdpSendStage() {
  if (NetworkLinks.Udp != nullptr) SendUdpBlock(*NetworkLinks.Udp);
}

void RunNeuroServerStage() {
  if (NetworkLinks.NeuroServer != nullptr && NetworkLinks.NeuroServer->IsConnected())
    SendNeuroServerLines(*NetworkLinks.NeuroServer, RunBlockSize());
}

// The network sources pass on the block the receiver has already copied into
// their outputs: it is recorded to the data file, or replaced by the played
// file's block (the LED watchdog is counted by the run after the stage).
void ReadTCPInputBlock(const StepContext& step) { ExchangeNetworkBlockWithDataFile(step); }
void ReadUDPInputBlock(const StepContext& step) { ExchangeNetworkBlockWithDataFile(step); }

void ResetNetworkLinks() {
  RestoreStartValue(NetworkLinks);
  ResetPacketLinkState();
  ResetNeuroServerState();
}
