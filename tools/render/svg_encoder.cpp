/*
 * Returns the session's SVG text as bytes, with the background unless the options refuse it.
 */
#include "exports/svg_writer.h"
#include "render/render_input.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodeSvgPicture(RenderInput& input) {
  const std::string svg = exports::SvgOf(input.Session(), !input.Options().noBackground);
  return {svg.begin(), svg.end()};
}

}  // namespace zelva::render
