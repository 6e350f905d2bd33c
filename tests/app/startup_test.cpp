// Program start-up and shutdown: the 37 windows, the main window's first
// show, the one-shot start-up load and the close sequence.
#include <gtest/gtest.h>

#include <QThread>
#include <filesystem>
#include <string>
#include <typeinfo>
#include <vector>

#include "design/DesignForm.h"
#include "displays/BarsForm.h"
#include "displays/FreqCntrForm.h"
#include "displays/GraphForm.h"
#include "displays/SpectrumForm.h"
#include "displays/TimeLineForm.h"
#include "displays/WaterfallForm.h"
#include "engine/RunFlags.h"
#include "engine/SignalTables.h"
#include "model/DesignFile.h"
#include "model/SettingsStore.h"
#include "model/TerminalTable.h"
#include "platform/vcl/Timer.h"
#include "program_fixture.h"
#include "settings/AvgForm.h"
#include "settings/BPForm.h"
#include "settings/BallForm.h"
#include "settings/CompareForm.h"
#include "settings/EEGCursorForm.h"
#include "settings/EMGSourceForm.h"
#include "settings/EyeCursorForm.h"
#include "settings/LPForm.h"
#include "settings/MidiForm.h"
#include "settings/MuxSourceForm.h"
#include "settings/NeuroServerForm.h"
#include "settings/RewardForm.h"
#include "settings/SoundForm.h"
#include "settings/SourceForm.h"
#include "settings/SuppressForm.h"
#include "settings/TestGenForm.h"
#include "settings/VocabularyForm.h"
#include "settings/VoiceCursorForm.h"

namespace {

using StartupTest = ProgramTest;

// Selects which pair of properties a row's numbers are held against: Client means ClientWidth and
// ClientHeight, Outer means Width and Height, so the Design window's 640 by 480 is its Width and
// Height.
enum class Size { Client, Outer };

// One expected window. The rows are filled by position, so the field order here must match the
// table; width and height swapped there would still compile.
struct WindowRow {
  // Only labels a failure through SCOPED_TRACE; nothing is looked up by it.
  const char* global;
  TForm* window;
  // A reference is enough because typeid objects live as long as the program. It also makes a row
  // impossible to assign, so the table can be built and returned but not sorted in place.
  const std::type_info& type;
  const char* caption;
  Size kind;
  int width;
  int height;
};

// The windows in creation order, with the caption and size each opens with.
std::vector<WindowRow> ExpectedWindows() {
  // The window pointers are copied from the globals at the moment of the call, so call this from a
  // test body, once the windows exist, and not from a static initializer.
  return {
      {"VareliumForm", VareliumForm, typeid(TVareliumForm), "Varelium", Size::Client, 539, 235},
      {"AvgForm", AvgForm, typeid(TAvgForm), "Averager", Size::Client, 217, 73},
      {"BallForm", BallForm, typeid(TBallForm), "Training Ball", Size::Client, 420, 318},
      {"BarsForm1", BarsForm1, typeid(TBarsForm1), "Bar Graph Display 1", Size::Client, 180, 360},
      {"BarsForm2", BarsForm2, typeid(TBarsForm2), "Bar Graph Display 2", Size::Client, 180, 360},
      {"BarsForm3", BarsForm3, typeid(TBarsForm3), "Bar Graph Display 3", Size::Client, 340, 360},
      {"BarsForm4", BarsForm4, typeid(TBarsForm4), "Bar Graph Display 4", Size::Client, 340, 360},
      {"BPForm", BPForm, typeid(TBPForm), "BP Filter", Size::Client, 173, 246},
      {"CompareForm", CompareForm, typeid(TCompareForm), "Compare Signals ", Size::Client, 349,
       207},
      {"DesignForm", DesignForm, typeid(TDesignForm), "Design", Size::Outer, 640, 480},
      {"EEGCursorForm", EEGCursorForm, typeid(TEEGCursorForm), "EEG Cursor", Size::Client, 193,
       166},
      {"EMGSourceForm", EMGSourceForm, typeid(TEMGSourceForm), "EMG Source", Size::Client, 170,
       182},
      {"EyeCursorForm", EyeCursorForm, typeid(TEyeCursorForm), "EyeCursor", Size::Client, 192, 129},
      {"FreqCntrForm1", FreqCntrForm1, typeid(TFreqCntrForm1), "Frequency 1", Size::Client, 200,
       100},
      {"FreqCntrForm2", FreqCntrForm2, typeid(TFreqCntrForm2), "Frequency 2", Size::Client, 200,
       100},
      {"GraphForm", GraphForm, typeid(TGraphForm), "Chart", Size::Outer, 800, 500},
      {"LPForm", LPForm, typeid(TLPForm), "LP Filter", Size::Client, 173, 110},
      {"MidiForm", MidiForm, typeid(TMidiForm), "Midi", Size::Client, 580, 471},
      {"MuxSourceForm", MuxSourceForm, typeid(TMuxSourceForm), "Multiplexer Unit", Size::Client,
       661, 261},  // wide enough to show the "Offset" group
      {"NeuroServerForm", NeuroServerForm, typeid(TNeuroServerForm), "NeuroServer Interface",
       Size::Client, 300, 160},
      {"RewardForm", RewardForm, typeid(TRewardForm), "Reward", Size::Client, 291, 296},
      {"SpectrumForm1", SpectrumForm1, typeid(TSpectrumForm1), "Spectrum Display 1", Size::Client,
       649, 411},
      {"SpectrumForm2", SpectrumForm2, typeid(TSpectrumForm2), "Spectrum Display 2", Size::Client,
       642, 400},
      {"SpectrumForm3", SpectrumForm3, typeid(TSpectrumForm3), "Spectrum Display 3", Size::Client,
       641, 399},
      {"SpectrumForm4", SpectrumForm4, typeid(TSpectrumForm4), "Spectrum Display 4", Size::Client,
       641, 419},
      {"SuppressForm", SuppressForm, typeid(TSuppressForm), "Suppress", Size::Client, 354, 336},
      {"SoundForm", SoundForm, typeid(TSoundForm), "Sound", Size::Client, 620, 388},
      {"SourceForm", SourceForm, typeid(TSourceForm), "EEG Unit", Size::Client, 675, 333},
      {"TestGenForm", TestGenForm, typeid(TTestGenForm), "Test Generator", Size::Client, 844, 285},
      {"TimeLineForm1", TimeLineForm1, typeid(TTimeLineForm1), "Scope 1", Size::Outer, 748, 468},
      {"TimeLineForm2", TimeLineForm2, typeid(TTimeLineForm2), "Scope 2", Size::Outer, 748, 468},
      {"VocabularyForm", VocabularyForm, typeid(TVocabularyForm), "Vocabulary Input", Size::Client,
       512, 370},
      {"VoiceCursorForm", VoiceCursorForm, typeid(TVoiceCursorForm), "VoiceCursor", Size::Client,
       192, 220},
      {"WaterfallForm1", WaterfallForm1, typeid(TWaterfallForm1), "Waterfall Display 1",
       Size::Client, 648, 402},
      {"WaterfallForm2", WaterfallForm2, typeid(TWaterfallForm2), "Waterfall Display 2",
       Size::Client, 640, 400},
      {"WaterfallForm3", WaterfallForm3, typeid(TWaterfallForm3), "Waterfall Display 3",
       Size::Client, 640, 400},
      {"WaterfallForm4", WaterfallForm4, typeid(TWaterfallForm4), "Waterfall Display 4",
       Size::Client, 640, 400},
  };
}

TEST_F(StartupTest, CreatesTheWindowsInOrderWithTheirClassCaptionAndSize) {
  std::vector<TForm*> created;
  // The application's owned components are narrowed to forms by the cast, which yields null for
  // anything else. The order of the list is kept, and the comparison by index below depends on it.
  for (TComponent* c : Application->OwnedComponents())
    if (auto* form = dynamic_cast<TForm*>(c)) created.push_back(form);

  const std::vector<WindowRow> expected = ExpectedWindows();
  // Has to be an ASSERT: the loop indexes `created` by the table's length and would read past its
  // end if a window were missing.
  ASSERT_EQ(created.size(), expected.size());
  EXPECT_EQ(Application->MainForm, VareliumForm);
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const WindowRow& row = expected[i];
    SCOPED_TRACE(row.global);
    // A null window ends the test here, because the checks below dereference it and typeid on a
    // dereferenced null pointer throws std::bad_typeid.
    ASSERT_NE(row.window, nullptr);
    EXPECT_EQ(created[i], row.window);
    // typeid on the dereferenced pointer gives the object's own class, so a base or derived class
    // in the window's place fails, where a dynamic_cast would accept a derived one.
    EXPECT_EQ(typeid(*row.window), row.type);
    EXPECT_EQ(row.window->Caption(), row.caption);
    if (row.kind == Size::Client) {
      EXPECT_EQ(row.window->ClientWidth, row.width);
      EXPECT_EQ(row.window->ClientHeight, row.height);
    } else {
      EXPECT_EQ(row.window->Width, row.width);
      EXPECT_EQ(row.window->Height, row.height);
    }
    // Only the main window is visible from its creation.
    EXPECT_EQ(row.window->Visible, row.window == VareliumForm);
  }
}

// The start-up load is not run here, so the values seen are those left by creation and first show,
// not ones read from a design file.
TEST_F(StartupTest, WindowsCreatedAfterTheMainWindowSetTheirOwnStartValues) {
  // The oscilloscopes and the chart set their own values over the main
  // window's start values.
  EXPECT_EQ(Settings.Scope[1].Run, 1);
  EXPECT_EQ(Settings.Scope[2].Run, 1);
  // The scopes are numbered from 1, but the arrays inside them and ChartEnable count from 0.
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(Settings.Scope[1].Gain[k], 1);
    EXPECT_EQ(Settings.Scope[2].Enable[k], 0);
    EXPECT_EQ(Settings.ChartEnable[k], 0);
  }
}

TEST_F(StartupTest, FirstShowSetsTheDefaultsAndTheWindowsXPVariant) {
  EXPECT_EQ(Settings.WindowsVariant, 4);
  EXPECT_EQ(Settings.WindowsVersionCode, 3);
  // EXPECT_STREQ compares the characters; EXPECT_EQ on C strings would compare addresses. The
  // paths are kept in their Windows form, and the tests that touch the disk translate them with
  // HostPath.
  EXPECT_STREQ(Derived.StartupDesignPath, "C:\\Varelium\\Varelium.cfg");
  EXPECT_STREQ(Derived.HelpFilePath, "C:\\Varelium\\VareliumHelp.html");
  // The filter records are used from index 1. Exact comparison is sound here, as 32 and 1 have
  // exact float values.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(Settings.LP[k].Cutoff, 32.0f);
  for (int k = 1; k <= 16; ++k) {
    EXPECT_EQ(Settings.BP[k].LowPassCutoff, 32.0f);
    EXPECT_EQ(Settings.BP[k].HighPassCutoff, 1.0f);
  }
  // The tables the run's stages read are built.
  EXPECT_EQ(RectWindow[0], 1.0f);
  // The index equals the length constant, so the table must hold at least one entry more than
  // kRectWindowLength.
  EXPECT_EQ(RectWindow[kRectWindowLength], 1.0f);
  // The middle of a Hamming window taken over 128 steps: 0.54 - 0.46 * cos(2 * pi * 64 / 128) =
  // 0.54 + 0.46 = 1. Dividing by 127 instead would give about 0.9999 and fail.
  EXPECT_FLOAT_EQ(HammingWindows.Of(128)[64], 1.0f);
  EXPECT_NE(FmCarrier[0].KernelRe[1], 0.0f);
  EXPECT_NE(GateSmoothingCoeffs.A[0], 0.0f);
}

TEST_F(StartupTest, FirstShowOpensMidiAndSendsTheStartProgramOnTheFourChannelsInOrder) {
  using Event = platform::RecordingMidiDevice::Event;
  using Kind = platform::RecordingMidiDevice::Kind;
  // Each message packs the status in its low byte and the data in the next: 0x4AC0 is 0xC0,
  // program change on the first channel, with program 0x4A = 74. The last digit steps through the
  // channels. The whole list is compared, so an extra open or message fails as well.
  EXPECT_EQ(Doubles().Midi->events(), (std::vector<Event>{{Kind::Open, 0},
                                                          {Kind::Message, 0x4AC0},
                                                          {Kind::Message, 0x4AC1},
                                                          {Kind::Message, 0x4AC2},
                                                          {Kind::Message, 0x4AC3}}));
  EXPECT_EQ(Doubles().Midi->openOutputs(), 1);
  EXPECT_TRUE(StatusLines().empty());
}

class StartupWithoutMidiTest : public ProgramTest {
 protected:
  // The failure must be armed before the base set-up, because the program opens MIDI while it
  // starts; armed afterwards, it would come too late for that open.
  void SetUp() override {
    Doubles().Midi->failOpens(MMSYSERR_NODRIVER);
    ProgramTest::SetUp();
  }
};

TEST_F(StartupWithoutMidiTest, FailedOpenAddsOneStatusLineAndTheProgramStarts) {
  EXPECT_EQ(StatusLines(), std::vector<std::string>{"MIDI output device 0 could not be opened: "
                                                    "No MIDI output device is available."});
  // After the failed open no program change may reach the device either, so the record stays
  // empty.
  EXPECT_TRUE(Doubles().Midi->events().empty());
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  EXPECT_EQ(Settings.WindowsVariant, 4);  // the later start-up steps ran
}

// Both settings are moved off their start values (32 and 4) first, so a second pass of the
// first-show steps would show by putting them back.
TEST_F(StartupTest, FirstShowStepsRunOnceAcrossHideAndShow) {
  Settings.LP[2].Cutoff = 100.0f;
  Settings.WindowsVariant = 5;
  // `auto` takes a copy, so the later comparison is against a snapshot even if the recorder's own
  // list grows.
  const auto before = Doubles().Midi->events();

  VareliumForm->Visible = false;
  VareliumForm->Visible = true;

  EXPECT_TRUE(VareliumForm->Visible);
  EXPECT_EQ(Doubles().Midi->events(), before);
  EXPECT_EQ(Settings.LP[2].Cutoff, 100.0f);
  EXPECT_EQ(Settings.WindowsVariant, 5);
}

TEST_F(StartupTest, StartupLoadRunsOnceWhenTheMessageLoopRuns) {
  const std::string path = HostPath("C:\\Varelium\\Varelium.cfg");
  // The file gets 55 and memory is then set to 1, so a 55 found later can only have come from
  // reading the file.
  Settings.LP[2].Cutoff = 55.0f;
  ASSERT_TRUE(WriteDesignFile(path));
  Settings.LP[2].Cutoff = 1.0f;
  // However late the loop starts, the load happens once.
  QThread::msleep(800);
  FinishStartupLoad();

  EXPECT_EQ(Settings.LP[2].Cutoff, 55.0f);  // the design was read
  EXPECT_FALSE(VareliumForm->StartTimer->Enabled);
  EXPECT_FALSE(VareliumForm->NMUDP1.Active);
  // The pins are known by terminal number and the records relinked to them.
  const int out = ToInt(TerminalId::LP1_Out1);
  EXPECT_NE(TerminalShapes[out], nullptr);
  EXPECT_EQ(TerminalTable[out].OutShape, TerminalShapes[out]);
  EXPECT_EQ(TerminalTable[out].OutBuffer, OutputBufferPool::BufferFor(out));
  EXPECT_TRUE(StatusLines().empty());

  // 77 differs from the 55 still in the file, so a repeated load would overwrite it and be
  // noticed.
  Settings.LP[2].Cutoff = 77.0f;
  PumpFor(std::chrono::milliseconds(500));  // more than a start timer interval
  EXPECT_EQ(Settings.LP[2].Cutoff, 77.0f);  // not read again
}

TEST_F(StartupTest, ClosingTheMainWindowStopsTheRunSavesTheDesignAndEnds) {
  FinishStartupLoad();
  const std::string path = HostPath("C:\\Varelium\\Varelium.cfg");
  // With any earlier file gone, the one found at the end must have been written after this point.
  std::filesystem::remove(path);
  Settings.LP[2].Cutoff = 66.0f;
  VareliumForm->NMUDP1.LocalHost = "127.0.0.1";
  // Port 0 lets the system choose a free port, so the test does not depend on 1090 being unused on
  // the machine.
  VareliumForm->NMUDP1.LocalPort = 0;
  VareliumForm->NMUDP1.Active = true;
  ASSERT_TRUE(VareliumForm->NMUDP1.Active);
  // Only the flags are set and no run loop is entered, which is why the status list later holds
  // "Stopped" without a "Running" before it.
  RunState.EngineRunning = 1;  // as inside a run
  RunState.StopRequested = 0;

  VareliumForm->Exit1Click(nullptr);

  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_EQ(RunState.StopRequested, 1);
  EXPECT_EQ(StatusLines(), std::vector<std::string>{"Stopped"});
  EXPECT_FALSE(VareliumForm->NMUDP1.Active);
  EXPECT_TRUE(Application->Terminated);
  // Guards the back() below, which is undefined on an empty list. The pause is read from the test
  // clock's record of sleeps, and 250 ms must be the last one.
  ASSERT_FALSE(Doubles().Clock.sleeps().empty());
  EXPECT_EQ(Doubles().Clock.sleeps().back().duration, std::chrono::milliseconds(250));
  // The design was saved at the start-up path.
  Settings.LP[2].Cutoff = 1.0f;
  // Checked before the load call, so that a file created by that call could not pass for the saved
  // design.
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(LoadOrCreateDesignFile(path).Status, DesignReadStatus::Read);
  EXPECT_EQ(Settings.LP[2].Cutoff, 66.0f);
}

// The same port number appears as an integer in some components and as text in others, so each is
// compared in its own type. UDP and TCP have separate port spaces, so both can use 1090.
TEST_F(StartupTest, NetworkComponentsStartOnTheirDefaultPorts) {
  EXPECT_FALSE(VareliumForm->NMUDP1.Active);
  EXPECT_EQ(VareliumForm->NMUDP1.RemotePort, 1080);
  EXPECT_EQ(VareliumForm->NMUDP1.LocalPort, 1090);
  EXPECT_EQ(Settings.UDPLocalPort, 1090);
  EXPECT_EQ(Derived.UDPLocalPortText, "1090");
  EXPECT_EQ(Derived.UDPRemotePortText, "1080");
  EXPECT_EQ(VareliumForm->TCP_Server.LocalPort, "1090");
  EXPECT_EQ(VareliumForm->TcpClient1.LocalPort, 1090);
}

}  // namespace
