// A file's bytes as a source: the whole file, then the end; a descriptor that
// cannot be read names the file, as every reader's message did before.
#include "files/file_byte_source.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <string>

#include "common/exception.h"
#include "temp_folder_fixture.h"

namespace zelva::files {
namespace {

class FileByteSourceTest : public testing::TempFolderTest {
 protected:
  FileByteSourceTest() : TempFolderTest("zelva-files") {}
};

TEST_F(FileByteSourceTest, DeliversTheFileThenTheEnd) {
  WriteFile("data.txt", "f 10\r\n");
  FileByteSource source(OpenForReading(PathOf("data.txt")), PathOf("data.txt"));
  unsigned char buffer[4];
  ASSERT_EQ(source.Read(buffer, sizeof buffer), 4u);
  EXPECT_EQ(std::string(buffer, buffer + 4), "f 10");
  ASSERT_EQ(source.Read(buffer, sizeof buffer), 2u);
  EXPECT_EQ(source.Read(buffer, sizeof buffer), 0u);
}

TEST_F(FileByteSourceTest, NamesTheFileItCannotRead) {
  // A folder opens for reading, but read(2) refuses it.
  FileByteSource source(UniqueFd(::open(PathOf(".").c_str(), O_RDONLY | O_CLOEXEC)), "x.txt");
  unsigned char buffer[4];
  try {
    source.Read(buffer, sizeof buffer);
    FAIL() << "no read error";
  } catch (const common::Exception& error) {
    EXPECT_STREQ(error.what(), "Cannot read file x.txt");
  }
}

}  // namespace
}  // namespace zelva::files
