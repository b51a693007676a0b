/*
 * Judges a finished number by the values Add gathered from its digits.
 */
#include "learner/number_text.h"

namespace zelva::learner {

bool NumberText::OctalChangesValue() const {
  return base_ == Base::kOctal && value_ != decimalValue_;
}

bool NumberText::Wraps() const {
  constexpr std::uint64_t kLargestPositive = 0x7FFFFFFF;
  // The negative limit is one higher: 2147483648 wraps, -2147483648 does not.
  return value_ > (negative_ ? kLargestPositive + 1 : kLargestPositive);
}

}  // namespace zelva::learner
