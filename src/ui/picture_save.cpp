#include "ui/picture_save.h"

#include "image/bmp_codec.h"
#include "image/image_file.h"
#include "image/png_codec.h"
#include "render/picture_formats.h"

namespace zelva::ui {

namespace {

// The letters after the last dot of the file's own name; none for ".png",
// a name that is all suffix.
std::string SuffixOf(const std::string& path) {
  const std::size_t nameStart = path.find_last_of('/') + 1;  // 0 without a slash
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot <= nameStart) return "";
  return path.substr(dot + 1);
}

}  // namespace

void SavePictureAs(const DrawingSurface& surface, const std::string& path) {
  const render::PictureFormat* format = render::FormatOfSuffix(SuffixOf(path));
  // The table's raster formats are BMP, the window's own, and PNG.
  const bool png =
      format != nullptr && format->kind == render::FormatKind::kRaster && format->name == "png";
  SavePicture(path, surface.Picture(), png ? EncodePng : EncodeBmp);
}

}  // namespace zelva::ui
