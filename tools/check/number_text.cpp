/*
 * Interprets one number's text byte by byte: Add works out the sign and base and keeps two values,
 * one in that base and one in decimal, which the queries compare or hold against the 32-bit range.
 */
#include "check/number_text.h"

namespace zelva::check {

void NumberText::Accumulate(std::uint64_t& value, unsigned base, unsigned digit) {
  value = value * base + digit;
  // The cap keeps the next step inside 64 bits, and a capped value times any base used here goes
  // straight back to the cap.
  if (value > kSaturated) value = kSaturated;  // enough to tell that it wraps
}

void NumberText::Add(unsigned char byte) {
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
  if (byte >= '0' && byte <= '9') digit = byte - '0';
  else if (byte >= 'a' && byte <= 'f') digit = byte - 'a' + 10u;
  else if (byte >= 'A' && byte <= 'F') digit = byte - 'A' + 10u;
  if (digits_ == 0 && byte == '0') leadingZero_ = true;
  // The second digit settles the base, so a lone 0 stays undecided; "017" gives 15 in octal
  // against 17.
  if (base_ == Base::kUndecided && digits_ == 1) base_ = leadingZero_ ? Base::kOctal : Base::kDecimal;
  ++digits_;
  const unsigned base = base_ == Base::kHex ? 16 : base_ == Base::kOctal ? 8 : 10;
  Accumulate(value_, base, digit);
  if (digit < 10) Accumulate(decimalValue_, 10, digit);
}

bool NumberText::OctalChangesValue() const {
  return base_ == Base::kOctal && value_ != decimalValue_;
}

bool NumberText::Wraps() const {
  constexpr std::uint64_t kLargestPositive = 0x7FFFFFFF;
  return value_ > (negative_ ? kLargestPositive + 1 : kLargestPositive);
}

}  // namespace zelva::check
