#pragma once

#include <atomic>

#include "batch/batch_options.h"
#include "batch/model_answer.h"
#include "batch/script_folder.h"
#include "batch/script_result.h"

namespace zelva::batch {

// Where the outputs of a batch go, by the stem of each script.
struct OutputLayout {
  std::string folder;

  std::string Picture(const std::string& stem, const render::PictureFormat& format) const;
  std::string Thumbnail(const std::string& stem) const;
  std::string Diff(const std::string& stem) const;
  std::string DiffThumbnail(const std::string& stem) const;
};

// Renders one script in every format of the batch, with its thumbnail and,
// when there is a model, its comparison. Uses only what it is given, so that
// several scripts can be rendered at once on different threads. Once `stop`
// holds true the script is given up as timed out; a script that fails or
// times out leaves none of its outputs behind.
ScriptResult RenderScript(const ScriptEntry& entry, const std::string& stem,
                          const BatchOptions& options, const OutputLayout& layout,
                          const ModelAnswer* model, const std::atomic<bool>& stop);

}  // namespace zelva::batch
