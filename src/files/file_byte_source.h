#pragma once

#include <string>
#include <utility>

#include "files/posix_file.h"
#include "scripts/byte_source.h"

namespace zelva::files {

// The bytes of an open file, read through its own descriptor, so that the
// source reads on in whatever the file holds when it is read (a command file
// rewritten in place under a replay included).
class FileByteSource final : public scripts::ByteSource {
 public:
  // path only names the file in the message of a read error.
  FileByteSource(UniqueFd file, std::string path)
      : file_(std::move(file)), path_(std::move(path)) {}

  // Throws zelva::Exception "Cannot read file PATH" when read(2) fails.
  std::size_t Read(unsigned char* buffer, std::size_t size) override;

 private:
  UniqueFd file_;
  std::string path_;
};

}  // namespace zelva::files
