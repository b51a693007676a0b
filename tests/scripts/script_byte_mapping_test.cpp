#include "scripts/script_byte_mapping.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "scripts/script_byte_mapping_choice.h"

namespace zelva::scripts {

// Test names that stay the same from build to build.
void PrintTo(ScriptMapper mapper, std::ostream* out) { *out << ScriptMapperName(mapper); }

namespace {

struct Mapped {
  std::string bytes;
  std::uint32_t commands = 0;
};

// The byte table of the command file, written out here on its own: blanks
// (and CR) vanish, "(" and "," become a space, ")" becomes CR LF and counts.
Mapped MapByTable(const std::string& script) {
  Mapped mapped;
  for (const char byte : script) {
    switch (byte) {
      case ' ':
      case '\t':
      case '\n':
      case '\r':
        break;
      case '(':
      case ',':
        mapped.bytes += ' ';
        break;
      case ')':
        mapped.bytes += "\r\n";
        ++mapped.commands;
        break;
      default:
        mapped.bytes += byte;
    }
  }
  return mapped;
}

// Maps at the given offset into the input buffer, so that the wide loads
// meet every alignment, into an output filled with a marker byte.
Mapped MapWith(ScriptMapper mapper, const std::string& script, std::size_t offset = 0) {
  std::vector<unsigned char> input(offset + script.size());
  std::copy(script.begin(), script.end(), input.begin() + static_cast<std::ptrdiff_t>(offset));
  std::vector<unsigned char> output(2 * script.size() + kMappingSlack, 0xA5);
  const MappedBlock block =
      MapScriptBytesWith(mapper, input.data() + offset, script.size(), output.data());
  return {std::string(output.begin(), output.begin() + static_cast<std::ptrdiff_t>(block.written)),
          block.commands};
}

class ScriptMapperTest : public testing::TestWithParam<ScriptMapper> {
 protected:
  void SetUp() override {
    if (!CanRunScriptMapper(GetParam())) {
      GTEST_SKIP() << "this processor cannot run the " << ScriptMapperName(GetParam()) << " mapper";
    }
  }
};

TEST_P(ScriptMapperTest, MapsEveryByteValueByTheTable) {
  std::string everyByte;
  for (int value = 0; value < 256; ++value) everyByte += static_cast<char>(value);
  for (const std::string& script : {everyByte, std::string("p(2) f(\t1\n0\r0)\xff,)x"),
                                    std::string(100, ')'), std::string(100, ' ')}) {
    const Mapped expected = MapByTable(script);
    const Mapped mapped = MapWith(GetParam(), script);
    EXPECT_EQ(mapped.bytes, expected.bytes);
    EXPECT_EQ(mapped.commands, expected.commands);
  }
}

// Scripts rich in the bytes that are mapped, at every length around the wide
// mappers' steps and at every alignment, so that every position of every
// byte kind in a step and every length of tail is met.
TEST_P(ScriptMapperTest, MatchesTheTableAtEveryLengthAndAlignment) {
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
      const Mapped expected = MapByTable(script);
      const Mapped mapped = MapWith(GetParam(), script, static_cast<std::size_t>(round) % 32);
      ASSERT_EQ(mapped.bytes, expected.bytes) << "length " << length << " round " << round;
      ASSERT_EQ(mapped.commands, expected.commands) << "length " << length << " round " << round;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryPath, ScriptMapperTest, testing::ValuesIn(kAllScriptMappers),
                         [](const testing::TestParamInfo<ScriptMapper>& param) {
                           return std::string(ScriptMapperName(param.param));
                         });

TEST(ScriptMapperChoiceTest, TakesTheRequestedMapperWhenItCanRun) {
  for (ScriptMapper mapper : kAllScriptMappers) {
    const std::string name(ScriptMapperName(mapper));
    EXPECT_EQ(ScriptMapperNamed(name), mapper);
    const ScriptMapperChoice choice = ChooseScriptMapper(name.c_str());
    if (CanRunScriptMapper(mapper)) {
      EXPECT_EQ(choice.mapper, mapper) << name;
      EXPECT_EQ(choice.problem, "") << name;
    } else {
      EXPECT_TRUE(CanRunScriptMapper(choice.mapper)) << name;
      EXPECT_EQ(choice.problem, "ZELVA_SCRIPT_MAPPER=" + name +
                                    ": this processor cannot run it; using " +
                                    std::string(ScriptMapperName(choice.mapper)));
    }
  }
}

TEST(ScriptMapperChoiceTest, FallsBackToTheFastestRunnableMapper) {
  ScriptMapper fastest = ScriptMapper::kPortable;
  for (ScriptMapper mapper : kAllScriptMappers) {
    if (CanRunScriptMapper(mapper)) fastest = mapper;
  }
  for (const char* request : {static_cast<const char*>(nullptr), "", "AVX2", "neon"}) {
    const ScriptMapperChoice choice = ChooseScriptMapper(request);
    EXPECT_EQ(choice.mapper, fastest);
    const bool named = request != nullptr && *request != '\0';
    EXPECT_EQ(choice.problem.empty(), !named) << choice.problem;
  }
  EXPECT_EQ(ChooseScriptMapper("neon").problem,
            "ZELVA_SCRIPT_MAPPER=neon: unknown mapper (portable, sse2, avx2 or avx512); using " +
                std::string(ScriptMapperName(fastest)));
}

}  // namespace
}  // namespace zelva::scripts
