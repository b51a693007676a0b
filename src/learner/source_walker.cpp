/*
 * Maps each script byte to what a reader of the command file receives for it, and feeds the walker
 * the script block by block. The table is what lets Advance turn command-file offsets into script
 * positions. Refill makes the text end at the first byte 26 and remembers whether more followed.
 */
#include "learner/source_walker.h"

#include <cstring>

#include "common/exception.h"
#include "scripts/script_byte_mapping.h"

namespace zelva::learner {
namespace {

constexpr std::size_t kBlock = 64 * 1024;
constexpr unsigned char kCarriageReturn = 13;

std::array<DeliveredBytes, 256> BuildDeliveredByteTable() {
  std::array<DeliveredBytes, 256> table{};
  // Each byte is mapped alone, so the table holds only while a byte's mapping does not depend on
  // its neighbours.
  for (unsigned value = 0; value < 256; ++value) {
    const auto byte = static_cast<unsigned char>(value);
    std::array<unsigned char, 2 + scripts::kMappingSlack> written{};
    const scripts::MappedBlock mapped = scripts::MapScriptBytesPlain(&byte, 1, written.data());
    DeliveredBytes& out = table[value];
    out.endsCommand = mapped.commands != 0;
    for (std::size_t i = 0; i < mapped.written; ++i) {
      if (written[i] == kCarriageReturn) continue;  // reading as text drops it
      if (out.count == out.bytes.size())
        throw common::Exception("the byte mapping grew beyond two bytes");
      out.bytes[out.count++] = written[i];
    }
  }
  return table;
}

}  // namespace

const std::array<DeliveredBytes, 256>& DeliveredByteTable() {
  static const std::array<DeliveredBytes, 256> table = BuildDeliveredByteTable();
  return table;
}

SourceWalker::SourceWalker(scripts::ByteSource& script)
    : table_(&DeliveredByteTable()), script_(script), buffer_(new unsigned char[kBlock]) {}

bool SourceWalker::Refill() {
  if (ended_) return false;
  at_ = 0;
  filled_ = ReadScript(buffer_.get(), kBlock);
  if (filled_ == 0) {
    ended_ = true;
    return false;
  }
  if (const void* end = std::memchr(buffer_.get(), kEndOfText, filled_)) {
    const auto cut =
        static_cast<std::size_t>(static_cast<const unsigned char*>(end) - buffer_.get());
    // When byte 26 is the last in the block, one more byte is read to see whether text follows; it
    // may overwrite the buffer at cut, which is no longer part of the text.
    bytesAfterCtrlZ_ = cut + 1 < filled_ || ReadScript(buffer_.get() + cut, 1) > 0;
    filled_ = cut;
    ended_ = endedByCtrlZ_ = true;
  }
  // filled_ is 0 here only if byte 26 came first; ended_ is then set, so the second call returns
  // false at once.
  return filled_ > 0 || Refill();
}

// The script was read once already, to make the command file: failing now
// is failing to read it again, whatever the source says.
std::size_t SourceWalker::ReadScript(unsigned char* buffer, std::size_t size) {
  try {
    return script_.Read(buffer, size);
  } catch (const common::Exception&) {
    throw common::Exception("cannot read the script again");
  }
}

}  // namespace zelva::learner
