/*
 * Keeps the host and port of a NeuroServer connection and opens, registers and closes it. Text
 * typed into a field turns red and reaches both the connection and the stored settings when Enter
 * is released or the field is left; showing the window or loading a design runs the other way.
 * Connect waits for the connection, then for the registration, and a refusal or timeout goes
 * through AbandonConnect. The client's events add status lines, and NetworkLinks hands the client
 * to the rest of the program, so the form withdraws that pointer when it is destroyed.
 */
#include "settings/NeuroServerForm.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/NetworkLinks.h"
#include "engine/NeuroServerLink.h"
#include "engine/ProgramWindows.h"
#include "model/SettingsStore.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/StdCtrls.h"

TNeuroServerForm* NeuroServerForm = nullptr;

namespace {

constexpr std::size_t kLongestFieldText = 127;
constexpr std::size_t kLongestShownReply = 200;
constexpr int kShownServerLinesPerConnect = 3;
constexpr char kTcpErrorCaption[] = "TCP Error";
// Where the connection goes while the design names no host or port.
constexpr char kDefaultHost[] = "localhost";
constexpr int kDefaultPort = 8336;

// The field's text without line breaks (the fields hold one line).
std::string FieldText(TMemo* memo) {
  std::string text = memo->Text();
  text.erase(
      std::remove_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }),
      text.end());
  return text;
}

void Store(char (&stored)[128], const std::string& text) {
  // Clearing all 128 bytes and copying at most 127 leaves a terminating zero and nothing of a
  // longer earlier text.
  std::memset(stored, 0, sizeof stored);
  std::memcpy(stored, text.data(), std::min(text.size(), kLongestFieldText));
}

std::string StoredText(const char (&stored)[128]) {
  // The length is bounded, so an array with no zero in it reads as 128 characters and not beyond.
  return std::string(stored, strnlen(stored, sizeof stored));
}

int PortNumberOf(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [at, error] = std::from_chars(text.data(), end, value);
  // The whole text has to be the number: 8336 passes, while an empty text, 80.5, 0 and 70000 give
  // 0, the value for no port.
  if (error != std::errc() || at != end || value < 1 || value > 65535) return 0;
  return value;
}

// Backspace arrives as a key press too and has to be let through.
bool IsPortKey(char key) { return (key >= '0' && key <= '9') || key == '.' || key == '\b'; }

}  // namespace

TNeuroServerForm::TNeuroServerForm(TComponent* Owner) : TForm(Owner) {
  VARELIUM_BIND_HANDLER(FormShow);
  VARELIUM_BIND_HANDLER(FormClose);
  VARELIUM_BIND_HANDLER(ConnectBtnClick);
  VARELIUM_BIND_HANDLER(DisConnectBtnClick);
  VARELIUM_BIND_HANDLER(RemoteHostMemoKeyPress);
  VARELIUM_BIND_HANDLER(RemoteHostMemoKeyUp);
  VARELIUM_BIND_HANDLER(RemoteHostMemoExit);
  VARELIUM_BIND_HANDLER(RemotePortMemoKeyPress);
  VARELIUM_BIND_HANDLER(RemotePortMemoKeyUp);
  VARELIUM_BIND_HANDLER(RemotePortMemoExit);
  VARELIUM_BIND(RemoteHostMemo);
  VARELIUM_BIND(RemotePortMemo);
  VARELIUM_BIND(ConnectBtn);
  VARELIUM_BIND(DisConnectBtn);
  LoadFormResource("TNeuroServerForm");

  // The connection starts on this machine's NeuroServer at its usual port.
  TcpClient2.RemoteHost = kDefaultHost;
  TcpClient2.RemotePort = kDefaultPort;
  TcpClient2.OnConnected = [this](int status, const std::string&) {
    // A nonzero status adds no line here; ConnectBtnClick reports a failed attempt itself.
    if (status == 0) TcpClient2Connect(this);
  };
  TcpClient2.OnDisconnected = [this] { TcpClient2Disconnect(this); };
  TcpClient2.OnError = [this](int code) { TcpClient2Error(this, code); };
  TcpClient2.OnDataIn = [this](const std::uint8_t* data, int length) {
    TcpClient2Receive(this, reinterpret_cast<const char*>(data), length);
  };
  // The server answers every line: without this each small write would wait
  // for the previous answer's acknowledgement.
  TcpClient2.SetNoDelay(true);
  NetworkLinks.NeuroServer = &TcpClient2;
}

TNeuroServerForm::~TNeuroServerForm() {
  // Another client may have been installed since; its pointer is left alone.
  if (NetworkLinks.NeuroServer == &TcpClient2) NetworkLinks.NeuroServer = nullptr;
}

void TNeuroServerForm::AddStatusLine(const std::string& text) {
  InstalledWindows().AddStatusLine(text.c_str());
}

void TNeuroServerForm::FormShow(TObject*) { RefreshSettings(); }

void TNeuroServerForm::RefreshSettings() {
  const std::string host = StoredText(Settings.NeuroServerHost);
  const std::string port = StoredText(Settings.NeuroServerPort);
  RemoteHostMemo->Text = AnsiString(host);
  RemotePortMemo->Text = AnsiString(port);
  RemoteHostMemo->Font->Color = clBlack;
  RemotePortMemo->Font->Color = clBlack;
  // Connect goes where the fields say; empty fields mean the usual server.
  TcpClient2.RemoteHost = host.empty() ? std::string(kDefaultHost) : host;
  // An empty setting and an unusable one differ: the first gives 8336, the second port 0.
  TcpClient2.RemotePort = port.empty() ? kDefaultPort : PortNumberOf(port);
}

void TNeuroServerForm::FormClose(TObject*, TCloseAction&) {
  if (TcpClient2.IsActive()) TcpClient2.Disconnect();
}

void TNeuroServerForm::AbandonConnect(const char* reason, bool withBox) {
  // Closed before the box, whose wait lets events run: nothing the server
  // sends meanwhile reaches the status list.
  TcpClient2.Disconnect();
  NeuroServerSending = 0;
  AddStatusLine(reason);
  if (withBox) MessageBox(reason, kTcpErrorCaption, MB_OK);
}

void TNeuroServerForm::ConnectBtnClick(TObject*) {
  if (TcpClient2.IsActive()) return;
  shownServerLines_ = 0;
  if (!TcpClient2.ConnectWithin(kNeuroServerReplyTimeoutMs)) {
    AbandonConnect("Could not connect to NeuroServer", false);
    return;
  }
  // A box appears where the server refused; a missing answer gives only a status line, as a failed
  // connection does above.
  switch (RegisterWithNeuroServer(TcpClient2, Settings.Modulation, Settings.SampleRate)) {
    case NeuroServerHandshake::Accepted:
      return;
    case NeuroServerHandshake::EegRefused:
      AbandonConnect("Could not start data transfer with NeuroServer", true);
      return;
    case NeuroServerHandshake::HeaderRefused:
      AbandonConnect("Header not accepted", true);
      return;
    case NeuroServerHandshake::NoAnswer:
      AbandonConnect("NeuroServer did not answer", false);
      return;
  }
}

void TNeuroServerForm::DisConnectBtnClick(TObject*) {
  if (!TcpClient2.IsActive()) return;
  TcpClient2.Disconnect();
  NeuroServerSending = 0;
}

void TNeuroServerForm::CommitHost() {
  const std::string text = FieldText(RemoteHostMemo);
  // An empty field changes nothing: the connection and the settings keep the previous host.
  if (text.empty()) return;
  if (text.size() > kLongestFieldText) {
    MessageBox("Host and port texts hold at most 127 characters", "Network Setup Error", MB_OK);
    return;
  }
  TcpClient2.RemoteHost = text;
  Store(Settings.NeuroServerHost, text);
  RemoteHostMemo->Font->Color = clBlack;
}

void TNeuroServerForm::CommitPort() {
  const std::string text = FieldText(RemotePortMemo);
  if (text.empty()) return;
  if (text.size() > kLongestFieldText) {
    MessageBox("Host and port texts hold at most 127 characters", "Network Setup Error", MB_OK);
    return;
  }
  // A text that names no port leaves the connection unable to connect.
  TcpClient2.RemotePort = PortNumberOf(text);
  // Stored even when it names no port: 80.5 sets the connection's port to 0, and RefreshSettings
  // later shows the same text and arrives at 0 again.
  Store(Settings.NeuroServerPort, text);
  RemotePortMemo->Font->Color = clBlack;
}

void TNeuroServerForm::RemoteHostMemoKeyPress(TObject*, char& Key) {
  if (Key == '\r') {
    // Enter is taken out so that it puts no line break into the memo; the key's release commits
    // the host.
    Key = 0;
    return;
  }
  RemoteHostMemo->Font->Color = clRed;
}

void TNeuroServerForm::RemoteHostMemoKeyUp(TObject*, uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN) CommitHost();
}

void TNeuroServerForm::RemoteHostMemoExit(TObject*) {
  CommitHost();
  // CommitHost leaves the colour alone when the text is empty or too long; leaving the field turns
  // it black in those cases as well.
  RemoteHostMemo->Font->Color = clBlack;
}

void TNeuroServerForm::RemotePortMemoKeyPress(TObject*, char& Key) {
  if (Key == '\r') {
    Key = 0;
    return;
  }
  RemotePortMemo->Font->Color = clRed;
  // This filters typing only. Text pasted with the mouse arrives without key presses, so
  // PortNumberOf has to check the whole text.
  if (!IsPortKey(Key)) Key = 0;
}

void TNeuroServerForm::RemotePortMemoKeyUp(TObject*, uint16_t& Key, TShiftState) {
  if (Key == VK_RETURN) CommitPort();
}

void TNeuroServerForm::RemotePortMemoExit(TObject*) {
  CommitPort();
  RemotePortMemo->Font->Color = clBlack;
}

void TNeuroServerForm::TcpClient2Connect(TObject*) { AddStatusLine("Connected to remote host"); }

void TNeuroServerForm::TcpClient2Disconnect(TObject*) {
  AddStatusLine("Disconnected from NeuroServer");
}

void TNeuroServerForm::TcpClient2Error(TObject*, int SocketError) {
  AddStatusLine("Error number:" + std::to_string(SocketError));
  // Other errors add their line and leave the connection as it is.
  if (SocketError == platform::net::kErrorConnectionReset && TcpClient2.IsActive())
    TcpClient2.Disconnect();
}

void TNeuroServerForm::TcpClient2Receive(TObject*, const char* Buf, int DataLen) {
  if (NeuroServerSending != 0 || DataLen <= 0) return;
  // A talkative server fills no more than a few lines per Connect.
  if (shownServerLines_ >= kShownServerLinesPerConnect) return;
  // What a server sends is shown as plain text of bounded length.
  std::string shown;
  // The limit counts kept characters, not received ones. Line ends are dropped, so two lines
  // received together run into one.
  for (int i = 0; i < DataLen && shown.size() < kLongestShownReply; ++i) {
    // Unsigned, as bytes from 0x80 up would be negative in a signed char and fail the first
    // comparison.
    const unsigned char c = static_cast<unsigned char>(Buf[i]);
    if (c >= 0x20 && c != 0x7f) shown.push_back(static_cast<char>(c));
  }
  // A lone line end shows nothing and does not use up one of the three lines.
  if (shown.empty()) return;
  AddStatusLine(shown);
  ++shownServerLines_;
}
