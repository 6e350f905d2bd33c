// Operations of the main window that later work fills in: the data files,
// the network set-up and links, and MIDI output. Until then each records its
// call in the stand-in log (StageLog) and does nothing else, so the sequences that call
// them (start-up, shutdown, the commands) can be checked already.
#include "app/VareliumForm.h"
#include "engine/StagesCallLog.h"

namespace {

void Record(const char* name) { RecordStage(name); }

// A MIDI message with its channel (or device) and its two data values.
void RecordMidi(const char* name, int channel, int first = 0, int second = 0) {
  StageLog.Record({.Name = name, .Instance = channel, .Mode = first, .BlockSize = second});
}

}  // namespace

// --- Data files ("File" > "Load Data" / "Save Data" and the File buttons).
void TVareliumForm::LoadDataClick(TObject* Sender) { Record("LoadDataClick"); }
void TVareliumForm::SaveData1Click(TObject* Sender) { Record("SaveData1Click"); }
void TVareliumForm::RecordBtnClick(TObject* Sender) { Record("RecordBtnClick"); }
void TVareliumForm::PlayBtnClick(TObject* Sender) { Record("PlayBtnClick"); }
void TVareliumForm::FileStopBtnClick(TObject* Sender) { Record("FileStopBtnClick"); }
void TVareliumForm::PauseBtnClick(TObject* Sender) { Record("PauseBtnClick"); }
void TVareliumForm::CloseDataFiles() { Record("CloseDataFiles"); }

// --- "Setup" > "TCP" / "UDP".
void TVareliumForm::TCPServerLocalPortClick(TObject* Sender) { Record("TCPServerLocalPortClick"); }
void TVareliumForm::TCPLocalServerClick(TObject* Sender) { Record("TCPLocalServerClick"); }
void TVareliumForm::TCP_PortClick(TObject* Sender) { Record("TCP_PortClick"); }
void TVareliumForm::TCP_HostClick(TObject* Sender) { Record("TCP_HostClick"); }
void TVareliumForm::UDP_HostClick(TObject* Sender) { Record("UDP_HostClick"); }
void TVareliumForm::LocalHost1Click(TObject* Sender) { Record("LocalHost1Click"); }
void TVareliumForm::UDP_PortClick(TObject* Sender) { Record("UDP_PortClick"); }
void TVareliumForm::UDP_Local_PortClick(TObject* Sender) { Record("UDP_Local_PortClick"); }

// --- "Session": network links.
void TVareliumForm::ConnecttoHost1Click(TObject* Sender) { Record("ConnecttoHost1Click"); }
void TVareliumForm::DisconnectfromHost1Click(TObject* Sender) {
  Record("DisconnectfromHost1Click");
}
void TVareliumForm::EnableTCPXmit1Click(TObject* Sender) { Record("EnableTCPXmit1Click"); }
void TVareliumForm::DisableTCPTransmit1Click(TObject* Sender) {
  Record("DisableTCPTransmit1Click");
}
void TVareliumForm::UDPTransmitReceive1Click(TObject* Sender) {
  Record("UDPTransmitReceive1Click");
}
void TVareliumForm::DisableUDPTransmitReceive1Click(TObject* Sender) {
  Record("DisableUDPTransmitReceive1Click");
}

// --- Socket events.
void TVareliumForm::NMUDP1DataIn(const std::uint8_t* datagram, int length) {
  Record("NMUDP1DataIn");
}
void TVareliumForm::TCP_ServerAccept(TObject* ClientSocket) { Record("TCP_ServerAccept"); }
void TVareliumForm::TCP_ServerListening(TObject* Sender) { Record("TCP_ServerListening"); }
void TVareliumForm::TcpClient1Connected(int status, const char* description) {
  Record("TcpClient1Connected");
}
void TVareliumForm::TcpClient1Disconnected(TObject* Sender) { Record("TcpClient1Disconnected"); }
void TVareliumForm::TcpClient1Error(TObject* Sender) { Record("TcpClient1Error"); }
void TVareliumForm::TcpClient1DataIn(const std::uint8_t* text, int length) {
  Record("TcpClient1DataIn");
}

// --- MIDI output.
int TVareliumForm::OpenMidiOut(void*& handle, int device) {
  RecordMidi("OpenMidiOut", device);
  return 0;
}
void TVareliumForm::MidiProgramChange(void*& handle, int channel, int program) {
  RecordMidi("MidiProgramChange", channel, program);
}
void TVareliumForm::MidiNoteOn(void*& handle, int channel, int note, int velocity) {
  RecordMidi("MidiNoteOn", channel, note, velocity);
}
void TVareliumForm::MidiNoteOff(void*& handle, int channel, int note, int velocity) {
  RecordMidi("MidiNoteOff", channel, note, velocity);
}
