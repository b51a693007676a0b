#include "ui/picture_save.h"

#include "image/image_file.h"
#include "image/raster_codecs.h"

namespace zelva::ui {

void SavePictureAs(const DrawingSurface& surface, const std::string& path) {
  SavePicture(path, surface.Picture(), RasterCodecOfName(path).encode);
}

}  // namespace zelva::ui
