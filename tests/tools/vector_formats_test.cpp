// SVG and PDF: the drawing's lines as the trace records them, one page of
// 700 x 700, and a raster of the vectors that holds every pixel of ink of the
// BMP within one pixel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/trace_sinks.h"
#include "render/cairo_handles.h"
#include "render/picture_formats.h"
#include "render/render_input.h"
#include "exports/stroke_geometry.h"
#include "render/vector_page.h"
#include "scratch_script.h"

namespace {

using zelva::render::RenderInput;
using zelva::render::RenderOptions;

// Ends are in the pixel coordinates of the trace. Lines read back from the SVG are shifted to
// match, so both kinds compare directly.
struct Line {
  double x0, y0, x1, y1;
  std::uint32_t rgb;  // 0xRRGGBB
  int width;
};

// The default limit equals the option parser's own, so a case that gives none draws its script as
// a plain run would.
RenderOptions OptionsFor(const std::string& script, bool mark = false,
                         std::int32_t limit = 1000000) {
  RenderOptions options;
  options.scriptPath = script;
  options.markLastMove = mark;
  options.moveLimit = limit;
  return options;
}

std::string Sample(const char* name) {
  return std::string(ZELVA_SAMPLE_SCRIPTS) + "/" + name;
}

// The SVG and the trace of the same replay.
std::pair<std::string, std::string> SvgAndTrace(const RenderOptions& options) {
  zelva::canvas::TraceRecording trace;
  RenderInput input(options);
  // The recording is attached before the encoder runs, because encoding is what replays the
  // script; this way both results describe one replay.
  input.TraceTo(trace);
  const std::vector<std::uint8_t> svg = zelva::render::ChooseFormat("", "svg").encode(input);
  return {std::string(svg.begin(), svg.end()), trace.Text()};
}

// Wholly beyond one edge of the page: nothing of it can show.
bool OutsideOneEdge(long x0, long y0, long x1, long y1, long width) {
  // Both ends must lie beyond the same edge. A line from (-50, 350) to (350, -50) has both ends
  // off the page, but beyond different edges, so it is kept: it may cross a corner. The margin is
  // the full pen width, more than the half that reaches out from the line.
  return (x0 < -width && x1 < -width) || (y0 < -width && y1 < -width) ||
         (x0 > 700 + width && x1 > 700 + width) || (y0 > 700 + width && y1 > 700 + width);
}

// The lines a trace draws on the page: solid pen, not a one-unit line to its
// own start.
std::vector<Line> LinesOfTrace(const std::string& trace) {
  // The trace is read as a stream of words, with pen style, width, colour and position carried
  // from call to call, since a line-to names only its end.
  std::vector<Line> lines;
  std::istringstream in(trace);
  std::string call;
  bool solid = true;
  long width = 0, colour = 0, x = 0, y = 0;
  while (in >> call) {
    // Four numbers are the most a call handled here takes. An ellipse is read only to step over
    // its numbers, which would otherwise be taken for call names.
    long a = 0, b = 0, c = 0, d = 0;
    if (call == "pen-style") {
      std::string style;
      in >> style;
      solid = style == "solid";
    } else if (call == "pen-width") {
      in >> width;
    } else if (call == "pen-colour") {
      in >> colour;
    } else if (call == "move-to") {
      in >> x >> y;
    } else if (call == "line-to") {
      in >> a >> b;
      // The trace's colour has red in the low byte, so a value of 255 becomes 0xFF0000.
      const auto rgb = static_cast<std::uint32_t>(((colour & 0xFF) << 16) | (colour & 0xFF00) |
                                                  ((colour >> 16) & 0xFF));
      // A line back to its own start leaves nothing with a pen of width 0 or 1, but a wider pen
      // leaves a dot, which counts as a line.
      if (solid && (width > 1 || a != x || b != y) && !OutsideOneEdge(x, y, a, b, width)) {
        lines.push_back({double(x), double(y), double(a), double(b), rgb,
                         static_cast<int>(std::max(width, 1L))});
      }
      // The position advances even when the line was skipped, because a lifted pen or an off-page
      // line still moves the start of the next one.
      x = a, y = b;
    } else if (call == "ellipse") {
      in >> a >> b >> c >> d;
    }
  }
  return lines;
}

// The text of `name="..."` inside `element`, or "" without it.
std::string Attribute(const std::string& element, const std::string& name) {
  // The leading space makes the name match whole: "width" does not find `stroke-width`, and "d"
  // does not find `id`.
  const std::size_t start = element.find(" " + name + "=\"");
  if (start == std::string::npos) return "";
  // Skips the space, the name, the equals sign and the opening quote; for "d" that is 1 + 3 = 4
  // characters.
  const std::size_t value = start + name.size() + 3;
  return element.substr(value, element.find('"', value) - value);
}

// "#rrggbb" as 0xRRGGBB.
std::uint32_t StrokeRgb(const std::string& colour) {
  // The first character, "#", is dropped. An absent attribute arrives here as "" and makes substr
  // throw, which fails the test.
  return static_cast<std::uint32_t>(std::stoul(colour.substr(1), nullptr, 16));
}

// The <NAME .../> elements of an SVG, in their order.
std::vector<std::string> Elements(const std::string& svg, const std::string& name) {
  std::vector<std::string> elements;
  // The space after the name keeps longer tag names out. Each element is taken to close itself,
  // and the text kept stops before its "/>".
  for (std::size_t at = svg.find("<" + name + " "); at != std::string::npos;
       at = svg.find("<" + name + " ", at + 1)) {
    elements.push_back(svg.substr(at, svg.find("/>", at) - at));
  }
  return elements;
}

std::vector<std::string> PathElements(const std::string& svg) {
  return Elements(svg, "path");
}

// The points of a path's "M x yL x y..." with their commands.
struct PathStep {
  char op;
  double x, y;
};
// strtod skips blanks and stops at the next letter, so `end` always marks where to go on: "M 1 2L
// 3 4" gives M (1, 2) and then L (3, 4). Every command must have exactly two numbers after it.
std::vector<PathStep> StepsOf(const std::string& d) {
  std::vector<PathStep> steps;
  const char* at = d.c_str();
  while (*at != 0) {
    const char op = *at++;
    char* end = nullptr;
    const double x = std::strtod(at, &end);
    const double y = std::strtod(end, &end);
    steps.push_back({op, x, y});
    at = end;
  }
  return steps;
}

// The stroked lines of the SVG, in pixel coordinates.
std::vector<Line> LinesOfSvg(const std::string& svg) {
  std::vector<Line> lines;
  for (const std::string& path : PathElements(svg)) {
    const int width = std::stoi(Attribute(path, "stroke-width"));
    const std::uint32_t rgb = StrokeRgb(Attribute(path, "stroke"));
    double x = 0, y = 0;
    for (const PathStep& step : StepsOf(Attribute(path, "d"))) {
      // The SVG puts a line through pixel centres, so pixel 350 is written as 350.5 and half a
      // unit is taken off again. An M only sets the start; each L gives one line, from wherever
      // the step before it ended.
      if (step.op == 'L') lines.push_back({x - 0.5, y - 0.5, step.x - 0.5, step.y - 0.5, rgb, width});
      x = step.x, y = step.y;
    }
  }
  return lines;
}

// The right and bottom edges are excluded, as pixels run from 0 to 699.
bool OnPage(double x, double y) {
  return x >= 0 && y >= 0 && x < 700 && y < 700;
}

// Clipped ends lie on the traced line; ends on the page are exactly the traced ones.
void ExpectSameLine(const Line& traced, const Line& drawn) {
  EXPECT_EQ(drawn.rgb, traced.rgb);
  EXPECT_EQ(drawn.width, traced.width);
  const double dx = traced.x1 - traced.x0, dy = traced.y1 - traced.y0;
  for (auto [x, y] : {std::pair{drawn.x0, drawn.y0}, std::pair{drawn.x1, drawn.y1}}) {
    // The cross product is the distance from the traced line times that line's length, so the
    // tolerance allows a thousandth of a pixel at any length. For a dot both sides are zero.
    EXPECT_NEAR(dx * (y - traced.y0) - dy * (x - traced.x0), 0, 1e-3 * std::hypot(dx, dy));
  }
  // An end on the page needs no clipping, so it must be equal to the last bit and not merely
  // close.
  if (OnPage(traced.x0, traced.y0)) {
    EXPECT_EQ(std::pair(drawn.x0, drawn.y0), std::pair(traced.x0, traced.y0));
  }
  if (OnPage(traced.x1, traced.y1)) {
    EXPECT_EQ(std::pair(drawn.x1, drawn.y1), std::pair(traced.x1, traced.y1));
  }
}

TEST(VectorFormats, SvgLinesAreTheTracedLines) {
  const RenderOptions cases[] = {
      OptionsFor(Sample("square.txt")),  OptionsFor(Sample("pens.txt"), true, 5),
      OptionsFor(Sample("spiral.txt")),  OptionsFor(Sample("star_crlf.txt")),
      OptionsFor(Sample("numbers.txt")), OptionsFor(Sample("marker.txt"), true, 2),
  };
  for (const RenderOptions& options : cases) {
    SCOPED_TRACE(options.scriptPath);
    const auto [svg, trace] = SvgAndTrace(options);
    const std::vector<Line> traced = LinesOfTrace(trace);
    const std::vector<Line> drawn = LinesOfSvg(svg);
    // A script that draws nothing would make the comparison below pass without testing anything.
    ASSERT_FALSE(traced.empty());
    // Lines are paired by index, so the counts must agree first. The pairing also checks that the
    // SVG keeps the drawing order.
    ASSERT_EQ(drawn.size(), traced.size());
    for (std::size_t i = 0; i < traced.size(); ++i) ExpectSameLine(traced[i], drawn[i]);
    EXPECT_NE(svg.find(R"(width="700" height="700" viewBox="0 0 700 700")"), std::string::npos);
  }
}

TEST(VectorFormats, ConsecutiveLinesWithOnePenShareOnePath) {
  // The spiral's first 12 moves share one pen.
  const auto [svg, trace] = SvgAndTrace(OptionsFor(Sample("spiral.txt"), false, 12));
  const std::vector<Line> traced = LinesOfTrace(trace);
  EXPECT_EQ(PathElements(svg).size(), 1u);
  // Twelve traced lines against a single path element show that the lines were joined and not
  // lost.
  EXPECT_EQ(traced.size(), 12u);
}

TEST(VectorFormats, NoBackgroundLeavesOnlyTheStrokes) {
  RenderOptions options = OptionsFor(Sample("square.txt"));
  // The background is first shown to be there by default; otherwise its absence below would prove
  // nothing.
  EXPECT_NE(SvgAndTrace(options).first.find("<rect"), std::string::npos);
  options.noBackground = true;
  EXPECT_EQ(SvgAndTrace(options).first.find("<rect"), std::string::npos);
}

TEST(VectorFormats, PdfIsOnePageOf700By700Points) {
  RenderInput input(OptionsFor(Sample("pens.txt"), true, 5));
  const std::vector<std::uint8_t> bytes = zelva::render::ChooseFormat("", "pdf").encode(input);
  const std::string pdf(bytes.begin(), bytes.end());
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix test.
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 700 700 ]"), std::string::npos);
  const std::size_t pages = pdf.find("/Type /Pages");
  ASSERT_NE(pages, std::string::npos);
  // "/Count " has seven characters. The number is read from what follows, and stoi stops at the
  // first character that is not a digit.
  EXPECT_EQ(std::stoi(pdf.substr(pdf.find("/Count ", pages) + 7, 12)), 1);
  std::size_t pageObjects = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    // "/Type /Page" is also the beginning of "/Type /Pages", so comparing twelve characters leaves
    // the page tree node out of the count.
    pageObjects += pdf.compare(at, 12, "/Type /Pages") != 0;
  }
  EXPECT_EQ(pageObjects, 1u);
}

// The vectors drawn by cairo onto pixels at 1:1.
std::vector<std::uint32_t> RasteriseVectors(RenderInput& input) {
  const zelva::render::CairoSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 700, 700));
  {
    // The inner block releases the context before the pixels are read.
    const zelva::render::CairoContext cairo(cairo_create(image.get()));
    zelva::render::DrawVectorReplay(cairo.get(), input);
  }
  // cairo requires a flush before its pixel memory is read directly, so that pending drawing has
  // reached it.
  cairo_surface_flush(image.get());
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  std::vector<std::uint32_t> pixels(700 * 700);
  for (int y = 0; y < 700; ++y) {
    // Rows are copied one by one because cairo's stride may be longer than the 2800 bytes of
    // pixels in a row.
    std::memcpy(&pixels[std::size_t(y) * 700], data + std::ptrdiff_t{y} * stride, 700 * 4);
  }
  return pixels;
}

// Ink: a pixel that is not the white of the page.
bool InkNear(const std::vector<std::uint32_t>& pixels, int x, int y) {
  // The search covers the pixel and its eight neighbours, cut at the page's edges; in a corner
  // four pixels remain.
  for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, 699); ++ny) {
    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, 699); ++nx) {
      // RGB24 leaves the top byte of each pixel unused, so it is masked off before the comparison
      // with white.
      if ((pixels[std::size_t(ny) * 700 + std::size_t(nx)] & 0xFFFFFF) != 0xFFFFFF) return true;
    }
  }
  return false;
}

void ExpectBmpInkNearVectorInk(const RenderOptions& options) {
  RenderInput input(options);
  const std::vector<std::uint32_t> vectors = RasteriseVectors(input);
  const zelva::surface::DrawingSurface& surface = input.FinalPicture();
  int missing = 0;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 700; ++x) {
      // The check goes one way: ink in the bitmap must have vector ink close by, while extra
      // vector ink is not counted. One pixel of slack covers the difference between the bitmap's
      // pixel rules and cairo's smoothed edges.
      if (surface.PixelAt(x, y) != zelva::canvas::clWhite && !InkNear(vectors, x, y)) ++missing;
    }
  }
  EXPECT_EQ(missing, 0) << options.scriptPath;
}

TEST(VectorFormats, EveryInkPixelOfTheBmpHasVectorInkWithinOnePixel) {
  for (const char* script : {"square.txt", "spiral.txt", "star_crlf.txt", "numbers.txt"}) {
    ExpectBmpInkNearVectorInk(OptionsFor(Sample(script)));
  }
  ExpectBmpInkNearVectorInk(OptionsFor(Sample("pens.txt"), true, 5));
  ExpectBmpInkNearVectorInk(OptionsFor(Sample("marker.txt"), true, 2));
}

using zelva::test::ScratchScript;

// The core's SVG painted back with cairo from its elements (a page rect,
// stroked paths, ellipses), for a comparison with cairo drawing the same
// replay directly: a fault in the writer (a number, a colour, a width, the
// background, the clip) shows as ink that differs.
std::vector<std::uint32_t> RasteriseSvg(const std::string& svg) {
  const zelva::render::CairoSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 700, 700));
  {
    const zelva::render::CairoContext context(cairo_create(image.get()));
    cairo_t* cairo = context.get();
    // The first width and height in the text are taken as those of the root element. The clip then
    // keeps all later painting inside the page.
    cairo_rectangle(cairo, 0, 0, std::stod(Attribute(svg, "width")), std::stod(Attribute(svg, "height")));
    cairo_clip(cairo);
    // Cap and join are set once and hold for every stroke painted below.
    cairo_set_line_cap(cairo, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    const auto useColour = [cairo](const std::string& colour) {
      const std::uint32_t rgb = StrokeRgb(colour);
      cairo_set_source_rgb(cairo, (rgb >> 16) / 255.0, (rgb >> 8 & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
    };
    // Elements in document order: find the next of any kind.
    for (std::size_t at = svg.find("<", svg.find("<svg ") + 1); at != std::string::npos;
         at = svg.find("<", at + 1)) {
      // The root was passed over by starting the search behind its "<". Closing tags do come by
      // here, but begin with "</" and match no branch.
      const std::string element = svg.substr(at, svg.find(">", at) - at);
      if (element.rfind("<rect ", 0) == 0) {
        // cairo_paint fills the whole clip, so the rect counts as the page background and its own
        // position and size are not read.
        useColour(Attribute(element, "fill"));
        cairo_paint(cairo);
      } else if (element.rfind("<path ", 0) == 0) {
        // All steps go into one cairo path that is stroked once, so its lines meet in joins.
        // cairo_stroke also clears the path, leaving the next element a fresh start.
        for (const PathStep& step : StepsOf(Attribute(element, "d"))) {
          (step.op == 'M' ? cairo_move_to : cairo_line_to)(cairo, step.x, step.y);
        }
        useColour(Attribute(element, "stroke"));
        cairo_set_line_width(cairo, std::stod(Attribute(element, "stroke-width")));
        cairo_stroke(cairo);
      } else if (element.rfind("<ellipse ", 0) == 0) {
        cairo_save(cairo);
        cairo_translate(cairo, std::stod(Attribute(element, "cx")), std::stod(Attribute(element, "cy")));
        cairo_scale(cairo, std::stod(Attribute(element, "rx")), std::stod(Attribute(element, "ry")));
        cairo_arc(cairo, 0, 0, 1, 0, 2 * M_PI);
        // The scale turns a unit circle into the ellipse and must be undone before stroking, or
        // the outline's width would be stretched with it. The path itself survives the restore.
        cairo_restore(cairo);
        useColour(Attribute(element, "fill"));
        // The path is kept for the outline, which goes on top of the fill. An ellipse without a
        // stroke attribute gets the fill alone.
        cairo_fill_preserve(cairo);
        if (!Attribute(element, "stroke").empty()) {
          useColour(Attribute(element, "stroke"));
          cairo_set_line_width(cairo, std::stod(Attribute(element, "stroke-width")));
          cairo_stroke(cairo);
        }
        // When no outline was drawn, the preserved path is still there and would otherwise run
        // into the next element's.
        cairo_new_path(cairo);
      }
    }
  }
  cairo_surface_flush(image.get());
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  std::vector<std::uint32_t> pixels(700 * 700);
  for (int y = 0; y < 700; ++y) {
    std::memcpy(&pixels[std::size_t(y) * 700], data + std::ptrdiff_t{y} * stride, 700 * 4);
  }
  return pixels;
}

void ExpectSvgInkIsTheVectorInk(const RenderOptions& options) {
  RenderInput forSvg(options);
  const std::vector<std::uint8_t> bytes = zelva::render::ChooseFormat("", "svg").encode(forSvg);
  const std::vector<std::uint32_t> fromSvg = RasteriseSvg(std::string(bytes.begin(), bytes.end()));
  // Each side replays the script from an input of its own, so neither drawing can depend on what
  // the other left behind.
  RenderInput forCairo(options);
  const std::vector<std::uint32_t> vectors = RasteriseVectors(forCairo);
  int differing = 0;
  // The exclusive or is non-zero where any colour bit differs, and the unused top byte is masked
  // off. Unlike the bitmap check, this one allows no slack at all.
  for (std::size_t i = 0; i < vectors.size(); ++i) differing += (fromSvg[i] ^ vectors[i]) & 0xFFFFFF ? 1 : 0;
  EXPECT_EQ(differing, 0) << options.scriptPath;
}

TEST(VectorFormats, SvgPaintsTheInkCairoPaints) {
  for (const char* script : {"square.txt", "spiral.txt", "pens.txt", "numbers.txt"}) {
    ExpectSvgInkIsTheVectorInk(OptionsFor(Sample(script)));
  }
  ExpectSvgInkIsTheVectorInk(OptionsFor(Sample("marker.txt"), true, 2));
  RenderOptions bare = OptionsFor(Sample("pens.txt"), true, 5);
  bare.noBackground = true;
  ExpectSvgInkIsTheVectorInk(bare);
  for (const char* text : {"p(1) f(2147483647) r(90) f(100) p(3) l(135) f(2000000000)",
                           "p(2147483647) f(1)", "p(0) f(1073741000) r(45) p(2147482000) f(100)",
                           "p(40) c(0,0,255) r(10) f(300) f(-600) l(100) f(5000)"}) {
    // The file is removed when this object goes at the end of the loop body, so both comparisons
    // must run while it lives.
    ScratchScript script(text);
    ExpectSvgInkIsTheVectorInk(OptionsFor(script.Path(), true, 2));
    ExpectSvgInkIsTheVectorInk(OptionsFor(script.Path()));
  }
}


TEST(VectorFormats, FarCoordinatesAndHugePensStayExact) {
  const char* scripts[] = {
      "p(1) f(2147483647) r(90) f(100) p(3) l(135) f(2000000000)",  // far away and back across
      "p(2147483647) f(1)",                                         // a pen wider than anything
      "p(0) f(1073741000) p(2147482000) r(90) f(10)",               // a band reaching half the page
      "p(0) f(1073741000) r(45) p(2147482000) f(100)",              // its round end near the page
      "p(40) c(0,0,255) r(10) f(300) f(-600) l(100) f(5000)",       // wide, off the page both ways
  };
  for (const char* text : scripts) {
    ScratchScript script(text);
    ExpectBmpInkNearVectorInk(OptionsFor(script.Path()));
    // The second run stops after two moves and adds the mark, so the marker is also tried at
    // far-off positions.
    ExpectBmpInkNearVectorInk(OptionsFor(script.Path(), true, 2));
  }
}

TEST(StrokeGeometry, CutsStrokesToThePage) {
  using zelva::exports::PageStroke;
  using zelva::exports::StrokeOnPage;
  // The third value is the stroke's radius, half its width. At 1e9 around a line through the
  // middle, every point of the page is covered and no outline is needed.
  EXPECT_EQ(StrokeOnPage({{-1e9L, 350}, {1e9L, 350}, 1e9L}).kind, PageStroke::Kind::kWholePage);
  // This upright line at x = -100 reaches only to x = -50, so it never touches the page.
  EXPECT_EQ(StrokeOnPage({{-100, -100}, {-100, 800}, 50}).kind, PageStroke::Kind::kNothing);
  const PageStroke across = StrokeOnPage({{-2e9L, 10.5L}, {2e9L, 10.5L}, 0.5L});
  ASSERT_EQ(across.kind, PageStroke::Kind::kSegment);
  // The ends are cut one unit further out than the radius: 0 - 0.5 - 1 = -1.5 on the left and 700
  // + 0.5 + 1 = 701.5 on the right. The round ends thus stay off the page.
  EXPECT_NEAR(static_cast<double>(across.stroke.from.x), -1.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(across.stroke.to.x), 701.5, 1e-9);
  // A band a billion wide whose edge lies at y = 100.5 across the page.
  const PageStroke edge = StrokeOnPage({{-1e8L, -1e9L}, {1e8L, -1e9L}, 1e9L + 100.5L});
  ASSERT_EQ(edge.kind, PageStroke::Kind::kSegment);
  // The huge band is replaced by one of at most a million in radius whose lower edge stays put:
  // -1e9 + 1e9 + 100.5 = 100.5. Only that edge crosses the page, so the smaller band looks the
  // same there.
  EXPECT_LE(edge.stroke.radius, 1e6L);
  EXPECT_NEAR(static_cast<double>(edge.stroke.from.y + edge.stroke.radius), 100.5, 1e-3);
}

}  // namespace
