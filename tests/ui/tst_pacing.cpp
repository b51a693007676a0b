// The window's pacing while actions run, on a clock the test drives: every
// line the picture gets takes a fixed time, nothing else does. The picture is
// repainted at most once a frame while actions run and shows how they left
// it as soon as the outermost one ends; input posted during a replay is
// handled within the input interval (and the line under way).
#include <QEvent>
#include <QString>
#include <QTimer>
#include <QVector>
#include <QtTest>
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "ui/Unit1.h"
#include "ui_test_support.h"
#include "window_fixture.h"

using namespace zelva;
using namespace zelva::ui;
using namespace zelva::ui::testing;
using namespace std::chrono_literals;

namespace {

using TimePoint = RepaintPacing::TimePoint;

constexpr std::chrono::microseconds kLineTime{20};
constexpr int kInputEvery = 97;  // lines between two input events

const QEvent::Type kInputType = static_cast<QEvent::Type>(QEvent::registerEventType());

long long Microseconds(std::chrono::steady_clock::duration span) {
  return std::chrono::duration_cast<std::chrono::microseconds>(span).count();
}

// A circle of short moves, over and over: `moves` forward moves.
QByteArray CircleScript(int moves) {
  QByteArray script = "p(1) c(0,0,200)";
  for (int move = 0; move < moves; ++move) script += " f(3) r(7)";
  return script;
}

// Records, on the test's clock, the picture's changes and paints and the
// input events it posts during changes.
class PacingRecorder : public QObject {
 public:
  struct Paint {
    TimePoint at;
    int changesShown;
    int actionDepth;
  };
  struct Input {
    TimePoint posted;
    TimePoint handled;
  };

  explicit PacingRecorder(TImage& image)
      : image_(image), now_(std::max(LastTestTime(), RepaintPacing::SteadyNow())) {
    Application->Pacing().UseClock([this] { return now_; });
    listener_ = image.Surface().AddChangeListener([this] { Changed(); });
    image.installEventFilter(this);
  }
  ~PacingRecorder() override {
    LastTestTime() = now_;
    image_.removeEventFilter(this);
    image_.Surface().RemoveChangeListener(listener_);
    Application->Pacing().UseClock(RepaintPacing::SteadyNow);
  }

  void PostInputWhileDrawing(bool post) { postInput_ = post; }
  // Runs `action` from the message pass that follows the `change`-th change.
  void NestAfterChange(int change, std::function<void()> action) {
    nestAt_ = change;
    nested_ = std::move(action);
  }

  int Changes() const { return changes_; }
  const QVector<Paint>& Paints() const { return paints_; }
  const QVector<Input>& Inputs() const { return inputs_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      paints_.append({now_, changes_, Application->ActionDepth()});
    }
    return QObject::eventFilter(watched, event);
  }
  bool event(QEvent* event) override {
    if (event->type() != kInputType) return QObject::event(event);
    inputs_[static_cast<InputEvent*>(event)->index].handled = now_;
    return true;
  }

 private:
  struct InputEvent : QEvent {
    explicit InputEvent(qsizetype at) : QEvent(kInputType), index(at) {}
    qsizetype index;
  };

  // The pacing keeps the times of its last pass over the queue: the test's
  // clock goes on from where the previous test's left it, and never falls
  // behind the steady clock that the pacing has between tests.
  static TimePoint& LastTestTime() {
    static TimePoint time{};
    return time;
  }

  void Changed() {
    ++changes_;
    now_ += kLineTime;
    if (postInput_ && changes_ % kInputEvery == 0) {
      inputs_.append({now_, TimePoint{}});
      QCoreApplication::postEvent(this, new InputEvent(inputs_.size() - 1));
    }
    if (changes_ == nestAt_) QTimer::singleShot(0, this, nested_);
  }

  TImage& image_;
  surface::ChangeListeners::Id listener_ = 0;
  TimePoint now_;
  int changes_ = 0;
  bool postInput_ = false;
  int nestAt_ = 0;
  std::function<void()> nested_;
  QVector<Paint> paints_;
  QVector<Input> inputs_;
};

}  // namespace

class PacingTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void replayRepaintsOnceAFrameAndHandlesInputWithinTheInterval();
  void nestedActionsKeepTheFramesAndTheOutermostEndShows();
  void quickActionShowsItsPictureAtItsEnd();

 private:
  // The picture is repainted at most once a frame while actions run.
  void VerifyFramesApart() const;
  // Right after the outermost action has returned, once the program is back
  // in its message loop, the picture shows every change.
  void VerifyEndShown() const;

  std::unique_ptr<PacingRecorder> recorder_;
};

void PacingTest::init() {
  OpenWindow();
  form_->show();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  recorder_ = std::make_unique<PacingRecorder>(*form_->Image1);
  form_->Image1->update();  // the first paint, on the test's clock
  QTRY_VERIFY(!recorder_->Paints().isEmpty());
}

void PacingTest::cleanup() {
  QCOMPARE(Application->ActionDepth(), 0);
  recorder_.reset();
  CloseWindow();
}

void PacingTest::VerifyFramesApart() const {
  const QVector<PacingRecorder::Paint>& paints = recorder_->Paints();
  for (qsizetype k = 1; k < paints.size(); ++k) {
    if (paints[k].actionDepth == 0) continue;
    const auto gap = paints[k].at - paints[k - 1].at;
    if (gap < RepaintPacing::kFrameInterval) {
      QFAIL(qPrintable(QStringLiteral("paint %1 at depth %2 came %3 us after the one before")
                           .arg(k)
                           .arg(paints[k].actionDepth)
                           .arg(Microseconds(gap))));
    }
  }
}

void PacingTest::VerifyEndShown() const {
  QCOMPARE(Application->ActionDepth(), 0);
  QCoreApplication::processEvents();
  QCOMPARE(recorder_->Paints().last().changesShown, recorder_->Changes());
}

void PacingTest::replayRepaintsOnceAFrameAndHandlesInputWithinTheInterval() {
  constexpr int kMoves = 20000;  // 400 ms of lines
  form_->Edit1->setText(WriteScript(QStringLiteral("circle.txt"), CircleScript(kMoves)));
  recorder_->PostInputWhileDrawing(true);
  form_->Button2->click();
  VerifyEndShown();
  QCOMPARE(recorder_->Changes(), kMoves);
  VerifyFramesApart();

  // The picture grows while the replay runs: no frame goes by without a paint.
  const QVector<PacingRecorder::Paint>& paints = recorder_->Paints();
  QCOMPARE_GE(paints.size(), 400ms / (RepaintPacing::kFrameInterval * 2));
  for (qsizetype k = 1; k < paints.size() - 1; ++k) {
    QCOMPARE_LE(Microseconds(paints[k].at - paints[k - 1].at),
                Microseconds(RepaintPacing::kFrameInterval * 2));
  }
  // Input posted after a line waits for the pass due next.
  QCOMPARE(recorder_->Inputs().size(), kMoves / kInputEvery);
  for (const PacingRecorder::Input& input : recorder_->Inputs()) {
    QCOMPARE_LE(Microseconds(input.handled - input.posted),
                Microseconds(RepaintPacing::kInputInterval + kLineTime));
  }
}

void PacingTest::nestedActionsKeepTheFramesAndTheOutermostEndShows() {
  form_->Edit1->setText(WriteScript(QStringLiteral("circle.txt"), CircleScript(3000)));
  // A replay started in the middle of a replay, and a clear in the middle of
  // that one: three actions end while others still run.
  recorder_->NestAfterChange(1500, [this] {
    recorder_->NestAfterChange(4000, [this] { form_->Button4->click(); });
    form_->Button2->click();
  });
  form_->Button2->click();
  VerifyEndShown();
  QCOMPARE(recorder_->Changes(), 3000 + 3000 + 1);
  VerifyFramesApart();
}

void PacingTest::quickActionShowsItsPictureAtItsEnd() {
  // The second clear comes one line's time after the first one's paint, far
  // within the frame, and still shows as soon as it ends.
  form_->Button4->click();
  VerifyEndShown();
  form_->Button4->click();
  VerifyEndShown();
  QCOMPARE(recorder_->Changes(), 2);
}

ZELVA_UI_TEST_MAIN(PacingTest)
#include "tst_pacing.moc"
