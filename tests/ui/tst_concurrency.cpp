// Actions started from inside a running replay: each runs whole at the
// replay's yield after a chosen move, and the interrupted replay goes on with
// its own turtle and open command file but with the picture, the pen, the
// command count and the limit as the nested action left them.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <memory>

#include "image/image_file.h"
#include "ui/Unit1.h"
#include "nested_action.h"
#include "picture_reference.h"
#include "ui_test_support.h"
#include "window_fixture.h"

using namespace zelva;
using namespace zelva::ui;
using namespace zelva::ui::testing;

namespace {

// Five moves round a square and down its side: red and 3 wide, then blue,
// then 5 wide.
constexpr const char* kSquare =
    "p(3) c(255,0,0) f(60) r(90) f(60) r(90) f(60) c(0,0,255) f(60) p(5) r(90) f(60)";
constexpr int kSquareMoves = 5;

// A triangle, and a longer script that begins with the same commands.
constexpr const char* kTriangle = "p(2) c(200,0,0) f(50) r(120) f(50) r(120) f(50)";
constexpr const char* kTriangleThenMore =
    "p(2) c(200,0,0) f(50) r(120) f(50) r(120) f(50) r(60) c(0,200,0) f(80) f(80) f(80)";
constexpr std::int32_t kTriangleCommands = 7;

constexpr std::int32_t kStartLimit = 1000000;

}  // namespace

class ConcurrencyTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void clearDuringDrawGoesOnWithTheClearedPen();
  void stepDuringDrawPastTheStepEndsTheDraw();
  void stepDuringDrawShortOfTheStepDrawsOnToIt();
  void stepDuringLoadThenTheLoadClears();
  void normalisingDuringDrawBoundsTheDrawByTheNewCount_data();
  void normalisingDuringDrawBoundsTheDrawByTheNewCount();
  void typedLimitDuringDrawTakesEffect_data();
  void typedLimitDuringDrawTakesEffect();
  void dialogsDuringDrawHoldTheDraw();
  void failedNestedActionIsReportedAndTheDrawGoesOn();

 private:
  std::unique_ptr<ReportWatch> reports_;
};

void ConcurrencyTest::init() {
  OpenWindow();
  reports_ = std::make_unique<ReportWatch>();
  WriteScript(QStringLiteral("soubor.txt"), kSquare);
}

void ConcurrencyTest::cleanup() {
  QCOMPARE(Application->ActionDepth(), 0);
  reports_.reset();
  CloseWindow();
}

void ConcurrencyTest::clearDuringDrawGoesOnWithTheClearedPen() {
  NestAfterChange(*form_, 1, [this] { form_->Button4->click(); });
  form_->Button2->click();
  // After the first move: black and one pixel wide until the colour command,
  // then blue, and 5 wide from the pen command on.
  surface::DrawingSurface expected;
  expected.ClearSurface();
  expected.MovePenTo(350, 290);
  expected.DrawLineTo(410, 290);
  expected.DrawLineTo(410, 350);
  expected.SetPenColour(0x00FF0000);
  expected.DrawLineTo(410, 410);
  expected.SetPenWidth(5);
  expected.DrawLineTo(350, 410);
  QVERIFY(SamePixels(Surface(), expected));
  QVERIFY(SamePen(Surface(), expected));
  QVERIFY(reports_->Texts().isEmpty());
}

void ConcurrencyTest::stepDuringDrawPastTheStepEndsTheDraw() {
  form_->Button7->click();
  StepPosition = 1;
  NestAfterChange(*form_, 3, [this] { form_->Button5->click(); });
  form_->Button2->click();
  QCOMPARE(StepPosition, 2);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("2"));
  const surface::DrawingSurface expected = RenderedPicture(ScriptPath(), 2, true);
  QVERIFY(SamePixels(Surface(), expected));
  QVERIFY(SamePen(Surface(), expected));
}

void ConcurrencyTest::stepDuringDrawShortOfTheStepDrawsOnToIt() {
  form_->Button7->click();
  StepPosition = 3;
  NestAfterChange(*form_, 1, [this] { form_->Button5->click(); });
  form_->Button2->click();
  QCOMPARE(StepPosition, 4);
  // The draw goes on from its second move to the fourth, over the step
  // picture, with the marker's pen until its own commands change it.
  surface::DrawingSurface expected;
  std::int32_t limit = kStartLimit;
  int moves = 0;
  ReplayOver(
      expected, ScriptPath(), [&limit] { return limit; }, false,
      [&] {
        if (++moves != 1) return;
        render::RenderOptions step;
        step.scriptPath = ScriptPath().toStdString();
        step.moveLimit = limit = 4;
        step.markLastMove = true;
        render::DrawScript(step, expected);
      });
  QVERIFY(SamePixels(Surface(), expected));
  QVERIFY(SamePen(Surface(), expected));
  QVERIFY(!SamePixels(Surface(), RenderedPicture(ScriptPath(), 4, true)));
}

void ConcurrencyTest::stepDuringLoadThenTheLoadClears() {
  StepPosition = 1;
  NestAfterChange(*form_, 3, [this] { form_->Button5->click(); });
  form_->Button7->click();
  QCOMPARE(StepPosition, 2);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("2"));
  QVERIFY(SamePixels(Surface(), surface::DrawingSurface()));
  surface::DrawingSurface cleared;
  cleared.ClearSurface();
  QCOMPARE(Surface().PenStyle(), cleared.PenStyle());
  QCOMPARE(Surface().GetPenWidth(), cleared.GetPenWidth());
  QCOMPARE(Surface().PenColour(), cleared.PenColour());
}

void ConcurrencyTest::normalisingDuringDrawBoundsTheDrawByTheNewCount_data() {
  QTest::addColumn<bool>("load");
  QTest::newRow("Vykreslit cele") << false;
  QTest::newRow("Nacist soubor") << true;
}

void ConcurrencyTest::normalisingDuringDrawBoundsTheDrawByTheNewCount() {
  QFETCH(bool, load);
  WriteScript(QStringLiteral("soubor.txt"), kTriangleThenMore);
  TButton* nestedButton = load ? form_->Button7 : form_->Button2;
  NestAfterChange(*form_, 1, [this, nestedButton] {
    WriteScript(QStringLiteral("soubor.txt"), kTriangle);
    nestedButton->click();
  });
  form_->Button2->click();
  QCOMPARE(CommandCount, kTriangleCommands);

  // The outer draw reads on in its own file, only up to the new count, from
  // where the nested replay left the pen and the current point.
  const QString triangle = WriteScript(QStringLiteral("triangle.txt"), kTriangle);
  const QString longer = WriteScript(QStringLiteral("longer.txt"), kTriangleThenMore);
  surface::DrawingSurface expected;
  std::int32_t count = 0;
  int moves = 0;
  ReplayOver(
      expected, longer, [] { return kStartLimit; }, false,
      [&] {
        if (++moves != 1) return;
        ReplayOver(expected, triangle, kStartLimit);
        if (load) expected.ClearSurface();
        count = kTriangleCommands;
      },
      &count);
  QVERIFY(SamePixels(Surface(), expected));
  QVERIFY(SamePen(Surface(), expected));
  QVERIFY(reports_->Texts().isEmpty());
}

void ConcurrencyTest::typedLimitDuringDrawTakesEffect_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("moves");
  QTest::addColumn<QString>("textAfter");
  QTest::newRow("zero stops at the next check") << "0" << 2 << "0";
  QTest::newRow("a lone minus reads as zero") << "-" << 2 << "0";
  QTest::newRow("a higher limit") << "4" << 4 << "4";
  QTest::newRow("a lower limit than made") << "1" << 2 << "1";
}

void ConcurrencyTest::typedLimitDuringDrawTakesEffect() {
  QFETCH(QString, typed);
  QFETCH(int, moves);
  QFETCH(QString, textAfter);
  NestAfterChange(*form_, 2, [this, typed] {
    form_->CSTahu->setFocus();
    form_->CSTahu->selectAll();
    QTest::keyClicks(form_->CSTahu, typed);
  });
  form_->Button2->click();
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), moves, false)));
  QCOMPARE(form_->CSTahu->text(), textAfter);
  QCOMPARE(StepPosition, 0);
}

void ConcurrencyTest::dialogsDuringDrawHoldTheDraw() {
  QVERIFY(QDir(folder_.path()).mkdir(QStringLiteral("elsewhere")));
  const QString chosenScript = WriteScript(QStringLiteral("elsewhere/other.txt"), "p(9) f(100)");
  const QString picture = QDir(folder_.path()).filePath(QStringLiteral("elsewhere/during.bmp"));
  const surface::DrawingSurface twoMoves = RenderedPicture(ScriptPath(), 2, false);
  for (TButton* button : {form_->Button1, form_->Button3}) {
    QVERIFY(QDir::setCurrent(folder_.path()));
    form_->Edit1->setText(ScriptPath());
    form_->Button4->click();
    const QString chosen = button == form_->Button1 ? chosenScript : picture;
    bool heldWhileOpen = false;
    NestAfterChange(*form_, 2, [&, button] {
      // The poll that answers the dialog gives the draw time to move on, if it could.
      ConfirmNextFileDialog(chosen, [&] { heldWhileOpen = SamePixels(Surface(), twoMoves); });
      button->click();
    });
    form_->Button2->click();
    QVERIFY(heldWhileOpen);
    QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), kSquareMoves, false)));
    QCOMPARE(QDir::currentPath(), QFileInfo(chosen).absolutePath());
    if (button == form_->Button1) QCOMPARE(form_->Edit1->text(), chosenScript);
  }
  // The picture was saved as the draw had made it so far.
  const QString expectedFile = QDir(folder_.path()).filePath(QStringLiteral("expected.bmp"));
  zelva::image::SavePicture(expectedFile.toStdString(), twoMoves.Picture());
  QFile saved(picture);
  QFile reference(expectedFile);
  QVERIFY(saved.open(QIODevice::ReadOnly) && reference.open(QIODevice::ReadOnly));
  QVERIFY(saved.readAll() == reference.readAll());
  QVERIFY(reports_->Texts().isEmpty());
}

void ConcurrencyTest::failedNestedActionIsReportedAndTheDrawGoesOn() {
  NestAfterChange(*form_, 2, [this] {
    form_->Edit1->setText(QStringLiteral("missing.txt"));
    form_->Button2->click();
  });
  form_->Button2->click();
  QCOMPARE(reports_->Texts(), QStringList{QStringLiteral("Cannot open file missing.txt: No such file or directory.")});
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), kSquareMoves, false)));
  QCOMPARE(CommandCount, 12);
}

ZELVA_UI_TEST_MAIN(ConcurrencyTest)
#include "tst_concurrency.moc"
