#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "render/picture_formats.h"

namespace zelva::batch {

// What `zelva-render --batch IN_DIR OUT_DIR ...` is asked to do.
struct BatchOptions {
  std::string inDir;
  std::string outDir;
  std::vector<const render::PictureFormat*> formats;  // one output per script and format
  std::int32_t moveLimit = scripts::kDefaultMoveLimit;
  bool moveLimitGiven = false;
  bool markLastMove = false;
  unsigned jobs = 0;  // 0: one per processor
  double timeoutSeconds = 10.0;
  std::string glob = "*.txt";
  bool globGiven = false;  // the default pattern matches letters in either case
  std::optional<std::string> modelPath;  // --compare: a script or a PNG or BMP picture
  double passAtPercent = 100.0;
  bool followLinks = false;  // take scripts that are links to files outside inDir
  bool passAtGiven = false;
  std::optional<std::string> title;  // --title: the assignment, instead of the folder
  bool align = false;  // --align: each picture moved onto the model's ink before comparing
  bool showHelp = false;
};

// Whether the arguments ask for a batch rather than a single picture.
bool AsksForBatch(const std::vector<std::string>& args);

// Parses the arguments after the program name; throws render::UsageError.
BatchOptions ParseBatchOptions(const std::vector<std::string>& args);

std::string BatchUsage();

}  // namespace zelva::batch
