#pragma once

#include <cstdint>
#include <optional>

#include "check/diagnostics.h"
#include "check/script_reading.h"

namespace zelva::check {

// Turns what the reading rules make of a script into warnings wherever they
// do something a learner is unlikely to mean.
class ScriptChecker final : public DispatchSink {
 public:
  explicit ScriptChecker(Diagnostics& diagnostics) : diagnostics_(diagnostics) {}

  void OnDispatch(const Dispatch& dispatch) override;
  void OnEnd(const ReadingEnd& end) override;
  // Only the first move off the picture is reported.
  bool WantsTurtle() const override { return !offPictureReported_; }

 private:
  void CheckName(const Dispatch& dispatch, char command);
  bool CheckOtherLanguage(const Dispatch& dispatch, char command);
  bool CheckHiddenName(const Dispatch& dispatch, char command);
  void NoteWhatHidesTheName(const DispatchPlace& place);
  void CheckUnknownName(const Dispatch& dispatch, char command);
  void CheckKnownName(const Dispatch& dispatch, char command);
  void CheckExtraText(const Dispatch& dispatch, char command);
  void CheckNumbers(const Dispatch& dispatch, char command);
  void CheckMissingNumber(const Dispatch& dispatch, char command, std::size_t index);
  void CheckNumberText(const Dispatch& dispatch, std::size_t index, char command);
  void CheckColourRange(const Dispatch& dispatch, std::size_t index);
  void CheckMove(const Dispatch& dispatch);
  void CheckUnreadText(const ReadingEnd& end);

  Diagnostics& diagnostics_;
  bool previousUnknown_ = false;
  char previousCommand_ = 0;
  bool penWentDown_ = false;
  bool penSet_ = false;  // a "p" came, up or down
  std::optional<SourcePosition> firstMoveWithPenUp_;  // made before any "p"
  bool offPictureReported_ = false;
};

}  // namespace zelva::check
