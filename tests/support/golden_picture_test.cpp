// The golden-picture check itself: what a failure says and leaves behind,
// and re-recording.
#include "golden_picture.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "picture_diff.h"
#include "picture_png.h"
#include "temp_folder_fixture.h"

namespace zelva::testing {
namespace {

namespace fs = std::filesystem;

// All words are opaque because a PNG round trip drops the top byte, and the tests compare pixels
// read back with these.
constexpr std::uint32_t W = 0xFFFFFFFFu;  // white
constexpr std::uint32_t K = 0xFF000000u;  // black
constexpr std::uint32_t R = 0xFFFF0000u;
constexpr std::uint32_t G = 0xFF00FF00u;
constexpr std::uint32_t B = 0xFF0000FFu;

const image::Image kExpected{4,
                             3,
                             {K, W, W, W,  //
                              W, W, R, W,  //
                              W, W, W, R}};
// Ink added at (1, 0), gone at (2, 1), of another colour at (3, 2).
const image::Image kActual{4,
                           3,
                           {K, B, W, W,  //
                            W, W, W, W,  //
                            W, W, W, G}};

// Gives each test a golden path in a temporary folder and undoes what the tests change outside it.
// The environment variable belongs to the whole process, so record mode would otherwise carry over
// into the tests that run next.
class GoldenPictureCheck : public TempFolderTest {
 protected:
  GoldenPictureCheck() : TempFolderTest("zelva-golden") {}
  ~GoldenPictureCheck() override {
    ::unsetenv(kRecordGoldenVariable);
    // Failure pictures go to the build's test output folder, not beside the golden file, so they
    // need their own removal.
    fs::remove_all(fs::path(FailurePicturePath(golden_, "actual")).parent_path());
  }

  // The "golden" level matters: FailurePicturePath names its folder after the one two levels above
  // the file. WritePng makes the level when it is missing.
  const std::string golden_ = PathOf("golden/picture.png");
};

TEST_F(GoldenPictureCheck, SamePixelsPassAndClearAnEarlierFailure) {
  WritePng(golden_, kExpected);
  // This check has to fail, so that there are two pictures for the next one to remove.
  EXPECT_NE(CheckGoldenPicture(kActual, golden_), "");
  EXPECT_EQ(CheckGoldenPicture(kExpected, golden_), "");
  EXPECT_FALSE(fs::exists(FailurePicturePath(golden_, "actual")));
  EXPECT_FALSE(fs::exists(FailurePicturePath(golden_, "diff")));
}

TEST_F(GoldenPictureCheck, DifferenceIsCountedLocatedAndDrawn) {
  WritePng(golden_, kExpected);
  const std::string failure = CheckGoldenPicture(kActual, golden_);
  const std::string actualPath = FailurePicturePath(golden_, "actual");
  const std::string diffPath = FailurePicturePath(golden_, "diff");
  // The pictures differ at (1, 0), (2, 1) and (3, 2), 3 of 4 x 3 = 12 pixels. Row by row (1, 0)
  // comes first, white in the golden picture and blue in the actual one.
  EXPECT_NE(failure.find(golden_ + ": 3 of 12 pixels differ; the first at (1, 0): expected "
                                   "#FFFFFF, actual #0000FF."),
            std::string::npos)
      << failure;
  EXPECT_NE(failure.find(actualPath), std::string::npos) << failure;
  EXPECT_NE(failure.find(diffPath + " (" + kDiffLegend + ")"), std::string::npos) << failure;
  EXPECT_NE(failure.find("ZELVA_RECORD_GOLDEN=1"), std::string::npos) << failure;
  EXPECT_EQ(ReadPng(actualPath).pixels, kActual.pixels);
  // Short names let the expected pixels stand as a grid. Black in both at (0, 0) gives S, white
  // turned blue gives A, red turned white gives E, and red turned green gives O.
  const std::uint32_t S = kDiffSameInk, E = kDiffOnlyExpected, A = kDiffOnlyActual,
                      O = kDiffOtherInk;
  EXPECT_EQ(ReadPng(diffPath).pixels, (std::vector<std::uint32_t>{S, A, W, W,  //
                                                                  W, W, E, W,  //
                                                                  W, W, W, O}));
}

TEST_F(GoldenPictureCheck, MissingOrDifferentlySizedGoldenFailsAndKeepsTheActualPicture) {
  // No golden file has been written yet, so this is the missing case.
  EXPECT_NE(CheckGoldenPicture(kActual, golden_).find("cannot read " + golden_), std::string::npos);
  // The same 12 pixels laid out as 3 x 4, so only the sizes can tell the pictures apart.
  WritePng(golden_, image::Image{3, 4, kExpected.pixels});
  const std::string failure = CheckGoldenPicture(kActual, golden_);
  EXPECT_NE(failure.find(golden_ + " is 3 x 4 pixels, the actual picture 4 x 3"),
            std::string::npos)
      << failure;
  EXPECT_NE(failure.find("ZELVA_RECORD_GOLDEN=1"), std::string::npos) << failure;
  EXPECT_EQ(ReadPng(FailurePicturePath(golden_, "actual")).pixels, kActual.pixels);
}

TEST_F(GoldenPictureCheck, RecordModeWritesTheGoldenPictureInstead) {
  ::setenv(kRecordGoldenVariable, "1", 1);
  // Starts without a golden file: record mode creates it and still reports success.
  EXPECT_EQ(CheckGoldenPicture(kExpected, golden_), "");
  EXPECT_EQ(ReadPng(golden_).pixels, kExpected.pixels);
  // Now a differing file exists, and it is replaced.
  EXPECT_EQ(CheckGoldenPicture(kActual, golden_), "");
  EXPECT_EQ(ReadPng(golden_).pixels, kActual.pixels);
  ::setenv(kRecordGoldenVariable, "0", 1);
  // "0" means comparing again, so the difference is reported and the golden file keeps its pixels.
  EXPECT_NE(CheckGoldenPicture(kExpected, golden_), "");
  EXPECT_EQ(ReadPng(golden_).pixels, kActual.pixels);
}

}  // namespace
}  // namespace zelva::testing
