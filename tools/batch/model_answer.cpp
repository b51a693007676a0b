/*
 * Turns the model's path into the picture, and for a script also the drawing calls, that a batch
 * is compared with. LoadModel decides by the file name alone: image names are decoded, anything
 * else is rendered as a script. LoadModelAnswer wraps both ways so that running out of memory is
 * reported with the model's name too.
 */
#include "batch/model_answer.h"

#include <new>

#include "batch/script_folder.h"
#include "comparison/trace_matcher.h"
#include "canvas/trace_sinks.h"
#include "common/exception.h"
#include "image/image_file.h"
#include "render/raster_picture.h"
#include "render/picture_size_text.h"
#include "render/render_input.h"
#include "surface/drawing_surface.h"

namespace zelva::batch {

namespace {

ModelAnswer RenderModelScript(const std::string& path, const BatchOptions& options) {
  const OpenedScript script = OpenScript(path);
  if (!script.fd.IsOpen())
    throw common::Exception("Cannot compare with " + path + ": " + script.problem);
  render::RenderOptions renderOptions;
  // Renders through the descriptor that OpenScript has already checked, not by opening the name
  // again. The path works only while script is open, so script must outlive the rendering.
  renderOptions.scriptPath = PathOfOpenFile(script.fd.Get());
  renderOptions.moveLimit = options.moveLimit;
  renderOptions.moveLimitGiven = options.moveLimitGiven;
  renderOptions.markLastMove = options.markLastMove;
  render::RenderInput input(renderOptions);
  canvas::TraceRecording trace;
  // The recording has to be attached before the picture is drawn, and its lines are taken only
  // afterwards, once rendering has filled them.
  input.TraceTo(trace);
  ModelAnswer model{render::RasterPictureOf(input), {}};
  model.calls = comparison::DrawingCallsOf(std::move(trace.lines));
  return model;
}

// A model of any other size cannot be compared: refused from its header,
// before a huge picture is decoded.
void CheckModelSize(const std::string& path, int width, int height) {
  if (width == surface::DrawingSurface::kWidth && height == surface::DrawingSurface::kHeight)
    return;
  throw common::Exception("Cannot compare with " + path + ": the picture is " +
                          std::to_string(width) + " x " + std::to_string(height) + ", " +
                          std::string(render::WithPictureSize("not ", "").View()));
}

ModelAnswer LoadModel(const std::string& path, const BatchOptions& options) {
  if (!image::IsImageFileName(path)) return RenderModelScript(path, options);
  // A picture carries no drawing calls, hence the nullopt.
  return {image::ReadImageFile(path,
                               [&](int width, int height) { CheckModelSize(path, width, height); }),
          std::nullopt};
}

}  // namespace

ModelAnswer LoadModelAnswer(const std::string& path, const BatchOptions& options) {
  try {
    return LoadModel(path, options);
  } catch (const std::bad_alloc&) {
    throw common::Exception("Cannot compare with " + path + ": out of memory");
  }
}

}  // namespace zelva::batch
