#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>

#include "designfile_fixture.h"

namespace {

namespace fs = std::filesystem;

class DesignFileIoTest : public ::testing::Test {
 protected:
  void SetUp() override { SetAllStartValues(); }
  ScratchDir dir_;
};

TEST_F(DesignFileIoTest, MissingAndUnreadableFilesAreToldApart) {
  const std::vector<std::uint8_t> before = EncodeDesignImage();
  EXPECT_EQ(ReadDesignFile(dir_ / "none.cfg").Status, DesignReadStatus::Missing);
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
  const std::vector<std::uint8_t> previous(1000, 0x5A);
  WriteBytes(target, previous);

  // Writes beyond 64 KiB fail: the save must notice and keep the old file.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit original{};
  getrlimit(RLIMIT_FSIZE, &original);
  rlimit small = original;
  small.rlim_cur = 64 * 1024;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  int error = 0;
  const bool saved = WriteDesignFile(target, &error);
  setrlimit(RLIMIT_FSIZE, &original);

  EXPECT_FALSE(saved);
  EXPECT_EQ(error, EFBIG);
  EXPECT_EQ(FileBytes(target), previous);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1)
      << "no temporary file stays behind";

  EXPECT_FALSE(WriteDesignFile(dir_ / "absent" / "design.cfg", &error));
  EXPECT_EQ(error, ENOENT);
}

TEST_F(DesignFileIoTest, ASaveReplacesTheFileAndKeepsItsPermissions) {
  const fs::path target = dir_ / "design.cfg";
  WriteBytes(target, std::vector<std::uint8_t>(10, 1));
  fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read,
                  fs::perm_options::replace);

  ASSERT_TRUE(WriteDesignFile(target));
  EXPECT_EQ(FileBytes(target), EncodeDesignImage());
  EXPECT_EQ(fs::status(target).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), fs::directory_iterator()), 1);
}

}  // namespace
