#pragma once

#include <cstdint>
#include <memory>

#include "scripts/byte_source.h"
#include "scripts/rereadable_script.h"
#include "scripts/script_session.h"

namespace zelva::scripts {

// A script's commands as a command file holds them, normalised from the
// script's bytes block by block as a replay reads them: the command file
// without the file, so that nothing but a block of the script is held,
// whatever its size.
class StreamedCommands final : public CommandSource {
 public:
  // Counts the commands, reading the script once; the caller keeps the
  // script alive.
  explicit StreamedCommands(const RereadableScript& script);

  ReplayCommands Open() const override;
  // The command file's bytes, made as they are read.
  std::unique_ptr<ByteSource> Commands() const;
  // The script's own bytes, from the start.
  std::unique_ptr<ByteSource> Text() const { return script_.Open(); }
  std::int32_t CommandCount() const { return commandCount_; }

 private:
  const RereadableScript& script_;
  std::int32_t commandCount_ = 0;
};

}  // namespace zelva::scripts
