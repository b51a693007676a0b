#include "learner_answers.h"

#include <cinttypes>
#include <vector>

#include "learner/explain_lines.h"
#include "learner/script_checker.h"
#include "learner/script_reading.h"
#include "learner/text_sniff.h"
#include "json_text.h"
#include "learner/wording.h"

namespace zelva::web {
namespace {

// --check and --explain name the script as the page promises.
constexpr const char* kScriptName = "script.txt";

// Thrown once the learners' reader has read as far as its caller wants.
class ReadEnough {};

// Hands the first dispatches on to `sink`, then stops the reading.
class FirstDispatches final : public learner::DispatchSink {
 public:
  FirstDispatches(learner::DispatchSink& sink, std::uint64_t most) : sink_(sink), left_(most) {}
  void OnDispatch(const learner::Dispatch& dispatch) override {
    if (left_ == 0) throw ReadEnough();
    --left_;
    sink_.OnDispatch(dispatch);
  }
  void OnEnd(const learner::ReadingEnd& end) override { sink_.OnEnd(end); }
  bool WantsTurtle() const override { return sink_.WantsTurtle(); }

 private:
  learner::DispatchSink& sink_;
  std::uint64_t left_;
};

// The learners' reader on the script, its commands normalised block by block
// as they are read (as the replay has them), so that nothing but a block of
// the script is held, whatever its size; at most `mostDispatches` reach the sink.
void ReadLearning(const scripts::StreamedCommands& script, std::int32_t limit,
                  learner::DispatchSink& sink, std::uint64_t mostDispatches = kEveryLine) {
  FirstDispatches first(sink, mostDispatches);
  try {
    learner::ReadScript(script, limit, first);
  } catch (const ReadEnough&) {
  }
}

std::vector<learner::CheckLine> CheckLines(const scripts::StreamedCommands& script,
                                           std::int32_t limit, const learner::Language& language) {
  return learner::CheckLines(CheckFindings(script, limit), language);
}

}  // namespace

// As --check: a script that is no text is not read at all.
learner::FindingList CheckFindings(const scripts::StreamedCommands& script, std::int32_t limit) {
  learner::FindingList findings;
  if (!learner::WarnIfNotText(*script.Text(), findings)) {
    learner::ScriptChecker checker(findings);
    ReadLearning(script, limit, checker);
  }
  findings.Finish();
  return findings;
}

namespace {

void AppendPlace(std::string& out, bool placed, const learner::SourcePosition& at) {
  out += learner::Format("{\"line\":%" PRIu64 ",\"column\":%" PRIu64, placed ? at.line : 0,
                         placed ? at.column : 0);
}

const char* EffectName(learner::Effect effect) {
  switch (effect) {
    case learner::Effect::kTurn:
      return "turn";
    case learner::Effect::kPenDown:
      return "pen-down";
    case learner::Effect::kPenUp:
      return "pen-up";
    case learner::Effect::kColour:
      return "colour";
    case learner::Effect::kLine:
      return "line";
    case learner::Effect::kMove:
      return "move";
    case learner::Effect::kNothing:
      break;
  }
  return "nothing";
}

// What the command did, as numbers, so that the page need not read it back
// out of the words: the effect, the numbers as read, the heading and the
// turtle's place before and after.
void AppendWhatItDid(std::string& json, const learner::ExplainLine& line) {
  json += ",\"effect\":\"";
  json += EffectName(line.effect);
  json += "\",\"numbers\":[";
  for (int i = 0; i < line.numberCount; ++i) {
    json += learner::Format(i == 0 ? "%d" : ",%d", line.numbers[static_cast<std::size_t>(i)].value);
  }
  json += learner::Format("],\"heading\":%d,\"from\":{\"x\":%d,\"y\":%d},\"to\":{\"x\":%d,\"y\":%d}",
                          line.heading, line.from.x, line.from.y, line.to.x, line.to.y);
}

// Each line explained in words, with the forward moves done once it is
// carried out, handed to `put(line, words, moves)` as it comes.
template <typename Put>
class ExplainedLines final : public learner::ExplainLineSink {
 public:
  ExplainedLines(const learner::Language& language, Put put) : words_(language), put_(put) {}

  void OnLine(const learner::ExplainLine& line) override {
    text_.clear();
    words_.AppendLine(text_, line);
    movesDone_ += line.effect == learner::Effect::kLine || line.effect == learner::Effect::kMove ? 1 : 0;
    put_(line, std::string_view(text_), movesDone_);
    ++count_;
  }

  const char* NothingToExplain() const { return count_ == 0 ? words_.NothingToExplain() : nullptr; }

 private:
  learner::ExplainWords words_;
  Put put_;
  std::string text_;
  std::int32_t movesDone_ = 0;
  std::uint64_t count_ = 0;
};

// Explains the script to `put`; answers what to say when it had nothing to
// explain, or null.
template <typename Put>
const char* Explain(const scripts::StreamedCommands& script, std::int32_t limit,
                    const learner::Language& language, std::uint64_t mostLines, Put put) {
  ExplainedLines<Put> lines(language, put);
  learner::ExplainReader explain(lines);
  ReadLearning(script, limit, explain, mostLines);
  return lines.NothingToExplain();
}

}  // namespace

std::string CheckText(const scripts::StreamedCommands& script, std::int32_t limit,
                      const learner::Language& language) {
  std::string text;
  for (const learner::CheckLine& line : CheckLines(script, limit, language)) {
    text += learner::PrintedCheckLine(kScriptName, line);
    text += '\n';
  }
  return text;
}

std::string CheckJson(const scripts::StreamedCommands& script, std::int32_t limit,
                      const learner::Language& language) {
  std::string json = "[";
  for (const learner::CheckLine& line : CheckLines(script, limit, language)) {
    if (json.size() > 1) json += ',';
    AppendPlace(json, line.placed, line.at);
    const bool warning = line.severity == learner::CheckLine::Severity::kWarning;
    json += warning ? ",\"severity\":\"warning\",\"name\":" : ",\"severity\":\"note\",\"name\":";
    AppendJsonString(json, line.kind);
    json += ",\"id\":";
    AppendJsonString(json, line.id);
    json += ",\"message\":";
    AppendJsonString(json, line.message);
    json += '}';
  }
  return json + "]";
}

std::string ExplainText(const scripts::StreamedCommands& script, std::int32_t limit,
                        const learner::Language& language, std::uint64_t mostLines) {
  std::string text;
  const char* nothing = Explain(script, limit, language, mostLines,
                                [&text](const learner::ExplainLine& line, std::string_view words, std::int32_t) {
                                  text += learner::Format("%s:%" PRIu64 ":%" PRIu64 ": ", kScriptName,
                                                          line.at.line, line.at.column);
                                  text += words;
                                  text += '\n';
                                });
  if (nothing != nullptr) text = learner::Format("%s: %s\n", kScriptName, nothing);
  return text;
}

std::string ExplainJson(const scripts::StreamedCommands& script, std::int32_t limit,
                        const learner::Language& language, std::uint64_t mostLines) {
  std::string json = "[";
  const char* nothing = Explain(script, limit, language, mostLines,
                                [&json](const learner::ExplainLine& line, std::string_view words,
                                        std::int32_t moves) {
                                  if (json.size() > 1) json += ',';
                                  AppendPlace(json, true, line.at);
                                  json += ",\"text\":";
                                  AppendJsonString(json, words);
                                  json += learner::Format(",\"moves\":%d", moves);
                                  AppendWhatItDid(json, line);
                                  json += '}';
                                });
  if (nothing != nullptr) {
    AppendPlace(json, false, {});
    json += ",\"text\":";
    AppendJsonString(json, nothing);
    json += ",\"moves\":0}";
  }
  return json + "]";
}

}  // namespace zelva::web
