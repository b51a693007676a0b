#include "batch/model_answer.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>

#include "batch/picture_decode.h"
#include "batch/script_folder.h"
#include "batch/trace_matcher.h"
#include "common/exception.h"
#include "render/picture_encoders.h"
#include "render/picture_size_text.h"
#include "render/render_input.h"
#include "surface/drawing_surface.h"

namespace zelva::batch {

namespace {

// A stream into memory: what is written to it can be read once it is closed.
class MemoryStream {
 public:
  MemoryStream() : stream_(::open_memstream(&data_, &size_)) {
    if (stream_ == nullptr) throw Exception("Cannot trace the model answer: out of memory");
  }
  ~MemoryStream() {
    if (stream_ != nullptr) std::fclose(stream_);
    std::free(data_);
  }
  MemoryStream(const MemoryStream&) = delete;
  MemoryStream& operator=(const MemoryStream&) = delete;

  std::FILE* Stream() { return stream_; }
  std::string Close() {
    const bool failed = std::fclose(stream_) != 0;
    stream_ = nullptr;
    if (failed) throw Exception("Cannot trace the model answer: out of memory");
    return std::string(data_, size_);
  }

 private:
  char* data_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* stream_;
};

ModelAnswer RenderModelScript(const std::string& path, const BatchOptions& options) {
  const OpenedScript script = OpenScript(path);
  if (!script.fd.IsOpen()) throw Exception("Cannot compare with " + path + ": " + script.problem);
  render::RenderOptions renderOptions;
  renderOptions.scriptPath = PathOfOpenFile(script.fd.Get());
  renderOptions.moveLimit = options.moveLimit;
  renderOptions.markScriptsLastMove = options.markLastMove && !options.moveLimitGiven;
  renderOptions.markLastMove = options.markLastMove;
  render::RenderInput input(renderOptions);
  MemoryStream trace;
  input.TraceTo(trace.Stream());
  ModelAnswer model{render::RasterPictureOf(input), {}};
  model.calls = DrawingCallsOf(trace.Close());
  return model;
}

// A model of any other size cannot be compared: refused from its header,
// before a huge picture is decoded.
void CheckModelSize(const std::string& path, int width, int height) {
  if (width == DrawingSurface::kWidth && height == DrawingSurface::kHeight) return;
  throw Exception("Cannot compare with " + path + ": the picture is " + std::to_string(width) +
                  " x " + std::to_string(height) + ", " +
                  std::string(render::WithPictureSize("not ", "").View()));
}

ModelAnswer LoadModel(const std::string& path, const BatchOptions& options) {
  if (!IsPictureFileName(path)) return RenderModelScript(path, options);
  return {ReadPictureFile(path, [&](int width, int height) { CheckModelSize(path, width, height); }),
          std::nullopt};
}

}  // namespace

ModelAnswer LoadModelAnswer(const std::string& path, const BatchOptions& options) {
  try {
    return LoadModel(path, options);
  } catch (const std::bad_alloc&) {
    throw Exception("Cannot compare with " + path + ": out of memory");
  }
}

}  // namespace zelva::batch
