#pragma once

#include "image/image.h"

namespace zelva::comparison {

// A whole-pixel move of a picture: right and down.
struct PixelOffset {
  int dx = 0;
  int dy = 0;
};

// The move of `picture` that lays most of its ink on the model's (within
// the one pixel a comparison forgives), a translation only: a mirrored or
// turned drawing finds no such move. Candidates line up the two drawings'
// bounding boxes (their corners and centres) and ink centres, each refined
// by a few pixels; the nearest of equally good moves wins, none when there
// is no ink on either side.
PixelOffset BestInkOffset(const image::Image& picture, const image::Image& model);

// The picture moved by `offset`, white where it uncovers the canvas.
image::Image Shifted(const image::Image& picture, PixelOffset offset);

}  // namespace zelva::comparison
