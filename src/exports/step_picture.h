#pragma once

#include <cstdint>

#include "scripts/script_session.h"
#include "surface/drawing_surface.h"
#include "surface/drawing_surface.h"

namespace zelva::exports {

// Turns `surface`, holding the drawing after moves 1 .. move - 1 drawn
// without a marker (with its pen and current point as they were then), into
// the picture the step button shows at `move`: that move widened and the
// turtle marker drawn. Replays the commands again but draws only the last
// move, so it costs far less than drawing every move again.
void DrawStepOnto(surface::DrawingSurface& surface, const scripts::ScriptSession& session,
                  std::int32_t move);

}  // namespace zelva::exports
