#include "files/command_file_replay.h"

#include <memory>
#include <utility>

#include "files/command_file.h"
#include "files/file_byte_source.h"

namespace zelva::files {

void Replay(bool MarkLastMove, canvas::TurtleCanvas& canvas, const std::int32_t& commandCount,
            const scripts::ReplayHooks& hooks, const std::string& commandFile) {
  // Opened before the replay starts; the hold lives in `file` until it ends.
  OpenCommandFile file = OpenCommandFileForReading(commandFile);
  scripts::ReplayCommands commands;
  if (file.fd.IsOpen()) {
    commands.bytes = std::make_unique<FileByteSource>(std::move(file.fd), commandFile);
  } else {
    commands.failure = std::move(file.failure);
  }
  Replay(MarkLastMove, canvas, commandCount, hooks, std::move(commands));
}

}  // namespace zelva::files
