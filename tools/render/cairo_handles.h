/*
 * Ties cairo's reference counts to unique_ptr: a handle gives up its one reference when it goes,
 * and an empty handle releases nothing.
 */
#pragma once

#include <cairo.h>

#include <memory>

namespace zelva::render {

struct CairoSurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
struct CairoContextRelease {
  void operator()(cairo_t* context) const { cairo_destroy(context); }
};

using CairoSurface = std::unique_ptr<cairo_surface_t, CairoSurfaceRelease>;
using CairoContext = std::unique_ptr<cairo_t, CairoContextRelease>;

}  // namespace zelva::render
