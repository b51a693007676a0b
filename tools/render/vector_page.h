#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "render/cairo_handles.h"
#include "render/render_input.h"

namespace zelva::render {

// Collects what a cairo stream surface writes. A C callback of cairo: it
// reports running out of memory as a status and never throws.
cairo_status_t AppendToBytes(void* bytes, const unsigned char* data, unsigned int length);

// Draws the replay as the options ask with `cairo`: a white picture-sized page
// unless the options ask for no background, everything clipped to the page.
void DrawVectorReplay(cairo_t* cairo, RenderInput& input);

// Draws the replay as the options ask onto a picture-sized vector page: white
// unless the options ask for no background, clipped to the page. Finishes
// the surface; throws zelva::Exception naming `format` when cairo fails.
void DrawVectorPage(const CairoSurface& page, RenderInput& input, const char* format);

}  // namespace zelva::render
