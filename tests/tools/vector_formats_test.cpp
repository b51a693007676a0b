// SVG and PDF: the drawing's lines as the trace records them, one page of
// 700 x 700, and a raster of the vectors that holds every pixel of ink of the
// BMP within one pixel.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "canvas/trace_sinks.h"
#include "render/cairo_handles.h"
#include "render/picture_formats.h"
#include "render/render_input.h"
#include "render/stroke_geometry.h"
#include "render/vector_page.h"
#include "scratch_script.h"

namespace {

using zelva::render::RenderInput;
using zelva::render::RenderOptions;

// The common form to which both the trace and the SVG are brought, in pixel coordinates, so that
// they can be compared one by one.
struct Line {
  double x0, y0, x1, y1;
  std::uint32_t rgb;  // 0xRRGGBB
  int width;
};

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
  zelva::TraceRecording trace;
  RenderInput input(options);
  input.TraceTo(trace);
  // The empty output name plays no part, as the format is forced.
  const std::vector<std::uint8_t> svg = zelva::render::ChooseFormat("", "svg").encode(input);
  return {std::string(svg.begin(), svg.end()), trace.Text()};
}

// Wholly beyond one edge of the page: nothing of it can show.
bool OutsideOneEdge(long x0, long y0, long x1, long y1, long width) {
  // The margin is the full pen width, more than the half that a stroke reaches to each side. With
  // width 3, a line from x = -10 to x = -4 is dropped, but one that ends at x = -3 is kept.
  return (x0 < -width && x1 < -width) || (y0 < -width && y1 < -width) ||
         (x0 > 700 + width && x1 > 700 + width) || (y0 > 700 + width && y1 > 700 + width);
}

// The lines a trace draws on the page: solid pen, not a one-unit line to its
// own start.
std::vector<Line> LinesOfTrace(const std::string& trace) {
  std::vector<Line> lines;
  std::istringstream in(trace);
  std::string call;
  bool solid = true;
  long width = 0, colour = 0, x = 0, y = 0;
  // Pen and position carry over from call to call, as they do on the canvas. Each known call must
  // read all its own numbers, even unused ones such as those of an ellipse, so that the next word
  // read is a call again.
  while (in >> call) {
    long a = 0, b = 0, c = 0, d = 0;
    if (call == "pen-style") {
      std::string style;
      in >> style;
      // Any other style hides the lines that follow, but they still move the position.
      solid = style == "solid";
    } else if (call == "pen-width") {
      in >> width;
    } else if (call == "pen-colour") {
      in >> colour;
    } else if (call == "move-to") {
      in >> x >> y;
    } else if (call == "line-to") {
      in >> a >> b;
      // The trace writes colours as decimal numbers with red in the lowest byte: 255 becomes
      // 0xFF0000.
      const auto rgb = static_cast<std::uint32_t>(((colour & 0xFF) << 16) | (colour & 0xFF00) |
                                                  ((colour >> 16) & 0xFF));
      // A wider pen leaves a dot even when the line ends where it starts, so only widths up to 1
      // are dropped in that case.
      if (solid && (width > 1 || a != x || b != y) && !OutsideOneEdge(x, y, a, b, width)) {
        lines.push_back({double(x), double(y), double(a), double(b), rgb,
                         static_cast<int>(std::max(width, 1L))});
      }
      // The position moves on even when the line was not kept; otherwise the next line would start
      // from the wrong point.
      x = a, y = b;
    } else if (call == "ellipse") {
      in >> a >> b >> c >> d;
    }
  }
  return lines;
}

// Cairo draws a line that goes straight on from the one before as one
// segment; so does the comparison.
std::vector<Line> JoinStraightContinuations(const std::vector<Line>& lines) {
  std::vector<Line> joined;
  for (const Line& line : lines) {
    if (!joined.empty()) {
      Line& last = joined.back();
      const bool continues = last.x1 == line.x0 && last.y1 == line.y0 && last.rgb == line.rgb &&
                             last.width == line.width;
      const double ax = last.x1 - last.x0, ay = last.y1 - last.y0;
      const double bx = line.x1 - line.x0, by = line.y1 - line.y0;
      // A zero cross product means the lines are parallel, and a positive dot product that they
      // run the same way. After (0,0)-(10,0), a line on to (30,0) gives 0 and 200 and is joined;
      // one back to (5,0) gives 0 and -50 and stays separate, as does a line of no length.
      if (continues && ax * by == ay * bx && ax * bx + ay * by > 0) {
        // Only the end moves, so a third line is measured against the whole joined line.
        last.x1 = line.x1, last.y1 = line.y1;
        continue;
      }
    }
    joined.push_back(line);
  }
  return joined;
}

// The text of `name="..."` inside `element`, or "" without it.
std::string Attribute(const std::string& element, const std::string& name) {
  // The leading space keeps a search for d from matching the end of id. The 3 added below stands
  // for that space, the equals sign and the opening quote.
  const std::size_t start = element.find(" " + name + "=\"");
  if (start == std::string::npos) return "";
  const std::size_t value = start + name.size() + 3;
  return element.substr(value, element.find('"', value) - value);
}

// "stroke:rgb(100%,50.196078%,0%)" as 0xRRGGBB.
std::uint32_t StrokeRgb(const std::string& style) {
  // 11 is the length of "stroke:rgb(", so reading starts at the first number.
  std::istringstream in(style.substr(style.find("stroke:rgb(") + 11));
  std::uint32_t rgb = 0;
  for (int i = 0; i < 3; ++i) {
    double percent = 0;
    char skip = 0;
    in >> percent >> skip >> skip;  // the number, "%" and "," or ")"
    // Percentages are rounded to the nearest byte, since the written digits are cut short:
    // 50.196078 * 255 / 100 is just under 128 and has to give 128.
    rgb = rgb << 8 | static_cast<std::uint32_t>(std::lround(percent * 255 / 100));
  }
  return rgb;
}

// The <path .../> elements of an SVG that cairo wrote.
std::vector<std::string> PathElements(const std::string& svg) {
  std::vector<std::string> paths;
  for (std::size_t at = svg.find("<path "); at != std::string::npos;
       at = svg.find("<path ", at + 1)) {
    paths.push_back(svg.substr(at, svg.find("/>", at) - at));
  }
  return paths;
}

// The stroked lines of an SVG that cairo wrote, in pixel coordinates.
std::vector<Line> LinesOfSvg(const std::string& svg) {
  std::vector<Line> lines;
  for (const std::string& path : PathElements(svg)) {
    const std::string style = Attribute(path, "style");
    if (style.rfind("fill:none;", 0) != 0) continue;  // the marker's filled disc
    // stoi stops at the first character after the digits, so the rest of the style does no harm.
    const int width = std::stoi(style.substr(style.find("stroke-width:") + 13));
    std::istringstream d(Attribute(path, "d"));
    std::string op;
    double x = 0, y = 0, nx = 0, ny = 0;
    // Path data is read in groups of a letter and a point. In "M 350.5 350.5 L 360.5 350.5" the M
    // only sets the start, and the L yields the line (350,350)-(360,350).
    while (d >> op >> nx >> ny) {
      if (op == "L") {
        // The vectors run through pixel centres, half a unit from the trace's whole numbers.
        lines.push_back({x - 0.5, y - 0.5, nx - 0.5, ny - 0.5, StrokeRgb(style), width});
      }
      x = nx, y = ny;
    }
  }
  return lines;
}

// The right and bottom edges are outside: 699 is the last pixel.
bool OnPage(double x, double y) {
  return x >= 0 && y >= 0 && x < 700 && y < 700;
}

// Clipped ends lie on the traced line; ends on the page are exactly the traced ones.
void ExpectSameLine(const Line& traced, const Line& drawn) {
  EXPECT_EQ(drawn.rgb, traced.rgb);
  EXPECT_EQ(drawn.width, traced.width);
  const double dx = traced.x1 - traced.x0, dy = traced.y1 - traced.y0;
  for (auto [x, y] : {std::pair{drawn.x0, drawn.y0}, std::pair{drawn.x1, drawn.y1}}) {
    // The cross product divided by the length of the traced line is the distance of the drawn end
    // from it, so this allows a thousandth of a pixel. A line of no length gives zero on both
    // sides and passes; its ends are then checked below if they are on the page.
    EXPECT_NEAR(dx * (y - traced.y0) - dy * (x - traced.x0), 0, 1e-3 * std::hypot(dx, dy));
  }
  if (OnPage(traced.x0, traced.y0)) {
    // Exact equality is meant: an end on the page must not be shifted by the clipping.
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
    // Only the traced side needs joining, because cairo has already joined its own.
    const std::vector<Line> traced = JoinStraightContinuations(LinesOfTrace(trace));
    const std::vector<Line> drawn = LinesOfSvg(svg);
    ASSERT_FALSE(traced.empty());
    // The loop indexes both lists with one counter, so it must not start when their sizes differ.
    // The check before it rules out a comparison of nothing with nothing.
    ASSERT_EQ(drawn.size(), traced.size());
    for (std::size_t i = 0; i < traced.size(); ++i) ExpectSameLine(traced[i], drawn[i]);
    EXPECT_NE(svg.find(R"(width="700" height="700" viewBox="0 0 700 700")"), std::string::npos);
  }
}

TEST(VectorFormats, ConsecutiveLinesWithOnePenShareOnePath) {
  // The spiral's first 12 moves share one pen.
  const auto [svg, trace] = SvgAndTrace(OptionsFor(Sample("spiral.txt"), false, 12));
  const std::vector<Line> traced = LinesOfTrace(trace);
  // The traced lines are left unjoined here, so the count below is one line for each move, all
  // held by a single path.
  EXPECT_EQ(PathElements(svg).size(), 1u);
  EXPECT_EQ(traced.size(), 12u);
}

TEST(VectorFormats, NoBackgroundLeavesOnlyTheStrokes) {
  RenderOptions options = OptionsFor(Sample("square.txt"));
  // Shows first that the background is written as a rect; without that, finding none afterwards
  // would prove nothing.
  EXPECT_NE(SvgAndTrace(options).first.find("<rect"), std::string::npos);
  options.noBackground = true;
  EXPECT_EQ(SvgAndTrace(options).first.find("<rect"), std::string::npos);
}

TEST(VectorFormats, PdfIsOnePageOf700By700Points) {
  RenderInput input(OptionsFor(Sample("pens.txt"), true, 5));
  const std::vector<std::uint8_t> bytes = zelva::render::ChooseFormat("", "pdf").encode(input);
  const std::string pdf(bytes.begin(), bytes.end());
  EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
  EXPECT_NE(pdf.find("/MediaBox [ 0 0 700 700 ]"), std::string::npos);
  const std::size_t pages = pdf.find("/Type /Pages");
  ASSERT_NE(pages, std::string::npos);
  // The search starts at the page tree, so a Count elsewhere before it is not taken. 7 is the
  // length of "/Count ", and stoi ends at the first character that is no digit.
  EXPECT_EQ(std::stoi(pdf.substr(pdf.find("/Count ", pages) + 7, 12)), 1);
  std::size_t pageObjects = 0;
  for (std::size_t at = pdf.find("/Type /Page"); at != std::string::npos;
       at = pdf.find("/Type /Page", at + 1)) {
    // The search text is also the beginning of "/Type /Pages", so comparing 12 characters leaves
    // the page tree out of the count.
    pageObjects += pdf.compare(at, 12, "/Type /Pages") != 0;
  }
  EXPECT_EQ(pageObjects, 1u);
}

// The vectors drawn by cairo onto pixels at 1:1.
std::vector<std::uint32_t> RasteriseVectors(RenderInput& input) {
  // RGB24 uses four bytes for a pixel and leaves the top one undefined, which is why InkNear masks
  // it off.
  const zelva::render::CairoSurface image(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 700, 700));
  {
    // The block ends the context before the pixels are read.
    const zelva::render::CairoContext cairo(cairo_create(image.get()));
    zelva::render::DrawVectorReplay(cairo.get(), input);
  }
  // Cairo asks for a flush before its pixel memory is read directly, so that pending drawing is in
  // it.
  cairo_surface_flush(image.get());
  const unsigned char* data = cairo_image_surface_get_data(image.get());
  const int stride = cairo_image_surface_get_stride(image.get());
  std::vector<std::uint32_t> pixels(700 * 700);
  // Copied row by row, because the stride belongs to cairo and may be more than the 2800 bytes of
  // a row.
  for (int y = 0; y < 700; ++y) {
    std::memcpy(&pixels[std::size_t(y) * 700], data + std::ptrdiff_t{y} * stride, 700 * 4);
  }
  return pixels;
}

// Ink: a pixel that is not the white of the page.
bool InkNear(const std::vector<std::uint32_t>& pixels, int x, int y) {
  // The neighbourhood is 3 x 3 pixels, cut at the edges: for the corner (0, 0) only x and y from 0
  // to 1 are looked at.
  for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, 699); ++ny) {
    for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, 699); ++nx) {
      if ((pixels[std::size_t(ny) * 700 + std::size_t(nx)] & 0xFFFFFF) != 0xFFFFFF) return true;
    }
  }
  return false;
}

// The check goes one way: vector ink far from any bitmap ink is not reported. One input serves
// both drawings, so they come from the same script, limit and mark.
void ExpectBmpInkNearVectorInk(const RenderOptions& options) {
  RenderInput input(options);
  const std::vector<std::uint32_t> vectors = RasteriseVectors(input);
  const zelva::DrawingSurface& surface = input.FinalPicture();
  int missing = 0;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 700; ++x) {
      if (surface.PixelAt(x, y) != zelva::clWhite && !InkNear(vectors, x, y)) ++missing;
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

TEST(VectorFormats, FarCoordinatesAndHugePensStayExact) {
  const char* scripts[] = {
      "p(1) f(2147483647) r(90) f(100) p(3) l(135) f(2000000000)",  // far away and back across
      "p(2147483647) f(1)",                                         // a pen wider than anything
      "p(0) f(1073741000) p(2147482000) r(90) f(10)",               // a band reaching half the page
      "p(0) f(1073741000) r(45) p(2147482000) f(100)",              // its round end near the page
      "p(40) c(0,0,255) r(10) f(300) f(-600) l(100) f(5000)",       // wide, off the page both ways
  };
  for (const char* text : scripts) {
    // The file goes away with this object, so it has to outlive both replays.
    ScratchScript script(text);
    ExpectBmpInkNearVectorInk(OptionsFor(script.Path()));
    // The second run stops after two moves and adds the marker, which tests a marker at far
    // positions as well.
    ExpectBmpInkNearVectorInk(OptionsFor(script.Path(), true, 2));
  }
}

TEST(StrokeGeometry, CutsStrokesToThePage) {
  using zelva::render::PageStroke;
  using zelva::render::StrokeOnPage;
  // A stroke is given by two ends and a radius. This radius reaches far beyond the page on every
  // side, so no outline is left to draw.
  EXPECT_EQ(StrokeOnPage({{-1e9L, 350}, {1e9L, 350}, 1e9L}).kind, PageStroke::Kind::kWholePage);
  // The stroke reaches only to x = -100 + 50 = -50, short of the page.
  EXPECT_EQ(StrokeOnPage({{-100, -100}, {-100, 800}, 50}).kind, PageStroke::Kind::kNothing);
  const PageStroke across = StrokeOnPage({{-2e9L, 10.5L}, {2e9L, 10.5L}, 0.5L});
  ASSERT_EQ(across.kind, PageStroke::Kind::kSegment);
  // The ends are cut 1.5 beyond the page, where round ends of radius 0.5 stay out of sight: the
  // left one reaches x = -1.
  EXPECT_NEAR(static_cast<double>(across.stroke.from.x), -1.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(across.stroke.to.x), 701.5, 1e-9);
  // A band a billion wide whose edge lies at y = 100.5 across the page.
  const PageStroke edge = StrokeOnPage({{-1e8L, -1e9L}, {1e8L, -1e9L}, 1e9L + 100.5L});
  ASSERT_EQ(edge.kind, PageStroke::Kind::kSegment);
  // The huge band is replaced by a smaller one with the same visible edge. With a radius of 1e6,
  // for example, the centre line would have to be at y = -999899.5 for the sum below to remain
  // 100.5.
  EXPECT_LE(edge.stroke.radius, 1e6L);
  EXPECT_NEAR(static_cast<double>(edge.stroke.from.y + edge.stroke.radius), 100.5, 1e-3);
}

}  // namespace
