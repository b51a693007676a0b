#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "comparison/script_comparison.h"
#include "grading/summary_table.h"
#include "learner/language.h"
#include "scripts/streamed_commands.h"

namespace zelva::web {

// How a class is graded, as zelva-render --batch's options ask.
struct GradeAsk {
  scripts::DrawAsk draw;
  double passAtPercent = 100.0;
  bool align = false;  // each picture moved onto the model's ink before comparing
  const learner::Language& language;
  grading::CsvStyle style;
};

// One script graded as the batch grades it (drawn, checked, and compared
// with the model when there is one), as JSON: {"cells": the row of
// summary.csv as its cells, "line": that row's line of summary.csv,
// "passed", "status"}. A script that cannot be drawn is a row that says why.
// The model answer of a class: a script's drawing and calls, or a picture
// (a PNG or a BMP), which has no calls to tell where the scripts part.
struct GradingModel {
  comparison::ModelDrawing drawing;
  bool traced = true;
};

// The script's picture and its diff picture (empty without a model or a
// picture), for the page's cards.
struct GradePictures {
  image::Image drawn;
  image::Image diff;
};

std::string GradeJson(const std::string& name, const scripts::RereadableScript& script,
                      const GradingModel* model, const GradeAsk& ask, GradePictures& pictures);

// The model read once for a class, a picture by its name's suffix, a script
// drawn otherwise; throws zelva::Exception naming the model and the cause,
// as the batch refuses a model it cannot use.
GradingModel ReadGradingModel(const std::string& name, std::span<const std::uint8_t> bytes,
                              const scripts::DrawAsk& draw);

// The row of a script stopped after `seconds`, --timeout being `timeout`.
std::string StoppedGradeJson(const std::string& name, double seconds, double timeout,
                             bool withModel, const GradeAsk& ask);

// A picture model the page decoded itself (a PNG), `width` x `height` RGBA
// bytes, laid over white as the batch reads one.
GradingModel PictureGradingModel(const std::string& name, int width, int height,
                                 std::span<const std::uint8_t> rgba);

// The start of summary.csv, up to the first script's line.
std::string GradeHead(bool withModel, const GradeAsk& ask);

}  // namespace zelva::web
