#pragma once

#include <QEvent>
#include <QObject>

namespace zelva::bench {

// Counts the paint events that reach the widget it watches.
class PaintCounter : public QObject {
 public:
  std::size_t Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++count_;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::size_t count_ = 0;
};

}  // namespace zelva::bench
