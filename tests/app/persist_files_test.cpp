// The program's own files as a user's machine may present them: a start-up
// design that cannot be read, one reached through a symbolic link, one cut
// short, a second program on the same folder, and FIFOs, devices and
// folders chosen where a file belongs. The user's design is never lost, the
// program says what it did, and it answers within a second.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QTimer>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/ProgramStart.h"
#include "design/DesignCommands.h"
#include "engine/DataFileRecorder.h"
#include "engine/InputUnpack.h"
#include "engine/RunFlags.h"
#include "persist_fixture.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/Timer.h"
#include "tests/support/peak_memory.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr int kAnswerMs = 1000;  // the longest a command may keep the user waiting

// Milliseconds that `step` took.
long long Timed(const std::function<void()>& step) {
  QElapsedTimer clock;
  clock.start();
  step();
  return clock.elapsed();
}

// What stands at a path: its type and permission bits, and a file's bytes.
struct PathState {
  fs::file_type type;
  fs::perms perms;
  std::vector<std::uint8_t> bytes;
  bool operator==(const PathState&) const = default;
};

PathState StateOf(const std::string& path) {
  const fs::file_status status = fs::symlink_status(path);
  PathState state{status.type(), status.permissions(), {}};
  if (status.type() == fs::file_type::regular) {
    std::ifstream in(path, std::ios::binary);
    state.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return state;
}

// The things that are no file: each is refused where a file belongs.
struct NotAFile {
  const char* Name;
  std::function<void(const std::string&)> Make;
};

const NotAFile kNotFiles[] = {
    {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
    {"folder", [](const std::string& p) { fs::create_directories(p); }},
    {"device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
};

class FileCasesTest : public PersistTest {
 protected:
  static const RecordingMessageBoxes::Call& OnlyBox() {
    static const RecordingMessageBoxes::Call none{"(no box)", "", 0};
    const auto& calls = Doubles().MessageBoxes.calls;
    EXPECT_EQ(calls.size(), 1u);
    return calls.size() == 1 ? calls[0] : none;
  }
  // The host folder of the start-up design.
  static std::string ProgramFolder() { return HostPath("C:\\Varelium"); }
  // How long the start-up's read of its design file keeps the user
  // waiting; then the start-up load itself runs, with only its own status
  // lines in the list.
  static long long StartupAnswerMs() {
    const long long ms = Timed([] { VareliumForm->LoadDesignFile(kStartupPath); });
    VareliumForm->ClrMsgBtnClick(nullptr);
    FinishStartupLoad();
    return ms;
  }
  static void ExpectNoTemporaryFileIn(const fs::path& folder) {
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename().string().find(".tmp."), std::string::npos) << entry.path();
  }
};

// ---------------------------------------------------------------------------
// A start-up design that is there but cannot be read.
// ---------------------------------------------------------------------------

struct Unreadable {
  const char* Name;
  std::function<void(const std::string&)> Make;
  const char* Beside;  // the name the design is saved under
};

void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.Name; }

class UnreadableStartupDesign : public FileCasesTest,
                                public ::testing::WithParamInterface<Unreadable> {};

TEST_P(UnreadableStartupDesign, StaysAsItWasAndTheExitSaveGoesBesideItUnderANameTheUserIsGiven) {
  const std::string startup = HostPath(kStartupPath);
  GetParam().Make(startup);
  const PathState before = StateOf(startup);

  EXPECT_LT(StartupAnswerMs(), kAnswerMs);
  EXPECT_EQ(StatusLines(), std::vector<std::string>{kUnreadableStartupDesignLine});
  BuildDesign();
  ForgetRecordedRequests();

  EXPECT_LT(Timed([] { VareliumForm->Close(); }), kAnswerMs + 250);  // the close waits 250 ms

  const std::string beside = ProgramFolder() + "/" + GetParam().Beside;
  const std::string told = "The Design file " + startup +
                           " could not be read at start and is left as it was; the design is "
                           "saved as " +
                           beside;
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(OnlyBox().text, told);
  EXPECT_EQ(OnlyBox().caption, "File Error Message");
  EXPECT_EQ(StatusLines(), std::vector<std::string>{told});
  EXPECT_EQ(StateOf(startup), before);
  EXPECT_EQ(FileBytes(beside), EncodeDesignImage());
  ExpectNoTemporaryFileIn(ProgramFolder());
}

std::vector<Unreadable> UnreadableCases() {
  std::vector<Unreadable> cases = {
      {"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); },
       "Varelium-1.cfg"},
      {"Folder", [](const std::string& p) { fs::create_directories(p); }, "Varelium-1.cfg"},
      // A name already taken beside it is passed over.
      {"FolderWithTheFirstNameTaken",
       [](const std::string& p) {
         fs::create_directories(p);
         std::ofstream(fs::path(p).parent_path() / "Varelium-1.cfg") << "someone's notes";
       },
       "Varelium-2.cfg"},
  };
  // Permissions hold nothing back from the superuser.
  if (geteuid() != 0) {
    cases.push_back({"NoReadPermission",
                     [](const std::string& p) {
                       std::ofstream(p, std::ios::binary) << std::string(DesignFileSize, '\x01');
                       fs::permissions(p, fs::perms::none);
                     },
                     "Varelium-1.cfg"});
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableStartupDesign, ::testing::ValuesIn(UnreadableCases()),
                         [](const auto& info) { return std::string(info.param.Name); });

// The name taken beside the file counts up past names already in use.
TEST(FreeDesignFileNameTest, CountsUpPastNamesInUse) {
  const fs::path dir = fs::temp_directory_path() / ("beside-" + std::to_string(getpid()));
  fs::create_directories(dir / "Varelium-2.cfg");
  std::ofstream(dir / "Varelium-1.cfg") << "x";
  fs::create_symlink("nowhere", dir / "Varelium-3.cfg");
  EXPECT_EQ(FreeDesignFileNameBeside((dir / "Varelium.cfg").string()),
            (dir / "Varelium-4.cfg").string());
  EXPECT_EQ(FreeDesignFileNameBeside((dir / "plain").string()), (dir / "plain-1").string());
  fs::remove_all(dir);
}

// ---------------------------------------------------------------------------
// A start-up design reached through a symbolic link.
// ---------------------------------------------------------------------------

TEST_F(FileCasesTest, ALinkedStartupDesignIsWrittenThroughAndStaysALinkWithItsPermissions) {
  // The design lives in a shared folder; the link names it relatively.
  const fs::path shared = fs::path(ProgramFolder()).parent_path() / "shared";
  fs::create_directories(shared);
  const fs::path target = shared / "design.cfg";
  BuildDesign();
  VareliumForm->CaptureLayout();
  ASSERT_TRUE(WriteDesignFile(target.string()));
  const std::vector<std::uint8_t> stored = FileBytes(target.string());
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string startup = HostPath(kStartupPath);
  fs::create_symlink("../shared/design.cfg", startup);
  Settings.LP[1].Cutoff = 32.0f;
  VareliumForm->HideAllBlocks();

  EXPECT_LT(StartupAnswerMs(), kAnswerMs);
  EXPECT_TRUE(StatusLines().empty());
  EXPECT_EQ(Settings.LP[1].Cutoff, 12.5f);  // read through the link
  Settings.LP[1].Cutoff = 20.0f;
  VareliumForm->Close();

  EXPECT_TRUE(Application->Terminated);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  ASSERT_TRUE(fs::is_symlink(startup));
  EXPECT_EQ(fs::read_symlink(startup), "../shared/design.cfg");
  const std::vector<std::uint8_t> saved = FileBytes(target.string());
  EXPECT_EQ(saved, EncodeDesignImage());
  EXPECT_NE(saved, stored);
  EXPECT_EQ(fs::status(target).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  ExpectNoTemporaryFileIn(shared);
  ExpectNoTemporaryFileIn(ProgramFolder());
}

TEST_F(FileCasesTest, SaveDesignGivesANewFileTheUsersDefaultPermissions) {
  FinishStartupLoad();
  for (const mode_t mask : {022, 077}) {
    SCOPED_TRACE(mask);
    const mode_t was = umask(mask);
    const std::string chosen = ProgramFolder() + "/new-" + std::to_string(mask) + ".cfg";
    Doubles().FileDialogs.answers.push_back(chosen);
    VareliumForm->SaveDesign1Click(nullptr);
    umask(was);
    EXPECT_EQ(static_cast<mode_t>(fs::status(chosen).permissions()), 0666 & ~mask);
    EXPECT_EQ(FileBytes(chosen), EncodeDesignImage());
  }
}

// ---------------------------------------------------------------------------
// A start-up design shorter than a design.
// ---------------------------------------------------------------------------

TEST_F(FileCasesTest, AShortStartupDesignLoadsInPartAndSaysTheRestTakesStartValues) {
  FinishStartupLoad();
  BuildDesign();
  VareliumForm->CaptureLayout();
  const std::vector<std::uint8_t> whole = EncodeDesignImage();
  const std::string startup = HostPath(kStartupPath);
  const std::size_t blockSizeAt = *DesignFieldOffset("BlockSize");
  for (const std::size_t length :
       {std::size_t{0}, std::size_t{1}, blockSizeAt, DesignFileSize - 1, DesignFileSize}) {
    SCOPED_TRACE(length);
    const std::vector<std::uint8_t> part(whole.begin(),
                                         whole.begin() + static_cast<std::ptrdiff_t>(length));
    WriteBytes(startup, part);
    Settings.LP[1].Cutoff = 32.0f;
    ForgetRecordedRequests();

    VareliumForm->LoadDesignFile(kStartupPath);

    const bool short_ = length < DesignFileSize;
    EXPECT_EQ(StatusLines(), short_ ? std::vector<std::string>{kShortStartupDesignLine}
                                    : std::vector<std::string>{});
    // What the file holds is read; the rest keeps its values.
    EXPECT_EQ(Settings.LP[1].Cutoff, length > blockSizeAt ? 12.5f : 32.0f);
    EXPECT_EQ(FileBytes(startup), part);
  }
}

// ---------------------------------------------------------------------------
// A second program on the same folder.
// ---------------------------------------------------------------------------

TEST_F(FileCasesTest, ASecondStartOnTheSameFolderSaysSoAndEndsWithoutTouchingTheDesign) {
  FinishStartupLoad();
  BuildDesign();
  const std::string startup = HostPath(kStartupPath);
  const PathState before = StateOf(startup);
  ForgetRecordedRequests();

  int result = -1;
  ::testing::internal::CaptureStderr();
  EXPECT_LT(Timed([&] { result = RunProgram(); }), kAnswerMs);
  const std::string said = ::testing::internal::GetCapturedStderr();

  EXPECT_EQ(result, 1) << "a refused start tells its launcher so";
  const std::string why = "Varelium is already running with the folder " + ProgramFolder();
  EXPECT_EQ(OnlyBox().text, why);
  // Also on stderr, for a launcher or a script with no one at the box.
  EXPECT_NE(said.find("varelium: " + why + "\n"), std::string::npos) << said;
  EXPECT_EQ(OnlyBox().caption, "Varelium");
  EXPECT_EQ(StateOf(startup), before);
  EXPECT_FALSE(Application->Terminated);
  EXPECT_TRUE(fs::is_regular_file(ProgramFolder() + "/Varelium.lock"));

  // The first program goes on and saves its own design at exit.
  VareliumForm->Close();
  EXPECT_TRUE(Application->Terminated);
  EXPECT_EQ(FileBytes(startup), EncodeDesignImage());
}

// ---------------------------------------------------------------------------
// FIFOs, devices and folders where a file belongs.
// ---------------------------------------------------------------------------

void PrintTo(const NotAFile& c, std::ostream* os) { *os << c.Name; }

class NotAFileTest : public FileCasesTest, public ::testing::WithParamInterface<NotAFile> {
 protected:
  void SetUp() override {
    FileCasesTest::SetUp();
    FinishStartupLoad();
    // Named as the dialogs name their files, so none adds an extension.
    design_ = ProgramFolder() + "/chosen.cfg";
    data_ = ProgramFolder() + "/chosen.vlm";
    GetParam().Make(design_);
    GetParam().Make(data_);
    ForgetRecordedRequests();
  }
  // Chooses `path` in the command's dialog; the command must answer within
  // a second with its box and leave what is at the path as it was.
  static void ExpectRefusal(const char* command, const std::string& path, void (*click)(),
                            const std::string& text, const char* caption) {
    SCOPED_TRACE(command);
    ForgetRecordedRequests();
    const PathState before = StateOf(path);
    Doubles().FileDialogs.answers.push_back(path);
    EXPECT_LT(Timed(click), kAnswerMs);
    EXPECT_EQ(OnlyBox().text, text);
    EXPECT_EQ(OnlyBox().caption, caption);
    EXPECT_EQ(StateOf(path), before);
  }
  std::string design_;
  std::string data_;
};

TEST_P(NotAFileTest, EveryFileCommandRefusesItAtOnceWithItsOwnMessage) {
  BuildDesign();
  const std::vector<std::uint8_t> design = EncodeDesignImage();
  ExpectRefusal(
      "Load Design", design_, [] { VareliumForm->LoadDesign1Click(nullptr); },
      "Could not open the Design file", "File Open Error Message");
  EXPECT_EQ(EncodeDesignImage(), design);
  ExpectRefusal(
      "Save Design", design_, [] { VareliumForm->SaveDesign1Click(nullptr); },
      "Could not open the Design file", "File Error Message");
  ExpectRefusal(
      "Load Data", data_, [] { VareliumForm->LoadDataClick(nullptr); }, kCouldNotOpenDataFile,
      kFileOpenErrorCaption);
  EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  ExpectRefusal(
      "Save Data", data_, [] { VareliumForm->SaveData1Click(nullptr); }, kCouldNotOpenDataFile,
      kFileErrorCaption);
  EXPECT_EQ(DataFiles.RecordFileOpen, 0);

  // RUN capturing from it: the device's refusal, and the run stops.
  setenv("VARELIUM_AUDIO", ("file:" + data_).c_str(), 1);
  ExpectRefusal(
      "RUN", data_, [] { VareliumForm->StartBtnClick(nullptr); },
      "Error Opening Input wave device\ncapture file: cannot open " + data_, "Wave Device Message");
  Doubles().FileDialogs.answers.clear();
  EXPECT_EQ(RunState.EngineRunning, 0);
  EXPECT_FALSE(Application->Terminated);
}

INSTANTIATE_TEST_SUITE_P(Kinds, NotAFileTest, ::testing::ValuesIn(kNotFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

// ---------------------------------------------------------------------------
// Data files too short to hold a header.
// ---------------------------------------------------------------------------

TEST_F(FileCasesTest, LoadDataOfAnEmptyOrShortFileSaysSo) {
  FinishStartupLoad();
  Settings.SourceType = 1;
  const std::string path = ProgramFolder() + "/short.vlm";
  struct Case {
    std::vector<std::uint8_t> Bytes;
    const char* Text;
  };
  // Source type 1, then a block size.
  const std::vector<std::uint8_t> header = {1, 0, 0, 0, 16, 0, 0, 0};
  const std::vector<std::uint8_t> badSize = {1, 0, 0, 0, 17, 0, 0, 0};
  const Case cases[] = {
      {{}, kDataFileTooShort},
      {{1, 0, 0, 0}, kDataFileTooShort},
      {{header.begin(), header.end() - 1}, kDataFileTooShort},
      {badSize, kBadDataFileBlockSize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Bytes.size());
    WriteBytes(path, c.Bytes);
    ForgetRecordedRequests();
    Doubles().FileDialogs.answers.push_back(path);
    VareliumForm->LoadDataClick(nullptr);
    EXPECT_EQ(OnlyBox().text, c.Text);
    EXPECT_EQ(OnlyBox().caption, kFileOpenErrorCaption);
    EXPECT_EQ(DataFiles.PlayFileOpen, 0);
  }
  WriteBytes(path, header);
  ForgetRecordedRequests();
  Doubles().FileDialogs.answers.push_back(path);
  VareliumForm->LoadDataClick(nullptr);
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  EXPECT_EQ(DataFiles.PlayFileOpen, 1);
}

// ---------------------------------------------------------------------------
// A capture file of an hour at the highest rate.
// ---------------------------------------------------------------------------

using test_support::PeakResidentMegabytes;

TEST_F(FileCasesTest, AnHourLongCaptureFileRunsAtOnceInLittleMemory) {
  FinishStartupLoad();
  // 192,000 stereo frames a second for an hour: 2.76 GB of sound, of which
  // only the first samples are on disk (the rest a hole that reads as 0).
  constexpr std::uint32_t kRate = 192000;
  constexpr std::uint64_t kDataBytes = std::uint64_t{3600} * kRate * 4;
  std::string bytes = "RIFF";
  const auto u32 = [&bytes](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(v >> (8 * i)));
  };
  const auto u16 = [&bytes](std::uint16_t v) {
    bytes.push_back(static_cast<char>(v));
    bytes.push_back(static_cast<char>(v >> 8));
  };
  u32(static_cast<std::uint32_t>(36 + kDataBytes));
  bytes += "WAVEfmt ";
  u32(16);
  u16(1);
  u16(2);
  u32(kRate);
  u32(kRate * 4);
  u16(4);
  u16(16);
  bytes += "data";
  u32(static_cast<std::uint32_t>(kDataBytes));
  for (std::uint32_t i = 0; i < 2 * kRate; ++i) u16(777);  // the first second: 777 in both channels
  const std::string path = ProgramFolder() + "/hour.wav";
  std::ofstream(path, std::ios::binary) << bytes;
  fs::resize_file(path, 44 + kDataBytes);
  setenv("VARELIUM_AUDIO", ("file:" + path).c_str(), 1);
  VareliumForm->ClrMsgBtnClick(nullptr);
  const long memoryBefore = PeakResidentMegabytes();

  // Stopped once the file's first samples are captured. RUN opens the
  // sound card for playback first, which may take a second on a loaded
  // machine; reading the whole file took minutes.
  StopTheNextRunWhen([] { return Input.InputIntLeft[0] == 777; });
  const long long ran = Timed([] { VareliumForm->StartBtnClick(nullptr); });

  EXPECT_LT(ran, 300 + 2 * kAnswerMs);
  EXPECT_EQ(StatusLines(), (std::vector<std::string>{"Running", "Stopped"}));
  EXPECT_TRUE(Doubles().MessageBoxes.calls.empty());
  EXPECT_EQ(Input.InputIntLeft[0], 777);  // the file was captured
  EXPECT_LT(PeakResidentMegabytes() - memoryBefore, 64);
}

}  // namespace
