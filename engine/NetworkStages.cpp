#include "engine/NetworkStages.h"

#include "engine/NetworkLinks.h"
#include "engine/NetworkPackets.h"
#include "engine/NeuroServerLink.h"
#include "engine/RunLoop.h"
#include "engine/StepInputs.h"
#include "engine/Stages.h"
#include "engine/StagesCallLog.h"

NetworkEndpoints NetworkLinks;

void RunUdpSendStage(RunHost& host) {
  if (NetworkLinks.Udp != nullptr) SendUdpBlock(host, *NetworkLinks.Udp);
}

void RunNeuroServerStage(RunHost& host) {
  if (NetworkLinks.NeuroServer != nullptr && NetworkLinks.NeuroServer->IsConnected())
    SendNeuroServerLines(*NetworkLinks.NeuroServer, RunBlockSize());
}

// The network sources pass on the block the receiver has already copied into
// their outputs. Recording the block to a data file, or replacing it with a
// played one, joins here with the data-file stages.
void ReadTCPInputBlock(const StepContext&) { RecordStage("ReadTCPInputBlock"); }
void ReadUDPInputBlock(const StepContext&) { RecordStage("ReadUDPInputBlock"); }
