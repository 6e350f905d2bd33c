// The application object: creating forms, pumping events (timers and
// handlers re-entering), showing exceptions, running and terminating.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <thread>

#include "platform/vcl/Timer.h"
#include "tests/platform/vcl/core_support.h"

namespace {

// Handles events, a millisecond apart, for the given real time: for a test
// that shows that nothing happens within a span.
void PumpFor(std::chrono::milliseconds duration) {
  QElapsedTimer pump;
  pump.start();
  while (pump.elapsed() < duration.count()) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

// Handles events, a millisecond apart, until `done` holds or five seconds
// have passed; returns `done`'s last answer.
template <class Done>
bool PumpUntil(Done done) {
  QElapsedTimer pump;
  pump.start();
  while (!done() && pump.elapsed() < 5000) {
    Application->ProcessMessages();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

class PumpingForm : public TForm {
 public:
  explicit PumpingForm(TComponent* owner) : TForm(owner) {
    seenReferenceInConstructor = Instance == this;
    Button = new TestButton(this);
    Button->Parent = this;
    Tick = new TTimer(this);
    Tick->Interval = 20;
    Tick->OnTimer = [this](TObject*) { ++ticks; };
    OnCreate = [this](TObject*) { created = true; };
  }
  static inline PumpingForm* Instance = nullptr;
  static inline bool seenReferenceInConstructor = false;
  TestButton* Button;
  TTimer* Tick;
  int ticks = 0;
  bool created = false;
};

TEST(Application, CreateFormSetsTheReferenceFirstAndMakesTheFirstFormMain) {
  Application->CreateForm(PumpingForm::Instance);
  EXPECT_TRUE(PumpingForm::seenReferenceInConstructor);
  EXPECT_TRUE(PumpingForm::Instance->created);
  EXPECT_EQ(Application->MainForm(), PumpingForm::Instance);
  static TForm* second = nullptr;
  Application->CreateForm(second);
  EXPECT_EQ(Application->MainForm(), PumpingForm::Instance);
  EXPECT_EQ(second->Owner(), Application);

  // A reset destroys both forms and clears the references CreateForm set.
  ResetApplication();
  EXPECT_EQ(PumpingForm::Instance, nullptr);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(Application->MainForm(), nullptr);
}

TEST(Application, TimersAndHandlersRunInsideAHandlerThatPumps) {
  Application->CreateForm(PumpingForm::Instance);
  PumpingForm* f = PumpingForm::Instance;
  f->Visible = true;
  int clicks = 0;
  bool nested = false, inLoop = false;
  f->Button->OnClick = [&](TObject*) {
    ++clicks;
    nested = inLoop;
  };
  // A long handler, as the run is: it pumps until the timer has fired
  // three times, and a button click arrives in between.
  auto* starter = new TTimer(f);
  starter->Interval = 1;
  starter->OnTimer = [&](TObject*) {
    starter->Enabled = false;
    inLoop = true;
    f->ticks = 0;
    QTimer::singleShot(30, [&] { f->Button->Button()->click(); });
    QElapsedTimer clock;
    clock.start();
    while ((f->ticks < 3 || clicks == 0) && clock.elapsed() < 5000) {
      Application->ProcessMessages();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    inLoop = false;
  };
  QElapsedTimer clock;
  clock.start();
  while (starter->Enabled && clock.elapsed() < 5000) Application->ProcessMessages();
  EXPECT_GE(f->ticks, 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(nested);
}

TEST(Application, TimerKeepsTimeAndStopsWhenDisabled) {
  TTimer t(nullptr);
  t.Interval = 50;
  QElapsedTimer clock;
  std::vector<qint64> at;
  t.OnTimer = [&](TObject*) {
    at.push_back(clock.elapsed());
    if (at.size() == 3) t.Enabled = false;
  };
  clock.start();
  ASSERT_TRUE(PumpUntil([&] { return at.size() >= 3; }));
  EXPECT_NEAR(double(at[0]), 50.0, 10.0);
  EXPECT_NEAR(double(at[2] - at[0]), 100.0, 15.0);
  // Disabled by its third tick: three intervals more bring no fourth.
  PumpFor(std::chrono::milliseconds(150));
  EXPECT_EQ(at.size(), 3u);
}

// The run enables its time-out timer before each wait and disables it after:
// an expiry that came while nothing pumped events is forgotten by the
// disable, and each enable counts the whole interval again.
TEST(Application, TimerForgetsAnUnhandledExpiryAndCountsAnewFromEachEnable) {
  TTimer t(nullptr);
  t.Enabled = false;
  t.Interval = 60;
  int ticks = 0;
  QElapsedTimer clock;
  qint64 tickedAt = -1;
  t.OnTimer = [&](TObject*) {
    ++ticks;
    tickedAt = clock.elapsed();
    t.Enabled = false;
  };
  t.Enabled = true;
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // expired, not handled
  t.Enabled = false;
  PumpFor(std::chrono::milliseconds(100));
  EXPECT_EQ(ticks, 0);

  // Enabled again and again within the interval: it never fires.
  for (int i = 0; i < 5; ++i) {
    t.Enabled = true;
    PumpFor(std::chrono::milliseconds(30));
    t.Enabled = false;
  }
  EXPECT_EQ(ticks, 0);

  clock.start();
  t.Enabled = true;
  ASSERT_TRUE(PumpUntil([&] { return ticks > 0; }));
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(double(tickedAt), 60.0, 10.0);
}

TEST(Application, ExceptionFromAHandlerIsShownAndEventsGoOn) {
  RecordingMessageBoxes boxes;
  ServiceOverride<MessageBoxService> guard(&boxes);
  Application->Title = "Varelium";
  TForm f(nullptr);
  auto* b = new TestButton(&f);
  b->Parent = &f;
  int after = 0;
  b->OnClick = [](TObject*) { throw EConvertError("'1.2.3' is not a valid floating point value"); };
  b->Button()->click();
  TTimer t(nullptr);
  t.Interval = 1;
  t.OnTimer = [&](TObject*) {
    ++after;
    t.Enabled = false;
    throw 42;  // not an exception object
  };
  QElapsedTimer clock;
  clock.start();
  while (after == 0 && clock.elapsed() < 2000) Application->ProcessMessages();
  ASSERT_EQ(boxes.calls.size(), 2u);
  EXPECT_EQ(boxes.calls[0].text, "'1.2.3' is not a valid floating point value.");
  EXPECT_EQ(boxes.calls[0].caption, "Varelium");
  EXPECT_EQ(boxes.calls[1].text, "");
  EXPECT_EQ(after, 1);
}

TEST(Application, RunEndsWhenTheMainFormCloses) {
  TForm* main = nullptr;
  Application->CreateForm(main);
  int shows = 0;
  main->OnShow = [&](TObject*) { ++shows; };
  QTimer::singleShot(20, [main] { main->Window()->close(); });
  Application->Run();
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(shows, 1) << "Run shows the main form";
  EXPECT_TRUE(main->Visible) << "the main form is not hidden, the application ends";
  bool destroyed = false;
  main->OnDestroy = [&](TObject*) { destroyed = true; };
  Application->DestroyComponents();
  EXPECT_TRUE(destroyed);
}

}  // namespace
