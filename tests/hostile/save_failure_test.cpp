// Saves that cannot be made: the message names the failure, an existing file
// keeps its exact bytes, no temporary file is left and the picture stays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/exception.h"
#include "hostile_support.h"
#include "files/file_replacement.h"
#include "image/image_file.h"

namespace zelva::hostile {
namespace {

// 54 header bytes and 490,000 pixels of 4 bytes each.
constexpr std::size_t kBmpSize = 1'960'054;

// How many more bytes the failing writer lets through.
std::size_t bytesLeft = 0;

// Lets a write through in part before it fails: with 54 bytes left, a request for 100 writes 54
// and the next call reports a full disk. The budget is not refilled, so a test sets it before each
// save.
ssize_t FailAfterBudget(int fd, const void* data, std::size_t count) {
  if (bytesLeft == 0) {
    errno = ENOSPC;
    return -1;
  }
  const std::size_t size = std::min(count, bytesLeft);
  bytesLeft -= size;
  return ::write(fd, data, size);
}

ssize_t NoProgress(int, const void*, std::size_t) {
  return 0;
}

// 4093 is not a multiple of 4, so pieces can end inside a pixel. The whole picture needs at least
// 479 such calls.
ssize_t ShortWrites(int fd, const void* data, std::size_t count) {
  return ::write(fd, data, std::min<std::size_t>(count, 4093));
}

class SaveFailureTest : public HostileTest {
 protected:
  void SetUp() override {
    HostileTest::SetUp();
    surface_.SetPenWidth(5);
    surface_.MovePenTo(10, 10);
    surface_.DrawLineTo(600, 500);
    // A copy, not a pointer, so that TearDown can compare the surface with its state before any
    // save.
    pixels_.assign(surface_.Pixels(), surface_.Pixels() + kPixelCount);
  }

  void TearDown() override {
    // The writer is shared by the whole process, so it is put back first; otherwise a failing one
    // would reach the next test.
    files::SetByteWriterForTesting(::write);
    EXPECT_TRUE(std::equal(pixels_.begin(), pixels_.end(), surface_.Pixels()))
        << "a save changed the picture";
    HostileTest::TearDown();
  }

  // As the window saves its picture.
  void Save(const std::string& path) const { image::SavePicture(path, surface_.Picture()); }

  // An empty result means the save succeeded. Exceptions of other types pass through and fail the
  // test.
  std::string SaveFailure(const std::string& path) {
    try {
      Save(path);
    } catch (const common::Exception& error) {
      return error.what();
    }
    return "";
  }

  static constexpr std::size_t kPixelCount =
      std::size_t{surface::DrawingSurface::kWidth} * surface::DrawingSurface::kHeight;
  surface::DrawingSurface surface_;
  std::vector<std::uint32_t> pixels_;
};

TEST_F(SaveFailureTest, FolderThatDoesNotExist) {
  const std::string path = PathOf("missing/picture.bmp");
  EXPECT_EQ(SaveFailure(path), "Cannot create file " + path);
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SaveFailureTest, NameOfAFolder) {
  std::filesystem::create_directory(PathOf("picture.bmp"));
  EXPECT_EQ(SaveFailure(PathOf("picture.bmp")), "Cannot create file " + PathOf("picture.bmp"));
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("picture.bmp")));
  EXPECT_EQ(Entries(), std::vector<std::string>{"picture.bmp"});
}

TEST_F(SaveFailureTest, WritesThatFailHalfWayKeepTheOldFile) {
  const std::string old = "the previous picture, which must survive\n";
  // The budgets stop the save before the first byte, right after the header, half way and one byte
  // short of the end.
  for (std::size_t budget : {std::size_t{0}, std::size_t{54}, kBmpSize / 2, kBmpSize - 1}) {
    SCOPED_TRACE(budget);
    WriteFile("picture.bmp", old);
    bytesLeft = budget;
    files::SetByteWriterForTesting(FailAfterBudget);
    EXPECT_EQ(SaveFailure(PathOf("picture.bmp")), "Stream write error");
    EXPECT_EQ(ReadFile("picture.bmp"), old);
    EXPECT_EQ(Entries(), std::vector<std::string>{"picture.bmp"});
  }
}

TEST_F(SaveFailureTest, WriteThatMakesNoProgressFailsInsteadOfHanging) {
  files::SetByteWriterForTesting(NoProgress);
  EXPECT_EQ(SaveFailure(PathOf("picture.bmp")), "Stream write error");
  EXPECT_TRUE(Entries().empty());
}

TEST_F(SaveFailureTest, ShortWritesStillSaveEveryByte) {
  // The reference file is saved before the short writer is installed, so the two files differ in
  // nothing but how they were written.
  Save(PathOf("whole.bmp"));
  files::SetByteWriterForTesting(ShortWrites);
  Save(PathOf("pieces.bmp"));
  EXPECT_EQ(ReadFile("pieces.bmp").size(), kBmpSize);
  EXPECT_EQ(ReadFile("pieces.bmp"), ReadFile("whole.bmp"));
}

}  // namespace
}  // namespace zelva::hostile
