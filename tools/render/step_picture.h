#pragma once

#include <cstdint>

#include "render/render_input.h"
#include "surface/drawing_surface.h"

namespace zelva::render {

// Turns `surface`, holding the drawing after moves 1 .. move - 1 drawn
// without a marker (with its pen and current point as they were then), into
// the picture the step button shows at `move`: that move widened and the
// turtle marker drawn. Reads the command file again but draws only the last
// move, so it costs far less than drawing every move again.
void DrawStepOnto(DrawingSurface& surface, const RenderInput& input, std::int32_t move);

}  // namespace zelva::render
