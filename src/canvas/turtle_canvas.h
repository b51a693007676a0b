#pragma once

#include <cstdint>

namespace zelva::canvas {

// A colour laid out 0x00BBGGRR: red in the low byte.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x00000000;
inline constexpr TColor clWhite = 0x00FFFFFF;

enum class TPenStyle { psSolid, psClear };

// The drawing operations a replay makes. The interpreter talks to a picture
// only through this, so that a replay can be drawn, recorded or traced by
// whatever stands behind it.
class TurtleCanvas {
 public:
  virtual ~TurtleCanvas() = default;
  virtual void SetPenStyle(TPenStyle style) = 0;
  virtual void SetPenWidth(std::int32_t width) = 0;
  virtual std::int32_t GetPenWidth() const = 0;
  virtual void SetPenColour(TColor colour) = 0;
  virtual void MovePenTo(std::int32_t x, std::int32_t y) = 0;
  virtual void DrawLineTo(std::int32_t x, std::int32_t y) = 0;
  virtual void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
};

}  // namespace zelva::canvas
