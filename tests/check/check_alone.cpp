// --check and --explain built with the check library alone, as another front
// end would build them: check_links.sh makes sure no picture library comes
// with them.
#include <string_view>

#include "check/learner_modes.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string_view mode = argv[1];
  return mode == "--explain" ? zelva::check::RunExplain(argv[2], 1000000)
                             : zelva::check::RunCheck(argv[2], 1000000);
}
