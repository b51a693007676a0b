#pragma once

#include "render/render_options.h"
#include "surface/drawing_surface.h"

namespace zelva::render {

// Clears the surface, normalises the script into a private command file and
// replays it onto the surface, tracing the calls when asked to.
void DrawScript(const RenderOptions& options, DrawingSurface& surface);

// Draws the script onto a new surface and saves the picture; throws zelva::Exception on failure.
void RunRenderJob(const RenderOptions& options);

}  // namespace zelva::render
