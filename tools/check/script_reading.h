#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "check/number_text.h"
#include "check/short_text.h"
#include "check/source_walker.h"
#include "common/exception.h"
#include "scripts/command_reader.h"
#include "scripts/turtle_geometry.h"

namespace zelva::check {

// The script text a token was read from, and the name at its end: when text
// stands between a ")" and the next command, the writer's name is this
// trailing run of letters and the rest is what came before it.
struct TokenSource {
  ShortText text;  // the script bytes from the token's first one on, blanks included
  ShortText name;  // the last run of letters, at most blanks after it
  SourcePosition nameAt;
  bool punctuationBeforeName = false;  // a byte that is neither letter nor blank
  bool lineBreakBeforeName = false;
  bool blankBeforeName = false;
};

struct NumberRead {
  NumberText text;         // the bytes the reader consumed, blanks skipped
  bool read = false;       // a digit was read; otherwise the target kept its value
  std::int32_t value = 0;  // the target afterwards
  SourcePosition at;       // where reading began (or failed), after the blanks
  bool crossedCommandEnd = false;  // the blanks before it held a ")"
  bool stoppedInWord = false;      // the byte that stopped it is no blank
  unsigned char stopByte = 0;
  SourcePosition stopAt;
};

enum class Effect { kNothing, kTurn, kPenDown, kPenUp, kColour, kLine, kMove };

// One dispatch, exactly as the replay makes it, with where it came from.
struct Dispatch {
  std::int64_t number = 0;  // 1 for the first
  SourcePosition at;        // the token's first byte
  const detail::TokenBuffer* token = nullptr;
  std::uint64_t tokenLength = 0;  // the stored token holds at most 255 of these
  TokenSource source;
  bool sameCommand = false;  // no ")" stands between the previous read and this token
  bool leftover = false;     // the token begins right where a number read stopped
  std::array<NumberRead, 3> numbers{};
  int numberCount = 0;
  Effect effect = Effect::kNothing;
  detail::TurtleState before;
  detail::TurtleState after;
  std::int32_t penWidth = 0;
  std::array<std::int32_t, 3> colour{};  // clamped, as the pen gets it
};

enum class EndReason { kMoveLimit, kCommandCount, kDataEnded };

struct ReadingEnd {
  EndReason reason = EndReason::kDataEnded;
  std::int32_t moveLimit = 0;
  std::int64_t moves = 0;
  bool unread = false;  // text is left that no dispatch read
  SourcePosition unreadAt;
  TokenSource unreadSource;
  bool unreadAfterLastCommand = false;  // no ")" stands after it
  bool unreadHasOpening = false;        // it holds a "("
  std::uint64_t commandEnds = 0;        // ")" bytes in the whole text
  bool endedByCtrlZ = false;            // a byte 26 cut off more text
  SourcePosition textEnd;
};

class DispatchSink {
 public:
  virtual ~DispatchSink() = default;
  virtual void OnDispatch(const Dispatch& dispatch) = 0;
  virtual void OnEnd(const ReadingEnd& end) = 0;
  // Whether the sink still looks at where the turtle goes; the costly
  // trigonometry of the moves is left out once no sink needs it.
  virtual bool WantsTurtle() const { return true; }
};

// The script cannot be read at all: its message names the file and the cause.
class UnreadableScript : public Exception {
 public:
  using Exception::Exception;
};

class ScriptInput;

// Reads the script's command file with the replay's own token and number
// readers and the replay's dispatch loop, handing every dispatch to the sink
// with the script position it came from.
void ReadScript(const ScriptInput& input, std::int32_t moveLimit, DispatchSink& sink);

}  // namespace zelva::check
