#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "canvas/picture_size.h"
#include "canvas/turtle_canvas.h"
#include "image/image.h"
#include "surface/change_listeners.h"

namespace zelva::surface {

struct SurfacePoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const SurfacePoint&, const SurfacePoint&) = default;
};

// A picture of true-colour pixels with one pen, a solid white brush and a
// current point; the program's picture is kPictureSize. Every operation
// accepts any 32-bit coordinates and clips to the picture.
class DrawingSurface {
 public:
  // The size of the program's picture, which a default surface has.
  static constexpr int kWidth = canvas::kPictureSize.width;
  static constexpr int kHeight = canvas::kPictureSize.height;

  // A white picture of `size` (both sides at least 1).
  explicit DrawingSurface(canvas::PictureSize size = canvas::kPictureSize);

  int Width() const { return size_.width; }
  int Height() const { return size_.height; }

  void SetPenStyle(canvas::TPenStyle style);
  void SetPenWidth(std::int32_t width);  // a negative width is ignored
  std::int32_t GetPenWidth() const { return penWidth_; }
  void SetPenColour(canvas::TColor colour);

  void MovePenTo(std::int32_t x, std::int32_t y);
  void DrawLineTo(std::int32_t x, std::int32_t y);
  void DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  void ClearSurface();

  canvas::TPenStyle PenStyle() const { return penStyle_; }
  canvas::TColor PenColour() const { return penColour_; }
  SurfacePoint CurrentPoint() const { return current_; }

  // Pixel (x, y) as a TColor; 0 <= x < Width(), 0 <= y < Height().
  canvas::TColor PixelAt(int x, int y) const;
  // Row-major pixel words 0xFFRRGGBB (the layout of QImage::Format_RGB32),
  // Width() words per row, top row first.
  const std::uint32_t* Pixels() const { return pixels_.data(); }
  // A copy of the whole picture.
  image::Image Picture() const { return image::Image::OfWords(pixels_.data(), Width(), Height()); }

  // Listeners called after every DrawLineTo, DrawRectangle and DrawEllipse;
  // the id from adding one removes it.
  ChangeListeners::Id AddChangeListener(std::function<void()> listener) {
    return changed_.Add(std::move(listener));
  }
  void RemoveChangeListener(ChangeListeners::Id id) { changed_.Remove(id); }

 private:
  void NotifyChanged() { changed_.Notify(); }
  void DrawWideLineTo(SurfacePoint target, std::uint32_t word);

  canvas::PictureSize size_;
  std::vector<std::uint32_t> pixels_;
  std::vector<std::int64_t> rowStarts_;  // the grid's, for its thin lines
  // The word every pixel holds, while that is known: a pen wider than the
  // picture then costs nothing when it would paint what is already there.
  std::optional<std::uint32_t> uniformWord_;
  canvas::TPenStyle penStyle_ = canvas::TPenStyle::psSolid;
  std::int32_t penWidth_ = 1;
  canvas::TColor penColour_ = canvas::clBlack;
  SurfacePoint current_{};
  ChangeListeners changed_;
};

}  // namespace zelva::surface
