// Inputs far larger than any real script: they must stream through in
// constant memory and keep every count right.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostile_support.h"
#include "files/normalise_script.h"

#ifndef ZELVA_HOSTILE_SCRIPT_BYTES
#define ZELVA_HOSTILE_SCRIPT_BYTES (std::uint64_t{1} << 30)
#endif

namespace zelva::hostile {
namespace {

using HugeInputTest = HostileTest;

// Memory that a streaming pass may reasonably add: its buffers, nothing that
// grows with the input.
constexpr long kAllowedGrowthKb = 32 * 1024;

TEST_F(HugeInputTest, GigabyteScriptIsNormalisedInConstantMemory) {
  // 16 bytes with one command, blanks, a CR, a comma and a byte 255.
  const std::string pattern = "fd ( 1 0 ),\r\n\tx\xff";
  ASSERT_EQ(pattern.size(), 16u);
  const std::uint64_t total = ZELVA_HOSTILE_SCRIPT_BYTES;
  const std::string script = PathOf("script.fifo");
  const long before = PeakRssKb();
  std::int32_t count = -1;
  {
    FifoFeeder feeder(script, "", pattern, total);
    files::NormaliseScript(script, count, "/dev/null", files::ScriptSources::StreamsToo);
  }
  EXPECT_EQ(static_cast<std::uint64_t>(count), total / pattern.size());
  EXPECT_LT(PeakRssKb() - before, kAllowedGrowthKb);
}

TEST_F(HugeInputTest, HundredMegabyteTokenIsConsumedWhole) {
  // The token's first character makes it a forward move; its number and the
  // commands after it must still be read in order.
  const std::string commands = PathOf("data.fifo");
  const long before = PeakRssKb();
  surface::DrawingSurface surface;
  std::vector<std::string> calls;
  {
    FifoFeeder feeder(commands, "p 1\r\nf", "xxxxxxxx", 100u << 20, " 10\r\nr 90\r\nf 5\r\n");
    calls = ReplayFile(commands, 4, surface);
  }
  EXPECT_EQ(calls, TraceAfterPen(1, {"line-to 350 340", "line-to 355 340"}));
  EXPECT_LT(PeakRssKb() - before, kAllowedGrowthKb);
}

TEST_F(HugeInputTest, MillionDigitNumbersKeepTheirLow32Bits) {
  const std::string million(1'000'000, '0');
  struct Case {
    std::string number;
    std::string firstLine;
    std::string secondLine;  // two pixels on: the number was consumed whole
  };
  const std::vector<Case> cases = {
      // 10^999999 is a multiple of 2^32.
      {"1" + million.substr(1), "line-to 350 350", "line-to 350 348"},
      {"0x" + std::string(1'000'000, 'F'), "line-to 350 351", "line-to 350 349"},
      {"-" + million + "17", "line-to 350 365", "line-to 350 363"},
      // 10^1000000 - 1 is -1 modulo 2^32.
      {std::string(1'000'000, '9'), "line-to 350 351", "line-to 350 349"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number.substr(0, 4));
    WriteFile("data.txt", "p 1\r\nf " + c.number + "\r\nf 2\r\n");
    surface::DrawingSurface surface;
    const std::vector<std::string> calls = ReplayFile(PathOf("data.txt"), 3, surface);
    EXPECT_EQ(calls, TraceAfterPen(1, {c.firstLine, c.secondLine}));
  }
}

}  // namespace
}  // namespace zelva::hostile
