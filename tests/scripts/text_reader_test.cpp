// The text rules hold however a source hands out its bytes, and a source's
// read error reaches the reader's caller as the source threw it.
#include "scripts/text_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>

#include "common/exception.h"
#include "scripts/byte_source.h"

namespace zelva {
namespace {

using scripts::TextReader;

// Hands out at most `step` bytes per read, then fails if told to.
class TricklingSource final : public scripts::ByteSource {
 public:
  TricklingSource(std::string bytes, std::size_t step, bool failAtEnd = false)
      : bytes_(std::move(bytes)), step_(step), failAtEnd_(failAtEnd) {}

  std::size_t Read(unsigned char* buffer, std::size_t size) override {
    const std::size_t count = std::min({size, step_, bytes_.size() - at_});
    if (count == 0 && failAtEnd_) throw common::Exception("Cannot read file trickle");
    std::memcpy(buffer, bytes_.data() + at_, count);
    at_ += count;
    return count;
  }

 private:
  std::string bytes_;
  std::size_t step_;
  bool failAtEnd_;
  std::size_t at_ = 0;
};

std::string Delivered(scripts::TextReader& reader) {
  std::string text;
  for (int c = reader.Peek(); c != scripts::TextReader::kEnd; c = reader.Peek()) {
    text += static_cast<char>(c);
    reader.Skip();
  }
  return text;
}

TEST(TextReaderTest, AppliesTheTextRulesWhateverTheSourcesReads) {
  struct Case {
    std::string bytes;
    std::string text;
  };
  const Case cases[] = {
      {"f 10\r\nl 90\r\n", "f 10\nl 90\n"},
      {"a\r\r\rb", "ab"},
      {"f 1\r\n\x1a" "f 2\r\n", "f 1\n"},
      {"\x1a", ""},
      {"", ""},
      {std::string(40000, 'x') + "\r\n\x1a" + "y", std::string(40000, 'x') + "\n"},
  };
  for (const Case& c : cases) {
    for (const std::size_t step : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{1} << 20}) {
      SCOPED_TRACE(::testing::Message() << c.bytes.substr(0, 20) << " step " << step);
      scripts::TextReader reader(std::make_unique<TricklingSource>(c.bytes, step));
      EXPECT_EQ(Delivered(reader), c.text);
    }
  }
}

TEST(TextReaderTest, PassesTheSourcesReadErrorOn) {
  scripts::TextReader reader(std::make_unique<TricklingSource>("f 1\r\n", 2, true));
  try {
    Delivered(reader);
    FAIL() << "the read error was lost";
  } catch (const common::Exception& error) {
    EXPECT_STREQ(error.what(), "Cannot read file trickle");
  }
}

// A byte 26 ends the text for good: the source is not read past it.
TEST(TextReaderTest, StopsReadingTheSourceAtAByte26) {
  scripts::TextReader reader(std::make_unique<TricklingSource>("f 1\x1a", 8, true));
  EXPECT_EQ(Delivered(reader), "f 1");
  EXPECT_EQ(reader.Peek(), scripts::TextReader::kEnd);
}

}  // namespace
}  // namespace zelva
