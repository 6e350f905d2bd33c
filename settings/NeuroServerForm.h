// The NeuroServer link window: the remote host and port fields, Connect and
// Disconnect, and the connection TcpClient2 over which the run streams the
// sample lines once the server has accepted the header.
#pragma once

#include <cstdint>
#include <string>

#include "platform/net/TcpClient.h"
#include "platform/vcl/Forms.h"

class TButton;
class TMemo;

class TNeuroServerForm : public TForm {
 public:
  explicit TNeuroServerForm(TComponent* Owner);
  ~TNeuroServerForm() override;

  TMemo* RemoteHostMemo = nullptr;
  TMemo* RemotePortMemo = nullptr;
  TButton* ConnectBtn = nullptr;
  TButton* DisConnectBtn = nullptr;
  platform::net::TTcpClient TcpClient2;

  // Shows the stored host and port in the fields and points the connection
  // at them.
  void RefreshSettings();
  void FormShow(TObject* Sender);
  void FormClose(TObject* Sender, TCloseAction& Action);
  void ConnectBtnClick(TObject* Sender);
  void DisConnectBtnClick(TObject* Sender);
  void RemoteHostMemoKeyPress(TObject* Sender, char& Key);
  void RemoteHostMemoKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void RemoteHostMemoExit(TObject* Sender);
  void RemotePortMemoKeyPress(TObject* Sender, char& Key);
  void RemotePortMemoKeyUp(TObject* Sender, uint16_t& Key, TShiftState Shift);
  void RemotePortMemoExit(TObject* Sender);

  void TcpClient2Connect(TObject* Sender);
  void TcpClient2Disconnect(TObject* Sender);
  void TcpClient2Error(TObject* Sender, int SocketError);
  void TcpClient2Receive(TObject* Sender, const char* Buf, int DataLen);

 private:
  void CommitHost();
  void CommitPort();
  // Closes the connection after a failed step of Connect, so Connect works
  // again, and says why (also in a message box when `withBox`).
  void AbandonConnect(const char* reason, bool withBox);
  void AddStatusLine(const std::string& text);

  // Lines of the server's own text shown since the last Connect.
  int shownServerLines_ = 0;
};

extern TNeuroServerForm* NeuroServerForm;
