/*
 * Turns the core's drawing calls into cairo calls on one context. MoveTo and LineTo only build the
 * context's current path; StrokePath paints it and leaves it empty for the next.
 */
#include "render/cairo_painter.h"

#include <numbers>

namespace zelva::render {

namespace {

double Channel(canvas::TColor colour, int shift) {
  return static_cast<double>((colour >> shift) & 0xFFu) / 255.0;
}

}  // namespace

CairoPainter::CairoPainter(cairo_t* cairo) : cairo_(cairo) {
  cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
}

void CairoPainter::FillPage(canvas::TColor colour) {
  UseColour(colour);
  cairo_paint(cairo_);
}

void CairoPainter::MoveTo(exports::PagePoint at) {
  cairo_move_to(cairo_, static_cast<double>(at.x), static_cast<double>(at.y));
}

void CairoPainter::LineTo(exports::PagePoint to) {
  cairo_line_to(cairo_, static_cast<double>(to.x), static_cast<double>(to.y));
}

void CairoPainter::StrokePath(canvas::TColor colour, long double width) {
  UseColour(colour);
  cairo_set_line_width(cairo_, static_cast<double>(width));
  cairo_stroke(cairo_);
}

// A path begun before must be stroked first, or the arc would join on to it.
void CairoPainter::Ellipse(exports::PagePoint centre, double halfWidth, double halfHeight,
                           bool outlined, canvas::TColor colour, long double width) {
  cairo_save(cairo_);
  cairo_translate(cairo_, static_cast<double>(centre.x), static_cast<double>(centre.y));
  cairo_scale(cairo_, halfWidth, halfHeight);
  cairo_arc(cairo_, 0, 0, 1, 0, 2 * std::numbers::pi);
  // The path outlives the restore while the scale does not, so the outline gets an even width all
  // round.
  cairo_restore(cairo_);
  cairo_set_source_rgb(cairo_, 1, 1, 1);
  cairo_fill_preserve(cairo_);
  if (outlined) {
    UseColour(colour);
    cairo_set_line_width(cairo_, static_cast<double>(width));
    cairo_stroke(cairo_);
  }
  // Without an outline the preserved path is still there and would join the next stroke.
  cairo_new_path(cairo_);
}

void CairoPainter::UseColour(canvas::TColor colour) {
  // Red is the lowest byte of a TColor, so 0x0000FF gives 1, 0, 0.
  cairo_set_source_rgb(cairo_, Channel(colour, 0), Channel(colour, 8), Channel(colour, 16));
}

}  // namespace zelva::render
