#include "description/colour_names.h"

#include <algorithm>

namespace zelva::description {
namespace {

// Marks a name for the message catalogues, which translate it where it is said.
constexpr const char* Marked(const char* name) { return name; }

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
    if (most < 64) return Marked("black");
    if (least > 224) return Marked("white");
    return Marked("grey");
  }
  if (most < 48) return Marked("black");
  const int hue = Hue(red, green, blue, most, least);
  if (hue < 15 || hue >= 345) return most < 170 && hue >= 8 ? Marked("brown") : Marked("red");
  if (hue < 45) return most < 170 ? Marked("brown") : Marked("orange");
  if (hue < 70) return Marked("yellow");
  if (hue < 160) return Marked("green");
  if (hue < 200) return Marked("turquoise");
  if (hue < 255) return Marked("blue");
  if (hue < 315) return Marked("purple");
  return Marked("pink");
}

}  // namespace zelva::description
