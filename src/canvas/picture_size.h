#pragma once

namespace zelva::canvas {

// The size of the program's picture, in pixels. Everything that depends on
// it (the turtle's starting point, the surface, the window's border, the
// vector page) derives from these two numbers.
struct PictureSize {
  int width = 0;
  int height = 0;
};

inline constexpr PictureSize kPictureSize{700, 700};

}  // namespace zelva::canvas
