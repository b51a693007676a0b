#pragma once

// What the exported calls of both web cores share (zelva_web.cpp, and the
// class view's zelva_web_grading.cpp): the script given last, the result of
// the call made last, and the buffers the JavaScript interface reads.
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands_in_memory.h"
#include "common/file_error.h"
#include "learner/language.h"
#include "scripts/rereadable_script.h"
#include "scripts/script_session.h"
#include "scripts/streamed_commands.h"

namespace zelva::web {

struct CallState {
  // The script's bytes when the script is in memory (zelva_input); empty
  // when it is read from elsewhere.
  std::vector<std::uint8_t> input;
  std::unique_ptr<scripts::RereadableScript> script;
  // Counted once for a script that is read many times.
  std::optional<scripts::StreamedCommands> streamed;
  // The command file the drawing calls replay, for a script in memory of at
  // most kMostScriptBytesInMemory bytes.
  std::optional<CommandsInMemory> commandsInMemory;
  std::string result;
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint8_t> bytes;  // a file the page saves, or a second picture
  std::vector<std::int32_t> moves;
};

CallState& The();

// The script every call reads from now on.
void UseScript(std::unique_ptr<scripts::RereadableScript> script);

const scripts::StreamedCommands& Script();

// The script given last, drawn as asked.
scripts::ScriptSession SessionOf(std::int32_t limit, std::int32_t limitGiven, std::int32_t mark);

// The language of that index in zelva_languages; throws for any other.
const learner::Language& LanguageOf(std::int32_t index);

// Runs one call; its failure becomes the result. Answers the call's status:
// 0 done, 1 failed.
template <typename Work>
std::int32_t Answer(Work work) {
  try {
    work();
    return 0;
  } catch (const std::exception& failure) {
    The().result = common::DetailedMessage(failure);
    return 1;
  }
}

}  // namespace zelva::web
