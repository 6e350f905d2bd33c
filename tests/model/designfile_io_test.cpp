/*
 * Runs design reads, saves and the start-up load against real files in a scratch folder, and
 * judges them by status, by errno value and by what is left on disk. EncodeDesignImage turns the
 * current global state into bytes, so comparing it with a file, or with an earlier image, shows
 * whether state and file agree or whether a failed read touched anything. The state is global and
 * outlives a test, so the fixture resets it first. The process ids and the file size limit used
 * here are POSIX features.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "designfile_fixture.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

class DesignFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAllStartValues(); }
  ScratchDir dir_;
};

TEST_F(DesignFileIoTest, MissingAndUnreadableFilesAreToldApart) {
  // Taken before both failing reads and compared after them, so a read that changes the state
  // before it gives up would show.
  const std::vector<std::uint8_t> before = EncodeDesignImage();
  EXPECT_EQ(ReadDesignFile(dir_ / "none.cfg").Status, DesignReadStatus::Missing);
  // A folder exists but cannot be read as a file, and this holds for root too, whom permission
  // bits would not stop.
  fs::create_directory(dir_ / "folder.cfg");
  EXPECT_EQ(ReadDesignFile(dir_ / "folder.cfg").Status, DesignReadStatus::Unreadable);
  EXPECT_EQ(EncodeDesignImage(), before);
}

TEST_F(DesignFileIoTest, StartUpLoadCreatesTheFileOnlyWhenThereIsNone) {
  // No file: it is written from the current state.
  const DesignReadResult first = LoadOrCreateDesignFile(dir_ / "Varelium.cfg");
  EXPECT_EQ(first.Status, DesignReadStatus::Missing);
  EXPECT_TRUE(first.Created);
  EXPECT_EQ(FileBytes(dir_ / "Varelium.cfg"), EncodeDesignImage());

  // A file that is there is read, not rewritten.
  Settings.BlockSize = 128;
  // Moves with BlockSize (16 * 128) to keep the two consistent. Both now differ from the file, so
  // the 16 expected below can only come from reading it back.
  Settings.SampleRate = 2048.0f;
  const DesignReadResult second = LoadOrCreateDesignFile(dir_ / "Varelium.cfg");
  EXPECT_EQ(second.Status, DesignReadStatus::Read);
  EXPECT_FALSE(second.Created);
  EXPECT_EQ(Settings.BlockSize, 16);

  // A path that exists but cannot be read is left alone.
  fs::create_directory(dir_ / "locked.cfg");
  const DesignReadResult locked = LoadOrCreateDesignFile(dir_ / "locked.cfg");
  EXPECT_EQ(locked.Status, DesignReadStatus::Unreadable);
  EXPECT_FALSE(locked.Created);
  EXPECT_TRUE(fs::is_directory(dir_ / "locked.cfg"));

  // The folder is not created.
  const DesignReadResult noFolder = LoadOrCreateDesignFile(dir_ / "absent" / "Varelium.cfg");
  EXPECT_EQ(noFolder.Status, DesignReadStatus::Missing);
  EXPECT_FALSE(noFolder.Created);
  EXPECT_FALSE(fs::exists(dir_ / "absent"));
}

TEST_F(DesignFileIoTest, AFailedSaveLeavesThePreviousFileIntact) {
  const fs::path target = dir_ / "design.cfg";
  // These bytes need not form a design; they only have to be recognisable if the save touches
  // them.
  const std::vector<std::uint8_t> previous(1000, 0x5A);
  WriteBytes(target, previous);

  // Writes beyond 64 KiB fail: the save must notice and keep the old file.
  test_support::FileSizeLimit small(64 * 1024);
  ASSERT_TRUE(small.Applied());
  int error = 0;
  const bool saved = WriteDesignFile(target, &error);
  // Lifted before the checks, so that nothing they write can run into the limit.
  small.Lift();

  EXPECT_FALSE(saved);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(FileBytes(target), previous);
  // The distance to the end iterator is the number of directory entries, and the target itself is
  // the one expected.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "no temporary file stays behind";

  // Here the target's folder is missing, and the new error code must replace the EFBIG left from
  // the save before.
  EXPECT_FALSE(WriteDesignFile(dir_ / "absent" / "design.cfg", &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(DesignFileIoTest, ASaveReplacesTheFileAndKeepsItsPermissions) {
  const fs::path target = dir_ / "design.cfg";
  WriteBytes(target, std::vector<std::uint8_t>(10, 1));
  // Mode 0640 differs from the 0644 a new file gets under the common umask 022, so a save that
  // simply made a new file would be noticed.
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);

  ASSERT_TRUE(WriteDesignFile(target));
  EXPECT_EQ(FileBytes(target), EncodeDesignImage());
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

// A process that has ended: its id names nobody now.
pid_t EndedProcess() {
  const pid_t child = fork();
  // _exit skips the exit handlers and stream flushing, which would otherwise repeat the parent's
  // buffered test output.
  if (child == 0) _exit(0);
  // Without the wait the child would stay a zombie and its id would still count as existing.
  waitpid(child, nullptr, 0);
  return child;
}

TEST_F(DesignFileIoTest, StartUpLoadRemovesOnlyTheTemporaryFilesOfEndedSaves) {
  const std::string ended = std::to_string(EndedProcess());
  const std::string own = std::to_string(getpid());
  // The parent is alive during the test and is not this process, so its id stands for another
  // running save.
  const std::string running = std::to_string(getppid());
  struct Entry {
    std::string name;
    bool removed;
  };
  // A name is removed only if it is the design file's name, ".tmp.", the digits of an id, a dot
  // and more digits, with nothing after them. Most of the kept names break one part of that form:
  // a letter before the id, an empty number or a further suffix.
  const Entry entries[] = {
      {"Varelium.cfg.tmp." + ended + ".0", true},
      {"Varelium.cfg.tmp." + ended + ".17", true},
      {"Varelium.cfg.tmp." + own + ".3", true},       // an earlier process with this id
      {"Varelium.cfg.tmp." + running + ".0", false},  // a save that may be going on
      {"Other.cfg.tmp." + ended + ".0", false},
      {"Varelium.cfg.tmp." + ended, false},
      {"Varelium.cfg.tmp." + ended + ".0.bak", false},
      {"Varelium.cfg.tmp.x" + ended + ".0", false},
      {"Varelium.cfg.tmp." + ended + ".", false},
      {"Varelium.cfg.tmp..0", false},
      {"Varelium.cfg.bak", false},
      {"notes.txt", false},
  };
  for (const Entry& e : entries) WriteBytes(dir_ / e.name, {1, 2, 3});
  fs::create_directory(dir_ / ("Varelium.cfg.tmp." + ended + ".1"));  // not a file
  // The name fits the form, but the entry is a link. Both the link and the file it points to must
  // survive, which the last two checks show.
  fs::create_symlink(dir_ / "notes.txt", dir_ / ("Varelium.cfg.tmp." + ended + ".2"));

  const DesignReadResult result = LoadOrCreateDesignFile(dir_ / "Varelium.cfg");

  EXPECT_TRUE(result.Created);
  for (const Entry& e : entries) EXPECT_EQ(fs::exists(dir_ / e.name), !e.removed) << e.name;
  EXPECT_TRUE(fs::is_directory(dir_ / ("Varelium.cfg.tmp." + ended + ".1")));
  EXPECT_TRUE(fs::is_symlink(dir_ / ("Varelium.cfg.tmp." + ended + ".2")));
  EXPECT_EQ(FileBytes(dir_ / "notes.txt"), (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
