/*
 * Makes the frames of an animation and writes them to a GIF as they come, counting them for the
 * progress report. Finish closes the GIF, so it comes after the last frame.
 */
#include "exports/gif_animation.h"
#include "render/gif_writer.h"
#include "render/render_input.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodeGifPicture(RenderInput& input) {
  const RenderOptions& options = input.Options();
  std::int64_t frames = 0;
  GifWriter writer([&] { input.ReportFrames(++frames); });
  // The final picture is handed over as a function, so it is fetched only when asked for.
  const exports::GifAnimationFacts facts = exports::MakeGifFrames(
      input.Session(), {options.framesEvery, options.frameDelayMs, options.holdMs}, writer,
      [&input]() -> const surface::DrawingSurface& { return input.FinalPicture(); });
  if (!facts.exactColours) {
    input.Warn("more than 256 colours, more than a GIF holds: mapped to a fixed palette");
  }
  return writer.Finish();
}

}  // namespace zelva::render
