/*
 * Turns turtle drawing calls into painter calls, joining lines into one path for as long as the
 * pen stays the same. DrawLineTo cuts each line to the page's neighbourhood and AddSegment appends
 * it to the open path. Whatever changes the pen or paints something else strokes that path first,
 * which keeps the painting order and gives the path the pen it was drawn with.
 */
#include "exports/vector_drawing.h"

#include <algorithm>

namespace zelva::exports {

namespace {

PagePoint PixelCentre(std::int32_t x, std::int32_t y) {
  return {static_cast<long double>(x) + 0.5L, static_cast<long double>(y) + 0.5L};
}

// Boxes of ellipses further out than this cannot touch the page with any
// pen the marker uses; the program draws no other ellipses.
constexpr std::int64_t kEllipseReach = 1 << 20;

bool NearThePage(std::int64_t low, std::int64_t high) {
  return high > -kEllipseReach && low < kEllipseReach && high - low < kEllipseReach;
}

}  // namespace

void VectorDrawing::SetPenStyle(canvas::TPenStyle style) {
  if (style != penStyle_) StrokePath();
  penStyle_ = style;
}

void VectorDrawing::SetPenWidth(std::int32_t width) {
  if (width < 0 || width == penWidth_) return;
  StrokePath();
  penWidth_ = width;
}

void VectorDrawing::SetPenColour(canvas::TColor colour) {
  if (colour == penColour_) return;
  // StrokePath reads penColour_, so the finished lines must be painted before it changes.
  StrokePath();
  penColour_ = colour;
}

void VectorDrawing::MovePenTo(std::int32_t x, std::int32_t y) {
  currentX_ = x;
  currentY_ = y;
}

void VectorDrawing::DrawLineTo(std::int32_t x, std::int32_t y) {
  const PagePoint from = PixelCentre(currentX_, currentY_);
  // The point moves even when a clear pen draws nothing, so the next line starts in the right
  // place.
  currentX_ = x;
  currentY_ = y;
  if (penStyle_ != canvas::TPenStyle::psSolid) return;
  const PagePoint to = PixelCentre(x, y);
  // A one-unit line from a point to itself sets no pixel.
  if (penWidth_ <= 1 && from.x == to.x && from.y == to.y) return;
  const PageStroke onPage = StrokeOnPage({from, to, PenRadius()});
  if (onPage.kind == PageStroke::Kind::kWholePage) FillPage();
  if (onPage.kind == PageStroke::Kind::kSegment) AddSegment(onPage.stroke);
}

void VectorDrawing::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
  StrokePath();
  if (x2 <= x1 || y2 <= y1 || !NearThePage(x1, x2) || !NearThePage(y1, y2)) return;
  // The ellipse inscribed in the pixels x1 .. x2 - 1, through their centres.
  const double halfWidth = (static_cast<double>(x2) - x1 - 1) / 2;
  // A box from 10 to 15 covers pixels 10 to 14: centre 12.5 and half extent 2 reach from 10.5 to
  // 14.5, the centres of the outer pixels.
  const double halfHeight = (static_cast<double>(y2) - y1 - 1) / 2;
  const PagePoint centre{(static_cast<long double>(x1) + x2) / 2,
                         (static_cast<long double>(y1) + y2) / 2};
  // A box one pixel wide has half extent 0, and SVG draws no ellipse with a zero radius.
  painter_.Ellipse(centre, std::max(halfWidth, 0.01), std::max(halfHeight, 0.01),
                   penStyle_ == canvas::TPenStyle::psSolid, penColour_, 2 * PenRadius());
}

void VectorDrawing::Finish() {
  StrokePath();
}

void VectorDrawing::AddSegment(const Stroke& stroke) {
  if (pathOpen_ && stroke.radius != pathRadius_) StrokePath();
  // Clipping can move a line's end, and then the next line starts elsewhere with its own MoveTo
  // inside the same path.
  const bool continues = pathOpen_ && stroke.from.x == pathEnd_.x && stroke.from.y == pathEnd_.y;
  if (!continues) painter_.MoveTo(stroke.from);
  painter_.LineTo(stroke.to);
  pathOpen_ = true;
  pathEnd_ = stroke.to;
  pathRadius_ = stroke.radius;
}

void VectorDrawing::FillPage() {
  StrokePath();
  painter_.FillPage(penColour_);
}

void VectorDrawing::StrokePath() {
  if (!pathOpen_) return;
  painter_.StrokePath(penColour_, 2 * pathRadius_);
  pathOpen_ = false;
}

long double VectorDrawing::PenRadius() const {
  return static_cast<long double>(penWidth_ <= 1 ? 1 : penWidth_) / 2;
}

}  // namespace zelva::exports
