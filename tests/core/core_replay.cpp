// Normalises each script named on the command line in memory, replays it from
// memory onto a picture, and prints every drawing call and a hash of the
// picture's pixels: built natively and as WebAssembly from the core alone,
// both must print the same. Exit status 1 when a script cannot be read.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "canvas/trace_canvas.h"
#include "canvas/trace_sinks.h"
#include "scripts/byte_sink.h"
#include "scripts/byte_source.h"
#include "scripts/replay_engine.h"
#include "scripts/script_normaliser.h"
#include "surface/drawing_surface.h"
#include "surface/surface_canvas.h"

namespace {

// FNV-1a over the pixel words.
std::uint64_t PixelHash(const zelva::surface::DrawingSurface& surface) {
  std::uint64_t hash = 14695981039346656037u;
  const std::size_t count = static_cast<std::size_t>(surface.Width()) *
                            static_cast<std::size_t>(surface.Height());
  for (std::size_t i = 0; i < count; ++i) {
    hash = (hash ^ surface.Pixels()[i]) * 1099511628211u;
  }
  return hash;
}

void ReplayScript(const std::string& script) {
  zelva::scripts::ScriptNormaliser normaliser;
  std::string commands;
  zelva::scripts::StringByteSink sink(commands);
  normaliser.Feed({reinterpret_cast<const unsigned char*>(script.data()), script.size()}, sink);
  const auto count = static_cast<std::int32_t>(normaliser.CommandCount());
  zelva::surface::DrawingSurface surface;
  zelva::surface::SurfaceCanvas onSurface(surface);
  zelva::canvas::TraceFile trace(stdout);
  zelva::canvas::TraceCanvas canvas(trace, onSurface);
  const zelva::scripts::ReplayHooks hooks{[] { return INT32_MAX; }, [] {}};
  zelva::scripts::Replay(
      false, canvas, count, hooks,
      {std::make_unique<zelva::scripts::MemoryByteSource>(commands), std::nullopt});
  std::printf("pixels %016llx\n", static_cast<unsigned long long>(PixelHash(surface)));
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string script{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in.good() && !in.eof()) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    std::printf("script %d\n", i);
    ReplayScript(script);
  }
  return 0;
}
