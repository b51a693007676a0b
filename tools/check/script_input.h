#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <utility>

#include "files/posix_file.h"
#include "files/private_work_dir.h"
#include "learner/script_reading.h"
#include "scripts/script_session.h"

namespace zelva::check {

// A command file, opened afresh for every reading.
class CheckedCommandFile final : public scripts::CommandSource {
 public:
  explicit CheckedCommandFile(std::string path) : path_(std::move(path)) {}
  scripts::ReplayCommands Open() const override;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The files behind the script session of --check and --explain: the script
// normalised into a private command file, and the script as it stands for
// the places of what is said. Standard input ("-"), pipes and other streams
// are copied to a private file first, read to their end as cat would; a
// regular file is read in place. The reading goes `moveLimit` forward moves
// far, and no mark ever changes that.
class ScriptInput {
 public:
  // Throws UnreadableScript naming the file and the cause, or
  // zelva::WorkStopped once `*stop` holds true.
  explicit ScriptInput(const std::string& scriptPath,
                       std::int32_t moveLimit = scripts::kDefaultMoveLimit,
                       const std::atomic<bool>* stop = nullptr);
  // A regular file the caller has normalised already into `commandFile`
  // (which must outlive this), read in place: a script read once for
  // several purposes.
  ScriptInput(const std::string& scriptPath, const std::string& commandFile,
              std::int32_t commandCount, std::int32_t moveLimit = scripts::kDefaultMoveLimit);
  ScriptInput(const ScriptInput&) = delete;
  ScriptInput& operator=(const ScriptInput&) = delete;

  const scripts::ScriptSession& Session() const { return session_; }
  const std::string& CommandFile() const { return commandFile_.Path(); }
  // The script's name as messages give it.
  const std::string& ShownName() const { return shownName_; }
  // A fresh descriptor on the script, at its start.
  files::UniqueFd OpenScript() const;
  // The session's commands, from their start; throws UnreadableScript when
  // the command file cannot be opened.
  std::unique_ptr<scripts::ByteSource> OpenCommands() const;

 private:
  std::optional<files::PrivateWorkDir> workDir_;  // none for a script normalised by the caller
  std::string shownName_;
  std::string scriptFile_;
  CheckedCommandFile commandFile_;
  scripts::ScriptSession session_;
};

// Reads the script's session with the learners' reader, as far as its
// limit. Throws UnreadableScript when the command file cannot be opened.
void ReadScript(const ScriptInput& input, learner::DispatchSink& sink);

}  // namespace zelva::check
