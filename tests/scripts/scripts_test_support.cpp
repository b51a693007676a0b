/*
 * Gives each test its own directory under the system's temporary folder, and writes and reads
 * whole files there as unchanged bytes.
 */
#include "scripts_test_support.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>

namespace zelva::testing {

void TempDirTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelva-scripts-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real path.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
}

void TempDirTest::TearDown() {
  std::error_code ignored;
  // Without owner rights, which a test may have taken away, the directory could not be emptied.
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

void TempDirTest::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good());
}

std::string TempDirTest::ReadFile(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zelva::testing
