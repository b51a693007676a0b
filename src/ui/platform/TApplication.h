#pragma once

#include <QApplication>
#include <QString>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "ui/platform/repaint_pacing.h"

namespace zelva::ui {

class TForm;

// The application object: owns the forms, runs the message loop, runs every
// action (event handler) under one guard that shows escaping failures in the
// error report, and processes pending messages on request.
class TApplication : public QApplication {
  Q_OBJECT

 public:
  // Actions nest when a button is pressed while a replay processes messages;
  // every nested replay holds a file and a share of the stack, so the depth
  // is bounded.
  static constexpr int kMaxNestedActions = 64;

  // Settings that take effect only before the application object exists.
  static void PrepareStart();

  TApplication(int& argc, char** argv);
  ~TApplication() override;

  void Initialize();
  void Run();

  // Makes the form, sets the reference before its create event runs (as the
  // form's handlers may use it) and leaves it untouched when making fails.
  template <class Form>
  void CreateForm(Form*& reference) {
    auto form = std::make_unique<Form>();
    reference = form.get();
    AdoptForm(std::move(form));
  }

  // A running action's yield: when the pacing says a pass is due, handles
  // every pending message and returns when none is left.
  void ProcessMessages();

  void RunAction(const std::function<void()>& action);
  void ShowException(const std::exception& failure) const;

  QString Title() const { return title_; }
  int ActionDepth() const { return actionDepth_; }
  bool Terminated() const { return terminated_; }
  RepaintPacing& Pacing() { return pacing_; }
  // A close of the main window while actions run: the program ends once the
  // outermost action has returned.
  void Terminate();

  bool notify(QObject* receiver, QEvent* event) override;

 signals:
  void ActionsFinished();

 private:
  void AdoptForm(std::unique_ptr<TForm> form);
  void FinishOutermostAction();

  QString title_;
  int actionDepth_ = 0;
  bool terminated_ = false;
  RepaintPacing pacing_;
  TForm* mainForm_ = nullptr;
  std::vector<std::unique_ptr<TForm>> forms_;
};

// The program's one application object.
extern TApplication* Application;

}  // namespace zelva::ui
