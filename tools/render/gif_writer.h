#pragma once

#include <gif_lib.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "exports/gif_frames.h"

namespace zelva::render {

// Writes the core's frames as an animated GIF that loops forever into
// memory, packed by giflib. Throws zelva::Exception.
class GifWriter final : public exports::GifFrameSink {
 public:
  // `framePut`, when given, is told of every frame written.
  explicit GifWriter(std::function<void()> framePut = {});
  ~GifWriter() override;
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  void Start(int width, int height, const exports::GifPalette& palette) override;
  void Put(const exports::GifFrame& frame) override;
  std::vector<std::uint8_t> Finish();

 private:
  void PutDelay(const exports::GifFrame& frame);
  void Check(int result) const;

  std::function<void()> framePut_;
  std::vector<std::uint8_t> bytes_;
  GifFileType* gif_ = nullptr;
};

}  // namespace zelva::render
