// The run's network steps: the UDP send stage and the NeuroServer stage of
// each turn, over the sockets installed in NetworkLinks.
#pragma once

// UDP send stage of a turn (the UDP Out block is on the canvas and NMUDP1
// is active).
void RunUdpSendStage();
// NeuroServer stage of a turn (its window is shown and the server accepted
// the header).
void RunNeuroServerStage();
