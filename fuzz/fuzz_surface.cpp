// Runs random sequences of drawing operations with extreme coordinates and
// pen widths on one surface. Beyond the sanitizers it checks the pen and
// current-point rules that hold whatever the geometry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>

#include "fuzz_file.h"
#include "surface/drawing_surface.h"

namespace {

using zelva::canvas::TPenStyle;
using zelva::fuzz::Check;
using zelva::surface::DrawingSurface;
using zelva::surface::SurfacePoint;

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
// The picture's far edge and centre (it is square: the same for x and y).
constexpr std::int32_t kSide = DrawingSurface::kWidth;
constexpr std::int32_t kMiddle = kSide / 2;
static_assert(DrawingSurface::kWidth == DrawingSurface::kHeight);

// Values where clipping and widening arithmetic tend to break.
constexpr std::array<std::int32_t, 16> kTellingValues = {
    kMin,    kMin + 1,  -1'000'000, -(kSide + 1), -1,        0,        1,        kMiddle - 1,
    kMiddle, kSide - 1, kSide,      kSide + 1,    1'000'000, kMax - 2, kMax - 1, kMax};

class OperationReader {
 public:
  OperationReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  bool AtEnd() const { return at_ >= size_; }

  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }

  // Half of the time one of the telling values, otherwise any 32-bit value.
  std::int32_t Value() {
    const std::uint8_t pick = Byte();
    if (pick < 128) return kTellingValues[pick % kTellingValues.size()];
    std::uint32_t raw = 0;
    for (int i = 0; i < 4; ++i) raw = raw << 8 | Byte();
    return static_cast<std::int32_t>(raw);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

std::uint64_t PixelHash(const DrawingSurface& surface) {
  std::uint64_t hash = 1469598103934665603ull;
  const std::uint32_t* pixels = surface.Pixels();
  for (int i = 0; i < DrawingSurface::kWidth * DrawingSurface::kHeight; ++i) {
    hash = (hash ^ pixels[i]) * 1099511628211ull;
  }
  return hash;
}

bool AllWhite(const DrawingSurface& surface) {
  for (int y = 0; y < DrawingSurface::kHeight; ++y) {
    for (int x = 0; x < DrawingSurface::kWidth; ++x) {
      if (surface.PixelAt(x, y) != zelva::canvas::clWhite) return false;
    }
  }
  return true;
}

void DrawLine(DrawingSurface& surface, OperationReader& ops) {
  const std::int32_t x = ops.Value();
  const std::int32_t y = ops.Value();
  // A clear pen draws nothing; hash only then, it costs a pass over the picture.
  const bool clear = surface.PenStyle() == TPenStyle::psClear;
  const std::uint64_t before = clear ? PixelHash(surface) : 0;
  surface.DrawLineTo(x, y);
  Check(surface.CurrentPoint() == SurfacePoint{x, y}, "DrawLineTo did not end at its target");
  if (clear) Check(PixelHash(surface) == before, "a clear pen drew pixels");
}

void DrawShape(DrawingSurface& surface, OperationReader& ops, bool ellipse) {
  const SurfacePoint point = surface.CurrentPoint();
  const std::int32_t x1 = ops.Value();
  const std::int32_t y1 = ops.Value();
  const std::int32_t x2 = ops.Value();
  const std::int32_t y2 = ops.Value();
  if (ellipse) {
    surface.DrawEllipse(x1, y1, x2, y2);
  } else {
    surface.DrawRectangle(x1, y1, x2, y2);
  }
  Check(surface.CurrentPoint() == point, "a shape moved the current point");
}

void RunOperation(DrawingSurface& surface, OperationReader& ops) {
  switch (ops.Byte() % 9) {
    case 0:
      surface.SetPenStyle(ops.Byte() % 2 == 0 ? TPenStyle::psSolid : TPenStyle::psClear);
      break;
    case 1: {
      const std::int32_t before = surface.GetPenWidth();
      const std::int32_t width = ops.Value();
      surface.SetPenWidth(width);
      Check(surface.GetPenWidth() == (width < 0 ? before : width), "SetPenWidth broke its rule");
      break;
    }
    case 2: {
      const std::int32_t colour = ops.Value();
      surface.SetPenColour(static_cast<zelva::canvas::TColor>(colour) & 0x00FFFFFFu);
      break;
    }
    case 3: {
      const std::int32_t x = ops.Value();
      const std::int32_t y = ops.Value();
      surface.MovePenTo(x, y);
      Check(surface.CurrentPoint() == SurfacePoint{x, y}, "MovePenTo did not move the point");
      break;
    }
    case 4:
    case 5:
      DrawLine(surface, ops);
      break;
    case 6:
      DrawShape(surface, ops, false);
      break;
    case 7:
      DrawShape(surface, ops, true);
      break;
    default:
      surface.ClearSurface();
      Check(surface.GetPenWidth() == 0 && surface.PenColour() == zelva::canvas::clBlack &&
                surface.PenStyle() == TPenStyle::psSolid,
            "ClearSurface left another pen");
      Check(AllWhite(surface), "ClearSurface left a pixel that is not white");
  }
  Check(surface.GetPenWidth() >= 0, "the pen width became negative");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Enough operations to build up state; more only slow each run down.
  constexpr int kMaxOperations = 64;
  // Copying a kept pristine surface reuses the pixel buffer of the last run.
  static const DrawingSurface pristine;
  static DrawingSurface surface;
  surface = pristine;
  OperationReader ops(data, size);
  for (int i = 0; i < kMaxOperations && !ops.AtEnd(); ++i) RunOperation(surface, ops);
  return 0;
}
