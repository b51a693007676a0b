#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zelva::render {

struct RenderOptions {
  std::int32_t moveLimit = 1000000;
  bool markLastMove = false;
  std::optional<std::string> tracePath;  // "-" is standard output
  std::string scriptPath;
  std::string outputPath;
  bool showHelp = false;
  bool check = false;    // --check: warn about traps instead of drawing
  bool explain = false;  // --explain: one line per dispatch instead of drawing
};

// Parses the arguments after the program name; throws zelva::Exception with a
// one-line reason when they do not fit the usage.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

const char* RenderUsage();

}  // namespace zelva::render
