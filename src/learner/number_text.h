#pragma once

#include <cstdint>

#include "learner/short_text.h"

namespace zelva::learner {

// What the bytes that one number read consumed say about the number: they
// are given, one by one, by the reader itself, so this only interprets text
// whose extent is already decided.
class NumberText {
 public:
  void Add(unsigned char byte);

  const ShortText& Text() const { return text_; }
  // A leading 0 made the number octal, and that changed its value.
  bool OctalChangesValue() const;
  // The written value lies outside the 32-bit signed range, so it wrapped.
  bool Wraps() const;

 private:
  enum class Base { kUndecided, kDecimal, kOctal, kHex };
  static constexpr std::uint64_t kSaturated = UINT64_C(1) << 40;

  static void Accumulate(std::uint64_t& value, unsigned base, unsigned digit) {
    value = value * base + digit;
    if (value > kSaturated) value = kSaturated;  // enough to tell that it wraps
  }

  ShortText text_;
  Base base_ = Base::kUndecided;
  bool negative_ = false;
  bool leadingZero_ = false;
  std::uint64_t digits_ = 0;
  std::uint64_t value_ = 0;         // in the base the reader used
  std::uint64_t decimalValue_ = 0;  // the same digits read as decimal
};

// Called for every byte of every number: inline, as most numbers are short.
inline void NumberText::Add(unsigned char byte) {
  text_.Append(byte);
  if (digits_ == 0 && base_ == Base::kUndecided && (byte == '-' || byte == '+')) {
    negative_ = byte == '-';
    return;
  }
  if (leadingZero_ && digits_ == 1 && base_ == Base::kUndecided && (byte == 'x' || byte == 'X')) {
    base_ = Base::kHex;
    return;
  }
  unsigned digit = 0;
  if (byte >= '0' && byte <= '9')
    digit = byte - '0';
  else if (byte >= 'a' && byte <= 'f')
    digit = byte - 'a' + 10u;
  else if (byte >= 'A' && byte <= 'F')
    digit = byte - 'A' + 10u;
  if (digits_ == 0 && byte == '0') leadingZero_ = true;
  if (base_ == Base::kUndecided && digits_ == 1)
    base_ = leadingZero_ ? Base::kOctal : Base::kDecimal;
  ++digits_;
  const unsigned base = base_ == Base::kHex ? 16 : base_ == Base::kOctal ? 8 : 10;
  Accumulate(value_, base, digit);
  if (digit < 10) Accumulate(decimalValue_, 10, digit);
}

}  // namespace zelva::learner
