#include "scripts/script_byte_mapping.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace zelva::detail {
namespace {

std::string Map(const std::string& script,
                MappedBlock (*mapper)(const unsigned char*, std::size_t, unsigned char*),
                std::uint32_t* commands = nullptr) {
  std::vector<unsigned char> output(2 * script.size() + kMappingSlack);
  const MappedBlock mapped =
      mapper(reinterpret_cast<const unsigned char*>(script.data()), script.size(), output.data());
  if (commands != nullptr) *commands = mapped.commands;
  return std::string(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(mapped.written));
}

TEST(ScriptByteMappingTest, PlainMapperMapsEveryKindOfByte) {
  std::uint32_t commands = 0;
  EXPECT_EQ(Map("p(2) f(\t1\n0\r0)\xff,)x", MapScriptBytesPlain, &commands),
            "p 2\r\nf 100\r\n\xff \r\nx");
  EXPECT_EQ(commands, 3u);
}

// Scripts rich in the bytes that are mapped, at every length around the wide
// mappers' steps, so that every position of every byte kind in a step and
// every length of tail is met.
TEST(ScriptByteMappingTest, FastMapperMatchesPlainMapper) {
  const std::string kAlphabet = " \t\n\r(),fx0\x1a\xff";
  std::mt19937 random(20240611);
  std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
  std::uniform_int_distribution<int> anyByte(0, 255);
  for (std::size_t length = 0; length < 300; ++length) {
    for (int round = 0; round < 20; ++round) {
      std::string script(length, '\0');
      for (char& byte : script) {
        byte = round % 4 == 0 ? static_cast<char>(anyByte(random)) : kAlphabet[pick(random)];
      }
      std::uint32_t plainCommands = 0;
      std::uint32_t fastCommands = 0;
      ASSERT_EQ(Map(script, MapScriptBytes, &fastCommands),
                Map(script, MapScriptBytesPlain, &plainCommands))
          << "length " << length << " round " << round;
      ASSERT_EQ(fastCommands, plainCommands);
    }
  }
}

}  // namespace
}  // namespace zelva::detail
