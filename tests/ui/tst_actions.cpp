// What each window action leaves: picture, pen, command file, CommandCount,
// StepPosition and the move-limit box, with small scripts in a scratch folder.
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QMessageBox>
#include <QTemporaryDir>

#include "ui/Unit1.h"
#include "ui/picture_save.h"
#include "ui_test_support.h"
#include "window_fixture.h"

using namespace zelva;
using namespace zelva::ui;
using zelva::ui::testing::ConfirmNextFileDialog;
using zelva::ui::testing::HandleNextModal;
using zelva::ui::testing::WindowFixture;

namespace {

// Pen down, one move up from the centre to (350, 250), one more to (350, 150).
constexpr const char* kTwoMoves = "p(1) f(100) f(100)";

bool IsWhite(const surface::DrawingSurface& surface) {
  const std::uint32_t* pixels = surface.Pixels();
  return std::all_of(pixels,
                     pixels + surface::DrawingSurface::kWidth * surface::DrawingSurface::kHeight,
                     [](std::uint32_t p) { return p == 0xFFFFFFFFu; });
}

void ExpectClearedPen(const surface::DrawingSurface& surface) {
  QCOMPARE(surface.PenStyle(), canvas::TPenStyle::psSolid);
  QCOMPARE(surface.GetPenWidth(), 0);
  QCOMPARE(surface.PenColour(), canvas::clBlack);
}

}  // namespace

class ActionsTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void loadReplaysThenClears();
  void drawWholeDrawsOverThePicture();
  void stepsBeforeAnyLoadDrawNothing();
  void stepForwardShowsMovesUpToStepPosition();
  void stepBackGoesBelowZero();
  void typedLimitIsOverwrittenByTheStep();
  void clearKeepsCountersAndBox();
  void browseSetsEdit1();
  void saveWritesThePictureAndReportsFailure();
  void saveTakesTheFormatFromTheSuffix();
  void stepDuringLongDrawEndsTheDraw();
};

void ActionsTest::init() {
  OpenWindow();
  WriteScript(QStringLiteral("soubor.txt"), kTwoMoves);
}

void ActionsTest::cleanup() { CloseWindow(); }

void ActionsTest::loadReplaysThenClears() {
  form_->Button7->click();
  QVERIFY(IsWhite(Surface()));
  ExpectClearedPen(Surface());
  QCOMPARE(CommandCount, 3);
  QVERIFY(QFile::exists(QStringLiteral("data.txt")));
  QCOMPARE(StepPosition, 0);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("1000000"));
}

void ActionsTest::drawWholeDrawsOverThePicture() {
  form_->Button2->click();
  QCOMPARE(CommandCount, 3);
  QCOMPARE(Surface().PixelAt(350, 160), canvas::clBlack);
  QCOMPARE(Surface().GetPenWidth(), 1);
  WriteScript(QStringLiteral("soubor.txt"), "r(90) p(1) f(100)");
  form_->Button2->click();  // not cleared first: both drawings stand
  QCOMPARE(CommandCount, 3);
  QCOMPARE(Surface().PixelAt(350, 160), canvas::clBlack);
  QCOMPARE(Surface().PixelAt(440, 350), canvas::clBlack);
}

void ActionsTest::stepsBeforeAnyLoadDrawNothing() {
  WriteScript(QStringLiteral("data.txt"), "p 1\r\nf 100\r\n");  // left by an earlier run
  form_->Button5->click();
  QVERIFY(IsWhite(Surface()));
  QCOMPARE(StepPosition, 1);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("1"));
  QCOMPARE(CommandCount, 0);
}

void ActionsTest::stepForwardShowsMovesUpToStepPosition() {
  form_->Button7->click();
  form_->Button5->click();
  QCOMPARE(StepPosition, 1);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("1"));
  QVERIFY(!IsWhite(Surface()));
  QCOMPARE(Surface().PixelAt(350, 150), canvas::clWhite);  // the second move is not drawn yet
  form_->Button5->click();
  form_->Button5->click();  // past the last move: the whole drawing, counting on
  QCOMPARE(StepPosition, 3);
  QCOMPARE(Surface().PixelAt(350, 160), canvas::clBlack);
  QCOMPARE(CommandCount, 3);
}

void ActionsTest::stepBackGoesBelowZero() {
  form_->Button6->click();
  form_->Button6->click();
  QCOMPARE(StepPosition, -2);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("-2"));
  QVERIFY(IsWhite(Surface()));
  StepPosition = INT32_MIN;
  form_->Button6->click();
  QCOMPARE(StepPosition, INT32_MAX);  // the counter wraps like every 32-bit counter
}

void ActionsTest::typedLimitIsOverwrittenByTheStep() {
  form_->Button7->click();
  form_->CSTahu->setText(QStringLiteral("50"));
  form_->Button5->click();
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("1"));
}

void ActionsTest::clearKeepsCountersAndBox() {
  form_->Button2->click();
  StepPosition = 4;
  form_->CSTahu->setText(QStringLiteral("abc"));
  form_->Button4->click();
  QVERIFY(IsWhite(Surface()));
  ExpectClearedPen(Surface());
  QCOMPARE(StepPosition, 4);
  QCOMPARE(CommandCount, 3);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("abc"));
}

void ActionsTest::browseSetsEdit1() {
  const QString script = QDir(folder_.path()).filePath(QStringLiteral("soubor.txt"));
  ConfirmNextFileDialog(script);
  form_->Button1->click();
  QCOMPARE(form_->Edit1->text(), script);
  QVERIFY(IsWhite(Surface()));
  QCOMPARE(CommandCount, 0);
}

void ActionsTest::saveWritesThePictureAndReportsFailure() {
  form_->Button2->click();
  const QString picture = QDir(folder_.path()).filePath(QStringLiteral("vysledek"));
  ConfirmNextFileDialog(picture);
  form_->Button3->click();
  QCOMPARE(QFileInfo(picture).size(), 54 + 700 * 700 * 4);
  QCOMPARE(Surface().PixelAt(350, 160), canvas::clBlack);

  const QString missing = QDir(folder_.path()).filePath(QStringLiteral("missing/p.bmp"));
  ConfirmNextFileDialog(missing);
  QString reported;
  QTimer::singleShot(0, [&reported] {
    HandleNextModal([&reported](QWidget* modal) {
      reported = qobject_cast<QMessageBox*>(modal)->text();
      modal->close();
    });
  });
  form_->Button3->click();
  QCOMPARE(reported, QStringLiteral("Cannot create file %1: No such file or directory.").arg(missing));
}

void ActionsTest::saveTakesTheFormatFromTheSuffix() {
  form_->Button2->click();
  // The suffix picks the format from the renderer's table: PNG for .png in any
  // case, BMP for .bmp and any other suffix.
  const auto savedStart = [this](const QString& name) {
    const QString path = QDir(folder_.path()).filePath(name);
    ConfirmNextFileDialog(path);
    form_->Button3->click();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(8) : QByteArray();
  };
  const QByteArray png("\x89PNG\r\n\x1a\n", 8);
  QCOMPARE(savedStart(QStringLiteral("strom.png")), png);
  QCOMPARE(savedStart(QStringLiteral("strom.PNG")), png);
  QCOMPARE(savedStart(QStringLiteral("strom.bmp")).left(2), QByteArray("BM"));
  for (const char* name : {"strom.jpg", "strom.svg", "png"}) {
    const QString path = QDir(folder_.path()).filePath(QString::fromLatin1(name));
    zelva::ui::SavePictureAs(Surface(), path.toStdString());
    QFile file(path);
    QVERIFY2(file.open(QIODevice::ReadOnly) && file.read(2) == QByteArray("BM"), name);
  }
  QImage saved(QDir(folder_.path()).filePath(QStringLiteral("strom.png")));
  QCOMPARE(saved.size(), QSize(700, 700));
  QCOMPARE(saved.pixel(350, 160) & 0xFFFFFFu, 0u);
}

void ActionsTest::stepDuringLongDrawEndsTheDraw() {
  // A long walk to and fro with the pen up, long enough for the window to
  // process its messages during the draw, and then a line, which the draw
  // must not reach once the nested step has lowered the limit.
  QByteArray script;
  for (int i = 0; i < 150000; ++i) script += "f(1)f(-1)";
  script += "p(1) f(100)";
  WriteScript(QStringLiteral("soubor.txt"), script);
  form_->Button7->click();
  bool pressed = false;
  QTimer::singleShot(0, [&] {
    pressed = true;
    form_->Button5->click();
  });
  form_->Button2->click();
  QVERIFY(pressed);
  QCOMPARE(StepPosition, 1);
  QCOMPARE(Surface().PixelAt(350, 260), canvas::clWhite);  // the draw ended at its next limit check
  QCOMPARE(Application->ActionDepth(), 0);
}

ZELVA_UI_TEST_MAIN(ActionsTest)
#include "tst_actions.moc"
