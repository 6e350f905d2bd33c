// SIGTERM, SIGHUP and SIGINT as the event loop answers them: the first ends
// the program without waiting for anyone, and later ones change nothing.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

#include "platform/vcl/EndSignals.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/ModalLoops.h"
#include "platform/vcl/Services.h"
#include "tests/support/modal_window_watch.h"

namespace {

// A box is open when the signal comes; the program's close shows a box of
// its own and meanwhile gets a second signal; a third comes after the end.
TEST(EndSignals, TheFirstLeavesTheOpenBoxAndClosesAskingNoOneLaterOnesChangeNothing) {
  std::vector<int> closes;
  bool endingInClose = false;
  int answerInClose = 0;
  std::string writtenInClose;
  HandleEndSignals([&](int signal) {
    closes.push_back(signal);
    endingInClose = ProgramEnding();
    testing::internal::CaptureStderr();
    answerInClose = Service<MessageBoxService>::Get().Show(
        "Could not save the Design file: Permission denied", "File Error Message", MB_OK);
    writtenInClose = testing::internal::GetCapturedStderr();
    // Only the first close raises the second signal, so that a second close
    // (the fault this test is for) fails the test at once instead of each
    // close raising a signal that runs another one without end.
    if (closes.size() == 1) raise(SIGHUP);
  });

  test_support::ModalWindowWatch open([] { raise(SIGTERM); });
  const int answer =
      Service<MessageBoxService>::Get().Show("Could not run the Volume Control", "Varelium", MB_OK);
  raise(SIGINT);
  Application->ProcessMessages();
  HandleEndSignals({});

  EXPECT_TRUE(open.CameUp());
  EXPECT_FALSE(open.AnsweredByTest()) << "the open box was left";
  EXPECT_EQ(answer, IDOK);
  EXPECT_EQ(closes, std::vector<int>{SIGTERM});
  EXPECT_TRUE(endingInClose);
  EXPECT_EQ(answerInClose, IDOK);
  EXPECT_EQ(writtenInClose,
            "varelium: File Error Message: Could not save the Design file: Permission denied\n");
  EXPECT_TRUE(Application->Terminated);
}

}  // namespace
