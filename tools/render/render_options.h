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
  std::string outputPath;     // "-" is standard output
  bool noBackground = false;  // vector pages without their white background
  std::string formatName;     // empty: chosen by the suffix of outputPath
  bool showHelp = false;
};

// Parses the arguments after the program name; throws zelva::Exception with a
// one-line reason when they do not fit the usage.
RenderOptions ParseRenderOptions(const std::vector<std::string>& args);

std::string RenderUsage();

}  // namespace zelva::render
