// The normaliser on bytes in memory: what each script becomes, however it is
// cut into blocks (a cut inside a CR LF, before a ")" that becomes two bytes,
// around a byte 26), and with one sink write per piece of a large block.
#include "scripts/script_normaliser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "scripts/byte_sink.h"

namespace zelva {
namespace {

using namespace std::string_literals;

std::span<const unsigned char> Bytes(const std::string& text, std::size_t from, std::size_t size) {
  return {reinterpret_cast<const unsigned char*>(text.data()) + from, size};
}

struct Normalised {
  std::string commands;
  std::uint32_t count;
};

// Feeds the script cut at each of `cuts` (offsets in increasing order).
Normalised NormaliseInBlocks(const std::string& script, const std::vector<std::size_t>& cuts) {
  scripts::ScriptNormaliser normaliser;
  std::string commands;
  scripts::StringByteSink sink(commands);
  std::size_t from = 0;
  for (const std::size_t cut : cuts) {
    normaliser.Feed(Bytes(script, from, cut - from), sink);
    from = cut;
  }
  normaliser.Feed(Bytes(script, from, script.size() - from), sink);
  return {commands, normaliser.CommandCount()};
}

struct MappingCase {
  std::string script;
  std::string commands;
  std::uint32_t count;
};

TEST(ScriptNormaliserTest, MapsEveryScriptAlikeWhereverItIsCut) {
  const MappingCase cases[] = {
      {"", "", 0},
      {"f(100)", "f 100\r\n", 1},
      {"f ( 1 0 0 )", "f 100\r\n", 1},
      {"p(2) f(100) c(255, 0, 0)", "p 2\r\nf 100\r\nc 255 0 0\r\n", 3},
      {"f(1)\r\nr(2)\r\n", "f 1\r\nr 2\r\n", 2},
      {"f(1\r0)\rr(2)", "f 10\r\nr 2\r\n", 2},
      {"f(1)\x1a" "f(2)", "f 1\r\n", 1},
      {"\x1a)", "", 0},
      {"f(1))\x1a\x1a)", "f 1\r\n\r\n", 2},
      {"f(\xff" "1)", "f \xff" "1\r\n", 1},
      {"a\0b)"s, "a\0b\r\n"s, 1},
      {")))", "\r\n\r\n\r\n", 3},
      {"f(10) f(20", "f 10\r\nf 20", 1},
  };
  for (const MappingCase& c : cases) {
    SCOPED_TRACE(c.script);
    const Normalised whole = NormaliseInBlocks(c.script, {});
    EXPECT_EQ(whole.commands, c.commands);
    EXPECT_EQ(whole.count, c.count);
    for (std::size_t cut = 0; cut <= c.script.size(); ++cut) {
      const Normalised halves = NormaliseInBlocks(c.script, {cut});
      EXPECT_EQ(halves.commands, c.commands) << "cut at " << cut;
      EXPECT_EQ(halves.count, c.count) << "cut at " << cut;
    }
    std::vector<std::size_t> everyByte;
    for (std::size_t at = 1; at < c.script.size(); ++at) everyByte.push_back(at);
    EXPECT_EQ(NormaliseInBlocks(c.script, everyByte).commands, c.commands);
  }
}

// Records the size of every write it is given.
class WriteSizes final : public scripts::ByteSink {
 public:
  void Write(const unsigned char*, std::size_t size) override { sizes.push_back(size); }
  std::vector<std::size_t> sizes;
};

// A block of any size is mapped a piece at a time, so that the normaliser's
// memory stays bounded; each piece is one write, even one that maps to
// nothing, so that a writer can check its limits before every piece.
TEST(ScriptNormaliserTest, WritesOnePieceAtATime) {
  const std::size_t piece = scripts::ScriptNormaliser::kPieceBytes;
  std::string script(2 * piece + 10, ' ');
  script[0] = ')';
  script[piece + 1] = ')';
  script[2 * piece + 5] = 26;
  scripts::ScriptNormaliser normaliser;
  WriteSizes sink;
  normaliser.Feed(Bytes(script, 0, script.size()), sink);
  EXPECT_EQ(sink.sizes, (std::vector<std::size_t>{2, 2, 0}));
  EXPECT_EQ(normaliser.CommandCount(), 2u);
  EXPECT_TRUE(normaliser.TextEnded());
  normaliser.Feed(Bytes("f(1)", 0, 4), sink);
  EXPECT_EQ(sink.sizes.size(), 3u);
}

}  // namespace
}  // namespace zelva
