// Drives the token and number readers over arbitrary data and compares every
// result with a small model of the reading rules written here from scratch.
//
// Input layout: byte 0 gives the number n (1 to 8) of plan bytes that follow;
// each plan byte picks a token read (even) or a number read (odd), and the
// plan repeats until the data is used up. The rest of the input is the data.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/file_byte_source.h"
#include "fuzz_file.h"
#include "scripts/command_reader.h"
#include "scripts/text_reader.h"

namespace {

using zelva::fuzz::Check;
using zelva::scripts::TextReader;

// The data as a text reader delivers it: no CR, nothing from byte 26 on.
std::vector<std::uint8_t> AsText(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> text;
  for (std::size_t i = 0; i < size && data[i] != 26; ++i) {
    if (data[i] != '\r') text.push_back(data[i]);
  }
  return text;
}

class ReaderModel {
 public:
  explicit ReaderModel(std::vector<std::uint8_t> text) : text_(std::move(text)) {}

  int Peek() const { return at_ < text_.size() ? text_[at_] : TextReader::kEnd; }

  // The token's text, or false when only whitespace was left.
  bool ReadToken(std::string& token) {
    SkipWhitespace();
    if (at_ == text_.size()) return false;
    token.clear();
    for (; at_ < text_.size() && !IsWhitespace(text_[at_]); ++at_) {
      if (token.size() < 255) token += static_cast<char>(text_[at_]);
    }
    return true;
  }

  void ReadNumber(std::int32_t& target) {
    SkipWhitespace();
    bool negative = false;
    if (Peek() == '+' || Peek() == '-') negative = text_[at_++] == '-';
    std::uint32_t value = 0;
    if (Peek() == '0') {
      ++at_;
      if (Peek() == 'x' || Peek() == 'X') {
        ++at_;
        Digits(16, value);
      } else {
        Digits(8, value);
      }
    } else if (Digits(10, value) == 0) {
      return;
    }
    target = static_cast<std::int32_t>(negative ? 0u - value : value);
  }

 private:
  static bool IsWhitespace(int c) { return c == 32 || (c >= 9 && c <= 13); }

  void SkipWhitespace() {
    while (at_ < text_.size() && IsWhitespace(text_[at_])) ++at_;
  }

  static std::uint32_t DigitValue(std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10u;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10u;
    return 99;
  }

  std::size_t Digits(std::uint32_t base, std::uint32_t& value) {
    std::size_t count = 0;
    for (; at_ < text_.size() && DigitValue(text_[at_]) < base; ++at_, ++count) {
      value = value * base + DigitValue(text_[at_]);
    }
    return count;
  }

  std::vector<std::uint8_t> text_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t planSize = std::min<std::size_t>(data[0] % 8 + 1, size - 1);
  if (planSize == 0) return 0;
  const std::uint8_t* plan = data + 1;
  const std::uint8_t* body = data + 1 + planSize;
  const std::size_t bodySize = size - 1 - planSize;

  const zelva::fuzz::MemoryFile file(body, bodySize);
  TextReader reader(std::make_unique<zelva::files::FileByteSource>(
      zelva::files::OpenForReading(file.Path()), file.Path()));
  ReaderModel model(AsText(body, bodySize));

  zelva::scripts::TokenBuffer token{};
  std::string modelToken;
  // The number keeps its value over failed reads, so start from a telling one.
  std::int32_t number = 0x5A5A5A5A;
  std::int32_t modelNumber = number;
  // Each read takes at least one byte or fails; a failed number read can
  // repeat, so allow a read per byte per plan step and a few at the end.
  const std::size_t reads = (bodySize + 2) * planSize + 4;
  for (std::size_t i = 0; i < reads; ++i) {
    if (plan[i % planSize] % 2 == 0) {
      const bool got = zelva::scripts::ReadToken(reader, token);
      Check(got == model.ReadToken(modelToken), "ReadToken reported a different end");
      if (got) {
        // The token may hold NUL bytes of its own: compare by the model's length.
        Check(std::memcmp(token.data(), modelToken.data(), modelToken.size()) == 0 &&
                  token[modelToken.size()] == '\0',
              "ReadToken read another token");
      }
    } else {
      zelva::scripts::ReadNumber(reader, number);
      model.ReadNumber(modelNumber);
      Check(number == modelNumber, "ReadNumber read another value");
    }
    Check(reader.Peek() == model.Peek(), "the readers stopped at different places");
  }
  return 0;
}
