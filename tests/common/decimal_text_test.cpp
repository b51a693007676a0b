#include "common/decimal_text.h"

#include <cstdint>
#include <limits>

namespace zelva {
namespace {

// Checked where the text is made: a wrong digit or length fails the build.
static_assert(common::kDecimalText<0> == "0");
static_assert(common::kDecimalText<7> == "7");
static_assert(common::kDecimalText<10> == "10");
static_assert(common::kDecimalText<1000000> == "1000000");
static_assert(common::kDecimalText<-1> == "-1");
static_assert(common::kDecimalText<-2147483648LL> == "-2147483648");
static_assert(common::kDecimalText<std::numeric_limits<std::int64_t>::max()> ==
              "9223372036854775807");
static_assert(common::kDecimalText<std::numeric_limits<std::int64_t>::min()> ==
              "-9223372036854775808");

}  // namespace
}  // namespace zelva
