/*
 * Draws a replay onto a cairo page and turns cairo's failure statuses into exceptions. The
 * replay's calls go to a VectorDrawing, which draws through a CairoPainter on the page's context.
 */
#include "render/vector_page.h"

#include <new>
#include <string>

#include "common/exception.h"
#include "exports/vector_drawing.h"
#include "render/cairo_painter.h"

namespace zelva::render {

namespace {

void ThrowOnFailure(cairo_status_t status, const char* format) {
  if (status == CAIRO_STATUS_SUCCESS) return;
  throw common::Exception(std::string(format) +
                          " encoding failed: " + cairo_status_to_string(status));
}

void PreparePage(cairo_t* cairo, bool background) {
  // The clip is set before the background is painted, since cairo_paint fills all that the clip
  // leaves open.
  cairo_rectangle(cairo, 0, 0, surface::DrawingSurface::kWidth, surface::DrawingSurface::kHeight);
  cairo_clip(cairo);
  if (background) {
    cairo_set_source_rgb(cairo, 1, 1, 1);
    cairo_paint(cairo);
  }
}

}  // namespace

cairo_status_t AppendToBytes(void* bytes, const unsigned char* data, unsigned int length) {
  try {
    auto* out = static_cast<std::vector<std::uint8_t>*>(bytes);
    out->insert(out->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
  } catch (const std::bad_alloc&) {
    return CAIRO_STATUS_NO_MEMORY;
  }
}

void DrawVectorReplay(cairo_t* cairo, RenderInput& input) {
  PreparePage(cairo, !input.Options().noBackground);
  CairoPainter painter(cairo);
  exports::VectorDrawing drawing(painter);
  input.ReplayAsAsked(drawing);
  drawing.Finish();
}

void DrawVectorPage(const CairoSurface& page, RenderInput& input, const char* format) {
  ThrowOnFailure(cairo_surface_status(page.get()), format);
  {
    // The context's status is read while it still exists, and the block releases it before the
    // surface is finished.
    CairoContext cairo(cairo_create(page.get()));
    DrawVectorReplay(cairo.get(), input);
    ThrowOnFailure(cairo_status(cairo.get()), format);
  }
  cairo_surface_finish(page.get());
  // Finishing can still write output, so an error in a stream callback such as AppendToBytes may
  // show only now.
  ThrowOnFailure(cairo_surface_status(page.get()), format);
}

}  // namespace zelva::render
