#pragma once

#include <string>

#include "surface/drawing_surface.h"

namespace zelva::ui {

// "Ulozit vysledek": the picture in the raster format that the suffix of
// `path` names in the table of raster codecs (a PNG for .png, in any case),
// and a BMP for .bmp, for a name without a suffix and for any other suffix,
// so that no file's content contradicts its name. Throws zelva::Exception
// with the message of a failed save; the surface never changes.
void SavePictureAs(const surface::DrawingSurface& surface, const std::string& path);

}  // namespace zelva::ui
