// Saving the window's picture as a BMP file: its bytes, and saves that
// replace a file or cannot be made.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/exception.h"
#include "files/file_replacement.h"
#include "image/image_file.h"
#include "surface/drawing_surface.h"
#include "temp_folder.h"

namespace zelva {
namespace {

namespace fs = std::filesystem;

// A 54-byte header plus 700 rows of 700 pixels at 4 bytes each: 54 + 1960000 = 1960054.
constexpr std::size_t kFileSize = 1960054;

// A file that cannot be opened gives an empty vector, not an error, so tests check the size before
// they index into the result. The stream-buffer iterators take bytes raw; formatted extraction
// would skip whitespace bytes.
std::vector<std::uint8_t> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& text) {
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before the caller goes on.
  std::ofstream(path, std::ios::binary) << text;
}

// Least significant byte first. The bytes 76 E8 1D 00 are taken from the last back to the first:
// 0x1D, 0x1DE8, 0x1DE876, which is 1960054. The offset is not checked, so four bytes must follow
// it.
std::uint32_t U32At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (std::size_t i = 4; i-- > 0;) value = (value << 8) | bytes[offset + i];
  return value;
}

std::uint32_t U16At(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  return static_cast<std::uint32_t>(bytes[offset + 1] << 8 | bytes[offset]);
}

// As the window saves its picture.
void Save(const surface::DrawingSurface& surface, const std::string& path) {
  image::SavePicture(path, surface.Picture());
}

// Rows are stored from the bottom up, so y is flipped; a row takes 700 * 4 = 2800 bytes. Pixel (0,
// 699) comes first at 54, (0, 0) lies at 1957254, and (699, 0) is the last at 1960050, four bytes
// before the end.
std::size_t OffsetOfPixel(int x, int y) {
  return 54 + static_cast<std::size_t>(699 - y) * 2800 + static_cast<std::size_t>(x) * 4;
}

// A fresh folder for each test, removed afterwards.
class PictureFile : public ::testing::Test {
 protected:
  std::vector<fs::path> FolderEntries() const {
    return {fs::directory_iterator(folder_), fs::directory_iterator()};
  }

  // Text is returned on success too, so a save that unexpectedly works shows up as a mismatch with
  // the expected message. Only common::Exception is caught; another exception type fails the test
  // by itself.
  std::string SaveFailure(const surface::DrawingSurface& surface, const std::string& path) {
    try {
      Save(surface, path);
    } catch (const common::Exception& failure) {
      return failure.what();
    }
    return "no failure";
  }

  // Must stay declared before folder_, whose initialiser calls it: members are initialised in
  // declaration order.
  testing::TempFolder temp_{"zelva-picture"};
  const fs::path folder_ = temp_.Path();
};

TEST_F(PictureFile, NewSurfaceSavesAsAnAllWhite32BitBottomUpBmp) {
  surface::DrawingSurface surface;
  const fs::path path = folder_ / "picture.bmp";
  Save(surface, path.string());
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), kFileSize);
  EXPECT_EQ(bytes[0], 'B');
  EXPECT_EQ(bytes[1], 'M');
  // Pairs of offset and expected 32-bit value. The pixel data starts at 54 = 14 + 40, the sizes of
  // the two headers, and the positive height at 22 is what marks the rows as bottom-up.
  const std::vector<std::pair<std::size_t, std::uint32_t>> fields32 = {
      {2, kFileSize}, {6, 0},        {10, 54}, {14, 40}, {18, 700}, {22, 700},
      {30, 0},        {34, 1960000}, {38, 0},  {42, 0},  {46, 0},   {50, 0}};
  for (const auto& [offset, value] : fields32) EXPECT_EQ(U32At(bytes, offset), value) << offset;
  EXPECT_EQ(U16At(bytes, 26), 1u);   // planes
  EXPECT_EQ(U16At(bytes, 28), 32u);  // bits per pixel
  // The size check above makes this stride end exactly at the last byte. An ASSERT stops at the
  // first wrong pixel, where an EXPECT could report up to 490000 of them.
  for (std::size_t i = 54; i < bytes.size(); i += 4) {
    ASSERT_EQ(U32At(bytes, i), 0x00FFFFFFu) << i;
  }
}

TEST_F(PictureFile, PixelsLieBottomRowFirstAsBlueGreenRedZero) {
  surface::DrawingSurface surface;
  surface.SetPenWidth(0);
  // Three corners and one inner point, so that a mirrored or flipped picture cannot pass. Colours
  // hold red in the low byte: 0x00332211 must be stored as 33 22 11 00.
  const std::vector<std::pair<std::pair<int, int>, canvas::TColor>> marks = {
      {{0, 0}, 0x00332211},
      {{699, 0}, 0x00010203},
      {{0, 699}, 0x00FF0000},
      {{345, 12}, 0x000000FF}};
  for (const auto& [pixel, colour] : marks) {
    surface.SetPenColour(colour);
    surface.MovePenTo(pixel.first, pixel.second);
    // A line leaves out its end point, so a step of one to the right colours a single pixel. The
    // check of (1, 0) at the end relies on this, and for x = 699 the end point lies just outside
    // the picture.
    surface.DrawLineTo(pixel.first + 1, pixel.second);
  }
  // With no extension in the name, the format cannot depend on it.
  const fs::path path = folder_ / "marks";
  Save(surface, path.string());
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  ASSERT_EQ(bytes.size(), kFileSize);
  for (const auto& [pixel, colour] : marks) {
    const std::size_t offset = OffsetOfPixel(pixel.first, pixel.second);
    EXPECT_EQ(bytes[offset], (colour >> 16) & 0xFF);
    EXPECT_EQ(bytes[offset + 1], (colour >> 8) & 0xFF);
    EXPECT_EQ(bytes[offset + 2], colour & 0xFF);
    EXPECT_EQ(bytes[offset + 3], 0);
  }
  EXPECT_EQ(U32At(bytes, OffsetOfPixel(1, 0)), 0x00FFFFFFu);
}

TEST_F(PictureFile, SavingOverALongerFileLeavesExactlyTheBmpWithItsPermissions) {
  surface::DrawingSurface surface;
  const fs::path fresh = folder_ / "fresh.bmp";
  const fs::path old = folder_ / "old.wmf";
  Save(surface, fresh.string());
  // The extra 5000 bytes would remain as a tail if the save only wrote over the start of the file.
  WriteBytes(old, std::string(kFileSize + 5000, 'x'));
  // Set explicitly because the mode a new file gets depends on the umask.
  ASSERT_EQ(::chmod(old.c_str(), 0640), 0);

  Save(surface, old.string());

  EXPECT_EQ(ReadBytes(old), ReadBytes(fresh));
  struct stat info {};
  ASSERT_EQ(::stat(old.c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  // Only the two pictures may be there; a third entry would be a leftover temporary file.
  EXPECT_EQ(FolderEntries().size(), 2u);
}

TEST_F(PictureFile, NewFileGetsTheUsualPermissions) {
  // The umask belongs to the whole process, so it is pinned for the save and then put back. With
  // 022, the usual 0666 becomes 0644 whatever the environment had set.
  const mode_t previous = ::umask(022);
  surface::DrawingSurface surface;
  const fs::path path = folder_ / "new.bmp";
  Save(surface, path.string());
  ::umask(previous);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST_F(PictureFile, SavingThroughASymbolicLinkReplacesWhatItPointsTo) {
  surface::DrawingSurface surface;
  const fs::path target = folder_ / "target.bmp";
  const fs::path link = folder_ / "link.bmp";
  WriteBytes(target, "old");
  fs::create_symlink(target, link);
  Save(surface, link.string());
  // Renaming a new file over the link itself would leave a regular file here and the target with
  // its old 3 bytes.
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(fs::file_size(target), kFileSize);
}

TEST_F(PictureFile, MissingFolderFailsWithCannotCreateAndKeepsTheSurface) {
  surface::DrawingSurface surface;
  // Something is drawn first, so a surface reset to white by the failed save would differ from the
  // copy taken below.
  surface.MovePenTo(3, 3);
  surface.DrawLineTo(90, 40);
  const std::vector<std::uint32_t> before = surface.Picture().pixels;
  const std::string path = (folder_ / "missing" / "picture.bmp").string();
  EXPECT_EQ(SaveFailure(surface, path), "Cannot create file " + path);
  // Compared inside EXPECT_TRUE so that a mismatch does not print two lists of pixels.
  EXPECT_TRUE(surface.Picture().pixels == before);
  EXPECT_TRUE(FolderEntries().empty());
}

TEST_F(PictureFile, DirectoryTargetFailsAndStaysADirectory) {
  surface::DrawingSurface surface;
  const fs::path directory = folder_ / "pictures";
  fs::create_directory(directory);
  WriteBytes(directory / "inside", "keep");
  // The trailing slash leaves an empty last path component, which must give the same refusal, with
  // the path quoted as it was passed.
  for (const std::string& path : {directory.string(), directory.string() + "/"}) {
    EXPECT_EQ(SaveFailure(surface, path), "Cannot create file " + path);
  }
  EXPECT_TRUE(fs::is_directory(directory));
  EXPECT_EQ(FolderEntries().size(), 1u);
  // Still one entry, so the file inside survives and no temporary file was put beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory), fs::directory_iterator()), 1);
}

TEST_F(PictureFile, FileUnderAFileFailsWithCannotCreate) {
  surface::DrawingSurface surface;
  WriteBytes(folder_ / "plain", "data");
  const std::string path = (folder_ / "plain" / "picture.bmp").string();
  EXPECT_EQ(SaveFailure(surface, path), "Cannot create file " + path);
}

TEST_F(PictureFile, ReadOnlyLocationFailsWithCannotCreate) {
  // No one, the superuser included, can create files in /proc.
  surface::DrawingSurface surface;
  const std::string path = "/proc/zelva-picture.bmp";
  EXPECT_EQ(SaveFailure(surface, path), "Cannot create file " + path);
}

// Writes half of what it is asked for, then fails as a full disk would.
ssize_t WriteHalfThenFail(int fd, const void* data, std::size_t count) {
  // Kept between calls because the hook is a plain function with no state of its own. If asked for
  // all 1960054 bytes, the first call writes 980028, which exceeds the limit of 980027, so the
  // next call fails.
  static std::size_t written = 0;
  if (written > kFileSize / 2) {
    errno = ENOSPC;
    return -1;
  }
  // A short write makes the caller come back for the rest; the added 1 keeps progress when a
  // single byte is asked for.
  const ssize_t done = ::write(fd, data, count / 2 + 1);
  if (done > 0) written += static_cast<std::size_t>(done);
  return done;
}

TEST_F(PictureFile, FailedWriteKeepsTheOldFileExactlyAndLeavesNoTemporaryFile) {
  surface::DrawingSurface surface;
  const fs::path path = folder_ / "picture.bmp";
  const std::string previous = "the picture saved before\n";
  WriteBytes(path, previous);
  // The returned writer is put back before the expectations, so that later saves in this process
  // do not meet the failing one.
  const files::ByteWriter original = files::SetByteWriterForTesting(WriteHalfThenFail);
  const std::string failure = SaveFailure(surface, path.string());
  files::SetByteWriterForTesting(original);

  EXPECT_EQ(failure, "Stream write error");
  const std::vector<std::uint8_t> bytes = ReadBytes(path);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), previous);
  EXPECT_EQ(FolderEntries(), std::vector<fs::path>{path});
}

}  // namespace
}  // namespace zelva
