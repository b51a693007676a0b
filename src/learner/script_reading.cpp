/*
 * Runs the shared dispatch loop over a script's command file and records each dispatch's token,
 * numbers and effect, with byte offsets into that file. The loop calls back into the run:
 * ReadCommand resets the shared Dispatch, ReadNumber and the effect hooks fill it, and Dispatched
 * hands it to the sink. Places in the script are looked up only when the sink asks, by a walker
 * that cannot go back, so lookups have to follow reading order. After the loop, Finish walks the
 * rest of the script and reports how the reading ended.
 */
#include "learner/script_reading.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "learner/read_ahead_source.h"
#include "learner/utf8_text.h"
#include "scripts/dispatch_loop.h"
#include "scripts/text_reader.h"

namespace zelva::learner {
namespace {

using scripts::TextReader;

// The blanks of the replay's token and number readers: bytes 9 to 13 and 32.
// Skipping them here first changes nothing for those readers, which skip
// them too, but it shows where the token or number itself begins.
bool IsReaderBlank(int byte) {
  return byte == ' ' || (byte >= '\t' && byte <= '\r');
}

bool IsDigit(int byte) {
  return byte >= '0' && byte <= '9';
}

// ASCII only: the bytes of a multi-byte UTF-8 character count as punctuation in
// TokenSourceCollector and so clear the name.
bool IsLetter(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// Narrower than IsReaderBlank: bytes 11 and 12 are no blanks here, so the collector takes them for
// punctuation.
bool IsScriptBlank(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

// What a reader of the command file meets where a command ends: the last
// byte that a command-ending script byte delivers.
unsigned char CommandEndByte() {
  // Taken from the mapping table, so it follows the normaliser. SkipBlanks recognises a command
  // end by this one byte alone.
  for (const DeliveredBytes& out : DeliveredByteTable()) {
    if (out.endsCommand && out.count > 0) return out.bytes[out.count - 1];
  }
  throw common::Exception("the byte mapping ends no command");
}

// Gathers a token's script text and finds the run of letters at its end.
class TokenSourceCollector {
 public:
  explicit TokenSourceCollector(TokenSource& source) : source_(source) {}

  // Fed "2; fd ", this leaves the name "fd" with punctuationBeforeName and blankBeforeName set;
  // the trailing blank ends the run but keeps the name. A "!" after it would empty the name again.
  void operator()(unsigned char byte, const DeliveredBytes&, const SourcePosition& at) {
    source_.text.Append(byte);
    if (IsLetter(byte)) {
      if (!inName_) StartName(at);
      source_.name.Append(byte);
      return;
    }
    inName_ = false;
    if (IsScriptBlank(byte)) {
      blank_ = true;
      lineBreak_ = lineBreak_ || byte == '\n';
    } else {
      punctuation_ = true;
      source_.name.Clear();
    }
  }

 private:
  // The flags tell what came before the name, so they are copied at its first letter; a blank
  // after the name no longer changes them.
  void StartName(const SourcePosition& at) {
    inName_ = true;
    source_.name.Clear();
    source_.nameAt = at;
    source_.punctuationBeforeName = punctuation_;
    source_.lineBreakBeforeName = lineBreak_;
    source_.blankBeforeName = blank_;
  }

  TokenSource& source_;
  bool inName_ = false;
  bool punctuation_ = false;
  bool lineBreak_ = false;
  bool blank_ = false;
};

// The dispatch loop's observer that records each dispatch for the sink,
// with the offsets in the command file that its token and numbers came from.
class ReadingRun final : public PlaceFinder {
 public:
  ReadingRun(scripts::TextReader& reader, ReadAheadSource& commands, SourceWalker& walker,
             std::int32_t commandCount, std::int32_t moveLimit, DispatchSink& sink)
      : reader_(reader),
        commands_(commands),
        walker_(walker),
        commandCount_(commandCount),
        moveLimit_(moveLimit),
        sink_(sink),
        commandEnd_(CommandEndByte()) {}

  void Run() { Finish(scripts::DispatchLoop<ReadingRun>(*this).Run()); }

  std::int32_t MoveLimit() const { return moveLimit_; }
  std::int32_t CommandCount() const { return commandCount_; }
  void ReadNumber(std::int32_t& target) { ReadNumberInto(target); }
  bool FollowsTurtle() const { return sink_.WantsTurtle(); }
  void Turned(const scripts::TurtleState&) { dispatch_.effect = Effect::kTurn; }
  void MoveCounted() { ++moves_; }

  // The whole token, as the replay consumes it, though the replay keeps only
  // its first byte.
  bool ReadCommand(char& command) {
    SkipBlanks();
    // Read after SkipBlanks, so that it covers the blanks before this token as well as those
    // passed while the previous command's numbers were read. It is reset before this command's own
    // numbers can set it.
    const bool crossed = crossedSinceToken_;
    crossedSinceToken_ = false;
    const std::uint64_t start = reader_.Consumed();
    if (!scripts::ReadToken(reader_, token_)) return false;
    dispatch_.numberCount = 0;
    dispatch_.effect = Effect::kNothing;
    // The Dispatch object is reused; without this, Place() would return the place of an earlier
    // dispatch.
    dispatch_.placed = false;
    dispatch_.number = dispatches_ + 1;
    dispatch_.token = &token_;
    dispatch_.tokenStart = start;
    dispatch_.tokenLength = reader_.Consumed() - start;
    dispatch_.sameCommand = !crossed && dispatches_ > 0;
    dispatch_.leftover = start == leftoverAt_;
    command = token_[0];
    return true;
  }

  void PenSet(std::int32_t width) {
    // A width of 0 or less lifts the pen but leaves penWidth_ alone: after widths 5 and 0,
    // dispatches still report 5.
    penDown_ = width > 0;
    if (penDown_) penWidth_ = width;
    dispatch_.effect = penDown_ ? Effect::kPenDown : Effect::kPenUp;
  }

  void ColourSet(std::int32_t red, std::int32_t green, std::int32_t blue) {
    dispatch_.colour = {red, green, blue};
    dispatch_.effect = Effect::kColour;
  }

  void MovedForward(scripts::TurtleState&, scripts::DirectionCache&, std::int32_t) {
    dispatch_.effect = penDown_ ? Effect::kLine : Effect::kMove;
  }

  void Dispatched(const scripts::TurtleState& turtle) {
    // turtle_ still holds the state after the previous dispatch here; updating it first would make
    // before and after equal.
    dispatch_.before = turtle_;
    dispatch_.after = turtle_ = turtle;
    dispatch_.penWidth = penWidth_;
    dispatch_.finder = this;
    sink_.OnDispatch(dispatch_);
    ++dispatches_;
  }

 private:
  // Consumes blanks; true when they held the end of a command.
  bool SkipBlanks() {
    bool crossed = false;
    reader_.ConsumeWhile([&](unsigned char byte) {
      if (!IsReaderBlank(byte)) return false;
      crossed = crossed || byte == commandEnd_;
      return true;
    });
    // The return value covers only this run of blanks, while the member adds up all runs until
    // ReadCommand takes it.
    crossedSinceToken_ = crossedSinceToken_ || crossed;
    return crossed;
  }

  // Walks the script through the dispatch, in the order the reader went.
  void Find(const Dispatch& dispatch, DispatchPlace& place) override {
    // Dispatches the sink did not ask about are passed over here. Saw gets their bytes too, since
    // the two bytes before this token may belong to one of them.
    walker_.Advance(dispatch.tokenStart,
                    [this](unsigned char byte, const DeliveredBytes&, const SourcePosition&) {
                      Saw(byte);
                    });
    place.before = lastBytes_;
    place.at = walker_.Position();
    place.source = TokenSource{};
    TokenSourceCollector collect(place.source);
    // Script bytes that deliver nothing are passed as well, up to the next one that delivers, so
    // the source text can run on past the token's last delivered byte.
    walker_.Advance(dispatch.tokenStart + dispatch.tokenLength,
                    [&](unsigned char byte, const DeliveredBytes& out, const SourcePosition& at) {
                      collect(byte, out, at);
                      Saw(byte);
                    });
    // Numbers are looked up in the order they were read, because the walker only moves forward.
    for (std::size_t i = 0; i < static_cast<std::size_t>(dispatch.numberCount); ++i) {
      FindNumber(dispatch.numbers[i], place.numbers[i]);
    }
  }

  void FindNumber(const NumberRead& number, NumberPlace& place) {
    place.at = walker_.PositionOf(number.start);
    place.text = NumberText();
    place.source.Clear();
    place.blankInside = false;
    bool digitSeen = false;
    bool blankAfterDigit = false;
    walker_.Advance(number.end, [&](unsigned char byte, const DeliveredBytes& out,
                                    const SourcePosition&) {
      for (std::uint8_t k = 0; k < out.count; ++k) place.text.Add(out.bytes[k]);
      place.source.Append(byte);
      Saw(byte);
      // A blank counts only once a digit follows it: in "1 0" the blank sets blankAfterDigit and
      // the 0 then sets blankInside, while "10 " and "- 5" leave it false.
      if (IsDigit(byte)) {
        place.blankInside = place.blankInside || blankAfterDigit;
        digitSeen = true;
      } else if (IsScriptBlank(byte)) {
        blankAfterDigit = blankAfterDigit || digitSeen;
      }
    });
    // The walker already stands at number.end, so this moves nothing. Otherwise stopAt keeps an
    // old value and means nothing.
    if (number.stoppedInWord) place.stopAt = walker_.PositionOf(number.end);
  }

  void Saw(unsigned char byte) { lastBytes_ = {lastBytes_[1], byte}; }

  NumberRead& ReadNumberInto(std::int32_t& target) {
    // The array has room for three, so a dispatch may read at most three numbers before
    // ReadCommand resets the count.
    NumberRead& number = dispatch_.numbers[static_cast<std::size_t>(dispatch_.numberCount++)];
    number.crossedCommandEnd = SkipBlanks();
    number.start = reader_.Consumed();
    // Peeked before ReadNumber consumes it: the target keeps its old value when no digit is read,
    // so the value alone cannot show whether a number was there.
    const int first = reader_.Peek();
    scripts::ReadNumber(reader_, target);
    number.end = reader_.Consumed();
    // A digit is always consumed; a sign counts only with a digit after it.
    const bool sign = first == '-' || first == '+';
    number.read = first != scripts::TextReader::kEnd &&
                  (IsDigit(first) || (sign && number.end - number.start > 1));
    number.value = target;
    const int next = reader_.Peek();
    number.stoppedInWord = next != scripts::TextReader::kEnd && !IsReaderBlank(next);
    // The stop byte and text are not cleared for a number that ends at a blank or at the end, so
    // they may be read only when stoppedInWord is true.
    if (number.stoppedInWord) {
      number.stopByte = static_cast<unsigned char>(next);
      KeepStopCharacter(number);
      // If the blanks held a command end, the text here belongs to a later command, and its token
      // is no leftover of this one.
      if (!number.crossedCommandEnd) leftoverAt_ = number.end;
    }
    return number;
  }

  // A number rarely stops inside a word, so the text there is kept only then;
  // where the reader's block ends first, the text goes on in the next one.
  void KeepStopCharacter(NumberRead& number) const {
    // With 5 bytes left in the block, those 5 are copied and 11 more are asked for. TextAfterBlock
    // must not return more than it is asked for, or the copy would overrun stopText.
    const auto available = static_cast<std::size_t>(reader_.UnreadEnd() - reader_.Unread());
    std::size_t kept = std::min(available, number.stopText.size());
    std::copy_n(reader_.Unread(), kept, number.stopText.begin());
    if (kept < number.stopText.size()) {
      const std::string_view after = commands_.TextAfterBlock(number.stopText.size() - kept);
      std::copy(after.begin(), after.end(), number.stopText.begin() + static_cast<std::ptrdiff_t>(kept));
      kept += after.size();
    }
    number.stopTextLength = static_cast<std::uint8_t>(kept);
  }

  void Finish(EndReason reason) {
    ReadingEnd end;
    end.reason = reason;
    end.moveLimit = moveLimit_;
    end.moves = moves_;
    // Has to come before the walk to the end, since the walker could not return to where the
    // unread text starts.
    if (reason != EndReason::kDataEnded) FindUnreadText(end);
    walker_.Advance(SourceWalker::kToEnd,
                    [](unsigned char, const DeliveredBytes&, const SourcePosition&) {});
    end.commandEnds = walker_.CommandEnds();
    // Equal counts mean that no command end was met from the start of the unread text to the end
    // of the script.
    end.unreadAfterLastCommand = end.unread && end.commandEnds == commandEndsBeforeUnread_;
    end.endedByCtrlZ = walker_.EndedEarlyByCtrlZ();
    end.textEnd = walker_.Position();
    sink_.OnEnd(end);
  }

  void FindUnreadText(ReadingEnd& end) {
    SkipBlanks();
    if (reader_.Peek() == scripts::TextReader::kEnd) return;
    end.unread = true;
    walker_.Advance(reader_.Consumed(),
                    [this](unsigned char byte, const DeliveredBytes&, const SourcePosition&) {
                      Saw(byte);
                    });
    end.unreadBefore = lastBytes_;
    end.unreadAt = walker_.Position();
    commandEndsBeforeUnread_ = walker_.CommandEnds();
    TokenSourceCollector collect(end.unreadSource);
    walker_.Advance(SourceWalker::kToEnd,
                    [&](unsigned char byte, const DeliveredBytes& out, const SourcePosition& at) {
                      end.unreadHasOpening = end.unreadHasOpening || byte == '(';
                      // Collecting stops once the text is cut, so the name comes from the start of
                      // the unread text and not from the script's last word. The search for "("
                      // still covers all of it.
                      if (!end.unreadSource.text.Cut()) collect(byte, out, at);
                    });
  }

  scripts::TextReader& reader_;
  ReadAheadSource& commands_;
  SourceWalker& walker_;
  const std::int32_t commandCount_;
  const std::int32_t moveLimit_;
  DispatchSink& sink_;
  const unsigned char commandEnd_;

  Dispatch dispatch_;
  scripts::TokenBuffer token_{};
  scripts::TurtleState turtle_;  // where the last dispatch left the turtle
  std::int64_t dispatches_ = 0;
  std::int64_t moves_ = 0;
  std::int32_t penWidth_ = 0;
  bool penDown_ = false;
  // No offset reaches this value, so the first token is never taken for a leftover.
  std::uint64_t leftoverAt_ = UINT64_MAX;
  bool crossedSinceToken_ = false;  // a command end was passed since the last token
  std::uint64_t commandEndsBeforeUnread_ = 0;
  std::array<unsigned char, 2> lastBytes_{};
};

}  // namespace

std::string_view NumberRead::StopCharacter() const {
  return FirstCharacter(StopText());
}

bool NumberRead::MayNeedText() const {
  if (!read) return false;
  const std::uint64_t length = end - start;
  // Nine decimal digits always fit in 32 bits; from ten bytes on, a wrapped value could have as
  // many digits as the text, so length proves nothing.
  if (length >= 10) return true;
  // Negated as unsigned, because the lowest 32-bit value has no positive counterpart.
  std::uint32_t magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  std::uint64_t digits = 1;
  for (; magnitude >= 10; magnitude /= 10) ++digits;
  // "-12" has 3 bytes for 2 digits and a sign, so it needs no look; "007" has 3 bytes for the
  // value 7, and "+5" has 2 for one digit, so both do.
  return length != digits + (value < 0 ? 1u : 0u);
}

void ReadScript(scripts::ByteSource& script, std::unique_ptr<scripts::ByteSource> commands,
                std::int32_t commandCount, std::int32_t moveLimit, DispatchSink& sink) {
  SourceWalker walker(script);
  auto readAhead = std::make_unique<ReadAheadSource>(std::move(commands));
  // Taken before the move: ownership passes to the reader, but the object stays where it is, and
  // KeepStopCharacter needs it to look beyond the reader's block.
  ReadAheadSource& commandsRead = *readAhead;
  scripts::TextReader reader(std::move(readAhead));
  ReadingRun(reader, commandsRead, walker, commandCount, moveLimit, sink).Run();
}

void ReadScript(const scripts::StreamedCommands& script, std::int32_t moveLimit,
                DispatchSink& sink) {
  ReadScript(*script.Text(), script.Commands(), script.CommandCount(), moveLimit, sink);
}

}  // namespace zelva::learner
