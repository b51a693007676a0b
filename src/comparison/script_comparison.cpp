/*
 * Replays a session once to get both its picture and its drawing calls, then sets a script's
 * against a model's. The model's calls are kept as a list, while the script's are matched as they
 * come.
 */
#include "comparison/script_comparison.h"

#include "canvas/trace_sinks.h"
#include "surface/drawing_surface.h"
#include "surface/surface_canvas.h"

namespace zelva::comparison {

namespace {

// The picture of the session's replay as asked, its calls put into `trace`.
image::Image PictureTraced(scripts::ScriptSession& session, canvas::TraceSink& trace) {
  surface::DrawingSurface surface;
  surface.ClearSurface();
  surface::SurfaceCanvas canvas(surface);
  // The sink must be in place before the replay, whose calls it is to receive.
  session.TraceTo(trace);
  session.ReplayAsAsked(canvas);
  return surface.Picture();
}

}  // namespace

ModelDrawing DrawModel(scripts::ScriptSession& model) {
  canvas::TraceRecording trace;
  image::Image picture = PictureTraced(model, trace);
  return {std::move(picture), DrawingCallsOf(std::move(trace.lines))};
}

ScriptComparison CompareWithModel(scripts::ScriptSession& script, const ModelDrawing& model) {
  TraceMatcher matcher(model.calls);
  ScriptComparison comparison;
  comparison.drawn = PictureTraced(script, matcher);
  comparison.picture = ComparePictures(comparison.drawn, model.picture, comparison.diff);
  // Only after the replay is it known whether model calls are left over.
  comparison.firstDifference = matcher.Finish();
  return comparison;
}

}  // namespace zelva::comparison
