#include "ui/picture_save.h"

#include "render/picture_encoders.h"
#include "render/picture_formats.h"
#include "files/file_replacement.h"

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

render::RasterImage ImageOf(const DrawingSurface& surface) {
  const std::uint32_t* pixels = surface.Pixels();
  const std::size_t count = std::size_t{DrawingSurface::kWidth} * DrawingSurface::kHeight;
  return {DrawingSurface::kWidth, DrawingSurface::kHeight,
          std::vector<std::uint32_t>(pixels, pixels + count)};
}

}  // namespace

void SavePictureAs(const DrawingSurface& surface, const std::string& path) {
  const render::PictureFormat* format = render::FormatOfSuffix(SuffixOf(path));
  // The table's raster formats are BMP, which the surface writes itself, and PNG.
  if (format != nullptr && format->kind == render::FormatKind::kRaster && format->name == "png") {
    ReplaceFileContents(path, render::EncodePng(ImageOf(surface)));
    return;
  }
  surface.SavePicture(path);
}

}  // namespace zelva::ui
