#include "files/write_all.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <string>
#include <vector>

namespace zelva::files {
namespace {

// A scripted write(2): each call takes the next step; a step > 0 writes up to
// that many bytes, 0 writes none, and a step < 0 fails with errno -step.
std::vector<long> steps;
std::size_t nextStep = 0;
std::string received;

ssize_t ScriptedWrite(int, const void* data, std::size_t count) {
  // Once the steps run out, a call accepts up to 1 MiB, so the rest of the ten bytes goes through
  // at once.
  const long step = nextStep < steps.size() ? steps[nextStep++] : 1 << 20;
  if (step < 0) {
    errno = static_cast<int>(-step);
    return -1;
  }
  const std::size_t size = std::min(count, static_cast<std::size_t>(step));
  received.append(static_cast<const char*>(data), size);
  return static_cast<ssize_t>(size);
}

struct WriteCase {
  const char* name;
  std::vector<long> steps;
  bool written;
  int error;  // errno after a failure
  std::string received;
};

// Test names that stay the same from build to build.
void PrintTo(const WriteCase& c, std::ostream* out) { *out << c.name; }

class WriteAllTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteAllTest, WritesEveryByteOrSaysWhyNot) {
  steps = GetParam().steps;
  nextStep = 0;
  received.clear();
  // A zero-byte step leaves errno alone, so the EIO that NoProgress expects must come from
  // WriteAll.
  errno = 0;
  const std::string bytes = "0123456789";
  EXPECT_EQ(WriteAll(3, bytes.data(), bytes.size(), ScriptedWrite), GetParam().written);
  if (!GetParam().written) {
    EXPECT_EQ(errno, GetParam().error);
  }
  EXPECT_EQ(received, GetParam().received);
}

// ShortWrites accepts 3, 1 and 4 bytes, then the last 2 in a fourth call. EINTR is retried from
// the same position.
INSTANTIATE_TEST_SUITE_P(
    Writes, WriteAllTest,
    ::testing::Values(WriteCase{"AtOnce", {}, true, 0, "0123456789"},
                      WriteCase{"ShortWrites", {3, 1, 4}, true, 0, "0123456789"},
                      WriteCase{"InterruptedThenWritten", {-EINTR, 4, -EINTR}, true, 0, "0123456789"},
                      WriteCase{"DiskFullMidway", {4, -ENOSPC}, false, ENOSPC, "0123"},
                      WriteCase{"NoProgress", {2, 0}, false, EIO, "01"}),
    [](const ::testing::TestParamInfo<WriteCase>& param) { return param.param.name; });

}  // namespace
}  // namespace zelva::files
