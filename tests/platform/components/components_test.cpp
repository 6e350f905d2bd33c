// Instrument components: gauge, LEDs and switches, dial, hour counter, and
// a window built from a resource that holds them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <vector>

#include "platform/components/AbCounters.h"
#include "platform/components/AbDial.h"
#include "platform/components/AbSwitches.h"
#include "platform/components/ComponentClasses.h"
#include "platform/components/Gauges.h"
#include "platform/shell/fake_clock.h"
#include "platform/vcl/FormResource.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Surface.h"

namespace {

// A form with a client area to paint on.
struct Host {
  // The form is a member with no owner, so it ends with the Host. Tests create their controls with
  // new, pass this form as owner and never delete them themselves.
  TForm form{nullptr};
  Host() {
    form.ClientWidth = 300;
    form.ClientHeight = 240;
    form.Color = clSilver;
  }
  // Paints everything pending and reads a pixel of the client area.
  TColor Pixel(int x, int y) {
    // Update paints what is pending before the read, so a check straight after a property change
    // already sees its effect. It also means that a call to Pixel can itself trigger a repaint.
    form.Update();
    return QRgbToColor(form.Surface()->Image().pixel(x, y));
  }
  // Takes a point in client coordinates and adds the matching global one, which QMouseEvent wants
  // as well. sendEvent delivers at once, so the handlers have run by the time this returns.
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QWidget* w = form.ClientWidget();
    QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
  }
  void Click(QPoint at) {
    Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
    // In Qt the buttons argument is the state after the event, hence the left button on the press
    // and none on the release.
    Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  }
};

// Counts matching pixels in one column over the half-open range top..bottom, so 11 to 111 looks at
// 100 rows. Each comparison adds 0 or 1.
int FilledRows(Host& h, int x, int top, int bottom, TColor fill) {
  int rows = 0;
  for (int y = top; y < bottom; ++y) rows += h.Pixel(x, y) == fill;
  return rows;
}

// Filled rows are the share of the range, rounded down: 100 of 133 is 75.19 and gives 75, 5000 of
// 6666 is 75.008 and gives 75. Progress beyond either end draws as empty or full, and the empty
// range 50..50 must draw nothing rather than divide by zero.
TEST(Gauge, VerticalBarHeightFollowsProgressClampedIntoItsRange) {
  struct Case {
    int min, max, progress, rows;
  };
  // 100 inner rows inside a one-pixel frame.
  for (Case c :
       {Case{0, 100, 50, 50}, Case{0, 100, -10, 0}, Case{0, 100, 150, 100}, Case{0, 100, 100, 100},
        Case{0, 133, 100, 75}, Case{0, 6666, 5000, 75}, Case{50, 50, 70, 0}}) {
    Host h;
    auto* g = new TCGauge(&h.form);
    g->Parent = &h.form;
    // The gauge covers rows 10 to 111. The frame takes the first and the last, which leaves rows
    // 11 to 110 for the bar; column 20 runs through the middle.
    g->SetBounds(10, 10, 20, 102);
    g->Kind = gkVerticalBar;
    g->ShowText = false;
    g->ForeColor = clRed;
    g->BackColor = clWhite;
    g->MinValue = c.min;
    g->MaxValue = c.max;
    g->Progress = c.progress;
    EXPECT_EQ(g->Progress(), c.progress) << "the value is kept as set";
    EXPECT_EQ(FilledRows(h, 20, 11, 111, clRed), c.rows)
        << c.min << ".." << c.max << " at " << c.progress;
    // Together with the check above this accounts for all 100 rows, so no inner row may show a
    // third colour.
    EXPECT_EQ(FilledRows(h, 20, 11, 111, clWhite), 100 - c.rows);
    // With nothing filled the lowest inner row shows the background, so the check needs at least
    // one filled row.
    if (c.rows) {
      EXPECT_EQ(h.Pixel(20, 110), clRed) << "the bar grows from the bottom";
    }
  }
}

TEST(Gauge, AProgressChangeRepaintsOnlyBetweenTheOldAndNewEndOfTheFill) {
  // Each change leaves the gauge as a whole repaint draws it, and a mark on
  // the frame (outside every fill) stays: nothing else was repainted.
  for (TGaugeKind kind : {gkVerticalBar, gkHorizontalBar}) {
    for (TFormBorderStyle border : {bsSingle, bsNone}) {
      SCOPED_TRACE(kind == gkVerticalBar ? "vertical" : "horizontal");
      SCOPED_TRACE(border == bsSingle ? "frame" : "no frame");
      Host h;
      auto* g = new TCGauge(&h.form);
      g->Parent = &h.form;
      g->SetBounds(10, 10, 60, 52);
      g->Kind = kind;
      g->BorderStyle = border;
      g->ShowText = false;
      g->ForeColor = clRed;
      g->BackColor = clWhite;
      g->Progress = 30;
      // The first full paint has to be done before the loop, or it would still be pending and wipe
      // out the first mark.
      h.form.Update();
      // Starting from 30, the steps grow the fill, shrink it, leave it unchanged, overshoot to
      // full, undershoot to empty, then grow it twice more, so both ends and both directions are
      // met.
      for (int progress : {70, 20, 20, 150, -5, 55, 100}) {
        // The gauge's top left pixel, drawn straight onto the form's surface. Only a repaint that
        // reaches the frame can remove it.
        h.form.Canvas->Pixels[10][10] = clNavy;
        g->Progress = progress;
        // Without a frame this corner belongs to the bar area, where a correct partial repaint may
        // cover the mark, so it is checked for the framed gauge alone.
        if (border == bsSingle) {
          EXPECT_EQ(h.Pixel(10, 10), clNavy) << progress;
        }
        h.form.Update();
        // A deep copy, so the whole repaint that follows cannot alter the partial result it is
        // compared with.
        QImage partial = h.form.Surface()->Image().copy();
        g->Invalidate();
        h.form.Update();
        const QImage& whole = h.form.Surface()->Image();
        // The whole repaint has painted over the mark, so that one pixel may differ and is made
        // equal before the images are compared.
        partial.setPixel(10, 10, whole.pixel(10, 10));
        EXPECT_EQ(partial, whole) << progress;
      }
    }
  }
}

TEST(Gauge, ColourChangeRepaintsTheBar) {
  Host h;
  auto* g = new TCGauge(&h.form);
  g->Parent = &h.form;
  g->SetBounds(0, 0, 30, 52);
  g->Kind = gkVerticalBar;
  g->ShowText = false;
  g->ForeColor = clLime;
  g->Progress = 60;
  // Reading the pixel paints the gauge in lime first, so red below can only come from a repaint
  // caused by the colour change. Row 49 lies near the bottom, well inside a fill of about 30 rows.
  EXPECT_EQ(h.Pixel(15, 49), clLime);
  g->ForeColor = clRed;
  EXPECT_EQ(h.Pixel(15, 49), clRed);
  EXPECT_EQ(g->PercentDone(), 60);
}

TEST(Led, ShowsItsOnOrOffColour) {
  Host h;
  auto* led = new TAbLED(&h.form);
  led->Parent = &h.form;
  led->SetBounds(40, 40, 43, 39);
  led->ColorOn = clRed;
  led->ColorOff = clNavy;
  // The LED's centre: 40 + 43/2 = 61 across and 40 + 39/2 = 59 down.
  EXPECT_EQ(h.Pixel(61, 59), clNavy);
  led->SetChecked(true);
  EXPECT_EQ(h.Pixel(61, 59), clRed);
  EXPECT_EQ(h.Pixel(40, 40), clSilver) << "round: the corner is the form";
  led->Shape = lsArrowUp;
  // The LED is still on, so the arrow is red. Its box covers 100 to 120 both ways: (110, 118) is
  // the middle column near the wide base, (101, 101) the corner beside the tip.
  led->SetBounds(100, 100, 21, 21);
  EXPECT_EQ(h.Pixel(110, 118), clRed);
  EXPECT_EQ(h.Pixel(101, 101), clSilver) << "the arrow's tip is narrow";
}

TEST(Switches, UsersClickFlipsCheckedBetweenPressAndRelease) {
  Host h;
  h.form.Visible = true;
  for (TAbSwitch* sw :
       std::vector<TAbSwitch*>{new TAbRockerSwitch(&h.form), new TAbToggleSwitch(&h.form)}) {
    sw->Parent = &h.form;
    sw->SetBounds(10, 10, 40, 64);
    std::vector<std::string> events;
    // Each handler notes Checked at the moment it runs, so the list shows both the order of the
    // events and the state each one saw.
    sw->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) {
      events.push_back(sw->Checked ? "down:on" : "down:off");
    };
    sw->OnClick = [&](TObject*) { events.push_back(sw->Checked ? "click:on" : "click:off"); };
    sw->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, int, int) {
      events.push_back(sw->Checked ? "up:on" : "up:off");
    };
    h.Click(QPoint(30, 40));
    EXPECT_EQ(events, (std::vector<std::string>{"down:off", "click:on", "up:on"}));
    events.clear();
    // The click left the switch on. It is turned off through the property and on through the
    // method, so both ways of setting it from code are shown to stay silent, and the next click
    // has to turn it off.
    sw->Checked = false;
    sw->SetChecked(true);
    EXPECT_TRUE(events.empty()) << "code changes run no event";
    h.Click(QPoint(30, 40));
    EXPECT_FALSE(sw->Checked);
    // The next switch gets the same bounds, so this one is hidden to leave the clicks at (30, 40)
    // to its successor.
    sw->Visible = false;
  }
}

TEST(Switches, RockerShowsItsStateInItsLamp) {
  Host h;
  auto* sw = new TAbRockerSwitch(&h.form);
  sw->Parent = &h.form;
  sw->SetBounds(0, 0, 40, 64);
  sw->ColorOn = clLime;
  sw->ColorOff = clGreen;
  EXPECT_EQ(h.Pixel(20, 8), clGreen);
  sw->Checked = true;
  EXPECT_EQ(h.Pixel(20, 8), clLime);
}

TEST(Dial, ValueStaysInRangeAndEveryChangeIsReported) {
  TAbDial d(nullptr);
  d.Min = -50;
  d.Max = 50;
  std::vector<double> seen;
  d.OnValueChange = [&](TObject*) { seen.push_back(d.Value); };
  d.Value = 3.7;
  d.Value = 3.7;
  d.Value = 80;
  d.Value = -120;
  // NaN is neither below Min nor above Max, so range comparisons alone do not catch it. The dial
  // must ignore it: the value stays -50 and no fourth report is made.
  d.Value = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(seen, (std::vector<double>{3.7, 50, -50}));
  EXPECT_EQ(d.Value(), -50);
  d.Min = -10;
  EXPECT_EQ(d.Value(), -10) << "a narrower range pulls the value in";
  d.ValueFormat = "##0.0";
  d.ValueUnit = "%";
  d.Value = 5;
  EXPECT_EQ(d.ValueText(), "5.0%");
  // Rounding to one decimal leaves zero, but the sign of the number is kept. In a picture each 0
  // is a digit that is always shown, so 7 is padded to 007.
  EXPECT_EQ(FormatPicture("##0.0", -0.04), "-0.0");
  EXPECT_EQ(FormatPicture("000", 7), "007");
}

TEST(Dial, TurningWithTheMouseSetsTheValueAndClicks) {
  Host h;
  h.form.Visible = true;
  auto* d = new TAbDial(&h.form);
  d->Parent = &h.form;
  d->SetBounds(0, 0, 100, 120);
  d->Caption = "Gain";  // caption above and value below: the knob's centre is (50, 60)
  d->Min = -50;
  d->Max = 50;
  // Set before the handlers are attached, so it is not counted. Being off the middle, it makes the
  // press at the top a real change.
  d->Value = -20;
  int changes = 0, clicks = 0;
  d->OnValueChange = [&](TObject*) { ++changes; };
  d->OnClick = [&](TObject*) { ++clicks; };
  // Straight up from the centre is the middle of the scale; straight down
  // lies outside the sweep and holds the nearer end.
  h.Mouse(QEvent::MouseButtonPress, QPoint(50, 30), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(d->Value(), 0.0);
  h.Mouse(QEvent::MouseMove, QPoint(10, 60), Qt::LeftButton);
  // The top is 0 and each side spans 50. A result of 33.3 for 90 degrees fits a sweep of 135
  // degrees per side: 90 / 135 * 50 = 33.33, rounded to 33.3.
  EXPECT_DOUBLE_EQ(d->Value(), -33.3) << "a quarter turn left of the top, in 0.1 steps";
  h.Mouse(QEvent::MouseButtonRelease, QPoint(10, 60), Qt::NoButton);
  // The press moved the value from -20 to 0 and the move took it to -33.3. The release at the same
  // point changes nothing but completes the single click.
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(clicks, 1);
}

TEST(HourCounter, CountsOnlyWhileOnAndKeepsItsTime) {
  platform::FakeClock clock;
  // Declared before the counter, so the counter is destroyed while the fake clock is still
  // installed.
  platform::ScopedClockService use(clock);
  TAbOpHourCounter c(nullptr);
  EXPECT_EQ(c.DisplayText(), "0:00:00");
  c.SetCount(true);
  clock.advance(std::chrono::seconds(3723));
  EXPECT_EQ(c.DisplayText(), "1:02:03");
  c.SetCount(false);
  clock.advance(std::chrono::seconds(100));
  EXPECT_EQ(c.Seconds(), 3723) << "stopped, it keeps its time";
  c.SetCount(true);
  c.SetCount(true);
  clock.advance(std::chrono::milliseconds(2500));
  // The 100 seconds while stopped are left out, and the repeated SetCount(true) does no harm: 3723
  // + 2.5 = 3725.5, of which whole seconds are given.
  EXPECT_EQ(c.Seconds(), 3725);
  c.SetTime(0, 0, 0);
  clock.advance(std::chrono::seconds(5));
  EXPECT_EQ(c.DisplayText(), "0:00:05") << "reset while running counts on from zero";
  c.SetCount(false);
  c.SetTime(101, 0, 59);
  // Hours run on past 24 and past two digits, while minutes and seconds stay padded to two.
  EXPECT_EQ(c.DisplayText(), "101:00:59");
}

TEST(HourCounter, RepaintsItselfAsTimePasses) {
  platform::FakeClock clock;
  platform::ScopedClockService use(clock);
  Host h;
  auto* c = new TAbOpHourCounter(&h.form);
  c->Parent = &h.form;
  c->SetBounds(0, 0, 120, 28);
  h.form.Update();
  const QImage before = h.form.Surface()->Image().copy(0, 0, 120, 28);
  c->SetCount(true);
  clock.advance(std::chrono::seconds(1));
  QElapsedTimer wait;
  wait.start();
  QImage now = before;
  // The fake clock has moved already, but the repaint must come from the message loop, so messages
  // are pumped for up to two seconds of real time. On a timeout the images are still equal and the
  // check below fails.
  while (now == before && wait.elapsed() < 2000) {
    Application->ProcessMessages();
    h.form.Update();
    now = h.form.Surface()->Image().copy(0, 0, 120, 28);
  }
  EXPECT_NE(now, before) << "the shown seconds changed without a call from the program";
}

// A window laid out by a resource with the components and a bound handler.
class GaugeWindow : public TForm {
 public:
  explicit GaugeWindow(TComponent* owner) : TForm(owner) {
    // Names are bound before LoadFormResource, which looks up the handler and fills in the
    // component pointers while it builds the window.
    Bind("SwClick", &GaugeWindow::SwClick);
    BindComponent("Bar", Bar);
    BindComponent("Sw", Sw);
    BindComponent("Dial", Dial);
    LoadFormResource("TGaugeWindow");
  }
  void SwClick(TObject*) { ++clicks; }
  TCGauge* Bar = nullptr;
  TAbToggleSwitch* Sw = nullptr;
  TAbDial* Dial = nullptr;
  int clicks = 0;
};

TEST(ComponentResource, WindowIsBuiltWithComponentsAndHandlers) {
  // The resource names its component classes as text, so they have to be registered before a
  // window is loaded from it.
  RegisterComponentsClasses();
  RegisterFormResource("TGaugeWindow", R"(object GaugeWindow: TGaugeWindow
  ClientWidth = 200
  ClientHeight = 150
  object Bar: TCGauge
    Left = 4
    Top = 4
    Width = 65
    Height = 120
    Kind = gkVerticalBar
    MaxValue = 133
    Progress = 10
    ShowText = False
    ForeColor = clGreen
  end
  object Sw: TAbToggleSwitch
    Left = 80
    Top = 4
    Checked = True
    OnClick = SwClick
  end
  object Dial: TAbDial
    Left = 80
    Top = 30
    Caption = 'Channel1'
    Min = -50
    Max = 50
    Value = 12.5
    ValueUnit = '%'
  end
  object Lamp: TAbLED
    Left = 150
    Top = 4
    Shape = lsArrowLeft
  end
end
)");
  GaugeWindow w(nullptr);
  ASSERT_TRUE(w.Bar && w.Sw && w.Dial);
  EXPECT_EQ(w.Bar->Kind(), gkVerticalBar);
  EXPECT_EQ(w.Bar->MaxValue(), 133);
  EXPECT_TRUE(w.Sw->Checked());
  EXPECT_EQ(w.Dial->ValueText(), "12.5%");
  w.Sw->Click();
  // A count of exactly one also shows that Checked = True in the resource ran no handler during
  // loading. Click, unlike SetChecked, acts as the user does: it flips the switch and runs
  // OnClick.
  EXPECT_EQ(w.clicks, 1);
  EXPECT_FALSE(w.Sw->Checked());

  // Registering the same name again replaces the earlier text. gkPie is not a known gauge kind, so
  // the constructor must throw instead of leaving a half-built window.
  RegisterFormResource("TGaugeWindow",
                       "object GaugeWindow: TGaugeWindow\n"
                       "  object Bar: TCGauge\n    Kind = gkPie\n  end\nend\n");
  EXPECT_THROW(GaugeWindow bad(nullptr), EResourceError);
}

}  // namespace
