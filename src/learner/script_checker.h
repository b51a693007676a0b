#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "learner/findings.h"
#include "learner/script_reading.h"

namespace zelva::learner {

// Turns what the reading rules make of a script into warnings wherever they
// do something a learner is unlikely to mean: findings, which the front end
// words and prints.
class ScriptChecker final : public DispatchSink {
 public:
  explicit ScriptChecker(FindingList& findings) : findings_(findings) {}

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
  bool CheckDecimalComma(const Dispatch& dispatch);
  bool CheckUnreadDecimalComma(const ReadingEnd& end, std::string_view unread);
  void WarnDecimalComma(SourcePosition comma, const std::string& digits);
  void CheckNumbers(const Dispatch& dispatch, char command);
  bool CheckMissingCommas(const Dispatch& dispatch);
  void CheckMissingNumber(const Dispatch& dispatch, char command, std::size_t index);
  bool CheckSlip(const Dispatch& dispatch, char command, std::size_t index);
  bool CheckArithmetic(const Dispatch& dispatch, std::size_t index, char command);
  bool CheckUnshiftedAfterDigits(const Dispatch& dispatch, std::size_t index, char command);
  void CheckNumberText(const Dispatch& dispatch, std::size_t index, char command);
  void CheckColourRange(const Dispatch& dispatch, std::size_t index);
  void CheckMove(const Dispatch& dispatch);
  void NotePen(const Dispatch& dispatch);
  void CheckNothingDrawn(const ReadingEnd& end);
  void CheckUnreadText(const ReadingEnd& end);

  FindingList& findings_;
  bool previousUnknown_ = false;
  char previousCommand_ = 0;
  std::int32_t previousValue_ = 0;  // the last number the previous command read
  std::uint64_t dispatches_ = 0;
  bool lineDrawn_ = false;
  std::optional<SourcePosition> firstMove_;
  std::optional<SourcePosition> firstPenDown_;
  std::optional<SourcePosition> firstPenUp_;  // a "p" with a width of 0 or less
  std::int32_t firstPenUpWidth_ = 0;
  bool offPictureReported_ = false;
};

}  // namespace zelva::learner
