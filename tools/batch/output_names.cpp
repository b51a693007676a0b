#include "batch/output_names.h"

#include <map>
#include <set>

namespace zelva::batch {

namespace {

std::string StemOf(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

std::vector<std::string> OutputStems(const std::vector<ScriptEntry>& scripts) {
  std::map<std::string, int> uses;
  for (const ScriptEntry& script : scripts) ++uses[StemOf(script.name)];
  std::vector<std::string> stems;
  for (const ScriptEntry& script : scripts) {
    const std::string stem = StemOf(script.name);
    stems.push_back(uses[stem] > 1 ? script.name : stem);
  }
  // A whole name can still meet another's stem ("a.b" beside "a.b.c"):
  // then the whole names, which the folder keeps apart, serve for all.
  if (std::set<std::string>(stems.begin(), stems.end()).size() != stems.size()) {
    for (std::size_t i = 0; i < scripts.size(); ++i) stems[i] = scripts[i].name;
  }
  return stems;
}

}  // namespace zelva::batch
