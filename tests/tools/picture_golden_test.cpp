// Golden pictures: every pixel after drawing each sample script, compared
// with a PNG file in golden/, so that any change to the pixel rules or the
// replay shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "golden_picture_assert.h"
#include "render/render_job.h"

namespace {

// One recorded case: the script, how many moves of it to draw, whether the last is marked, and the
// file to compare with.
struct GoldenPicture {
  const char* script;
  std::int32_t moveLimit;
  bool mark;
  const char* picture;  // in golden/
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// GoldenPicture. Without it a failing case would be printed as raw bytes.
void PrintTo(const GoldenPicture& golden, std::ostream* out) {
  *out << golden.script << " limit " << golden.moveLimit << (golden.mark ? " marked" : "");
}

class PictureGolden : public ::testing::TestWithParam<GoldenPicture> {};

TEST_P(PictureGolden, PixelsMatchTheRecordedPicture) {
  const GoldenPicture& golden = GetParam();
  zelva::render::RenderOptions options;
  options.scriptPath = std::string(ZELVA_SAMPLE_SCRIPTS) + "/" + golden.script;
  options.moveLimit = golden.moveLimit;
  options.markLastMove = golden.mark;
  // Each case draws on a surface of its own, so no ink carries over from one to the next.
  zelva::surface::DrawingSurface surface;
  zelva::render::DrawScript(options, surface);
  EXPECT_TRUE(zelva::testing::MatchesGoldenPicture(
      surface, std::string(ZELVA_GOLDEN_PICTURES) + "/" + golden.picture));
}

// A limit of 1000000 is the option parser's default and lets these short samples run to their end.
// The small limits stop early, with the mark on the last move drawn.
INSTANTIATE_TEST_SUITE_P(
    SampleScripts, PictureGolden,
    ::testing::Values(GoldenPicture{"square.txt", 1000000, false, "square.png"},
                      GoldenPicture{"square.txt", 3, true, "square.mark3.png"},
                      GoldenPicture{"marker.txt", 2, true, "marker.mark2.png"},
                      GoldenPicture{"star_crlf.txt", 1000000, false, "star_crlf.png"},
                      GoldenPicture{"pens.txt", 5, true, "pens.mark5.png"},
                      GoldenPicture{"spiral.txt", 1000000, false, "spiral.png"}));

}  // namespace
