#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "image/image.h"

namespace zelva::batch {

// The model answer every script of a batch is compared with.
struct ModelAnswer {
  image::Image picture;  // the size of the program's picture
  // The model's drawing calls, when the model is a script.
  std::optional<std::vector<std::string>> calls;
};

// Reads a picture (by its suffix: .png, .bmp, .dib) or renders a script with
// the batch's move limit and marking. Throws zelva::Exception naming the
// model and the cause.
ModelAnswer LoadModelAnswer(const std::string& path, const BatchOptions& options);

}  // namespace zelva::batch
