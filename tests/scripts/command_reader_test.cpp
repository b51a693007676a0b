#include "scripts/command_reader.h"

#include <gtest/gtest.h>

#include <climits>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

#include "scripts/byte_source.h"

namespace zelva {
namespace {

using scripts::TextReader;

class CommandReaderTest : public ::testing::Test {
 protected:
  scripts::TextReader& ReaderOver(const std::string& bytes) {
    bytes_ = bytes;
    reader_.emplace(std::make_unique<scripts::MemoryByteSource>(bytes_));
    return *reader_;
  }

  // What the reader still delivers after the read under test.
  std::string Rest() {
    std::string rest;
    for (int c = reader_->Peek(); c != scripts::TextReader::kEnd; c = reader_->Peek()) {
      rest += static_cast<char>(c);
      reader_->Skip();
    }
    return rest;
  }

 private:
  std::string bytes_;
  std::optional<scripts::TextReader> reader_;
};

struct NumberCase {
  const char* input;
  // The target's value before the read; input without digits, such as "abc", must leave it as it
  // was.
  std::int32_t before;
  std::int32_t after;
  const char* rest;
};

TEST_F(CommandReaderTest, ReadsNumbers) {
  const NumberCase cases[] = {
      {"123 x", 5, 123, " x"},
      {" \t\n -42", 5, -42, ""},
      {"+7)", 5, 7, ")"},
      {"010", 5, 8, ""},
      {"0777", 5, 511, ""},
      {"0x10", 5, 16, ""},
      {"0X1fz", 5, 31, "z"},
      {"-0x10", 5, -16, ""},
      {"08", 5, 0, "8"},
      {"09", 5, 0, "9"},
      {"0x", 5, 0, ""},
      {"0xg", 5, 0, "g"},
      {"0", 5, 0, ""},
      {"abc", 5, 5, "abc"},
      {"-x", 5, 5, "x"},  // the sign stays consumed
      {"", 5, 5, ""},
      {"   ", 5, 5, ""},
      {"1\r2", 5, 12, ""},      // CR is not there for the reader
      {"12\x1a" "3", 5, 12, ""},  // Ctrl-Z ends the data
      {"1234567 8", 5, 1234567, " 8"},
      {"12345678 9", 5, 12345678, " 9"},
      {"-9876543x", 5, -9876543, "x"},
      {"2147483647", 5, INT_MAX, ""},
      {"2147483648", 5, INT_MIN, ""},
      {"-2147483648", 5, INT_MIN, ""},
      {"4294967297", 5, 1, ""},
      {"0xffffffff", 5, -1, ""},
      {"99999999999999999999", 5, 1661992959, ""},  // the low 32 bits
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.input);
    scripts::TextReader& reader = ReaderOver(c.input);
    std::int32_t target = c.before;
    scripts::ReadNumber(reader, target);
    EXPECT_EQ(target, c.after);
    EXPECT_EQ(Rest(), c.rest);
  }
}

struct TokenCase {
  std::string input;
  bool found;
  // What the buffer holds afterwards; when no token is found, that is the old content.
  std::string token;
  std::string rest;
};

TEST_F(CommandReaderTest, ReadsTokens) {
  const TokenCase cases[] = {
      {"  f 10", true, "f", " 10"},
      {"\t\v\fforward\n10", true, "forward", "\n10"},
      {"a\rb c", true, "ab", " c"},
      {"last", true, "last", ""},
      {"", false, "old", ""},
      {" \r\n ", false, "old", ""},
      {"\x1a" "f", false, "old", ""},
      {std::string(300, 'a') + " 7", true, std::string(255, 'a'), " 7"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.input);
    scripts::TextReader& reader = ReaderOver(c.input);
    scripts::TokenBuffer token{};
    token[0] = 'o';
    token[1] = 'l';
    token[2] = 'd';
    EXPECT_EQ(scripts::ReadToken(reader, token), c.found);
    EXPECT_EQ(std::string(token.data()), c.token);
    EXPECT_EQ(Rest(), c.rest);
  }
}

// The replay keeps only a token's first byte; it consumes what ReadToken does.
TEST_F(CommandReaderTest, ReadsCommandsAsTheFirstByteOfTokens) {
  const TokenCase cases[] = {
      {"  f 10", true, "f", " 10"},
      {"\t\v\fforward\n10", true, "f", "\n10"},
      {"a\rb c", true, "a", " c"},
      {"last", true, "l", ""},
      {"", false, "o", ""},
      {" \r\n ", false, "o", ""},
      {"\x1a" "f", false, "o", ""},
      {std::string(300, 'a') + " 7", true, "a", " 7"},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.input);
    scripts::TextReader& reader = ReaderOver(c.input);
    char command = 'o';
    EXPECT_EQ(scripts::ReadCommand(reader, command), c.found);
    EXPECT_EQ(std::string(1, command), c.token);
    EXPECT_EQ(Rest(), c.rest);
  }
}

// The reader's buffer is refilled many times; nothing is lost at the seams.
TEST_F(CommandReaderTest, ReadsAcrossBufferRefills) {
  std::string data;
  for (int i = 0; i < 50000; ++i) data += "f\r\n" + std::to_string(i) + "\r\n";
  scripts::TextReader& reader = ReaderOver(data);
  scripts::TokenBuffer token{};
  for (int i = 0; i < 50000; ++i) {
    ASSERT_TRUE(scripts::ReadToken(reader, token));
    std::int32_t number = -1;
    scripts::ReadNumber(reader, number);
    ASSERT_EQ(number, i);
  }
  EXPECT_FALSE(scripts::ReadToken(reader, token));
}

// Runs of whitespace, tokens and numbers of every length end at every place
// in the reader's blocks; reading commands and numbers gives what reading
// tokens and numbers gives, read for read.
TEST_F(CommandReaderTest, CommandsAndTokensAgreeAcrossBufferRefills) {
  std::string data;
  for (int i = 0; i < 40000; ++i) {
    data += std::string(static_cast<std::size_t>(i % 5), i % 2 == 0 ? ' ' : '\t');
    data += std::string(static_cast<std::size_t>(1 + i % 9), static_cast<char>('a' + i % 26));
    data += i % 7 == 0 ? "\r\n" : " ";
    data += std::to_string(i * 7919 % 100003) + (i % 3 == 0 ? "\n" : "  ");
  }
  scripts::TextReader& tokens = ReaderOver(data);
  scripts::TextReader commands(std::make_unique<scripts::MemoryByteSource>(data));
  scripts::TokenBuffer token{};
  char command = 0;
  for (int i = 0; i < 40000; ++i) {
    ASSERT_TRUE(scripts::ReadToken(tokens, token));
    ASSERT_TRUE(scripts::ReadCommand(commands, command));
    ASSERT_EQ(command, token[0]) << i;
    std::int32_t fromTokens = -1;
    std::int32_t fromCommands = -2;
    scripts::ReadNumber(tokens, fromTokens);
    scripts::ReadNumber(commands, fromCommands);
    ASSERT_EQ(fromCommands, fromTokens) << i;
  }
  EXPECT_FALSE(scripts::ReadCommand(commands, command));
}

// A replay's reader takes the number of a common line ("\nf 100") together
// with its command; read as the dispatch loop reads (one number after l, r,
// p and f, three after c, none after other commands), it gives the plain
// readers' commands and numbers and stops where they stop, read for read:
// on common lines, on lines one byte off them (signs, leading zeros, long
// tokens, runs of whitespace, numbers ended by other bytes, a number left
// unread), and on numbers of 30 digits and more, which run across the
// seams of the reader's blocks.
TEST_F(CommandReaderTest, ReplayReaderReadsWhatThePlainReadersRead) {
  const char* const common[] = {"\nf %", "\nr %", "\nl %", "\np %",
                                "\nf 12345678901234567890123456789%"};
  const char* const others[] = {"\nc % % %", "\nq %",      "\nf  %",  "\nf\t%",   "\nf -%",
                                "\nf +%",    "\nf 0%",     "\nfd %",  "\n\nf %",  "f %",
                                "\nf %x",    "\nc %",      "\nc 0 %", "\nq\nf %", "\r\nf %\r\n",
                                "\nf 0x%",   "\nq %\nf  %"};
  std::string data;
  for (std::size_t i = 0; i < 60000; ++i) {
    const std::string shape =
        i % 20 == 0 ? others[(i / 20) % std::size(others)] : common[i % std::size(common)];
    const std::string number = std::to_string(1 + (i * 7919) % (i % 3 == 0 ? 99 : 2000000000));
    for (char c : shape) data += c == '%' ? number : std::string(1, c);
  }
  scripts::TextReader& plain = ReaderOver(data);
  scripts::TextReader replayed(std::make_unique<scripts::MemoryByteSource>(data));
  scripts::CommandLineReader reader(replayed);
  for (int read = 0;; ++read) {
    SCOPED_TRACE(read);
    char expected = 0;
    char command = 0;
    const bool more = scripts::ReadCommand(plain, expected);
    ASSERT_EQ(reader.ReadCommand(command), more);
    if (!more) break;
    ASSERT_EQ(command, expected);
    ASSERT_EQ(replayed.Consumed(), plain.Consumed());
    const int numbers = command == 'c' ? 3 : std::string("lrpf").find(command) != std::string::npos;
    for (int n = 0; n < numbers; ++n) {
      std::int32_t fromPlain = -1;
      std::int32_t fromReplay = -1;
      scripts::ReadNumber(plain, fromPlain);
      reader.ReadNumber(fromReplay);
      ASSERT_EQ(fromReplay, fromPlain);
      ASSERT_EQ(replayed.Consumed(), plain.Consumed());
    }
  }
}

}  // namespace
}  // namespace zelva
