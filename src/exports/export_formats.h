#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "exports/svg_writer.h"
#include "scripts/script_session.h"

namespace zelva::exports {

// What an export is asked besides the drawing.
struct ExportOptions {
  bool background = true;  // a white page under a vector drawing
};

// A file the core writes whole from a script session, needing no platform
// library: zelva-render's format table and the web core's exports both take
// this table, so a new format is its writer and its line here.
struct CoreExport {
  std::string_view name;                       // as --format and the page name it
  std::span<const std::string_view> suffixes;  // without the dot
  std::string_view mediaType;
  std::string (*write)(const scripts::ScriptSession& session, const ExportOptions& options);
};

inline std::string WriteSvg(const scripts::ScriptSession& session, const ExportOptions& options) {
  return SvgOf(session, options.background);
}

inline constexpr std::array<std::string_view, 1> kSvgSuffixes{"svg"};
inline constexpr CoreExport kSvgExport{"svg", kSvgSuffixes, "image/svg+xml", WriteSvg};

inline constexpr std::array<const CoreExport*, 1> kCoreExports{&kSvgExport};

}  // namespace zelva::exports
