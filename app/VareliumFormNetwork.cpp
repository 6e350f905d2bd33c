// The main window's network commands: the eight TCP and UDP set-up dialogs,
// the six "Session" commands of the links, and the events of NMUDP1,
// TcpClient1 and TCP_Server.
#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "app/VareliumForm.h"
#include "engine/NetworkLinks.h"
#include "engine/NetworkPackets.h"
#include "engine/RunFlags.h"
#include "engine/RunLoop.h"
#include "model/SettingsStore.h"
#include "platform/shell/clock.h"
#include "platform/vcl/Dialogs.h"

namespace {

// The stored host and port copies hold 127 characters and their NUL.
constexpr std::size_t kLongestSetupText = 127;
constexpr char kSetupErrorCaption[] = "Network Setup Error";
constexpr char kTextTooLong[] = "Host and port texts hold at most 127 characters";
constexpr char kBadPort[] = "A port number is a whole number from 1 to 65535";
// Shown for the one dialog whose value is PortOrZero, the TCP local port; the other three port
// dialogs, the UDP local port among them, refuse zero and show kBadPort.
constexpr char kBadLocalPort[] = "A port number is a whole number from 0 to 65535";

// Decides how RunSetupDialog checks a text: Host is checked for length alone, the other two must
// also parse as a port, and PortOrZero lowers the smallest accepted number from 1 to 0.
enum class SetupValue { Host, Port, PortOrZero };

// The port a text names, when it is one: digits only, in range.
std::optional<int> PortOf(const std::string& text, bool zeroAllowed) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The parse must consume the whole text. "80x" stops before the end, " 80" fails at the blank,
  // which from_chars does not skip, and a number too large for an int sets the error.
  if (text.empty() || error != std::errc() || at != end) return std::nullopt;
  // A number that fits an int can still be no port: "70000" parses cleanly and is turned away
  // here, as is "0" unless zero is allowed.
  if (value < (zeroAllowed ? 0 : 1) || value > 65535) return std::nullopt;
  return value;
}

void CopyHost(char (&stored)[128], const std::string& text) {
  // Clearing all 128 bytes first leaves no tail of a longer earlier name and supplies the closing
  // NUL, since at most 127 bytes are copied over it.
  std::memset(stored, 0, sizeof stored);
  std::memcpy(stored, text.data(), std::min(text.size(), kLongestSetupText));
}

// One row describes one set-up value for both of its users: RunSetupDialog, which takes the text
// from the user, and ApplyStoredNetworkSettings, which takes it from the settings. Each row sets
// exactly one of Host and Port and leaves the other null; the second user picks its branch by
// that, so the choice must agree with Value.
struct SetupDialog {
  const char* Caption;
  const char* Prompt;
  std::string DerivedSettings::*Text;
  SetupValue Value;
  // True makes RunSetupDialog stop the run and deactivate UDP before the new value is applied; the
  // TCP rows change their components without stopping anything.
  bool Udp;
  // Applies the accepted text (and, for a port, its number) to the
  // components and the settings.
  void (*Apply)(TVareliumForm& form, const std::string& text, int port);
  // The setting the dialog edits: a host text or a port number.
  char (SettingsStore::*Host)[128] = nullptr;
  std::int32_t SettingsStore::*Port = nullptr;
};

constexpr SetupDialog kTcpLocalPort{"Computer Local Port Number",
                                    "TCP/IP Local Port:",
                                    &DerivedSettings::TCPLocalPortText,
                                    SetupValue::PortOrZero,
                                    false,
                                    [](TVareliumForm& f, const std::string& text, int port) {
                                      // The server component takes its port as text and the client
                                      // as a number, which is why Apply receives both forms of the
                                      // same value.
                                      f.TCP_Server.LocalPort = text;
                                      f.TcpClient1.LocalPort = port;
                                      Settings.TCPLocalPort = port;
                                    },
                                    nullptr,
                                    &SettingsStore::TCPLocalPort};
constexpr SetupDialog kTcpLocalHost{"Computer Server Address",
                                    "TCP/IP Local Host:",
                                    &DerivedSettings::TCPLocalHostText,
                                    SetupValue::Host,
                                    false,
                                    [](TVareliumForm& f, const std::string& text, int) {
                                      f.TCP_Server.LocalHost = text;
                                      f.TcpClient1.LocalHost = text;
                                      CopyHost(Settings.TCPLocalHost, text);
                                    },
                                    &SettingsStore::TCPLocalHost};
constexpr SetupDialog kTcpRemotePort{"Computer to connect to",
                                     "TCP/IP Remote Port:",
                                     &DerivedSettings::TCPRemotePortText,
                                     SetupValue::Port,
                                     false,
                                     [](TVareliumForm& f, const std::string& text, int port) {
                                       f.TCP_Server.RemotePort = text;
                                       f.TcpClient1.RemotePort = port;
                                       Settings.TCPRemotePort = port;
                                     },
                                     nullptr,
                                     &SettingsStore::TCPRemotePort};
constexpr SetupDialog kTcpRemoteHost{"Computer to connect to",
                                     "TCP/IP Remote Remote Host:",
                                     &DerivedSettings::TCPRemoteHostText,
                                     SetupValue::Host,
                                     false,
                                     [](TVareliumForm& f, const std::string& text, int) {
                                       // The client's remote host is not set here:
                                       // ConnecttoHost1Click copies it from the derived text just
                                       // before connecting.
                                       f.TCP_Server.RemoteHost = text;
                                       CopyHost(Settings.TCPRemoteHost, text);
                                     },
                                     &SettingsStore::TCPRemoteHost};
constexpr SetupDialog kUdpRemoteHost{"Computer to remote host",
                                     "UDP Remote Host:",
                                     &DerivedSettings::UDPRemoteHostText,
                                     SetupValue::Host,
                                     true,
                                     [](TVareliumForm& f, const std::string& text, int) {
                                       f.NMUDP1.RemoteHost = text;
                                       CopyHost(Settings.UDPRemoteHost, text);
                                     },
                                     &SettingsStore::UDPRemoteHost};
constexpr SetupDialog kUdpLocalHost{"Computer local host",
                                    "UDP Local Host:",
                                    &DerivedSettings::UDPLocalHostText,
                                    SetupValue::Host,
                                    true,
                                    [](TVareliumForm& f, const std::string& text, int) {
                                      f.NMUDP1.LocalHost = text;
                                      CopyHost(Settings.UDPLocalHost, text);
                                    },
                                    &SettingsStore::UDPLocalHost};
constexpr SetupDialog kUdpRemotePort{"Computer to remote port",
                                     "UDP Remote Port:",
                                     &DerivedSettings::UDPRemotePortText,
                                     SetupValue::Port,
                                     true,
                                     [](TVareliumForm& f, const std::string&, int port) {
                                       f.NMUDP1.RemotePort = port;
                                       Settings.UDPRemotePort = port;
                                     },
                                     nullptr,
                                     &SettingsStore::UDPRemotePort};
constexpr SetupDialog kUdpLocalPort{"Computer's local port",
                                    "UDP Local Port:",
                                    &DerivedSettings::UDPLocalPortText,
                                    SetupValue::Port,
                                    true,
                                    [](TVareliumForm& f, const std::string&, int port) {
                                      f.NMUDP1.LocalPort = port;
                                      Settings.UDPLocalPort = port;
                                    },
                                    nullptr,
                                    &SettingsStore::UDPLocalPort};

// Asks for the value, checks it completely, and only then changes anything.
void RunSetupDialog(TVareliumForm& form, const SetupDialog& dialog) {
  // The dialog opens with the current text, and editing works on a copy, so cancelling or a
  // refused entry leaves the settings as they were. An emptied text counts as no change and ends
  // without a message.
  std::string text = Derived.*dialog.Text;
  if (!Service<InputQueryService>::Get().Query(dialog.Caption, dialog.Prompt, text)) return;
  if (text.empty()) return;
  // Checked for hosts and ports alike. Without it CopyHost would cut a longer host for the
  // settings while the component and the derived text kept the full one.
  if (text.size() > kLongestSetupText) {
    form.ShowMessageBox(kTextTooLong, kSetupErrorCaption);
    return;
  }
  // Stays 0 for a host, whose Apply ignores the number.
  int port = 0;
  if (dialog.Value != SetupValue::Host) {
    const std::optional<int> parsed = PortOf(text, dialog.Value == SetupValue::PortOrZero);
    if (!parsed) {
      form.ShowMessageBox(dialog.Value == SetupValue::PortOrZero ? kBadLocalPort : kBadPort,
                          kSetupErrorCaption);
      return;
    }
    port = *parsed;
  }
  // Comes after every check, so a mistyped value does not interrupt a run, and before Apply, so
  // the UDP component is told to let go of its old values before they change. Neither the run nor
  // UDP is started again here.
  if (dialog.Udp) form.StopRunAndDeactivateUdp();
  Derived.*dialog.Text = text;
  dialog.Apply(form, text, port);
}

// ApplyStoredNetworkSettings reaches the rows only through this table. A row left out would still
// work from its menu item, but its value would not be applied after a design is read.
constexpr const SetupDialog* kSetupDialogs[] = {&kTcpLocalPort,  &kTcpLocalHost,  &kTcpRemotePort,
                                                &kTcpRemoteHost, &kUdpRemoteHost, &kUdpLocalHost,
                                                &kUdpRemotePort, &kUdpLocalPort};

}  // namespace

// Called from RelinkDesign to bring the network components in line with the settings store. It
// goes through the same Apply functions as the dialogs, without their checks, and UDP stays off
// afterwards until it is activated again.
void TVareliumForm::ApplyStoredNetworkSettings() {
  // A port still bound to the old values would disagree with the new ones.
  if (NMUDP1.Active) {
    NMUDP1.Active = false;
    AddStatusLine("UDP is De-activated");
  }
  for (const SetupDialog* dialog : kSetupDialogs) {
    if (dialog->Host != nullptr) {
      const char* host = Settings.*dialog->Host;
      // The separate string is needed because Apply ends in CopyHost, which zeroes the very array
      // the text comes from. The bounded length keeps the read inside the 128 bytes even when no
      // NUL is stored.
      dialog->Apply(*this, std::string(host, strnlen(host, sizeof(Settings.*dialog->Host))), 0);
    } else {
      const std::int32_t port = Settings.*dialog->Port;
      // Apply writes the port back to the setting it was read from, which changes nothing there;
      // the effect is on the components.
      dialog->Apply(*this, std::to_string(port), port);
    }
  }
}

// Routes the components' events to this form's handlers; an event raised before this call does not
// reach them. The lambdas hold the form's address, so the form must stay where it is while the
// components can raise events.
void TVareliumForm::BindNetworkComponents() {
  NMUDP1.OnDataIn = [this](const std::uint8_t* data, int length) { NMUDP1DataIn(data, length); };
  TCP_Server.OnAccept = [this](platform::net::ByteStream& client, const std::string& address,
                               int port) { TCP_ServerAccept(client, address, port); };
  TCP_Server.OnListening = [this] { TCP_ServerListening(this); };
  TcpClient1.OnConnected = [this](int status, const std::string& description) {
    TcpClient1Connected(status, description.c_str());
  };
  TcpClient1.OnDisconnected = [this] { TcpClient1Disconnected(this); };
  TcpClient1.OnError = [this](int) { TcpClient1Error(this); };
  TcpClient1.OnDataIn = [this](const std::uint8_t* data, int length) {
    TcpClient1DataIn(data, length);
  };
  // A plain pointer to the form's own component: it passes no ownership and is valid only as long
  // as the form.
  NetworkLinks.Udp = &NMUDP1;
}

void TVareliumForm::StopRunAndDeactivateUdp() {
  // A running engine is stopped the ordinary way, so it never runs twice.
  if (RunState.EngineRunning != 0) StopRun();
  if (NMUDP1.Active) NMUDP1.Active = false;
  Sleep(100);
  // Active is read back after the pause, so the line reports the actual state; it also appears
  // when UDP was already off.
  if (!NMUDP1.Active) AddStatusLine("UDP is De-activated");
}

// --- "Setup" > "TCP" / "UDP".
void TVareliumForm::TCPServerLocalPortClick(TObject*) { RunSetupDialog(*this, kTcpLocalPort); }
void TVareliumForm::TCPLocalServerClick(TObject*) { RunSetupDialog(*this, kTcpLocalHost); }
void TVareliumForm::TCP_PortClick(TObject*) { RunSetupDialog(*this, kTcpRemotePort); }
void TVareliumForm::TCP_HostClick(TObject*) { RunSetupDialog(*this, kTcpRemoteHost); }
void TVareliumForm::UDP_HostClick(TObject*) { RunSetupDialog(*this, kUdpRemoteHost); }
// Despite its general name, this edits the UDP local host; the TCP one belongs to
// TCPLocalServerClick.
void TVareliumForm::LocalHost1Click(TObject*) { RunSetupDialog(*this, kUdpLocalHost); }
void TVareliumForm::UDP_PortClick(TObject*) { RunSetupDialog(*this, kUdpRemotePort); }
void TVareliumForm::UDP_Local_PortClick(TObject*) { RunSetupDialog(*this, kUdpLocalPort); }

// --- "Session": network links.
void TVareliumForm::ConnecttoHost1Click(TObject*) {
  // Without a TCP input block on the canvas the command does nothing and adds no status line.
  if (!BlockOnCanvas(BlockId::TCPInput)) return;
  TcpClient1.RemoteHost = Derived.TCPRemoteHostText;
  // The outcome is handled in TcpClient1Connected, which marks the link as connected or reports
  // the failure.
  TcpClient1.Connect();
}

void TVareliumForm::DisconnectfromHost1Click(TObject*) {
  // The flag becomes 1 only after a successful connection, so this command does not cancel an
  // attempt still under way.
  if (!BlockOnCanvas(BlockId::TCPInput) || PacketLinks.TcpClientConnected != 1) return;
  TcpClient1.Disconnect();
  // Cleared here as well as in the disconnect event, so the flag is right whether or not that
  // event has arrived.
  PacketLinks.TcpClientConnected = 0;
}

void TVareliumForm::EnableTCPXmit1Click(TObject*) {
  // A server that is already active is left alone, so choosing the command twice does not restart
  // it.
  if (!BlockOnCanvas(BlockId::TCPOutput) || TCP_Server.Active) return;
  TCP_Server.Active = true;
  // Gives the server time to begin listening before its state is asked for and reported.
  Sleep(300);
  AddStatusLine(TCP_Server.Listening() ? "TCP Server Listening..."
                                       : "Could not activate the TCP Server");
}

// Needs no block on the canvas, so the server can still be switched off after its output block has
// been deleted.
void TVareliumForm::DisableTCPTransmit1Click(TObject*) { TCP_Server.Active = false; }

// Either UDP block is enough to activate the component, but the stored packet is sent only when
// the output block is present. With neither block nothing is attempted, and the status line simply
// tells the component's present state.
void TVareliumForm::UDPTransmitReceive1Click(TObject*) {
  const bool output = BlockOnCanvas(BlockId::UDPOutput);
  if (output || BlockOnCanvas(BlockId::UDPInput)) {
    NMUDP1.Active = true;
    // Active is read again because setting it to true may not have succeeded.
    if (output && NMUDP1.Active) SendStoredUdpPacket(NMUDP1);
    Sleep(400);
  }
  AddStatusLine(NMUDP1.Active ? "UDP Activated" : "Could not activate UDP");
}

// Unlike StopRunAndDeactivateUdp, this leaves a run going.
void TVareliumForm::DisableUDPTransmitReceive1Click(TObject*) {
  NMUDP1.Active = false;
  Sleep(100);
  if (!NMUDP1.Active) AddStatusLine("UDP De-activated");
}

// --- Socket events.
void TVareliumForm::NMUDP1DataIn(const std::uint8_t* datagram, int length) {
  // The test must precede the cast: a length of -1 would turn into the largest size_t value.
  if (length > 0) ReceiveUdpDatagram(datagram, static_cast<std::size_t>(length));
}

void TVareliumForm::TCP_ServerAccept(platform::net::ByteStream& ClientSocket,
                                     const std::string& address, int port) {
  if (!BlockOnCanvas(BlockId::TCPOutput)) {
    AddStatusLine("Connection failed: ");
  } else {
    // The flag is 1 only while this handler reports the client and sends the block; it is back to
    // 0 on return, so it does not tell whether a client is still connected.
    TcpServerClientConnected = 1;
    AddStatusLine(("Connected to Remote Client: " + address).c_str());
    AddStatusLine(("Remote Port Number = " + std::to_string(port)).c_str());
    // One accepted connection gets one call to send a block; the stream is borrowed from the
    // caller and not kept here.
    SendTcpBlock(ClientSocket);
  }
  TcpServerClientConnected = 0;
}

void TVareliumForm::TCP_ServerListening(TObject*) { AddStatusLine("Listening..."); }

void TVareliumForm::TcpClient1Connected(int status, const char* description) {
  // A failed attempt is only reported; the connected flag and the stream state are left as they
  // were.
  if (status != 0) {
    AddStatusLine((std::string("Connection failed: ") + description).c_str());
    return;
  }
  PacketLinks.TcpClientConnected = 1;
  // Reset on each successful connection, so that what was gathered from an earlier one is not
  // continued with the new bytes.
  PacketLinks.TcpStream.Reset();
  RunState.TcpBlockReady = 1;
}

void TVareliumForm::TcpClient1Disconnected(TObject*) { PacketLinks.TcpClientConnected = 0; }

// An error counts as the end of the link, so DisconnectfromHost1Click then has nothing to do until
// the next successful connection.
void TVareliumForm::TcpClient1Error(TObject*) { PacketLinks.TcpClientConnected = 0; }

void TVareliumForm::TcpClient1DataIn(const std::uint8_t* text, int length) {
  if (length > 0) ReceiveTcpBytes(text, static_cast<std::size_t>(length));
}
