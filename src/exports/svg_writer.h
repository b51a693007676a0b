#pragma once

#include <string>

#include "exports/vector_painter.h"
#include "scripts/script_session.h"

namespace zelva::exports {

// Writes the vector drawing as an SVG document of the picture's size in
// user units, everything outside the page clipped by the SVG's own viewport.
// Numbers are written to a millionth of a unit, whatever the locale.
class SvgWriter final : public VectorPainter {
 public:
  // A white page under the drawing unless `background` is false.
  explicit SvgWriter(bool background);

  void FillPage(canvas::TColor colour) override;
  void MoveTo(PagePoint at) override;
  void LineTo(PagePoint to) override;
  void StrokePath(canvas::TColor colour, long double width) override;
  void Ellipse(PagePoint centre, double halfWidth, double halfHeight, bool outlined,
               canvas::TColor colour, long double width) override;

  // The document, closed.
  std::string Finish();

 private:
  void Number(long double value);
  void Point(char command, PagePoint at);

  std::string svg_;
  std::string path_;
};

// The SVG of the session's replay as asked.
std::string SvgOf(const scripts::ScriptSession& session, bool background);

}  // namespace zelva::exports
