/*
 * Argument lists without a program name go straight to the option parser, and the tests check
 * either the fields it fills or that it throws. Accepted lists cover defaults, options before the
 * two names, and the `--` separator. Rejected ones share a single table.
 */
#include "render/render_options.h"

#include <gtest/gtest.h>

#include "common/exception.h"

namespace {

using zelva::render::ParseRenderOptions;
using Args = std::vector<std::string>;

TEST(RenderOptions, DefaultsAndEveryOption) {
  const auto plain = ParseRenderOptions({"in.txt", "out.bmp"});
  EXPECT_EQ(plain.moveLimit, 1000000);
  EXPECT_FALSE(plain.markLastMove);
  EXPECT_FALSE(plain.tracePath);
  EXPECT_EQ(plain.scriptPath, "in.txt");
  EXPECT_EQ(plain.outputPath, "out.bmp");

  const auto full =
      ParseRenderOptions({"--mark", "--limit", "-2147483648", "--trace", "-", "in", "out.png"});
  // The lowest 32-bit value is accepted, and its leading dash does not turn it into an option.
  EXPECT_EQ(full.moveLimit, INT32_MIN);
  EXPECT_TRUE(full.markLastMove);
  EXPECT_EQ(full.tracePath, "-");
  EXPECT_EQ(full.outputPath, "out.png");
}

TEST(RenderOptions, DoubleDashAllowsNamesThatLookLikeOptions) {
  const auto options = ParseRenderOptions({"--", "--in", "-"});
  EXPECT_EQ(options.scriptPath, "--in");
  EXPECT_EQ(options.outputPath, "-");
}

TEST(RenderOptions, RejectsWhatDoesNotFitTheUsage) {
  // 2147483648 is one above the largest 32-bit value. The limit must be a whole number with
  // nothing before it, not even a space, and a trailing `--limit` has no value to take.
  const Args cases[] = {
      {},
      {"only-one"},
      {"a", "b", "c"},
      {"--limit", "2147483648", "a", "b"},
      {"--limit", "1.5", "a", "b"},
      {"--limit", "", "a", "b"},
      {"--limit", " 5", "a", "b"},
      {"a", "b", "--limit"},
      {"--frobnicate", "a", "b"},
  };
  for (const Args& args : cases) {
    EXPECT_THROW(ParseRenderOptions(args), zelva::common::Exception)
        << ::testing::PrintToString(args);
  }
}

TEST(RenderOptions, HelpNeedsNoOtherArguments) {
  EXPECT_TRUE(ParseRenderOptions({"--help"}).showHelp);
  // A single name would be rejected without `-h`, so help wins over the count of names.
  EXPECT_TRUE(ParseRenderOptions({"-h", "x"}).showHelp);
}

}  // namespace
