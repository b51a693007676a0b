/*
 * Encodes the replay as an SVG document in memory: cairo streams its output through AppendToBytes
 * into the vector, which is complete once DrawVectorPage has finished the surface.
 */
#include <cairo-svg.h>

#include "render/render_input.h"
#include "render/vector_page.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodeSvgPicture(RenderInput& input) {
  std::vector<std::uint8_t> bytes;
  const CairoSurface page(cairo_svg_surface_create_for_stream(
      AppendToBytes, &bytes, DrawingSurface::kWidth, DrawingSurface::kHeight));
  cairo_svg_surface_set_document_unit(page.get(), CAIRO_SVG_UNIT_USER);
  DrawVectorPage(page, input, "SVG");
  return bytes;
}

}  // namespace zelva::render
