// The application layer: the error report's text and look, the action guard
// with its nesting bound, and closing the window while actions run.
#include <QMessageBox>

#include "ui/Unit1.h"
#include "common/exception.h"
#include "ui/platform/error_report.h"
#include "ui_test_support.h"

using namespace zelva::ui;
using zelva::ui::testing::HandleNextModal;

namespace {

// `shown` stays false until a message box has been read, so a test can tell that no report came
// from a report with empty text.
struct ReportSeen {
  bool shown = false;
  QString text;
  QString title;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
};

// Answers the next error report with OK, noting what it showed.
void ExpectReport(ReportSeen& seen) {
  // Has to be armed before the action that fails. The handler keeps a reference to `seen`, so that
  // object must live until the report has been answered.
  HandleNextModal([&seen](QWidget* modal) {
    auto* box = qobject_cast<QMessageBox*>(modal);
    // Some other modal window is closed unread, so the test goes on and fails at its check of
    // `shown`.
    if (box == nullptr) {
      modal->close();
      return;
    }
    // Everything is copied before the click, because the click ends the dialog.
    seen = {true, box->text(), box->windowTitle(), box->icon(), box->standardButtons()};
    box->button(QMessageBox::Ok)->click();
  });
}

}  // namespace

class ApplicationTest : public QObject {
  Q_OBJECT

 private slots:
  void errorReportText_data();
  void errorReportText();
  void failureInActionIsReported();
  void failureOfAnyTypeIsReported();
  void actionsNestUpToTheBound();
  void closeDuringActionWaitsForTheOutermost();  // last: it ends the application's run
};

// The rows fit one rule by character code: nothing is added after a character from the space
// (0x20) to the full stop (0x2E), and a full stop is added after higher ones. So ")" (0x29) stays
// as it is, while "/" (0x2F) and ":" (0x3A) get one.
void ApplicationTest::errorReportText_data() {
  QTest::addColumn<QString>("message");
  QTest::addColumn<QString>("shown");
  QTest::newRow("ends in a letter") << "Cannot create file /x/a"
                                    << "Cannot create file /x/a.";
  QTest::newRow("ends in a full stop") << "Done."
                                       << "Done.";
  // There is no last character to look at, and no lone full stop may appear.
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("digit") << "Error 5"
                         << "Error 5.";
  QTest::newRow("colon") << "Path:"
                         << "Path:.";
  QTest::newRow("slash") << "/tmp/"
                         << "/tmp/.";
  QTest::newRow("bracket") << "(none)"
                           << "(none)";
  QTest::newRow("exclamation") << "Stop!"
                               << "Stop!";
  QTest::newRow("comma") << "a,"
                         << "a,";
  QTest::newRow("space") << "a "
                         << "a ";
  QTest::newRow("hyphen") << "a-"
                          << "a-";
  // The last letter is two bytes in UTF-8, both above 0x7F. Where char is signed they are
  // negative, so a plain comparison with '.' would leave the full stop out.
  QTest::newRow("non-ASCII last") << "soubor \xC5\xBE"
                                  << "soubor \xC5\xBE.";
}

void ApplicationTest::errorReportText() {
  QFETCH(QString, message);
  QFETCH(QString, shown);
  QCOMPARE(QString::fromStdString(ErrorReportText(message.toStdString())), shown);
}

void ApplicationTest::failureInActionIsReported() {
  ReportSeen seen;
  ExpectReport(seen);
  bool afterThrow = false;
  Application->RunAction([&] {
    throw zelva::common::Exception("Cannot create file /missing/p.bmp");
    afterThrow = true;
  });
  QVERIFY(seen.shown);
  QVERIFY(!afterThrow);
  QCOMPARE(seen.text, QStringLiteral("Cannot create file /missing/p.bmp."));
  QCOMPARE(seen.title, Application->Title());
  QCOMPARE(seen.icon, QMessageBox::Critical);
  QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
  QCOMPARE(Application->ActionDepth(), 0);
}

// Something thrown that is no std::exception must not leave the action depth
// raised, or the window could never close.
void ApplicationTest::failureOfAnyTypeIsReported() {
  ReportSeen seen;
  ExpectReport(seen);
  Application->RunAction([] { throw 42; });
  QVERIFY(seen.shown);
  // An int carries no message, so a fixed sentence stands in for it.
  QCOMPARE(seen.text, QStringLiteral("An unknown failure ended the action."));
  QCOMPARE(Application->ActionDepth(), 0);
}

// With a bound of 3, the bodies would run at depths 1, 2 and 3, and the fourth call would be
// refused with a report and return without running its body. The three bodies then each reach
// `++finished`, so both counters equal the bound.
void ApplicationTest::actionsNestUpToTheBound() {
  int deepest = 0;
  int finished = 0;
  // A named std::function lets the lambda pass itself on; it is captured by reference and must
  // outlive the whole chain of calls.
  std::function<void()> nest = [&] {
    deepest = std::max(deepest, Application->ActionDepth());
    Application->RunAction(nest);
    ++finished;
  };
  ReportSeen seen;
  ExpectReport(seen);
  Application->RunAction(nest);
  QCOMPARE(deepest, TApplication::kMaxNestedActions);
  QCOMPARE(finished, TApplication::kMaxNestedActions);  // every running action went on
  QVERIFY(seen.shown);
  QCOMPARE(seen.text,
           QStringLiteral("Too many actions are running at once; wait for one to finish."));
  QCOMPARE(Application->ActionDepth(), 0);
}

void ApplicationTest::closeDuringActionWaitsForTheOutermost() {
  Application->CreateForm(Form1);
  Form1->ShowStored();
  QVERIFY(QTest::qWaitForWindowExposed(Form1));
  bool stayedOpen = false;
  Application->RunAction([&] {
    Application->RunAction([&] {
      Form1->close();
      // Gives a close that was merely queued the chance to happen while both actions are still
      // running.
      QCoreApplication::processEvents();
      Form1->close();  // a further request changes nothing
    });
    // Sampled after the inner action has returned and before the outer one ends, so a window
    // closed at the end of the wrong action is caught here.
    stayedOpen = Form1->isVisible() && Application->Terminated();
  });
  QVERIFY(stayedOpen);
  QVERIFY(!Form1->isVisible());
}

ZELVA_UI_TEST_MAIN(ApplicationTest)
#include "tst_application.moc"
