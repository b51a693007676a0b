// Describes the drawing of arbitrary command-file bytes: the canvas that
// records what a replay draws, the closed shapes its lines form and the
// sentences made of them, with a command count, a move limit and the marker
// option taken from the first bytes of the input.
//
// Input layout: bytes 0-3 the command count, 4-7 the move limit (both
// little-endian), byte 8 bit 0 marks the last move; the rest is the command
// file.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "description/description_words.h"
#include "description/drawing_recorder.h"
#include "files/command_file_replay.h"
#include "fuzz_file.h"

namespace {

using zelva::fuzz::Check;

std::vector<std::string> Described(std::int32_t commandCount, std::int32_t limit, bool mark,
                                   const std::string& commandFile) {
  zelva::description::DrawingRecorder recorder;
  std::int64_t moves = 0;
  const zelva::scripts::ReplayHooks hooks{[limit] { return limit; }, [&moves] { ++moves; }};
  zelva::files::Replay(mark, recorder, commandCount, hooks, commandFile);
  const zelva::description::DrawingFacts facts = recorder.Facts();
  Check(facts.moves == moves, "the recorder counted other moves than the replay made");
  Check(facts.lines <= facts.moves, "more lines than moves");
  std::int64_t colourLines = 0;
  for (const auto& colour : facts.colours.most) colourLines += colour.lines;
  Check(colourLines <= facts.lines, "the colours have more lines than the picture");
  Check(facts.lastMove.has_value() == (facts.moves > 0), "a last move without moves, or none with them");
  for (const auto& shape : facts.shapes) Check(shape.count > 0 && shape.corners >= 3, "a shape of no lines");
  std::vector<std::string> sentences =
      zelva::description::DescribeDrawing(facts, zelva::learner::English());
  Check(!sentences.empty(), "a drawing described in no sentence");
  for (const std::string& sentence : sentences) Check(!sentence.empty(), "an empty sentence");
  return sentences;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 9;
  if (size < kHeader) return 0;
  std::int32_t commandCount = 0;
  std::int32_t limit = 0;
  std::memcpy(&commandCount, data, sizeof commandCount);
  std::memcpy(&limit, data + 4, sizeof limit);
  const bool mark = (data[8] & 1) != 0;
  const zelva::fuzz::MemoryFile commandFile(data + kHeader, size - kHeader);
  const auto first = Described(commandCount, limit, mark, commandFile.Path());
  Check(first == Described(commandCount, limit, mark, commandFile.Path()),
        "two descriptions of the same input differ");
  return 0;
}
