/*
 * Runs a whole batch: lists the scripts, renders them on several workers, then writes summary.csv
 * and index.html and prints a summary line. RunBatch fixes the order, and RenderAll joins the
 * workers to the progress line and to the Tally. The Tally filled during rendering later supplies
 * both the summary line and the exit status. A script that fails is a counted result and does not
 * stop the batch, while errors in the preparation leave RunBatch as exceptions.
 */
#include "batch/batch_runner.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "batch/batch_progress.h"
#include "batch/batch_workers.h"
#include "batch/contact_sheet.h"
#include "batch/model_answer.h"
#include "batch/output_folder_lock.h"
#include "batch/output_names.h"
#include "batch/result_text.h"
#include "batch/script_render.h"
#include "batch/summary_csv.h"
#include "check/messages.h"
#include "common/exception.h"
#include "common/file_error.h"
#include "render/output_file.h"
#include "render/usage_error.h"

namespace zelva::batch {

namespace fs = std::filesystem;

namespace {

// Missing parents are created too, and a folder that already exists is no error.
void CreateFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw common::Exception("Cannot create folder " + folder.string() + ": " + error.message());
  }
}

// The folders a batch writes into, below the output folder.
std::vector<fs::path> OutputFolders(const BatchOptions& options) {
  // The output folder itself must stay first, because PrepareOutputFolder picks its message by
  // comparing with front().
  const fs::path out(options.outDir);
  if (!options.modelPath) return {out, out / "thumbs"};
  return {out, out / "thumbs", out / "diffs", out / "diffs" / "thumbs"};
}

// The output folder, made ready; never one that holds the scripts, so that
// no output can land among them.
void PrepareOutputFolder(const BatchOptions& options) {
  const std::vector<fs::path> folders = OutputFolders(options);
  for (const fs::path& folder : folders) {
    std::error_code error;
    // Compares the folders themselves, not their spelling, so a link or a "../" path to IN_DIR is
    // caught. A folder that does not exist yet gives an error and false, which is right, as it
    // cannot hold the scripts. All folders are checked before the first is created, so a refused
    // batch leaves no new ones.
    if (!fs::equivalent(options.inDir, folder, error)) continue;
    const std::string what = folder == folders.front() ? "IN_DIR and OUT_DIR are the same folder"
                                                       : "IN_DIR is a folder the batch writes into";
    throw render::UsageError(what + " (" + folder.string() +
                             "): the outputs would land among the scripts");
  }
  for (const fs::path& folder : folders) CreateFolder(folder);
}

// Links from the output folder to each script, so that the page finds them
// wherever the two folders stand, as long as they move together.
std::vector<std::string> ScriptLinks(const std::vector<ScriptEntry>& scripts,
                                     const BatchOptions& options) {
  std::error_code error;
  const fs::path out = fs::weakly_canonical(fs::absolute(options.outDir), error);
  std::vector<std::string> links;
  for (const ScriptEntry& script : scripts) {
    // Only the folder is resolved and the name is added afterwards, so a script that is itself a
    // link keeps its own name. With scripts in /w/in and output in /w/out, a.txt becomes
    // "../in/a.txt".
    const fs::path target = fs::weakly_canonical(fs::absolute(options.inDir), error) / script.name;
    const fs::path link = target.lexically_relative(out);
    // A link to a script that is not there (a dangling link) would lead nowhere.
    if (!fs::exists(fs::path(script.path), error)) {
      // The empty entry holds the script's place, so the links stay in step with the scripts.
      links.emplace_back();
    } else {
      // No relative path exists between different roots, such as two drives; the absolute one is
      // used then.
      links.push_back(link.empty() ? target.string() : link.string());
    }
  }
  return links;
}

// A result adds to one status count at most, but can also count as passed and as warned. A script
// with several warnings counts once. There is no lock, so results must be counted one at a time.
struct Tally {
  std::size_t rendered = 0, failed = 0, timedOut = 0, skipped = 0, passed = 0, warned = 0;

  void Count(const ScriptResult& result) {
    warned += !result.warnings.empty();
    rendered += result.status == ScriptStatus::kRendered;
    failed += result.status == ScriptStatus::kFailed;
    timedOut += result.status == ScriptStatus::kTimedOut;
    skipped += result.status == ScriptStatus::kSkipped;
    passed += result.passed;
  }
  std::size_t NotRendered() const { return failed + timedOut + skipped; }
};

std::string SummaryLine(const Tally& tally, std::size_t total, double seconds, unsigned jobs,
                        const BatchOptions& options) {
  std::string line = std::to_string(total) + " scripts: " + std::to_string(tally.rendered) +
                     " rendered, " + std::to_string(tally.failed) + " failed, " +
                     std::to_string(tally.timedOut) + " timed out, " +
                     std::to_string(tally.skipped) + " skipped";
  // Warnings are named only when there are some, and passes only when there is a model to compare
  // with.
  if (tally.warned > 0) line += ", " + std::to_string(tally.warned) + " with warnings";
  if (options.modelPath) {
    line += "; " + std::to_string(tally.passed) + " passed at " +
            PercentText(options.passAtPercent) + "%";
  }
  return line + " (" + SecondsText(seconds) + " s, " + std::to_string(jobs) +
         (jobs == 1 ? " job)" : " jobs)");
}

// Writes the table or the sheet; a failure (a full disk) is reported at
// once, and the batch still closes with its summary line.
bool WriteSheetFile(const std::string& path, const std::string& text) {
  try {
    render::WriteOutputFile(path, {text.begin(), text.end()}, files::Durability::Regenerable);
    return true;
  } catch (const common::Exception& failure) {
    std::fprintf(stderr, "zelva-render: %s\n", common::DetailedMessage(failure).c_str());
    return false;
  }
}

// The stems are worked out for the whole list before rendering starts, and index i picks a script
// and its stem together. When the function returns, the destructor of progress wipes the line, so
// the summary is printed on a clear one.
std::vector<ScriptResult> RenderAll(const std::vector<ScriptEntry>& scripts,
                                    const BatchOptions& options, const ModelAnswer* model,
                                    unsigned jobs, Tally& tally) {
  const std::vector<std::string> stems = OutputStems(scripts);
  const OutputLayout layout{options.outDir};
  BatchProgress progress(stderr, scripts.size());
  BatchWorkers workers(scripts.size(), jobs, options.timeoutSeconds);
  return workers.Run(
      [&](std::size_t i, const std::atomic<bool>& stop) {
        // Several workers may be in here at once; what is captured is only read.
        return RenderScript(scripts[i], stems[i], options, layout, model, stop);
      },
      [&](const ScriptResult& result, std::size_t done) {
        // Counting comes first because Show needs the new total of failures. The reports wipe the
        // progress line, and Show then puts it back.
        tally.Count(result);
        if (!result.message.empty()) progress.Report(result.message);
        for (const std::string& warning : result.warnings) {
          progress.Report(result.path + ": warning: " + warning);
        }
        progress.Show(done, tally.NotRendered());
      });
}

}  // namespace

// Returns the exit status: 0 when everything rendered without warnings and, with a model, passed;
// otherwise 1.
int RunBatch(const BatchOptions& options) {
  const auto start = std::chrono::steady_clock::now();
  // Before any worker starts: the sheet and the table speak the user's language.
  check::InitMessages();
  std::vector<NotTaken> notTaken;
  const std::vector<ScriptEntry> scripts =
      ListScripts(options.inDir, options.glob, !options.globGiven, &notTaken);
  std::optional<ModelAnswer> model;
  // Loaded before the output folders are made, so a model that cannot be loaded leaves no folders
  // behind.
  if (options.modelPath) model = LoadModelAnswer(*options.modelPath, options);
  PrepareOutputFolder(options);
  // Taken once the folder exists and kept until the function returns, so it spans the pictures,
  // the table and the sheet.
  const OutputFolderLock lock(options.outDir);
  const unsigned jobs = options.jobs != 0 ? options.jobs : ProcessorCount();
  Tally tally;
  // The model pointer is null without --compare; otherwise it points into the optional above,
  // which outlives the rendering.
  const std::vector<ScriptResult> results =
      RenderAll(scripts, options, model ? &*model : nullptr, jobs, tally);
  const std::string csv = SummaryCsv(results, model.has_value(), LocaleCsvStyle(), options.align);
  bool sheetWritten = WriteSheetFile(options.outDir + "/summary.csv", csv);
  const std::string html = ContactSheet(results, ScriptLinks(scripts, options), notTaken, options);
  // The write stands before the && so that index.html is still tried when summary.csv has failed.
  sheetWritten = WriteSheetFile(options.outDir + "/index.html", html) && sheetWritten;
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("zelva-render: %s\n",
              SummaryLine(tally, results.size(), seconds, jobs, options).c_str());
  if (!sheetWritten) return 1;
  // Needs its own check: with no scripts every count is zero and allPassed would come out true.
  if (results.empty()) {
    std::fprintf(stderr, "zelva-render: %s: no files match %s\n", options.inDir.c_str(),
                 options.glob.c_str());
    return 1;
  }
  // A picture written with a warning (a GIF's fixed palette) fails, as a single render does.
  const bool allPassed =
      tally.NotRendered() == 0 && tally.warned == 0 && (!model || tally.passed == results.size());
  // With a model, ten scripts rendered and nine passed give 1, since 9 is not the number of
  // results.
  return allPassed ? 0 : 1;
}

}  // namespace zelva::batch
