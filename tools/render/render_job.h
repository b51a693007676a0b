#pragma once

#include "render/render_options.h"
#include "surface/drawing_surface.h"

namespace zelva::render {

// Clears the surface, normalises the script into a private command file and
// replays it onto the surface, tracing the calls when asked to.
void DrawScript(const RenderOptions& options, surface::DrawingSurface& surface);

// Draws the script and saves the picture in the format OUTPUT asks for;
// throws zelva::Exception on failure. False when the picture was written
// with warnings, which have been shown on standard error.
bool RunRenderJob(const RenderOptions& options);

}  // namespace zelva::render
