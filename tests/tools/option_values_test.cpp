// "--name=value" beside "--name value", as getopt_long reads both.
#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "render/option_values.h"
#include "render/render_options.h"
#include "render/usage_error.h"

namespace zelva::render {
namespace {

using Args = std::vector<std::string>;

TEST(OptionValues, SplitsTheOptionsThatTakeAValueAndNothingAfterTheEnd) {
  // The split is at the first equals sign, so "a=b" stays whole as a value, and an empty value is
  // kept as an empty argument. After "--" everything is passed on untouched.
  EXPECT_EQ(WithValuesApart({"--limit=5", "--format=", "--trace=a=b", "s.txt", "--",
                             "--limit=6"}),
            (Args{"--limit", "5", "--format", "", "--trace", "a=b", "s.txt", "--", "--limit=6"}));
  // Arguments that are no known long option pass through unchanged.
  EXPECT_EQ(WithValuesApart({"--unknown=1", "-x=2", "a=b"}), (Args{"--unknown=1", "-x=2", "a=b"}));
  try {
    WithValuesApart({"--mark=yes"});
    ADD_FAILURE() << "--mark=yes was taken";
  } catch (const UsageError& error) {
    EXPECT_STREQ(error.what(), "--mark takes no value");
  }
}

// Every option that the usage texts show with a value ("  --limit N") takes
// one, and only those.
TEST(OptionValues, KnowsEveryOptionOfTheUsageTexts) {
  std::istringstream usage(RenderUsage() + batch::BatchUsage());
  int seen = 0;
  for (std::string line; std::getline(usage, line);) {
    if (!line.starts_with("  --")) continue;
    // For "  --limit N" the space is found at 9, so the name is the 7 characters from position 2.
    // With no space after the name, the rest of the line is taken.
    const std::size_t end = line.find(' ', 2);
    const std::string name = line.substr(2, end - 2);
    // A capital letter one space after the name marks a value. The cast is needed because isupper
    // is undefined for negative characters.
    const bool valued = end != std::string::npos && end + 1 < line.size() &&
                        std::isupper(static_cast<unsigned char>(line[end + 1]));
    EXPECT_EQ(TakesValue(name), valued) << name;
    if (!valued) {
      EXPECT_THROW(WithValuesApart({name + "=1"}), UsageError) << name;
    }
    ++seen;
  }
  // Without a lower bound the test would pass with nothing checked if the layout of the usage
  // texts changed.
  EXPECT_GT(seen, 20);
}

TEST(OptionValues, EitherFormParsesAlike) {
  const RenderOptions joined =
      ParseRenderOptions(WithValuesApart({"--limit=-7", "--format=svg", "s.txt", "out"}));
  // Once split, "-7" is an argument of its own and must still be read as the value, not as an
  // option.
  EXPECT_EQ(joined.moveLimit, -7);
  EXPECT_EQ(joined.formatName, "svg");
  const batch::BatchOptions batch = batch::ParseBatchOptions(
      WithValuesApart({"--batch", "in", "out", "--jobs=3", "--glob=*.TXT", "--pass-at=90",
                       "--compare=m.png"}));
  EXPECT_EQ(batch.jobs, 3u);
  EXPECT_EQ(batch.glob, "*.TXT");
  EXPECT_EQ(batch.passAtPercent, 90.0);
}

}  // namespace
}  // namespace zelva::render
