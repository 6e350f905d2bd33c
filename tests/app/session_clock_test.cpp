// The session clock: "Start" runs the counter, "Reset" acts as a push button
// that stops and zeroes it and turns "Start" off. The switches are worked
// with the mouse, as the user does.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <chrono>

#include "platform/components/AbCounters.h"
#include "platform/components/AbSwitches.h"
#include "platform/vcl/StdCtrls.h"
#include "program_fixture.h"

namespace {

class SessionClockTest : public ProgramTest {
 protected:
  // A left click in the middle of a switch of the "Time " group.
  static void ClickSwitch(TAbRockerSwitch* sw) {
    auto* group = dynamic_cast<TGroupBox*>(VareliumForm->FindComponent("TimeGroupBox"));
    ASSERT_NE(group, nullptr);
    QWidget* surface = group->Handle;
    const QPointF at(sw->Left + sw->Width / 2, sw->Top + sw->Height / 2);
    const QPointF global = surface->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(surface, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(surface, &release);
  }

  void Advance(std::chrono::seconds s) { Doubles().Clock.advance(s); }
};

TEST_F(SessionClockTest, StartRunsTheCounterAndSwitchingItOffKeepsTheTime) {
  TAbOpHourCounter* counter = VareliumForm->AbOpHourCounter1;
  EXPECT_EQ(counter->Seconds(), 0);
  EXPECT_FALSE(counter->GetCount());

  ClickSwitch(VareliumForm->AbSessionStartSw);
  EXPECT_TRUE(VareliumForm->AbSessionStartSw->Checked);
  Advance(std::chrono::seconds(3725));
  EXPECT_EQ(counter->DisplayText(), "1:02:05");

  ClickSwitch(VareliumForm->AbSessionStartSw);
  EXPECT_FALSE(VareliumForm->AbSessionStartSw->Checked);
  Advance(std::chrono::seconds(60));
  EXPECT_EQ(counter->Seconds(), 3725);
}

TEST_F(SessionClockTest, ResetWhileTheClockRunsZeroesAndStopsItAndTurnsStartOff) {
  TAbOpHourCounter* counter = VareliumForm->AbOpHourCounter1;
  ClickSwitch(VareliumForm->AbSessionStartSw);
  Advance(std::chrono::seconds(65));
  ASSERT_EQ(counter->Seconds(), 65);

  ClickSwitch(VareliumForm->AbSessionResetSw);

  EXPECT_EQ(counter->DisplayText(), "0:00:00");
  EXPECT_FALSE(counter->GetCount());
  EXPECT_FALSE(VareliumForm->AbSessionStartSw->Checked);
  EXPECT_FALSE(VareliumForm->AbSessionResetSw->Checked);  // released: off again
  Advance(std::chrono::seconds(10));
  EXPECT_EQ(counter->Seconds(), 0);  // stands still
}

}  // namespace
