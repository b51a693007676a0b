// Stepping through a script, and what loading, drawing whole and the dialogs
// do to the steps: each picture is compared pixel for pixel with what the
// command-line renderer draws.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <memory>

#include "ui/Unit1.h"
#include "nested_action.h"
#include "picture_reference.h"
#include "ui_test_support.h"
#include "window_fixture.h"

using namespace zelva;
using namespace zelva::ui;
using namespace zelva::ui::testing;

namespace {

// Four forward moves, the second with the pen lifted, in two colours and
// three widths; twelve commands.
constexpr const char* kFourMoves =
    "p(2) c(255,0,0) f(60) r(90) p(0) f(40) p(3) r(45) f(50) c(0,128,0) l(135) f(70)";
// Both numbers are counted by hand from kFourMoves and have to change with it.
constexpr int kMoves = 4;
constexpr int kCommands = 12;

// Three forward moves, so the third step in scriptChangeShowsOnlyAfterLoading falls on this
// script's last move.
constexpr const char* kOtherScript = "c(0,0,255) p(1) l(90) f(80) r(90) f(80) r(90) f(80)";

}  // namespace

// The tests press the form's own buttons: Button7 loads the script, Button5 steps forward, Button6
// steps back, Button2 draws the whole, and Button1 and Button3 open dialogs. StepPosition and
// CommandCount are globals of the program, which OpenWindow sets to 0 before each test. The
// scratch folder belongs to the fixture object, so files written by one test are still there in
// the next.
class StepsTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void eachStepShowsTheRenderedMoves();
  void stepBackRedrawsFewerAndGoesBelowZero();
  void stepFollowsStepPositionNotTheTypedLimit();
  void scriptChangeShowsOnlyAfterLoading();
  void drawWholeAfterStepsRedrawsTheStepsMoves();
  void drawWholeTwiceDrawsOnItself();
  void cancelledDialogsChangeNothing();
  void stepAfterBrowsingReadsTheNewFolder();
  void stepWithoutCommandFileIsReported();

 private:
  void ChooseInNextDialog(const QString& path) const;

  // Lives from init() to cleanup(), so the texts a test reads are from that test alone.
  std::unique_ptr<ReportWatch> reports_;
};

// Qt Test calls this before each test function. The window comes first because OpenWindow enters
// the scratch folder, which the relative name data.txt needs. Removing that file and rewriting
// soubor.txt undoes what an earlier test left in the shared folder.
void StepsTest::init() {
  OpenWindow();
  QFile::remove(QStringLiteral("data.txt"));
  reports_ = std::make_unique<ReportWatch>();
  WriteScript(QStringLiteral("soubor.txt"), kFourMoves);
}

void StepsTest::cleanup() {
  reports_.reset();
  CloseWindow();
}

// Call this before the click that opens the dialog: click() returns only once the dialog is
// closed, so the timer that answers it must already be running.
void StepsTest::ChooseInNextDialog(const QString& path) const {
  ConfirmNextFileDialog(path);
}

// Presses 1 to 4 each add a move with the marker on it; presses 5 and 6 go past the end. The
// counter is not held at 4, so StepPosition and the box reach 6.
void StepsTest::eachStepShowsTheRenderedMoves() {
  form_->Button7->click();
  QCOMPARE(CommandCount, kCommands);
  form_->Button7->click();  // loading the same script again counts the same
  QCOMPARE(CommandCount, kCommands);
  // From the press after the last move on, the whole drawing without a marker.
  for (int k = 1; k <= kMoves + 2; ++k) {
    form_->Button5->click();
    QCOMPARE(StepPosition, k);
    QCOMPARE(form_->CSTahu->text(), QString::number(k));
    QVERIFY2(SamePixels(Surface(), RenderedPicture(ScriptPath(), k, true)),
             qPrintable(QStringLiteral("step %1").arg(k)));
  }
  // The loop compares with a marked rendering at every step; this one asks for no marker, which
  // proves that the marker has gone after the last move.
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), kMoves, false)));
  QVERIFY(reports_->Texts().isEmpty());
}

// Two steps forward and one back leave 1, and two more back leave -1, where the surface must be
// blank. Two presses forward then pass 0 and reach 1 again, so the negative position is really
// counted and not cut off at 0.
void StepsTest::stepBackRedrawsFewerAndGoesBelowZero() {
  form_->Button7->click();
  form_->Button5->click();
  form_->Button5->click();
  form_->Button6->click();
  QCOMPARE(StepPosition, 1);
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), 1, true)));
  form_->Button6->click();
  form_->Button6->click();
  QCOMPARE(StepPosition, -1);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("-1"));
  QVERIFY(SamePixels(Surface(), surface::DrawingSurface()));
  form_->Button5->click();
  form_->Button5->click();
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), 1, true)));
}

// The typed 50 is overwritten: the press goes from StepPosition 2 to 3 and writes 3 into the box.
void StepsTest::stepFollowsStepPositionNotTheTypedLimit() {
  form_->Button7->click();
  form_->Button5->click();
  form_->Button5->click();
  form_->CSTahu->setText(QStringLiteral("50"));
  form_->Button5->click();
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("3"));
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), 3, true)));
}

void StepsTest::scriptChangeShowsOnlyAfterLoading() {
  form_->Button7->click();
  form_->Button5->click();
  // A copy of the loaded text under another name, so the expected picture can still be rendered
  // once soubor.txt holds the other script.
  const QString loaded = WriteScript(QStringLiteral("loaded.txt"), kFourMoves);
  WriteScript(QStringLiteral("soubor.txt"), kOtherScript);
  form_->Button5->click();
  QVERIFY(SamePixels(Surface(), RenderedPicture(loaded, 2, true)));
  form_->Button7->click();  // StepPosition survives the load
  form_->Button5->click();
  QCOMPARE(StepPosition, 3);
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), 3, true)));
}

void StepsTest::drawWholeAfterStepsRedrawsTheStepsMoves() {
  form_->Button7->click();
  form_->Button5->click();
  form_->Button5->click();
  form_->Button2->click();  // the limit is the box, which the steps left at 2
  // Drawing whole does not clear the surface, so the expected picture is the second step's with
  // the same two moves replayed over it, starting from the pen the step left.
  surface::DrawingSurface expected = RenderedPicture(ScriptPath(), 2, true);
  ReplayOver(expected, ScriptPath(), 2);
  QVERIFY(SamePixels(Surface(), expected));
  QVERIFY(SamePen(Surface(), expected));
  QCOMPARE(StepPosition, 2);
}

void StepsTest::drawWholeTwiceDrawsOnItself() {
  // The second run draws its first line in the colour the first run ended with.
  WriteScript(QStringLiteral("soubor.txt"), "p(4) f(30) c(0,0,200) r(90) p(1) f(60)");
  form_->Button2->click();
  form_->Button2->click();
  surface::DrawingSurface expected;
  // The script has two forward moves, so a limit of a million cuts nothing off.
  ReplayOver(expected, ScriptPath(), 1000000);
  ReplayOver(expected, ScriptPath(), 1000000);
  QVERIFY(SamePixels(Surface(), expected));
  QVERIFY(SamePen(Surface(), expected));
  // Guards the test itself: if a second run looked just like a single fresh one, the comparisons
  // above could not tell drawing over from starting anew.
  QVERIFY(!SamePixels(Surface(), RenderedPicture(ScriptPath(), 1000000, false)));
}

void StepsTest::cancelledDialogsChangeNothing() {
  form_->Button7->click();
  form_->Button5->click();
  // A copy, because Surface() returns a reference to the live picture and would otherwise be
  // compared with itself.
  const surface::DrawingSurface before = Surface();
  const QString edit = form_->Edit1->text();
  for (TButton* button : {form_->Button1, form_->Button3}) {
    bool seen = false;
    HandleNextModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); }, &seen);
    button->click();
    // Without this check the test would also pass if the button opened no dialog at all.
    QVERIFY(seen);
    QVERIFY(SamePixels(Surface(), before));
    QVERIFY(SamePen(Surface(), before));
    QCOMPARE(form_->Edit1->text(), edit);
    QCOMPARE(form_->CSTahu->text(), QStringLiteral("1"));
    QCOMPARE(StepPosition, 1);
    QCOMPARE(CommandCount, kCommands);
    // Made canonical so that a temporary folder reached through a link still compares equal.
    QCOMPARE(QDir::currentPath(), QDir(folder_.path()).canonicalPath());
  }
  QVERIFY(reports_->Texts().isEmpty());
}

void StepsTest::stepAfterBrowsingReadsTheNewFolder() {
  form_->Button7->click();  // kCommands commands, counted in the first folder
  // The other folder holds the command file of a longer script.
  const QByteArray turnAndMove = "p(1) r(40) f(60) ";
  QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("other")));
  const QString otherScript =
      WriteScript(QStringLiteral("other/longer.txt"), turnAndMove.repeated(8));
  // A counter of its own, so that CommandCount keeps the 12 of the first folder.
  std::int32_t otherCount = 0;
  files::NormaliseScript(
      otherScript.toStdString(), otherCount,
      QDir(folder_.path()).filePath(QStringLiteral("other/data.txt")).toStdString());
  QCOMPARE(otherCount, 24);

  ChooseInNextDialog(otherScript);
  form_->Button1->click();
  // The next press asks for 100 moves, more than the script has, so only the command count of 12
  // can end the drawing. Three commands a round make that four rounds of the eight.
  StepPosition = 99;
  form_->Button5->click();
  // The other folder's commands, only as many as the first folder's count.
  const QString firstTwelve = WriteScript(QStringLiteral("first.txt"), turnAndMove.repeated(4));
  surface::DrawingSurface expected;
  ReplayOver(expected, firstTwelve, 100, true);
  QVERIFY(SamePixels(Surface(), expected));
  QCOMPARE(CommandCount, kCommands);
}

// The chosen folder holds a script but no data.txt. The press reports one error and draws nothing,
// yet StepPosition and the box still move on to 1.
void StepsTest::stepWithoutCommandFileIsReported() {
  form_->Button7->click();
  QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("empty")));
  const QString chosen = WriteScript(QStringLiteral("empty/chosen.txt"), "");
  ChooseInNextDialog(chosen);
  form_->Button1->click();
  form_->Button5->click();
  QCOMPARE(reports_->Texts(), QStringList{QStringLiteral("Cannot open file data.txt: No such file or directory.")});
  QCOMPARE(StepPosition, 1);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("1"));
  QVERIFY(SamePixels(Surface(), surface::DrawingSurface()));
  // The failed press must not leave an action counted as still running.
  QCOMPARE(Application->ActionDepth(), 0);
}

ZELVA_UI_TEST_MAIN(StepsTest)
#include "tst_steps.moc"
