#include "page_file.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/exception.h"

namespace {

// The worker keeps the File as Module.pageFile. A read that fails keeps the
// browser's error as Module.pageFileFailure for the worker's answer.
EM_JS(double, zelva_page_file_size, (), { return Module.pageFile ? Module.pageFile.size : 0; });

EM_JS(std::int32_t, zelva_page_file_read, (double offset, std::uint8_t* buffer, std::uint32_t size), {
  try {
    const part = Module.pageFile.slice(offset, offset + size);
    // As a string, one character a byte: the collector reclaims strings as
    // it goes, while the memory of an ArrayBuffer per block piles up for
    // many blocks before it is collected (a hundred megabytes and more for
    // a large script).
    const read = new FileReaderSync().readAsBinaryString(part);
    const length = read.length;
    const into = HEAPU8.subarray(buffer, buffer + length);
    for (let i = 0; i < length; ++i) into[i] = read.charCodeAt(i);
    return length;
  } catch (failure) {
    Module.pageFileFailure = failure || new Error('unknown failure');
    return -1;
  }
});

// Every read through the browser costs the same whatever its size, so the
// file is read in large blocks; one block is held at a time.
constexpr std::uint32_t kBlock = 1u << 20;

class PageFileSource final : public zelva::scripts::ByteSource {
 public:
  PageFileSource() : size_(zelva_page_file_size()) {}

  std::size_t Read(unsigned char* buffer, std::size_t size) override {
    if (at_ == block_.size()) ReadBlock();
    const std::size_t count = std::min(size, block_.size() - at_);
    std::copy_n(block_.data() + at_, count, buffer);
    at_ += count;
    return count;
  }

 private:
  void ReadBlock() {
    const double left = size_ - offset_;
    block_.resize(static_cast<std::size_t>(std::min(left, static_cast<double>(kBlock))));
    at_ = 0;
    if (block_.empty()) return;
    const std::int32_t got = zelva_page_file_read(offset_, block_.data(), static_cast<std::uint32_t>(block_.size()));
    // A file that shrank or went away while it was read is no script one can trust.
    if (got != static_cast<std::int32_t>(block_.size()))
      throw zelva::common::Exception("Cannot read file");
    offset_ += static_cast<double>(got);
  }

  double size_;
  double offset_ = 0;
  std::vector<std::uint8_t> block_;
  std::size_t at_ = 0;
};

}  // namespace

namespace zelva::web {

std::unique_ptr<scripts::ByteSource> PageFile::Open() const {
  return std::make_unique<PageFileSource>();
}

}  // namespace zelva::web
