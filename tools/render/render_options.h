#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "scripts/script_session.h"

namespace zelva::render {

struct RenderOptions {
  std::int32_t moveLimit = scripts::kDefaultMoveLimit;
  // False when no --limit was given, so that --mark marks the script's own
  // last move (the script session's rule); a limit set here counts as given.
  bool moveLimitGiven = true;
  bool markLastMove = false;
  std::optional<std::string> tracePath;  // "-" is standard output
  std::string scriptPath;
  std::string outputPath;     // "-" is standard output
  bool noBackground = false;  // vector pages without their white background
  std::string formatName;     // empty: chosen by the suffix of outputPath
  // GIF frames: forward moves per frame, milliseconds between frames and for
  // the finished picture; none given means the format's defaults.
  std::optional<std::int32_t> framesEvery;
  std::optional<std::int32_t> frameDelayMs;
  std::optional<std::int32_t> holdMs;
  std::optional<std::int32_t> storyboardMoves;  // a sheet of the first K steps
  bool showHelp = false;
  bool showVersion = false;
  bool check = false;    // --check: warn about traps instead of drawing
  bool explain = false;  // --explain: one line per dispatch instead of drawing
  bool describe = false;  // --describe: the picture in words instead of drawn
  // One picture on its own: a PNG is written as small as its colours allow.
  // A batch's many pictures keep the faster writer.
  bool smallestPng = false;
};

// Parses the arguments after the program name; throws zelva::Exception with a
// one-line reason when they do not fit the usage.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

std::string RenderUsage();

}  // namespace zelva::render
