#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "files/posix_file.h"
#include "files/private_work_dir.h"
#include "learner/script_reading.h"

namespace zelva::check {

// A script made ready for reading twice: once normalised into a private
// command file, once as it stands. Standard input ("-"), pipes and other
// streams are copied to a private file first, read to their end as cat
// would; a regular file is read in place.
class ScriptInput {
 public:
  // Throws UnreadableScript naming the file and the cause, or
  // zelva::WorkStopped once `*stop` holds true.
  explicit ScriptInput(const std::string& scriptPath, const std::atomic<bool>* stop = nullptr);
  // A regular file the caller has normalised already into `commandFile`
  // (which must outlive this), read in place: a script read once for
  // several purposes.
  ScriptInput(const std::string& scriptPath, const std::string& commandFile,
              std::int32_t commandCount);

  const std::string& CommandFile() const { return commandFile_; }
  std::int32_t CommandCount() const { return commandCount_; }
  // The script's name as messages give it.
  const std::string& ShownName() const { return shownName_; }
  // A fresh descriptor on the script, at its start.
  files::UniqueFd OpenScript() const;

 private:
  std::optional<files::PrivateWorkDir> workDir_;  // none for a script normalised by the caller
  std::string shownName_;
  std::string scriptFile_;
  std::string commandFile_;
  std::int32_t commandCount_ = 0;
};

// Reads the script with ReadScript above. Throws UnreadableScript when the
// command file cannot be opened.
void ReadScript(const ScriptInput& input, std::int32_t moveLimit, learner::DispatchSink& sink);

}  // namespace zelva::check
