// Buttons, check boxes and radio buttons: when their events run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"
#include "platform/vcl/Timer.h"

namespace {

// Drives check boxes, radio buttons and push buttons on a form, by property assignments and by
// mouse clicks sent to the Qt widget behind each control, then checks which OnClick handlers ran
// and in what order. Make gives a control the form as owner and parent, so the tests never delete
// one. Handlers record into locals of the test, which the assertions read after the last change.
template <class T>
T* Make(TForm& form, int left = 8, int top = 8) {
  auto* c = new T(&form);
  c->Parent = &form;
  c->Left = left;
  c->Top = top;
  return c;
}

TEST(CheckBox, ClickRunsForUserAndCodeChangesOnly) {
  TForm form(nullptr);
  form.Visible = true;
  auto* box = Make<TCheckBox>(form);
  box->Caption = "Enable";
  std::vector<bool> clicks;
  box->OnClick = [&](TObject* sender) {
    EXPECT_EQ(sender, box);
    clicks.push_back(box->Checked);
  };
  // Two assignments and the mouse click below leave two entries: this one turns the box on, the
  // repeat is silent, and the mouse turns it off. The later false finds the box already off.
  box->Checked = true;
  box->Checked = true;  // no change, no click
  auto* widget = static_cast<QCheckBox*>(box->GetHandle());
  EXPECT_TRUE(widget->isChecked());
  // Five pixels in at half height hits the check indicator. A QCheckBox reacts only within its own
  // click area, which the centre of a wide widget may miss.
  QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(5, widget->height() / 2));
  EXPECT_FALSE(box->Checked());
  box->Checked = false;
  EXPECT_EQ(clicks, (std::vector<bool>{true, false}));
  EXPECT_EQ(widget->text(), "Enable");
}

TEST(CheckBox, HandlerThatChecksItsPartnerEndsWithExactlyOneChecked) {
  // Two boxes kept opposite by their handlers: each change runs the other's
  // handler once, and the chain stops because an unchanged box stays silent.
  TForm form(nullptr);
  auto* ampl = Make<TCheckBox>(form);
  auto* freq = Make<TCheckBox>(form, 8, 40);
  int mode = 0, runs = 0;
  ampl->OnClick = [&](TObject*) {
    ++runs;
    mode = ampl->Checked ? 2 : 1;
    freq->Checked = !ampl->Checked;
  };
  freq->OnClick = [&](TObject*) {
    ++runs;
    mode = freq->Checked ? 1 : 2;
    ampl->Checked = !freq->Checked;
  };
  // Handler runs add up to three: this change runs one, and its write to freq changes nothing.
  // Checking freq then runs its handler, which unchecks ampl and so runs the third.
  ampl->Checked = true;
  EXPECT_EQ(mode, 2);
  EXPECT_FALSE(freq->Checked());
  freq->Checked = true;
  EXPECT_EQ(mode, 1);
  EXPECT_FALSE(ampl->Checked());
  EXPECT_EQ(runs, 3);
}

TEST(RadioButton, CheckingOneUnchecksItsSiblingsAndClicksOnlyIt) {
  TForm form(nullptr);
  form.Visible = true;
  auto* panel = Make<TPanel>(form);
  panel->SetBounds(0, 0, 200, 100);
  std::vector<TRadioButton*> buttons;
  std::vector<std::string> clicks;
  for (const char* name : {"Tone", "Noise", "None"}) {
    auto* b = new TRadioButton(&form);
    b->Parent = panel;
    b->Name = name;
    b->Top = 20 * static_cast<int>(buttons.size());
    // The pointer b is captured by value because it belongs to one pass of the loop, while clicks
    // outlives the loop and is shared by reference.
    b->OnClick = [&clicks, b](TObject*) { clicks.push_back(b->Name); };
    buttons.push_back(b);
  }
  auto* elsewhere = Make<TRadioButton>(form, 8, 120);
  elsewhere->Checked = true;
  clicks.clear();

  buttons[2]->Checked = true;
  buttons[0]->Checked = true;
  EXPECT_FALSE(buttons[2]->Checked());
  EXPECT_TRUE(elsewhere->Checked()) << "another parent is another group";
  auto* noise = static_cast<QRadioButton*>(buttons[1]->GetHandle());
  QTest::mouseClick(noise, Qt::LeftButton, {}, QPoint(5, noise->height() / 2));
  EXPECT_TRUE(buttons[1]->Checked());
  EXPECT_FALSE(buttons[0]->Checked());
  // The Qt widget is checked as well as the control, since the two hold separate states that must
  // agree.
  EXPECT_FALSE(static_cast<QRadioButton*>(buttons[0]->GetHandle())->isChecked());
  // A click on the checked button leaves it checked and runs nothing.
  QTest::mouseClick(noise, Qt::LeftButton, {}, QPoint(5, noise->height() / 2));
  EXPECT_TRUE(noise->isChecked());
  buttons[1]->Checked = false;  // code may uncheck every button
  EXPECT_FALSE(noise->isChecked());
  // Only the button that becomes checked reports. Siblings losing their mark, the second click on
  // Noise and the uncheck from code add no entry.
  EXPECT_EQ(clicks, (std::vector<std::string>{"None", "Tone", "Noise"}));
}

TEST(Button, HandlerRunsInsideAnotherHandlerThatPumpsMessages) {
  TForm form(nullptr);
  form.Visible = true;
  auto* run = Make<TButton>(form);
  auto* stop = Make<TButton>(form, 100, 8);
  run->Caption = "RUN";
  stop->Caption = "STOP";
  auto* timer = new TTimer(&form);
  timer->Interval = 5;
  int ticks = 0;
  timer->OnTimer = [&](TObject*) { ++ticks; };
  bool stopRequested = false, running = false, stopInsideRun = false;
  stop->OnClick = [&](TObject*) {
    // Copies the flag at the moment of the click, because running is false again by the time the
    // test looks.
    stopInsideRun = running;
    stopRequested = true;
  };
  run->OnClick = [&](TObject*) {
    // The run loop: pumps until a stop arrives.
    running = true;
    // Queued before the loop starts, so it fires from inside ProcessMessages. The 30 ms leave room
    // for several 5 ms timer ticks first.
    QTimer::singleShot(30, [&] {
      QTest::mouseClick(static_cast<QPushButton*>(stop->GetHandle()), Qt::LeftButton);
    });
    // Limits the loop to five seconds, so a stop that never arrives fails the test instead of
    // hanging it.
    QElapsedTimer clock;
    clock.start();
    while (!stopRequested && clock.elapsed() < 5000) Application->ProcessMessages();
    running = false;
  };
  QTest::mouseClick(static_cast<QPushButton*>(run->GetHandle()), Qt::LeftButton);
  EXPECT_TRUE(stopInsideRun);
  EXPECT_GT(ticks, 0) << "timers fire inside the loop too";
  EXPECT_EQ(static_cast<QPushButton*>(run->GetHandle())->text(), "RUN");
}

TEST(Button, FontColourColoursTheCaption) {
  TForm form(nullptr);
  auto* b = Make<TButton>(form);
  b->Font->Color = clFuchsia;
  EXPECT_EQ(b->GetHandle()->palette().color(QPalette::ButtonText), QColor(255, 0, 255));
  // Blue would show swapped red and blue bytes, as TColor keeps blue in the high byte; fuchsia
  // reads the same either way.
  b->Font->Color = clBlue;
  EXPECT_EQ(b->GetHandle()->palette().color(QPalette::ButtonText), QColor(0, 0, 255));
}

}  // namespace
