#pragma once

#include <cstdint>
#include <set>

#include "scripts/script_session.h"
#include "surface/drawing_surface.h"

namespace zelva::exports {

// What a replay as the options ask will draw, found without drawing it: the
// forward moves it makes and every colour a pixel can take (the white page,
// the black pen of a cleared surface and every pen colour it sets), up to
// one more than `mostColours`: beyond that only the fact that there are more
// counts, and a script of millions of colours costs no memory.
struct ReplaySurvey {
  std::int32_t moves = 0;
  std::set<canvas::TColor> colours;
};

ReplaySurvey SurveyReplay(const scripts::ScriptSession& session, std::size_t mostColours);

}  // namespace zelva::exports
