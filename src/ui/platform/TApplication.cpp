#include "ui/platform/TApplication.h"

#include <QIcon>
#include <QPixmap>

#include "common/exception.h"
#include "common/file_error.h"
#include "ui/platform/TForm.h"
#include "ui/platform/application_title.h"
#include "ui/platform/error_report.h"
#include "ui/resources/mainicon.xpm"

namespace zelva::ui {

TApplication* Application = nullptr;

namespace {

// Shown for a failure that carries no text of its own.
constexpr const char* kUnknownFailure = "An unknown failure ended the action";

}  // namespace

void TApplication::PrepareStart() {
  // Whole-number scale factors keep one picture pixel on a whole number of
  // screen pixels, so the drawing stays sharp.
  QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
}

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv) {
  title_ = QString::fromStdString(
      ApplicationTitleFromPath(QCoreApplication::applicationFilePath().toStdString()));
  setWindowIcon(QIcon(QPixmap(mainicon_xpm)));
  Application = this;
}

TApplication::~TApplication() {
  forms_.clear();
  Application = nullptr;
}

void TApplication::Initialize() {}

void TApplication::Run() {
  if (mainForm_ != nullptr) mainForm_->ShowStored();
  exec();
}

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  TForm* created = form.get();
  forms_.push_back(std::move(form));
  if (mainForm_ == nullptr) mainForm_ = created;
  created->DoCreate();
}

// A replay yields after every forward move, often well over a million times
// a second; a full pass over the window system's queue costs far more than a
// move, so a yield passes over the queue only once the pacing's input
// interval has gone by since the previous pass ended. While forward moves
// keep coming, input therefore waits at most for the end of the pass under
// way when it came, that interval and one move. Only forward moves yield:
// while the script is normalised, or the replay works through a run of
// commands without one (turns, colours, pens) or through one costly move,
// input waits until the next forward move or the end of the action.
void TApplication::ProcessMessages() {
  if (!pacing_.InputPassDue()) return;
  pacing_.StartInputPass();
  processEvents(QEventLoop::AllEvents);
  pacing_.FinishInputPass();
}

void TApplication::RunAction(const std::function<void()>& action) {
  if (actionDepth_ >= kMaxNestedActions) {
    ShowException(
        common::Exception("Too many actions are running at once; wait for one to finish"));
    return;
  }
  ++actionDepth_;
  pacing_.ActionStarted();
  try {
    action();
  } catch (const std::exception& failure) {
    ShowException(failure);
  } catch (...) {
    ShowException(common::Exception(kUnknownFailure));
  }
  --actionDepth_;
  pacing_.ActionEnded();
  if (actionDepth_ == 0) FinishOutermostAction();
}

void TApplication::FinishOutermostAction() {
  emit ActionsFinished();
  if (terminated_ && mainForm_ != nullptr) mainForm_->close();
}

void TApplication::Terminate() {
  terminated_ = true;
}

void TApplication::ShowException(const std::exception& failure) const {
  ShowErrorReport(title_, common::ReportedMessage(failure));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
  // Failures of code that a message runs outside an action end up here, so
  // that no failure ever leaves the message loop.
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& failure) {
    ShowException(failure);
    return false;
  } catch (...) {
    ShowException(common::Exception(kUnknownFailure));
    return false;
  }
}

}  // namespace zelva::ui
