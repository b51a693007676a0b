/*
 * Counts only dispatches that draw a line or move, and keeps the place of the wanted one.
 */
#include "comparison/move_finder.h"

namespace zelva::comparison {

void MoveFinder::OnDispatch(const learner::Dispatch& dispatch) {
  if (dispatch.effect != learner::Effect::kLine && dispatch.effect != learner::Effect::kMove) return;
  if (++moves_ == wanted_) found_ = dispatch.Place().at;
}

}  // namespace zelva::comparison
