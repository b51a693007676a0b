/*
 * Decides whether a picture matches its golden PNG and words the failure, with an empty string
 * meaning a match throughout. Compare loads the golden picture and checks the sizes, and only
 * pictures of equal size go on to ExplainDifference for the pixels. Record mode runs the same
 * comparison first and overwrites the golden file only if that reported something.
 */
#include "golden_picture.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "picture_diff.h"
#include "picture_png.h"

namespace zelva::testing {

namespace fs = std::filesystem;

namespace {

// Read afresh on each check, so a test can switch the mode while it runs. Any text other than "0"
// turns it on, even "false".
bool Recording() {
  const char* value = std::getenv(kRecordGoldenVariable);
  return value != nullptr && *value != '\0' && std::string(value) != "0";
}

// Opaque words drop their top byte and others show it: 0xFF0000FF becomes #0000FF, but 0x800000FF
// becomes #800000FF.
std::string ColourText(std::uint32_t word) {
  std::ostringstream text;
  const int digits = word >> 24 == 0xFFu ? 6 : 8;
  text << '#' << std::hex << std::uppercase << std::setfill('0') << std::setw(digits)
       << (digits == 6 ? word & 0xFFFFFFu : word);
  return text.str();
}

std::string RecordHint() {
  return std::string("If the new picture is right, run the test again with ") +
         kRecordGoldenVariable + "=1 to record it as the golden picture.";
}

// Turns a golden file that cannot be opened or decoded into a failure text, so that it is reported
// like any other mismatch and can be recorded anew.
std::optional<image::Image> ReadGolden(const std::string& goldenPath, std::string& failure) {
  try {
    return ReadPng(goldenPath);
  } catch (const std::runtime_error& error) {
    failure = error.what();
    return std::nullopt;
  }
}

// Both pictures must have the same size, because the comparison reads them at the same coordinates
// without checking.
std::string ExplainDifference(const image::Image& golden, const image::Image& actual,
                              const std::string& goldenPath) {
  const PictureDifference difference = ComparePictures(golden, actual);
  const std::string actualPath = FailurePicturePath(goldenPath, "actual");
  const std::string diffPath = FailurePicturePath(goldenPath, "diff");
  if (difference.count == 0) {
    // What an earlier failure left would only mislead now.
    std::error_code ignored;
    // With an error code a failed removal does not throw, so matching pixels still pass.
    fs::remove(actualPath, ignored);
    fs::remove(diffPath, ignored);
    return "";
  }
  WritePng(actualPath, actual);
  WritePng(diffPath, DiffPicture(golden, actual));
  std::ostringstream text;
  text << goldenPath << ": " << difference.count << " of " << actual.pixels.size()
       << " pixels differ; the first at (" << difference.x << ", " << difference.y << "): expected "
       << ColourText(difference.expected) << ", actual " << ColourText(difference.actual)
       << ".\nActual picture:     " << actualPath << "\nDifference picture: " << diffPath << " ("
       << kDiffLegend << ")\n"
       << RecordHint();
  return text.str();
}

std::string Compare(const image::Image& actual, const std::string& goldenPath) {
  std::string failure;
  const std::optional<image::Image> golden = ReadGolden(goldenPath, failure);
  if (golden && (golden->width != actual.width || golden->height != actual.height)) {
    failure = goldenPath + " is " + std::to_string(golden->width) + " x " +
              std::to_string(golden->height) + " pixels, the actual picture " +
              std::to_string(actual.width) + " x " + std::to_string(actual.height);
  }
  // A size mismatch leaves golden set but fills in failure, so both have to be tested here.
  if (golden && failure.empty()) return ExplainDifference(*golden, actual, goldenPath);
  const std::string actualPath = FailurePicturePath(goldenPath, "actual");
  // Only the actual picture is written, as a difference picture needs two of the same size.
  WritePng(actualPath, actual);
  return failure + ".\nActual picture: " + actualPath + "\n" + RecordHint();
}

}  // namespace

std::string FailurePicturePath(const std::string& goldenPath, const std::string& kind) {
  const fs::path golden(goldenPath);
  // For tests/surface/golden/fixed_scene.png the two parent steps give tests/surface, whose last
  // part is "surface". Only that name and the file's stem enter the result, so together they must
  // be unique among the golden files.
  const fs::path folder =
      fs::path(ZELVA_TEST_OUTPUT_DIR) / golden.parent_path().parent_path().filename();
  return (folder / (golden.stem().string() + "." + kind + ".png")).string();
}

std::string CheckGoldenPicture(const image::Image& actual, const std::string& goldenPath) {
  if (!Recording()) return Compare(actual, goldenPath);
  // A missing golden file also yields a text here, which is how a new one gets recorded.
  if (!Compare(actual, goldenPath).empty()) {
    WritePng(goldenPath, actual);
    std::fprintf(stderr, "%s=1: recorded %s\n", kRecordGoldenVariable, goldenPath.c_str());
  }
  return "";
}

}  // namespace zelva::testing
