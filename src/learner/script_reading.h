#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/exception.h"
#include "learner/number_text.h"
#include "learner/short_text.h"
#include "learner/source_walker.h"
#include "scripts/byte_source.h"
#include "scripts/command_reader.h"
#include "scripts/dispatch_loop.h"
#include "scripts/streamed_commands.h"
#include "scripts/turtle_geometry.h"

namespace zelva::learner {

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

// Where a number read stands in the script, and the text it consumed.
struct NumberPlace {
  NumberText text;    // the bytes the reader consumed, blanks skipped
  ShortText source;   // the same bytes as the script has them, blanks kept
  bool blankInside = false;  // a blank stands between two of its digits
  SourcePosition at;  // where reading began (or failed), after the blanks
  SourcePosition stopAt;
};

struct NumberRead {
  bool read = false;               // a digit was read; otherwise the target kept its value
  std::int32_t value = 0;          // the target afterwards
  bool crossedCommandEnd = false;  // the blanks before it held a ")"
  bool stoppedInWord = false;      // the byte that stopped it is no blank
  unsigned char stopByte = 0;
  // The text from the stop byte on, as far as the reader's buffer holds it:
  // enough for the character there and a short word or number after it.
  std::array<char, 16> stopText{};
  std::uint8_t stopTextLength = 0;
  std::uint64_t start = 0;  // what it consumed, as offsets into the command file
  std::uint64_t end = 0;

  // Whether its text may hold something to warn about (a leading 0, a 0x,
  // a "+", a value that wrapped): a plain decimal number is as long as the
  // value it gave, and shorter than ten bytes.
  bool MayNeedText() const;
  std::string_view StopText() const { return {stopText.data(), stopTextLength}; }
  // The whole character at the stop byte (the byte alone when it begins none).
  std::string_view StopCharacter() const;
};

enum class Effect { kNothing, kTurn, kPenDown, kPenUp, kColour, kLine, kMove };

// Where a dispatch came from in the script. Finding it walks the script, so
// it is found only for the dispatches that something is said about.
struct DispatchPlace {
  SourcePosition at;  // the token's first byte
  TokenSource source;
  std::array<unsigned char, 2> before{};  // the two script bytes before the token, 0 for none
  std::array<NumberPlace, 3> numbers{};
};

struct Dispatch;

class PlaceFinder {
 public:
  virtual ~PlaceFinder() = default;
  virtual void Find(const Dispatch& dispatch, DispatchPlace& place) = 0;
};

// One dispatch, exactly as the replay makes it.
struct Dispatch {
  std::int64_t number = 0;  // 1 for the first
  const scripts::TokenBuffer* token = nullptr;
  std::uint64_t tokenStart = 0;   // offsets into the command file
  std::uint64_t tokenLength = 0;  // the stored token holds at most 255 of these
  bool sameCommand = false;       // no ")" stands between the previous read and this token
  bool leftover = false;          // the token begins right where a number read stopped
  std::array<NumberRead, 3> numbers{};
  int numberCount = 0;
  Effect effect = Effect::kNothing;
  scripts::TurtleState before;
  scripts::TurtleState after;
  std::int32_t penWidth = 0;
  std::array<std::int32_t, 3> colour{};  // clamped, as the pen gets it

  // Valid only while the sink handles this dispatch.
  const DispatchPlace& Place() const {
    if (!placed) {
      finder->Find(*this, place);
      placed = true;
    }
    return place;
  }

  PlaceFinder* finder = nullptr;
  mutable DispatchPlace place;
  mutable bool placed = false;
};

using EndReason = scripts::DispatchEnd;

struct ReadingEnd {
  EndReason reason = EndReason::kDataEnded;
  std::int32_t moveLimit = 0;
  std::int64_t moves = 0;
  bool unread = false;  // text is left that no dispatch read
  SourcePosition unreadAt;
  std::array<unsigned char, 2> unreadBefore{};  // the script's last two bytes before it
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
class UnreadableScript : public common::Exception {
 public:
  using common::Exception::Exception;
};

// Reads a script's commands (the normaliser's output for it) with the
// replay's own token and number readers and the dispatch loop the replay
// runs, handing every dispatch to the sink; `script`, the text the commands
// were made from, is walked alongside to find where each dispatch came from.
// commandCount is what the normaliser counted. Throws what the sources throw.
void ReadScript(scripts::ByteSource& script, std::unique_ptr<scripts::ByteSource> commands,
                std::int32_t commandCount, std::int32_t moveLimit, DispatchSink& sink);

// The same on a script whose commands are normalised as they are read, as
// its replays have them.
void ReadScript(const scripts::StreamedCommands& script, std::int32_t moveLimit,
                DispatchSink& sink);

}  // namespace zelva::learner
