#pragma once

#include <cstdint>

#include "check/short_text.h"

namespace zelva::check {

// What the bytes that one number read consumed say about the number: they
// are given, one by one, by the reader itself, so this only interprets text
// whose extent is already decided.
class NumberText {
 public:
  void Add(unsigned char byte);

  const ShortText& Text() const { return text_; }
  bool HasDigits() const { return digits_ > 0; }
  // A leading 0 made the number octal, and that changed its value.
  bool OctalChangesValue() const;
  // The written value lies outside the 32-bit signed range, so it wrapped.
  bool Wraps() const;

 private:
  enum class Base { kUndecided, kDecimal, kOctal, kHex };
  static constexpr std::uint64_t kSaturated = UINT64_C(1) << 40;

  static void Accumulate(std::uint64_t& value, unsigned base, unsigned digit);

  ShortText text_;
  Base base_ = Base::kUndecided;
  bool negative_ = false;
  bool leadingZero_ = false;
  std::uint64_t digits_ = 0;
  std::uint64_t value_ = 0;          // in the base the reader used
  std::uint64_t decimalValue_ = 0;   // the same digits read as decimal
};

}  // namespace zelva::check
