#include "description/colour_names.h"

#include <algorithm>

namespace zelva::description {
namespace {

// The hue in degrees, 0 red, 120 green, 240 blue, for a colour whose
// brightest and dimmest channels differ.
int Hue(int red, int green, int blue, int most, int least) {
  const int spread = most - least;
  int hue = 0;
  if (most == red) {
    hue = 60 * (green - blue) / spread;
  } else if (most == green) {
    hue = 120 + 60 * (blue - red) / spread;
  } else {
    hue = 240 + 60 * (red - green) / spread;
  }
  return (hue + 360) % 360;
}

}  // namespace

const char* ColourName(int red, int green, int blue) {
  const int most = std::max({red, green, blue});
  const int least = std::min({red, green, blue});
  // Channels this close read as no colour at all.
  if (most - least < 32 || 5 * (most - least) < most) {
    if (most < 64) return "black";
    if (least > 224) return "white";
    return "grey";
  }
  if (most < 48) return "black";
  const int hue = Hue(red, green, blue, most, least);
  if (hue < 15 || hue >= 345) return most < 170 && hue >= 8 ? "brown" : "red";
  if (hue < 45) return most < 170 ? "brown" : "orange";
  if (hue < 70) return "yellow";
  if (hue < 160) return "green";
  if (hue < 200) return "turquoise";
  if (hue < 255) return "blue";
  if (hue < 290) return "purple";
  return "pink";
}

}  // namespace zelva::description
