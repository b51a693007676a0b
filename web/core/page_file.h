#pragma once

#include <memory>

#include "scripts/rereadable_script.h"

namespace zelva::web {

// The script file the page's worker was given (a File the learner opened),
// read a block at a time through the browser as the core asks for it, so
// that a script of any size costs a block of memory. Runs only in a worker,
// where the browser reads files synchronously.
class PageFile final : public scripts::RereadableScript {
 public:
  std::unique_ptr<scripts::ByteSource> Open() const override;
};

}  // namespace zelva::web
