// Golden pictures: a hash of all 490,000 pixels after drawing each sample
// script, so that any change to the pixel rules or the replay shows.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "render/render_job.h"

namespace {

std::uint64_t HashPixels(const zelva::DrawingSurface& surface) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  for (int y = 0; y < zelva::DrawingSurface::kHeight; ++y) {
    for (int x = 0; x < zelva::DrawingSurface::kWidth; ++x) {
      hash = (hash ^ surface.PixelAt(x, y)) * 1099511628211ull;
    }
  }
  return hash;
}

struct GoldenPicture {
  const char* script;
  std::int32_t moveLimit;
  bool mark;
  std::uint64_t expectedHash;
};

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
  zelva::DrawingSurface surface;
  zelva::render::DrawScript(options, surface);
  EXPECT_EQ(HashPixels(surface), golden.expectedHash)
      << golden.script << " now hashes to 0x" << std::hex << HashPixels(surface);
}

INSTANTIATE_TEST_SUITE_P(
    SampleScripts, PictureGolden,
    ::testing::Values(GoldenPicture{"square.txt", 1000000, false, 0xdbff0c367b1dc855ull},
                      GoldenPicture{"square.txt", 3, true, 0xa3df0602284ed275ull},
                      GoldenPicture{"marker.txt", 2, true, 0x5a8c6d7575a3ea78ull},
                      GoldenPicture{"star_crlf.txt", 1000000, false, 0xbf90aea5f7c5ff39ull},
                      GoldenPicture{"pens.txt", 5, true, 0xf98b7a54c917ab6dull},
                      GoldenPicture{"spiral.txt", 1000000, false, 0xfdacca247d184c5eull}));

}  // namespace
