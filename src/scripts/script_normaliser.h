#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "scripts/byte_sink.h"

namespace zelva::scripts {

// Turns a script into the bytes of its command file, one command per CR LF
// line: blanks dropped, "(" and "," made spaces, ")" made CR LF, every other
// byte copied; a byte 26 ends the text, and nothing from it on is data. The
// script may come in blocks of any size, cut anywhere: every byte maps on its
// own, so a cut changes nothing. Memory stays bounded whatever the script's
// size, as a block is mapped a piece at a time.
class ScriptNormaliser {
 public:
  // The most script bytes mapped at once: one Write to the sink each.
  static constexpr std::size_t kPieceBytes = std::size_t{1} << 20;

  // Maps the block and writes what it becomes to `out`, one Write per piece
  // of at most kPieceBytes (a piece may become no bytes at all). Bytes fed
  // after the text has ended are ignored.
  void Feed(std::span<const unsigned char> block, ByteSink& out);

  // Whether a byte 26 has ended the text: no later byte is data.
  bool TextEnded() const { return textEnded_; }

  // The ")" bytes fed so far: the commands of the command file, counted in
  // 32 bits and wrapping like every counter of the program.
  std::uint32_t CommandCount() const { return commands_; }

 private:
  void MapPiece(const unsigned char* piece, std::size_t size, ByteSink& out);
  unsigned char* OutputFor(std::size_t size);

  std::unique_ptr<unsigned char[]> output_;
  std::size_t outputBytes_ = 0;
  std::uint32_t commands_ = 0;
  bool textEnded_ = false;
};

}  // namespace zelva::scripts
