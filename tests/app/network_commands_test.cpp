// The main window's TCP and UDP set-up dialogs and "Session" commands, with
// the components on loopback.
#include <QTcpServer>
#include <QTcpSocket>
#include <cstring>
#include <functional>

#include "design/DesignForm.h"
#include "engine/EegPacket.h"
#include "engine/NetworkPackets.h"
#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "platform/vcl/Menus.h"
#include "program_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// Runs the commands by calling the form's handlers directly. Input dialogs are answered from
// `queries`, which also records the caption, prompt and offered value of each call.
class NetworkCommandTest : public ProgramTest {
 protected:
  // The start-up load comes before the canvas is shown and the messages are cleared, so the status
  // lines a test compares begin with its own actions.
  void SetUp() override {
    ProgramTest::SetUp();
    FinishStartupLoad();
    DesignForm->Visible = true;  // blocks are inserted on the shown canvas
    VareliumForm->ClrMsgBtnClick(nullptr);
  }

  // Answers the next dialog with `text` and runs the command.
  void Answer(void (TVareliumForm::*command)(TObject*), const std::string& text) {
    // The answer has to be queued before the command runs, because the dialog is asked and
    // answered inside the handler call.
    queries.answers.push_back(text);
    (VareliumForm->*command)(nullptr);
  }

  // Runs the event loop in steps of 5 ms, at most 400 of them, so it gives up after about two
  // seconds. The condition is asked once more at the end, which counts the last step too; it must
  // therefore be repeatable without side effects.
  static bool PumpUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 400 && !done(); ++i) PumpFor(std::chrono::milliseconds(5));
    return done();
  }

  RecordingInputQuery queries;
  // Holds the address of `queries`, so it has to be declared after it: members are destroyed in
  // reverse order, and the guard goes first.
  ServiceOverride<InputQueryService> queryGuard{&queries};
};

// Runs one table row per dialog: accept a value, check the components and the stored settings,
// then open the dialog again to see that value offered.
TEST_F(NetworkCommandTest, SetupDialogsAskWithTheirTextsAndApplyTheAcceptedValue) {
  TVareliumForm& f = *VareliumForm;
  struct Case {
    void (TVareliumForm::*command)(TObject*);
    const char* caption;
    const char* prompt;
    const char* answer;
    // A function rather than a value, because it has to read the form and the settings after the
    // command has run.
    std::function<bool()> applied;
    bool udp;
  };
  const Case cases[] = {
      {&TVareliumForm::TCPServerLocalPortClick, "Computer Local Port Number", "TCP/IP Local Port:",
       "0", [&] { return f.TCP_Server.LocalPort == "0" && Settings.TCPLocalPort == 0; }, false},
      {&TVareliumForm::TCPLocalServerClick, "Computer Server Address",
       "TCP/IP Local Host:", "127.0.0.1",
       [&] {
         // The local host goes to both the server and the client component. The stored host is a
         // character array, so it is wrapped in a string; a plain == would compare addresses.
         return f.TCP_Server.LocalHost == "127.0.0.1" && f.TcpClient1.LocalHost == "127.0.0.1" &&
                std::string(Settings.TCPLocalHost) == "127.0.0.1";
       },
       false},
      {&TVareliumForm::TCP_PortClick, "Computer to connect to", "TCP/IP Remote Port:", "1234",
       [&] {
         // The server component keeps the port as text, the client component as a number, so one
         // accepted answer has to arrive in both forms.
         return f.TCP_Server.RemotePort == "1234" && f.TcpClient1.RemotePort == 1234 &&
                Settings.TCPRemotePort == 1234;
       },
       false},
      {&TVareliumForm::TCP_HostClick, "Computer to connect to",
       "TCP/IP Remote Remote Host:", "127.0.0.3",
       [&] {
         return f.TCP_Server.RemoteHost == "127.0.0.3" &&
                std::string(Settings.TCPRemoteHost) == "127.0.0.3";
       },
       false},
      {&TVareliumForm::UDP_HostClick, "Computer to remote host", "UDP Remote Host:", "127.0.0.4",
       [&] {
         return f.NMUDP1.RemoteHost == "127.0.0.4" &&
                std::string(Settings.UDPRemoteHost) == "127.0.0.4";
       },
       true},
      {&TVareliumForm::LocalHost1Click, "Computer local host", "UDP Local Host:", "127.0.0.1",
       [&] {
         return f.NMUDP1.LocalHost == "127.0.0.1" &&
                std::string(Settings.UDPLocalHost) == "127.0.0.1";
       },
       true},
      {&TVareliumForm::UDP_PortClick, "Computer to remote port", "UDP Remote Port:", "2000",
       [&] { return f.NMUDP1.RemotePort == 2000 && Settings.UDPRemotePort == 2000; }, true},
      {&TVareliumForm::UDP_Local_PortClick, "Computer's local port", "UDP Local Port:", "65535",
       [&] { return f.NMUDP1.LocalPort == 65535 && Settings.UDPLocalPort == 65535; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prompt);
    VareliumForm->ClrMsgBtnClick(nullptr);
    queries.calls.clear();
    Answer(c.command, c.answer);
    ASSERT_EQ(queries.calls.size(), 1u);
    EXPECT_EQ(queries.calls[0].caption, c.caption);
    EXPECT_EQ(queries.calls[0].prompt, c.prompt);
    EXPECT_TRUE(c.applied());
    // An accepted UDP value reports UDP as switched off, even if it was not on; the TCP dialogs
    // add no status line.
    EXPECT_EQ(StatusLines(), c.udp ? Lines{"UDP is De-activated"} : Lines{});
    // The next dialog offers the accepted text.
    queries.calls.clear();
    (VareliumForm->*c.command)(nullptr);
    EXPECT_EQ(queries.calls[0].value, c.answer);
  }
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
}

TEST_F(NetworkCommandTest, RefusedValuesChangeNothingAndSaySo) {
  TVareliumForm& f = *VareliumForm;
  // UDP on, on loopback, so that a refused dialog visibly leaves it on.
  f.NMUDP1.LocalHost = "127.0.0.1";
  // Port 0 lets the system pick a free port. It is set on the component alone, so the setting
  // keeps its 1090, which is checked below.
  f.NMUDP1.LocalPort = 0;
  // Without a UDP block on the canvas the next command would not activate UDP.
  f.InsertBlock(BlockId::UDPOutput, nullptr);
  f.UDPTransmitReceive1Click(nullptr);
  ASSERT_TRUE(f.NMUDP1.Active);
  VareliumForm->ClrMsgBtnClick(nullptr);
  Doubles().MessageBoxes.calls.clear();
  const std::int32_t tcpRemotePort = Settings.TCPRemotePort;

  // The stored hosts have 128 characters including the final zero, so 127 is the longest text that
  // fits and 128 is the first length that does not.
  const std::string longText(128, '1');
  for (const auto& [command, text] :
       std::vector<std::pair<void (TVareliumForm::*)(TObject*), std::string>>{
           {&TVareliumForm::UDP_PortClick, "abc"},
           {&TVareliumForm::UDP_PortClick, "0"},
           {&TVareliumForm::UDP_PortClick, "70000"},
           {&TVareliumForm::UDP_PortClick, "12 "},
           {&TVareliumForm::UDP_Local_PortClick, "0"},
           {&TVareliumForm::TCP_PortClick, "0"},
           {&TVareliumForm::TCPServerLocalPortClick, "-1"},
           {&TVareliumForm::UDP_HostClick, std::string(128, 'h')},
           {&TVareliumForm::UDP_PortClick, longText}}) {
    SCOPED_TRACE(text);
    Answer(command, text);
  }
  // One message box for each of the nine refused answers. TCPServerLocalPort is tried with "-1"
  // because it accepts 0, unlike the other port dialogs here.
  EXPECT_EQ(Doubles().MessageBoxes.calls.size(), 9u);
  EXPECT_TRUE(f.NMUDP1.Active);
  EXPECT_TRUE(StatusLines().empty());
  EXPECT_EQ(Settings.UDPRemotePort, 1080);
  EXPECT_EQ(Settings.UDPLocalPort, 1090);
  EXPECT_EQ(Settings.TCPRemotePort, tcpRemotePort);
  EXPECT_EQ(Derived.UDPRemotePortText, "1080");
  EXPECT_STREQ(Settings.UDPRemoteHost, "");

  // A cancelled dialog or an empty text does nothing either.
  queries.answers.push_back(std::nullopt);
  f.UDP_PortClick(nullptr);
  Answer(&TVareliumForm::UDP_PortClick, "");
  EXPECT_TRUE(f.NMUDP1.Active);
  // Still nine: cancelling and an empty text are passed over without a message, unlike a refused
  // value.
  EXPECT_EQ(Doubles().MessageBoxes.calls.size(), 9u);
}

TEST_F(NetworkCommandTest, UdpDialogDuringARunStopsItFirst) {
  // The flags are set by hand to look like a run in progress; no engine loop is started. The order
  // of the status lines then shows that the stop comes before UDP is switched off.
  RunState.EngineRunning = 1;
  RunState.StopRequested = 0;
  Answer(&TVareliumForm::UDP_PortClick, "3000");
  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_EQ(RunState.StopRequested, 1);
  EXPECT_EQ(StatusLines(), (Lines{"Stopped", "UDP is De-activated"}));
}

TEST_F(NetworkCommandTest, UdpSessionCommandsSayWhatTheyDid) {
  TVareliumForm& f = *VareliumForm;
  f.NMUDP1.LocalHost = "127.0.0.1";
  f.NMUDP1.LocalPort = 0;
  f.UDPTransmitReceive1Click(nullptr);  // no UDP block on the canvas
  f.InsertBlock(BlockId::UDPOutput, nullptr);
  f.UDPTransmitReceive1Click(nullptr);
  f.DisableUDPTransmitReceive1Click(nullptr);
  // The list is not cleared between the three commands, so it shows their results in order:
  // refused without a block, activated, switched off.
  EXPECT_EQ(StatusLines(), (Lines{"Could not activate UDP", "UDP Activated", "UDP De-activated"}));
  EXPECT_FALSE(f.NMUDP1.Active);
}

TEST_F(NetworkCommandTest, TcpServerListensServesABlockToEachClientAndReportsIt) {
  TVareliumForm& f = *VareliumForm;
  for (const char* hidden :
       {"ConnecttoHost1", "DisconnectfromHost1", "EnableTCPXmit1", "DisableTCPTransmit1"}) {
    auto* item = dynamic_cast<TMenuItem*>(f.FindComponent(hidden));
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->Visible);
  }
  // Port 0 lets the system choose, so the test does not collide with a port in use; the client
  // asks ListeningPort for the real one.
  Answer(&TVareliumForm::TCPServerLocalPortClick, "0");
  f.EnableTCPXmit1Click(nullptr);  // no TCP Out block
  EXPECT_FALSE(f.TCP_Server.Active);
  f.InsertBlock(BlockId::TCPOutput, nullptr);
  f.EnableTCPXmit1Click(nullptr);
  ASSERT_TRUE(f.TCP_Server.Listening());
  // Exactly two lines, so the earlier attempt without a TCP Out block added none.
  EXPECT_EQ(StatusLines(), (Lines{"Listening...", "TCP Server Listening..."}));

  QTcpSocket client;
  client.connectToHost("127.0.0.1", static_cast<quint16>(f.TCP_Server.ListeningPort()));
  // TCP is a byte stream and may deliver the block in pieces, so the test waits for all 4 * 560 =
  // 2240 bytes. Server and client share this thread, and pumping lets both make progress.
  ASSERT_TRUE(PumpUntil([&] { return client.bytesAvailable() >= 4 * 560; }));
  const QByteArray bytes = client.readAll();
  ASSERT_EQ(bytes.size(), 4 * 560);
  for (int n = 0; n < 4; ++n) {
    EegPacket p;
    // Packet n starts at byte 560 * n, that is at 0, 560, 1120 and 1680.
    ASSERT_TRUE(DecodeEegPacket(reinterpret_cast<const std::uint8_t*>(bytes.data()) + 560 * n, 560,
                                kTcpPacketTag, p));
    EXPECT_EQ(p.SubPacket, n);
    EXPECT_EQ(p.Counter, n);
  }
  const Lines lines = StatusLines();
  // The two listening lines are still in the list, so the client's lines are at 2 and 3. The size
  // is asserted first because both are read by index.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[2], "Connected to Remote Client: 127.0.0.1");
  EXPECT_EQ(lines[3], "Remote Port Number = " + std::to_string(client.localPort()));
  EXPECT_EQ(TcpServerClientConnected, 0);

  f.DisableTCPTransmit1Click(nullptr);
  EXPECT_FALSE(f.TCP_Server.Listening());
}

TEST_F(NetworkCommandTest, TcpClientThatCannotConnectSaysWhy) {
  TVareliumForm& f = *VareliumForm;
  DesignForm->BodyOf(BlockId::TCPInput)->Visible = true;  // as a loaded design has it
  // A port nothing listens on: take one from a server that is gone again.
  int freePort = 0;
  {
    // Listening without a port number makes the system pick a free one. The inner block closes the
    // probe before the client tries that port, so the connection finds no listener.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    freePort = probe.serverPort();
  }
  Answer(&TVareliumForm::TCP_HostClick, "127.0.0.1");
  Answer(&TVareliumForm::TCP_PortClick, std::to_string(freePort));
  VareliumForm->ClrMsgBtnClick(nullptr);
  f.ConnecttoHost1Click(nullptr);
  // The failure arrives through the event loop after the command has returned, so the test has to
  // pump until the first status line appears.
  ASSERT_TRUE(PumpUntil([] { return !StatusLines().empty(); }));
  EXPECT_EQ(StatusLines()[0].rfind("Connection failed: ", 0), 0u);
  // The reason behind the prefix comes from outside the program and its wording can vary, so the
  // test asks only that there is one.
  EXPECT_GT(StatusLines()[0].size(), std::strlen("Connection failed: "));
  EXPECT_EQ(PacketLinks.TcpClientConnected, 0);
}

}  // namespace
