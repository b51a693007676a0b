/*
 * Draws the picture as a PDF page in memory, with cairo streaming its output into a byte vector.
 */
#include <cairo-pdf.h>

#include "render/render_input.h"
#include "render/vector_page.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodePdfPicture(RenderInput& input) {
  // Declared before the page, so that it outlives the surface that holds its address.
  std::vector<std::uint8_t> bytes;
  const CairoSurface page(cairo_pdf_surface_create_for_stream(
      AppendToBytes, &bytes, surface::DrawingSurface::kWidth, surface::DrawingSurface::kHeight));
  cairo_pdf_surface_set_metadata(page.get(), CAIRO_PDF_METADATA_CREATOR, "zelva-render");
  DrawVectorPage(page, input, "PDF");
  return bytes;
}

}  // namespace zelva::render
