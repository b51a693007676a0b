/*
 * Keeps what the web calls share in one static CallState. UseScript changes the script and drops
 * what was derived from the old one; Script and SessionOf build it again when first needed.
 */
#include "call_state.h"

#include <cstddef>
#include <utility>

#include "common/exception.h"

namespace zelva::web {

CallState& The() {
  static CallState state;
  return state;
}

void UseScript(std::unique_ptr<scripts::RereadableScript> script) {
  // streamed was built from the old script, so it goes before that script is destroyed.
  The().streamed.reset();
  The().commandsInMemory.reset();
  The().script = std::move(script);
}

const scripts::StreamedCommands& Script() {
  CallState& state = The();
  if (!state.streamed) state.streamed.emplace(*state.script);
  return *state.streamed;
}

scripts::ScriptSession SessionOf(std::int32_t limit, std::int32_t limitGiven, std::int32_t mark) {
  CallState& state = The();
  const scripts::DrawAsk ask{limit, limitGiven != 0, mark != 0};
  // An empty input means the script is not in memory; it is then streamed, as is one above the
  // size limit.
  if (!state.input.empty() && state.input.size() <= kMostScriptBytesInMemory) {
    if (!state.commandsInMemory) state.commandsInMemory.emplace(state.input);
    return {*state.commandsInMemory, state.commandsInMemory->CommandCount(), ask};
  }
  const scripts::StreamedCommands& commands = Script();
  return {commands, commands.CommandCount(), ask};
}

const learner::Language& LanguageOf(std::int32_t index) {
  const auto codes = learner::BuiltInLanguageCodes();
  if (index < 0 || static_cast<std::size_t>(index) >= codes.size()) {
    throw common::Exception("no such language: " + std::to_string(index));
  }
  return *learner::BuiltInLanguage(codes[static_cast<std::size_t>(index)]);
}

}  // namespace zelva::web
