/*
 * Pairs the codec lookup by suffix with the image saver, handing over its encode function.
 */
#include "ui/picture_save.h"

#include "image/image_file.h"
#include "image/raster_codecs.h"

namespace zelva::ui {

void SavePictureAs(const surface::DrawingSurface& surface, const std::string& path) {
  image::SavePicture(path, surface.Picture(), image::RasterCodecOfName(path).encode);
}

}  // namespace zelva::ui
