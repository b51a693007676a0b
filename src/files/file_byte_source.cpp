/*
 * Passes each read to the descriptor, returning its count, zero included, and turning a negative
 * result into an exception.
 */
#include "files/file_byte_source.h"

#include "common/exception.h"

namespace zelva::files {

std::size_t FileByteSource::Read(unsigned char* buffer, std::size_t size) {
  const long got = ReadSome(file_.Get(), buffer, size);
  if (got < 0) throw common::Exception("Cannot read file " + path_);
  return static_cast<std::size_t>(got);
}

}  // namespace zelva::files
