/*
 * Turns pen calls into cairo paths, joining consecutive lines into one open path for as long as
 * the pen stays the same. A pen change, an ellipse or a page fill first strokes that path, so that
 * it gets the pen it was drawn with and stays beneath whatever follows. Lines pass through
 * StrokeOnPage before they reach cairo, which keeps their coordinates small. Finish must come
 * last, or the final path is lost.
 */
#include "render/vector_canvas.h"

#include <cmath>
#include <numbers>

namespace zelva::render {

namespace {

PagePoint PixelCentre(std::int32_t x, std::int32_t y) {
  return {static_cast<long double>(x) + 0.5L, static_cast<long double>(y) + 0.5L};
}

// The lowest byte is red: 0x0000FF gives 1.0 at shift 0 and 0.0 at shifts 8 and 16.
double Channel(TColor colour, int shift) {
  return static_cast<double>((colour >> shift) & 0xFFu) / 255.0;
}

// Boxes of ellipses further out than this cannot touch the page with any
// pen the marker uses; the program draws no other ellipses.
constexpr std::int64_t kEllipseReach = 1 << 20;

bool NearThePage(std::int64_t low, std::int64_t high) {
  return high > -kEllipseReach && low < kEllipseReach && high - low < kEllipseReach;
}

}  // namespace

VectorCanvas::VectorCanvas(cairo_t* cairo) : cairo_(cairo) {
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
}

void VectorCanvas::SetPenStyle(TPenStyle style) {
  if (style != penStyle_) StrokePath();
  penStyle_ = style;
}

void VectorCanvas::SetPenWidth(std::int32_t width) {
  if (width < 0 || width == penWidth_) return;
  StrokePath();
  penWidth_ = width;
}

void VectorCanvas::SetPenColour(TColor colour) {
  if (colour == penColour_) return;
  StrokePath();
  penColour_ = colour;
}

// The open path can stay: AddSegment starts a new subpath when the next line begins elsewhere.
void VectorCanvas::MovePenTo(std::int32_t x, std::int32_t y) {
  currentX_ = x;
  currentY_ = y;
}

void VectorCanvas::DrawLineTo(std::int32_t x, std::int32_t y) {
  const PagePoint from = PixelCentre(currentX_, currentY_);
  // The current point moves even with a clear pen, so the next visible line starts in the right
  // place.
  currentX_ = x;
  currentY_ = y;
  if (penStyle_ != TPenStyle::psSolid) return;
  const PagePoint to = PixelCentre(x, y);
  // A one-unit line from a point to itself sets no pixel.
  if (penWidth_ <= 1 && from.x == to.x && from.y == to.y) return;
  const PageStroke onPage = StrokeOnPage({from, to, PenRadius()});
  if (onPage.kind == PageStroke::Kind::kWholePage) FillPage();
  if (onPage.kind == PageStroke::Kind::kSegment) AddSegment(onPage.stroke);
}

void VectorCanvas::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  StrokePath();
  if (x2 <= x1 || y2 <= y1 || !NearThePage(x1, x2) || !NearThePage(y1, y2)) return;
  // The ellipse inscribed in the pixels x1 .. x2 - 1, through their centres.
  const double halfWidth = (static_cast<double>(x2) - x1 - 1) / 2;
  const double halfHeight = (static_cast<double>(y2) - y1 - 1) / 2;
  cairo_save(cairo_);
  cairo_translate(cairo_, (static_cast<double>(x1) + x2) / 2, (static_cast<double>(y1) + y2) / 2);
  // A box one pixel wide has half width 0, and cairo rejects a scale of 0, hence the small
  // minimum.
  cairo_scale(cairo_, std::max(halfWidth, 0.01), std::max(halfHeight, 0.01));
  cairo_arc(cairo_, 0, 0, 1, 0, 2 * std::numbers::pi);
  // The path keeps its shape after the restore, while the outline below is stroked at an even,
  // unscaled width.
  cairo_restore(cairo_);
  cairo_set_source_rgb(cairo_, 1, 1, 1);
  cairo_fill_preserve(cairo_);
  if (penStyle_ == TPenStyle::psSolid) {
    UsePenColour();
    cairo_set_line_width(cairo_, static_cast<double>(2 * PenRadius()));
    cairo_stroke(cairo_);
  }
  cairo_new_path(cairo_);
}

void VectorCanvas::Finish() {
  StrokePath();
}

void VectorCanvas::AddSegment(const Stroke& stroke) {
  if (pathOpen_ && stroke.radius != pathRadius_) StrokePath();
  // Segments that were cut or shifted near the page may no longer meet exactly; they then become
  // separate subpaths of the same stroke.
  const bool continues = pathOpen_ && stroke.from.x == pathEnd_.x && stroke.from.y == pathEnd_.y;
  if (!continues) {
    cairo_move_to(cairo_, static_cast<double>(stroke.from.x), static_cast<double>(stroke.from.y));
  }
  cairo_line_to(cairo_, static_cast<double>(stroke.to.x), static_cast<double>(stroke.to.y));
  pathOpen_ = true;
  pathEnd_ = stroke.to;
  pathRadius_ = stroke.radius;
}

void VectorCanvas::FillPage() {
  StrokePath();
  UsePenColour();
  cairo_paint(cairo_);
}

void VectorCanvas::StrokePath() {
  if (!pathOpen_) return;
  UsePenColour();
  cairo_set_line_width(cairo_, static_cast<double>(2 * pathRadius_));
  // Stroking also empties cairo's path, so the next segment has to begin with a move, which the
  // cleared flag ensures.
  cairo_stroke(cairo_);
  pathOpen_ = false;
}

void VectorCanvas::UsePenColour() {
  cairo_set_source_rgb(cairo_, Channel(penColour_, 0), Channel(penColour_, 8),
                       Channel(penColour_, 16));
}

long double VectorCanvas::PenRadius() const {
  // Widths 0 and 1 both give 0.5; width 5 gives 2.5.
  return static_cast<long double>(penWidth_ <= 1 ? 1 : penWidth_) / 2;
}

}  // namespace zelva::render
