#pragma once

#include <string>

#include "image/image.h"

namespace zelva::testing {

// The environment variable that, set to anything but "" or "0", makes the
// golden-picture checks re-record the PNG files instead of comparing.
inline constexpr const char* kRecordGoldenVariable = "ZELVA_RECORD_GOLDEN";

// Compares `actual` with the golden PNG file at `goldenPath`. Returns "" when
// every pixel matches (and removes what an earlier failure left). Otherwise writes the actual
// picture and a difference picture under the test output folder and returns what differs: how many
// pixels, the first of them with both colours, and both files' paths.
// In record mode writes `actual` to `goldenPath` instead (only when it
// differs, so an unchanged file keeps its bytes) and returns "".
std::string CheckGoldenPicture(const image::Image& actual, const std::string& goldenPath);

// Where a failed check leaves its pictures (`kind` "actual" or "diff"): in the
// test output folder of the build, under the name of the test folder that
// holds the golden one, e.g. test-output/surface/fixed_scene.diff.png for
// tests/surface/golden/fixed_scene.png.
std::string FailurePicturePath(const std::string& goldenPath, const std::string& kind);

}  // namespace zelva::testing
