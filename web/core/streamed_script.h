#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

#include "canvas/turtle_canvas.h"
#include "rereadable_script.h"
#include "scripts/byte_source.h"

namespace zelva::web {

// What the page asks for a drawing, as zelva-render's options say it.
struct DrawRequest {
  std::int32_t limit = 1000000;
  bool limitGiven = false;  // --mark without --limit marks the script's last move
  bool mark = false;
};

// A script replayed as zelva-render replays its command file, the commands
// normalised from the script's bytes (in memory or in a file) block by block
// as the replay reads them: the command file without the file, so that
// nothing but a block of the script is held whatever its size.
class StreamedScript {
 public:
  // Counts the commands; the caller keeps the script alive.
  explicit StreamedScript(const RereadableScript& script);

  // The command file's bytes, made as they are read.
  std::unique_ptr<ByteSource> Commands() const;
  // The script's own bytes, from the start.
  std::unique_ptr<ByteSource> Text() const { return script_.Open(); }
  std::int32_t CommandCount() const { return commandCount_; }

  // Replays onto `canvas` with the request's limit and mark, as zelva-render
  // draws its picture; `afterMove` after every forward move. Answers the
  // forward moves made.
  std::int32_t ReplayAsAsked(const DrawRequest& request, TurtleCanvas& canvas,
                             const std::function<void()>& afterMove = {}) const;

 private:
  std::int32_t Replay(std::int32_t limit, bool mark, TurtleCanvas& canvas,
                      const std::function<void()>& afterMove) const;
  std::int32_t LimitFor(const DrawRequest& request) const;

  const RereadableScript& script_;
  std::int32_t commandCount_ = 0;
};

}  // namespace zelva::web
