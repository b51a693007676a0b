#pragma once

// Expected pictures for the window tests, drawn without the window: the
// command-line renderer's picture of a script, and a replay drawn over a
// picture that is already there.
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "render/render_job.h"
#include "files/command_file_replay.h"
#include "surface/surface_canvas.h"
#include "files/normalise_script.h"
#include "surface/drawing_surface.h"

namespace zelva::ui::testing {

// What the renderer draws for the script: a cleared picture and the replay
// up to the limit, marked when asked.
inline surface::DrawingSurface RenderedPicture(const QString& script, std::int32_t moveLimit,
                                               bool markLastMove) {
  render::RenderOptions options;
  options.scriptPath = script.toStdString();
  options.moveLimit = moveLimit;
  options.markLastMove = markLastMove;
  surface::DrawingSurface surface;
  render::DrawScript(options, surface);
  return surface;
}

// Normalises the script into a private command file and replays it over
// whatever the surface holds, with the limit read from `moveLimit` at every
// check and `yield` called after every forward move.
inline void ReplayOver(
    surface::DrawingSurface& surface, const QString& script,
    const std::function<std::int32_t()>& moveLimit, bool markLastMove = false,
    const std::function<void()>& yield = [] {}, std::int32_t* commandCount = nullptr) {
  QTemporaryDir folder;
  const std::string commandFile = folder.filePath(QStringLiteral("data.txt")).toStdString();
  std::int32_t ownCount = 0;
  std::int32_t& count = commandCount != nullptr ? *commandCount : ownCount;
  files::NormaliseScript(script.toStdString(), count, commandFile);
  surface::SurfaceCanvas canvas(surface);
  files::Replay(markLastMove, canvas, count, {moveLimit, yield}, commandFile);
}

inline void ReplayOver(surface::DrawingSurface& surface, const QString& script,
                       std::int32_t moveLimit, bool markLastMove = false) {
  ReplayOver(
      surface, script, [moveLimit] { return moveLimit; }, markLastMove);
}

inline bool SamePixels(const surface::DrawingSurface& actual,
                       const surface::DrawingSurface& expected) {
  const std::size_t count =
      std::size_t{surface::DrawingSurface::kWidth} * surface::DrawingSurface::kHeight;
  return std::equal(actual.Pixels(), actual.Pixels() + count, expected.Pixels());
}

inline bool SamePen(const surface::DrawingSurface& actual,
                    const surface::DrawingSurface& expected) {
  return actual.PenStyle() == expected.PenStyle() &&
         actual.GetPenWidth() == expected.GetPenWidth() &&
         actual.PenColour() == expected.PenColour() &&
         actual.CurrentPoint() == expected.CurrentPoint();
}

}  // namespace zelva::ui::testing
