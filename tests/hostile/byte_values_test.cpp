// Every byte value, 0 to 255, in a command's name and in its number: the
// script goes through the normaliser and the replay, and each value lands in
// the class of behaviour its rules give it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hostile_support.h"
#include "files/normalise_script.h"

namespace zelva::hostile {
namespace {

class ByteValuesTest : public HostileTest {
 protected:
  std::vector<std::string> NormaliseAndReplay(const std::string& script) {
    WriteFile("script.txt", script);
    std::int32_t count = 0;
    files::NormaliseScript(PathOf("script.txt"), count, PathOf("data.txt"));
    // One surface for every case, its pen as wide as a new surface's.
    surface_.SetPenWidth(1);
    return ReplayFile(PathOf("data.txt"), count, surface_);
  }

 private:
  surface::DrawingSurface surface_;
};

bool IsReaderWhitespace(int byte) {
  return byte == ' ' || (byte >= 9 && byte <= 13);
}

// The calls for "p(1)" + byte + "(5)f(10)": the byte becomes the front of the
// name of the command that takes 5.
std::vector<std::string> ExpectedForName(int byte) {
  const std::string tenUp = "line-to 350 340";
  switch (byte) {
    case 26:
      return TraceAfterPen(1, {});  // the script ends right after p(1)
    case 'f':
      return TraceAfterPen(1, {"line-to 350 345", "line-to 350 335"});
    case 'p':
      return TraceAfterPen(1, {"pen-style solid", "pen-width 5", "line-to 350 340"});
    case 'l':  // a heading of -95 or -85: off the axes, so truncated
      return TraceAfterPen(1, {"line-to 350 341"});
    case 'r':
      return TraceAfterPen(1, {"line-to 350 341"});
    case 'c':  // red 5; green and blue fail on the "f" and it is read next
      return TraceAfterPen(1, {"pen-colour 5", tenUp});
    default:
      break;
  }
  // Dropped, turned into a separator or whitespace: the 5 alone does nothing
  // and the forward move follows.
  if (byte == '(' || byte == ',' || byte == ')' || IsReaderWhitespace(byte)) {
    return TraceAfterPen(1, {tenUp});
  }
  // An unknown name reads no number, so the 5 takes the forward move's
  // dispatch, and the count of three is used up before it.
  return TraceAfterPen(1, {});
}

// The calls for "p(1)f(" + byte + "9)": the byte starts the forward move's
// number.
std::vector<std::string> ExpectedForNumberStart(int byte) {
  auto upBy = [](int pixels) {
    return TraceAfterPen(1, {"line-to 350 " + std::to_string(350 - pixels)});
  };
  if (byte == 26) return TraceAfterPen(1, {});
  if (byte == '-') return upBy(-9);
  if (byte == '0') return upBy(0);  // octal "0", the 9 is left over
  if (byte >= '1' && byte <= '9') return upBy((byte - '0') * 10 + 9);
  if (byte == '+' || byte == '(' || byte == ',' || byte == ')' || IsReaderWhitespace(byte)) {
    return upBy(9);
  }
  // No digit: the number keeps the 1 that p(1) read.
  return upBy(1);
}

TEST_F(ByteValuesTest, EveryByteInFrontOfAName) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const std::string script = "p(1)" + std::string(1, static_cast<char>(byte)) + "(5)f(10)";
    EXPECT_EQ(NormaliseAndReplay(script), ExpectedForName(byte));
  }
}

TEST_F(ByteValuesTest, EveryByteAtTheStartOfANumber) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const std::string script = "p(1)f(" + std::string(1, static_cast<char>(byte)) + "9)";
    EXPECT_EQ(NormaliseAndReplay(script), ExpectedForNumberStart(byte));
  }
}

TEST_F(ByteValuesTest, EveryByteAfterANumber) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE("byte " + std::to_string(byte));
    const std::string script = "p(1)f(12" + std::string(1, static_cast<char>(byte)) + ")";
    // A Ctrl-Z drops the ")" and with it the forward move's count.
    const std::vector<std::string> expected =
        byte == 26 ? TraceAfterPen(1, {})
        : byte >= '0' && byte <= '9'
            ? TraceAfterPen(1, {"line-to 350 " + std::to_string(350 - 120 - (byte - '0'))})
            : TraceAfterPen(1, {"line-to 350 338"});
    EXPECT_EQ(NormaliseAndReplay(script), expected);
  }
}

}  // namespace
}  // namespace zelva::hostile
