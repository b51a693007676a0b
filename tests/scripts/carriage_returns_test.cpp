/*
 * Runs each carriage return dropper that the processor supports over the same inputs and compares
 * the result with a plain std::remove on a separate copy. The dropper is the test parameter: SetUp
 * skips the test when the processor lacks it, and Dropped hands it a private copy to edit in
 * place, then cuts the string to the returned length. NameOf feeds the skip message, the printed
 * parameter and the test names.
 */
#include "scripts/carriage_returns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace zelva::scripts {

// Test names that stay the same from build to build.
std::string NameOf(CarriageReturnDropper dropper) {
  switch (dropper) {
    case CarriageReturnDropper::kCompress:
      return "Compress";
    case CarriageReturnDropper::kShuffle:
      return "Shuffles";
    case CarriageReturnDropper::kWord:
      return "Words";
  }
  return "Unknown";
}

// GoogleTest finds this through argument-dependent lookup, so it has to stay outside the unnamed
// namespace.
void PrintTo(CarriageReturnDropper dropper, std::ostream* out) {
  *out << NameOf(dropper);
}

namespace {

class CarriageReturnsTest : public testing::TestWithParam<CarriageReturnDropper> {
 protected:
  void SetUp() override {
    if (!CanDropCarriageReturnsWith(GetParam())) {
      GTEST_SKIP() << "this processor has no " << NameOf(GetParam()) << " dropper";
    }
  }

  std::string Dropped(std::string bytes) {
    auto* data = reinterpret_cast<unsigned char*>(bytes.data());
    bytes.resize(DropCarriageReturnsWith(GetParam(), data, bytes.size()));
    return bytes;
  }
};

std::string WithoutCarriageReturns(std::string bytes) {
  bytes.erase(std::remove(bytes.begin(), bytes.end(), '\r'), bytes.end());
  return bytes;
}

// Every length around the 8-, 16- and 64-byte steps, CR bytes from none to all,
// and every other byte value beside them.
TEST_P(CarriageReturnsTest, DropsEveryCarriageReturnAndNothingElse) {
  // The fixed seed repeats the same strings for each dropper and each run.
  std::mt19937 random(13);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (std::size_t length = 0; length < 200; ++length) {
    for (const int percent : {0, 15, 50, 100}) {
      std::string bytes(length, '\0');
      for (char& byte : bytes) {
        // The second draw can itself give a CR, so even 0 percent lets a few in. The remainder
        // favours low values: at 15, 45 of the 256 draws force a CR.
        byte = anyByte(random) % 100 < percent ? '\r' : static_cast<char>(anyByte(random));
      }
      ASSERT_EQ(Dropped(bytes), WithoutCarriageReturns(bytes))
          << "length " << length << ", " << percent << "% CR";
    }
  }
}

TEST_P(CarriageReturnsTest, DropsThemFromAWholeCommandFileBlock) {
  std::string block;
  // The CR inside the number must vanish without splitting it: "f 1\r0\r\n" becomes "f 10\n". The
  // block ends on a whole line, at or slightly past 65536 bytes.
  for (int i = 0; block.size() < 65536; ++i) block += "r " + std::to_string(i) + "\r\nf 1\r0\r\n";
  EXPECT_EQ(Dropped(block), WithoutCarriageReturns(block));
}

INSTANTIATE_TEST_SUITE_P(EveryDropper, CarriageReturnsTest,
                         testing::Values(CarriageReturnDropper::kCompress,
                                         CarriageReturnDropper::kShuffle,
                                         CarriageReturnDropper::kWord),
                         [](const testing::TestParamInfo<CarriageReturnDropper>& param) {
                           return NameOf(param.param);
                         });

}  // namespace
}  // namespace zelva::scripts
