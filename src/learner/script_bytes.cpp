/*
 * Makes the commands from a script in memory with the normaliser, then hands the original text and
 * those commands together to ReadScript.
 */
#include "learner/script_bytes.h"

#include <memory>
#include <span>
#include <string>

#include "scripts/byte_sink.h"
#include "scripts/byte_source.h"
#include "scripts/script_normaliser.h"

namespace zelva::learner {

void ReadScriptBytes(std::string_view script, std::int32_t moveLimit, DispatchSink& sink) {
  std::string commands;
  scripts::StringByteSink out(commands);
  scripts::ScriptNormaliser normaliser;
  normaliser.Feed({reinterpret_cast<const unsigned char*>(script.data()), script.size()}, out);
  scripts::MemoryByteSource text(script);
  // Feed has to come first: the view of `commands` and the command count are both taken here.
  ReadScript(text, std::make_unique<scripts::MemoryByteSource>(std::string_view(commands)),
             static_cast<std::int32_t>(normaliser.CommandCount()), moveLimit, sink);
}

}  // namespace zelva::learner
