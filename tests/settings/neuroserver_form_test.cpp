// The NeuroServer window against an in-test server on loopback: Connect's
// handshake, the server's refusals, silence and hang-up, and the two fields.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <chrono>
#include <memory>

#include "engine/NetworkLinks.h"
#include "engine/NeuroServerLink.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/components/ComponentClasses.h"
#include "platform/vcl/Services.h"
#include "platform/vcl/StdCtrls.h"
#include "resources/FormResources.h"
#include "settings/NeuroServerForm.h"
#include "tests/engine/run_fake_host.h"
#include "tests/support/loopback_line_server.h"

namespace {

using Clock = std::chrono::steady_clock;
using Lines = std::vector<std::string>;

// Runs the window on start values, with a fake host that collects status lines and a recorder in
// place of message boxes. Tests call the event handlers directly and then look at the store, the
// TcpClient2 link, the global NeuroServerSending and the collected lines.
class NeuroServerWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    SetStartValuesTVareliumForm();
    InitTerminalTable();
    RegisterComponentsClasses();
    RegisterFormResources();
    form = std::make_unique<TNeuroServerForm>(nullptr);
    InstallProgramWindows(&host);
  }
  void TearDown() override {
    form.reset();
    InstallProgramWindows(nullptr);
  }

  // Types the server's address into the fields and leaves them.
  void PointAt(const LoopbackLineServer& server) {
    form->RemoteHostMemo->Text = "127.0.0.1";
    form->RemoteHostMemoExit(form.get());
    form->RemotePortMemo->Text = AnsiString(std::to_string(server.Port()));
    form->RemotePortMemoExit(form.get());
  }

  // Connect, timed.
  std::chrono::milliseconds Connect() {
    const auto start = Clock::now();
    form->ConnectBtnClick(form.get());
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
  }

  // Searches all lines collected since set-up or the last clearing, so a text that an earlier step
  // also wrote would match too.
  bool HasLine(const std::string& line) const {
    return std::find(host.StatusLines.begin(), host.StatusLines.end(), line) !=
           host.StatusLines.end();
  }

  FakeRunHost host;
  RecordingMessageBoxes boxes;
  // Declared after boxes, so it is destroyed first and the override ends while the recorder still
  // exists.
  ServiceOverride<MessageBoxService> boxGuard{&boxes};
  std::unique_ptr<TNeuroServerForm> form;
};

TEST_F(NeuroServerWindow, ConnectRegistersWithTheExactHandshakeAndDisconnectEndsIt) {
  LoopbackLineServer server(LoopbackLineServer::Mode::AnswerOk);
  Settings.Modulation = 2;
  Settings.SampleRate = 256;
  PointAt(server);
  Connect();
  EXPECT_EQ(NeuroServerSending, 1);
  // Connect returning does not prove that the server has read everything, so wait for both lines;
  // ASSERT stops here instead of comparing a partial text.
  ASSERT_TRUE(server.WaitForLines(2, std::chrono::seconds(2)));
  EXPECT_EQ(server.Received(), "eeg\nsetheader " + std::string(BuildEdfHeader(2, 256)) + "\n");
  EXPECT_TRUE(HasLine("Connected to remote host"));
  EXPECT_TRUE(boxes.calls.empty());

  form->ConnectBtnClick(form.get());  // while connected: nothing
  EXPECT_EQ(server.Connections(), 1);

  form->DisConnectBtnClick(form.get());
  EXPECT_EQ(NeuroServerSending, 0);
  EXPECT_FALSE(form->TcpClient2.IsActive());
  EXPECT_TRUE(HasLine("Disconnected from NeuroServer"));
}

TEST_F(NeuroServerWindow, RefusalSilenceAndHangUpLeaveTheLinkClosedAndConnectWorksAgain) {
  struct Case {
    LoopbackLineServer::Mode mode;
    const char* box;  // message box text, or null
    const char* line;
  };
  const Case cases[] = {
      {LoopbackLineServer::Mode::Silent, nullptr, "NeuroServer did not answer"},
      {LoopbackLineServer::Mode::AnswerBad, "Could not start data transfer with NeuroServer",
       "Could not start data transfer with NeuroServer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LoopbackLineServer server(c.mode);
    PointAt(server);
    // The recorder keeps calls across cases; clearing it makes the count below belong to this
    // Connect alone.
    boxes.calls.clear();
    EXPECT_LT(Connect(), std::chrono::milliseconds(3000));
    EXPECT_EQ(NeuroServerSending, 0);
    EXPECT_FALSE(form->TcpClient2.IsActive());
    EXPECT_TRUE(HasLine(c.line));
    if (c.box != nullptr) {
      ASSERT_EQ(boxes.calls.size(), 1u);
      EXPECT_EQ(boxes.calls[0].text, c.box);
      EXPECT_EQ(boxes.calls[0].caption, "TCP Error");
    }
    // The same server on the same port now answers, so success here shows that the failed attempt
    // left nothing behind that blocks a new one.
    server.SetMode(LoopbackLineServer::Mode::AnswerOk);
    Connect();
    EXPECT_EQ(NeuroServerSending, 1);
    form->DisConnectBtnClick(form.get());
  }

  // A server that hangs up during the run: the stage's writes find the link
  // closed, the window reports it, and a new Connect registers again.
  LoopbackLineServer server(LoopbackLineServer::Mode::CloseAfterHandshakeAnd5);
  PointAt(server);
  Connect();
  ASSERT_EQ(NeuroServerSending, 1);
  const auto start = Clock::now();
  // Each pass writes and then lets Qt deliver pending events until the closed link is noticed; the
  // three second limit keeps a missed hang-up from looping forever.
  while (form->TcpClient2.IsActive() && Clock::now() - start < std::chrono::seconds(3)) {
    SendNeuroServerLines(form->TcpClient2, 16);
    QCoreApplication::processEvents();
  }
  EXPECT_FALSE(form->TcpClient2.IsActive());
  EXPECT_TRUE(HasLine("Error number:10054"));
  Connect();
  EXPECT_EQ(NeuroServerSending, 1);
  EXPECT_EQ(server.Connections(), 2);
}

TEST_F(NeuroServerWindow, PortFieldTakesDigitsAndCommitsOnEnterOrLeaving) {
  TMemo* port = form->RemotePortMemo;
  // Each pair holds a typed key and what the handler leaves of it. The key is passed by reference,
  // and a refused one comes back as '\0'.
  for (const auto& [key, kept] : {std::pair{'7', '7'}, std::pair{'.', '.'}, std::pair{'\b', '\b'},
                                  std::pair{'a', '\0'}, std::pair{' ', '\0'}}) {
    char k = key;
    port->Font->Color = clBlack;
    form->RemotePortMemoKeyPress(port, k);
    EXPECT_EQ(k, kept);
    // The text turns red for refused keys too; the reset to black above shows this for each key by
    // itself.
    EXPECT_EQ(port->Font->Color, clRed);
  }
  char enter = '\r';
  port->Font->Color = clRed;
  form->RemotePortMemoKeyPress(port, enter);
  EXPECT_EQ(enter, '\0');  // swallowed

  port->Text = "9000";
  std::uint16_t vk = VK_RETURN;
  // Key press only swallows Enter; the commit happens on key up, which writes the store and the
  // client's port number and turns the text black.
  form->RemotePortMemoKeyUp(port, vk, {});
  EXPECT_STREQ(Settings.NeuroServerPort, "9000");
  EXPECT_EQ(form->TcpClient2.RemotePort, 9000);
  EXPECT_EQ(port->Font->Color, clBlack);

  // An empty field commits nothing; a long text is refused with a message.
  port->Text = "";
  form->RemotePortMemoExit(port);
  EXPECT_STREQ(Settings.NeuroServerPort, "9000");
  form->RemoteHostMemo->Text = AnsiString(std::string(128, 'h'));
  form->RemoteHostMemoExit(form->RemoteHostMemo);
  EXPECT_STREQ(Settings.NeuroServerHost, "");
  // The count covers the whole test, so the typed keys, the 9000 commit and the empty field raised
  // no box; only the 128 character host did.
  EXPECT_EQ(boxes.calls.size(), 1u);
}

TEST_F(NeuroServerWindow, ServerTextIsShownOnlyBeforeRegisteringAndAsPlainBoundedText) {
  std::string text = "hello\x07\x1b[2J";
  text += std::string(300, 'x');
  form->TcpClient2Receive(form.get(), text.data(), static_cast<int>(text.size()));
  ASSERT_EQ(host.StatusLines.size(), 1u);
  // The text has 5 + 2 + 3 + 300 = 310 bytes. Dropping the two control bytes leaves 308, and the
  // line is cut to 200; the printable part of the escape sequence, [2J, stays.
  EXPECT_EQ(host.StatusLines[0].size(), 200u);
  EXPECT_EQ(host.StatusLines[0].substr(0, 10), "hello[2Jxx");

  // A server that keeps talking fills a few lines per Connect, no more.
  for (int chunk = 0; chunk < 50; ++chunk)
    form->TcpClient2Receive(form.get(), text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(host.StatusLines.size(), 3u);
  // The next Connect, even one that fails, may show a few lines again.
  form->RemoteHostMemo->Text = "127.0.0.1";
  form->RemoteHostMemoExit(form.get());
  form->RemotePortMemo->Text = "1";  // nothing listens there
  form->RemotePortMemoExit(form.get());
  form->ConnectBtnClick(form.get());
  // Cleared after the failed Connect, so that its own status lines do not count; the three lines
  // below come from the server text.
  host.StatusLines.clear();
  for (int chunk = 0; chunk < 50; ++chunk)
    form->TcpClient2Receive(form.get(), text.data(), static_cast<int>(text.size()));
  EXPECT_EQ(host.StatusLines.size(), 3u);

  // Setting the flag by hand stands for a registered link; text received in that state is dropped
  // and not shown.
  NeuroServerSending = 1;
  host.StatusLines.clear();
  form->TcpClient2Receive(form.get(), "200 OK\n", 7);
  EXPECT_TRUE(host.StatusLines.empty());
}

}  // namespace
