// The NeuroServer link in the whole program: the window's Connect with the
// design's address, a run streaming to a server on loopback, and a server
// that refuses the handshake and then floods the connection.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <string>

#include "design/DesignForm.h"
#include "engine/NeuroServerLink.h"
#include "engine/RunFlags.h"
#include "model/SettingsStore.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"
#include "settings/NeuroServerForm.h"
#include "tests/support/loopback_line_server.h"

namespace {

using namespace std::chrono_literals;
using Lines = std::vector<std::string>;

void StoreText(char (&stored)[128], const std::string& text) {
  std::memset(stored, 0, sizeof stored);
  std::memcpy(stored, text.data(), std::min<std::size_t>(text.size(), 127));
}

class NeuroServerProgramTest : public ProgramTest {
 protected:
  // The program after its start-up load, with the NeuroServer block on the
  // canvas.
  void SetUp() override {
    ProgramTest::SetUp();
    FinishStartupLoad();
    VareliumForm->ShowDesign1Click(nullptr);
    VareliumForm->NeuroServer1Click(nullptr);
    VareliumForm->ClrMsgBtnClick(nullptr);
  }

  // The design's address of the server, as a loaded design holds it.
  static void StoreAddress(const std::string& host, int port) {
    StoreText(Settings.NeuroServerHost, host);
    StoreText(Settings.NeuroServerPort, std::to_string(port));
  }

  // RUN, then STOP from inside the run after `duration`.
  static void RunFor(std::chrono::milliseconds duration) {
    QTimer::singleShot(duration, [] { VareliumForm->StopBtnClick(nullptr); });
    VareliumForm->StartBtnClick(nullptr);
    EXPECT_EQ(RunState.EngineRunning, 0);
  }
};

TEST_F(NeuroServerProgramTest, ARunStreamingToAnAnsweringServerAddsOnlyRunningAndStopped) {
  for (const auto& [rate, blockSize] : {std::pair{256.0f, 16}, std::pair{4096.0f, 256}}) {
    SCOPED_TRACE(blockSize);
    Settings.SampleRate = rate;
    Settings.BlockSize = blockSize;
    LoopbackLineServer server(LoopbackLineServer::Mode::AnswerOk);
    StoreAddress("127.0.0.1", server.Port());
    NeuroServerForm->Visible = true;
    NeuroServerForm->ConnectBtnClick(nullptr);
    ASSERT_EQ(NeuroServerSending, 1);
    VareliumForm->ClrMsgBtnClick(nullptr);

    RunFor(3000ms);

    EXPECT_EQ(StatusLines(), (Lines{"Running", "Stopped"}));
    // About 48 blocks of lines in 3 s, after the two of the handshake.
    EXPECT_GT(server.LineCount(), 2u + 30u * blockSize);
    NeuroServerForm->DisConnectBtnClick(nullptr);
    NeuroServerForm->Visible = false;
  }
}

TEST_F(NeuroServerProgramTest, ConnectGoesToTheLoadedDesignsServerWithNoFieldTouched) {
  for (const bool openDuringLoad : {false, true}) {
    SCOPED_TRACE(openDuringLoad ? "window open during the load" : "window opened after the load");
    LoopbackLineServer designed(LoopbackLineServer::Mode::AnswerOk);
    LoopbackLineServer other(LoopbackLineServer::Mode::AnswerOk);
    const std::string path = HostPath("C:\\Varelium\\neuro.cfg");
    NeuroServerForm->Visible = openDuringLoad;
    StoreAddress("127.0.0.1", designed.Port());
    Doubles().FileDialogs.answers = {path};
    VareliumForm->SaveDesign1Click(nullptr);
    // Another address in the fields and the connection until the load.
    StoreAddress("127.0.0.1", other.Port());
    NeuroServerForm->RefreshSettings();

    Doubles().FileDialogs.answers = {path};
    VareliumForm->LoadDesign1Click(nullptr);
    NeuroServerForm->Visible = true;
    EXPECT_EQ(NeuroServerForm->RemoteHostMemo->GetText(), "127.0.0.1");
    EXPECT_EQ(NeuroServerForm->RemotePortMemo->GetText(), std::to_string(designed.Port()));
    NeuroServerForm->ConnectBtnClick(nullptr);

    EXPECT_EQ(NeuroServerSending, 1);
    EXPECT_EQ(designed.Connections(), 1);
    EXPECT_EQ(other.Connections(), 0);
    NeuroServerForm->DisConnectBtnClick(nullptr);
    NeuroServerForm->Visible = false;
  }
}

// A message box as the user meets it: modal, so the program's events go on
// while it is up. It notes whether the link was still open then.
class ModalMessageBoxes : public RecordingMessageBoxes {
 public:
  int Show(const std::string& text, const std::string& caption, int flags) override {
    linkOpenAtBox.push_back(NeuroServerForm->TcpClient2.IsActive());
    const int answer = RecordingMessageBoxes::Show(text, caption, flags);
    QElapsedTimer shown;
    shown.start();
    while (shown.elapsed() < 500) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return answer;
  }
  std::vector<bool> linkOpenAtBox;
};

TEST_F(NeuroServerProgramTest, ARefusedHandshakeClosesTheLinkBeforeItsBoxAndShowsNoFlood) {
  struct Case {
    LoopbackLineServer::Mode mode;
    const char* box;
  };
  for (const Case& c :
       {Case{LoopbackLineServer::Mode::AnswerBad, "Could not start data transfer with NeuroServer"},
        Case{LoopbackLineServer::Mode::RefuseHeader, "Header not accepted"}}) {
    SCOPED_TRACE(c.box);
    LoopbackLineServer server(c.mode);
    server.FloodAfterRefusal(50u << 20);
    StoreAddress("127.0.0.1", server.Port());
    NeuroServerForm->Visible = true;
    VareliumForm->ClrMsgBtnClick(nullptr);
    ModalMessageBoxes boxes;
    ServiceOverride<MessageBoxService> boxGuard(&boxes);

    NeuroServerForm->ConnectBtnClick(nullptr);
    // Once the server has seen the link end, nothing more of its flood can
    // come; what did come has been handled when the queue is empty.
    ASSERT_TRUE(PumpUntil([&] { return server.ConnectionsEnded() == 1; }));
    Application->ProcessMessages();

    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, c.box);
    EXPECT_EQ(boxes.calls[0].caption, "TCP Error");
    EXPECT_EQ(boxes.linkOpenAtBox, std::vector<bool>{false});
    EXPECT_EQ(NeuroServerSending, 0);
    EXPECT_EQ(StatusLines(),
              (Lines{"Connected to remote host", "Disconnected from NeuroServer", c.box}));
    NeuroServerForm->Visible = false;
  }
}

}  // namespace
