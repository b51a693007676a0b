#include "scripts/script_normaliser.h"

#include <algorithm>
#include <cstring>

#include "scripts/script_byte_mapping.h"

namespace zelva::scripts {
namespace {

constexpr unsigned char kEndOfText = 26;

}  // namespace

void ScriptNormaliser::Feed(std::span<const unsigned char> block, ByteSink& out) {
  while (!block.empty() && !textEnded_) {
    std::size_t size = std::min(block.size(), kPieceBytes);
    const unsigned char* const piece = block.data();
    block = block.subspan(size);
    if (const void* end = std::memchr(piece, kEndOfText, size)) {
      size = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - piece);
      textEnded_ = true;
    }
    MapPiece(piece, size, out);
  }
}

void ScriptNormaliser::MapPiece(const unsigned char* piece, std::size_t size, ByteSink& out) {
  unsigned char* const output = OutputFor(size);
  const scripts::MappedBlock mapped = scripts::MapScriptBytes(piece, size, output);
  commands_ += mapped.commands;
  out.Write(output, mapped.written);
}

// Room for a piece of `size` bytes. Left uninitialised: every byte is written
// before it is read, and filling megabytes per script would cost more than
// normalising a small one.
unsigned char* ScriptNormaliser::OutputFor(std::size_t size) {
  const std::size_t needed = 2 * size + scripts::kMappingSlack;
  if (outputBytes_ < needed) {
    output_.reset(new unsigned char[needed]);
    outputBytes_ = needed;
  }
  return output_.get();
}

}  // namespace zelva::scripts
