#include "surface/drawing_surface.h"

namespace zelva {

namespace {
constexpr std::uint32_t kOpaqueWhite = 0xFFFFFFFFu;
}

DrawingSurface::DrawingSurface() : pixels_(std::size_t{kWidth} * kHeight, kOpaqueWhite) {}

void DrawingSurface::SetPenStyle(TPenStyle style) { penStyle_ = style; }
void DrawingSurface::SetPenWidth(std::int32_t width) {
  if (width >= 0) penWidth_ = width;
}
void DrawingSurface::SetPenColour(TColor colour) { penColour_ = colour; }
void DrawingSurface::MovePenTo(std::int32_t x, std::int32_t y) { current_ = {x, y}; }
void DrawingSurface::DrawLineTo(std::int32_t x, std::int32_t y) {
  current_ = {x, y};
  NotifyChanged();
}
void DrawingSurface::DrawRectangle(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  NotifyChanged();
}
void DrawingSurface::DrawEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) {
  NotifyChanged();
}
void DrawingSurface::ClearSurface() {
  SetPenStyle(TPenStyle::psSolid);
  SetPenWidth(0);
  SetPenColour(clBlack);
  DrawRectangle(-1, -1, 701, 701);
}
void DrawingSurface::SavePicture(const std::string&) const {}
TColor DrawingSurface::PixelAt(int x, int y) const {
  const std::uint32_t word = pixels_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(x)];
  return ((word >> 16) & 0xFFu) | (word & 0xFF00u) | ((word & 0xFFu) << 16);
}
void DrawingSurface::NotifyChanged() const {
  if (changed_) changed_();
}

}  // namespace zelva
