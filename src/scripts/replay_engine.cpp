#include "scripts/replay_engine.h"

namespace zelva {

void Replay(bool, TurtleCanvas& canvas, const std::int32_t&, const ReplayHooks&,
            const std::string&) {
  canvas.SetPenStyle(TPenStyle::psClear);
  canvas.MovePenTo(350, 350);
}

}  // namespace zelva
