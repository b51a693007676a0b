// The main window as stored: layout, captions, tab order, window settings,
// first focus, the cleared picture, and the application title rule.
#include <QAbstractScrollArea>
#include <QScrollArea>
#include <QScrollBar>

#include "ui/Unit1.h"
#include "ui/Unit1_layout.h"
#include "ui/platform/application_title.h"
#include "ui_test_support.h"

using namespace zelva;
using namespace zelva::ui;

namespace {

QString NameOf(const ControlRecord& record) {
  // The length is passed along with the pointer, so the conversion does not rely on a terminating
  // null.
  return QString::fromUtf8(record.name.data(), static_cast<qsizetype>(record.name.size()));
}

// Tries button, edit and label in turn. Any other control gives an empty string, so its record
// must hold an empty caption to pass the comparison in controlsStandAsStored.
QString CaptionOf(QWidget* control) {
  if (auto* button = qobject_cast<QPushButton*>(control)) return button->text();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) return edit->text();
  if (auto* label = qobject_cast<QLabel*>(control)) return label->text();
  return {};
}

}  // namespace

// Each test works on a fresh form that init builds and cleanup deletes, so no test sees another's
// changes. The form is shown only by the tests that call ShowStored, because they depend on window
// geometry, activation or visible scroll bars.
class MainWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void controlsStandAsStored();
  void tabOrderAsStored();
  void windowSettings();
  void firstActivationFocusesEdit1WithTextSelected();
  void pictureStartsWhite();
  void scrollBarsWhenSmallerThanControls();
  void applicationTitle_data();
  void applicationTitle();

 private:
  TForm1* form_ = nullptr;
};

// Qt Test calls this before each test function and again before each data row of applicationTitle.
void MainWindowTest::init() {
  form_ = new TForm1;
  form_->DoCreate();
}

void MainWindowTest::cleanup() {
  delete form_;
  form_ = nullptr;
}

void MainWindowTest::controlsStandAsStored() {
  for (const ControlRecord& record : kForm1Layout) {
    // Dialog records are checked for existence only; the position, size and caption checks below
    // are skipped for them.
    if (record.role == ControlRole::OpenDialog || record.role == ControlRole::SavePictureDialog) {
      QVERIFY(form_->findChild<QObject*>(NameOf(record)) != nullptr);
      continue;
    }
    auto* control = form_->findChild<QWidget*>(NameOf(record));
    QVERIFY2(control != nullptr, qPrintable(NameOf(record)));
    // pos() is relative to the parent, so the stored left and top mean something only once the
    // parent is known to be the client area.
    QCOMPARE(control->parentWidget(), form_->ClientArea());
    QCOMPARE(control->pos(), QPoint(record.left, record.top));
    const QSize stored(record.width, record.height);
    // A label is held to its own size hint, so the width and height in its record do not count.
    QCOMPARE(control->size(), record.role == ControlRole::Label ? control->sizeHint() : stored);
    QCOMPARE(CaptionOf(control).toStdString(), std::string(record.caption));
  }
  // The loop compares the form with the layout table, so a wrong caption in the table itself could
  // pass; these literals pin three texts independently.
  QCOMPARE(form_->Label1->text(), QStringLiteral("Pocet tahu:"));
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("1000000"));
  QCOMPARE(form_->Edit1->text(), QStringLiteral("soubor.txt"));
}

void MainWindowTest::tabOrderAsStored() {
  // Edit1 stands at both ends: coming back to it right after Button7 proves that no further tab
  // stop follows.
  const QStringList expected{"Edit1",   "Button1", "Button2", "CSTahu",  "Button3",
                             "Button4", "Button5", "Button6", "Button7", "Edit1"};
  QStringList visited{QStringLiteral("Edit1")};
  QWidget* current = form_->Edit1;
  while (visited.size() < expected.size()) {
    current = current->nextInFocusChain();
    // The focus chain also holds widgets that Tab does not reach; they are passed over without
    // lengthening the list. The chain is a ring, so the walk can go round until ten names are
    // collected.
    if ((current->focusPolicy() & Qt::TabFocus) == 0) continue;
    visited.append(current->objectName());
  }
  QCOMPARE(visited, expected);
}

void MainWindowTest::windowSettings() {
  form_->ShowStored();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  QCOMPARE(form_->windowTitle(), QStringLiteral("Form1"));
  // The window system may settle the frame after the window is exposed, so the comparison is
  // retried. The rectangle includes title bar and borders.
  QTRY_COMPARE(form_->frameGeometry(), QRect(216, 181, 991, 754));
  QCOMPARE(form_->font().pixelSize(), 11);
  // QFontInfo reports the font actually matched, not the one requested, so Liberation Sans must be
  // installed where the test runs.
  QCOMPARE(QFontInfo(form_->Button5->font()).family(), QStringLiteral("Liberation Sans"));
  QCOMPARE(form_->palette().color(QPalette::Window), form_->palette().color(QPalette::Button));
  QVERIFY(!form_->windowIcon().isNull());
  // Captions fit their buttons.
  const QFontMetrics metrics(form_->Button6->font());
  QVERIFY(metrics.horizontalAdvance(form_->Button6->text()) < form_->Button6->width() - 8);
}

void MainWindowTest::firstActivationFocusesEdit1WithTextSelected() {
  form_->ShowStored();
  QApplication::setActiveWindow(form_);
  QVERIFY(QTest::qWaitForWindowActive(form_));
  // hasFocus() is true only in the active window, hence the activation and the wait before it.
  QTRY_VERIFY(form_->Edit1->hasFocus());
  QCOMPARE(form_->Edit1->selectedText(), QStringLiteral("soubor.txt"));
}

void MainWindowTest::pictureStartsWhite() {
  const surface::DrawingSurface& surface = form_->Image1->Surface();
  const std::uint32_t* pixels = surface.Pixels();
  const auto count =
      static_cast<std::size_t>(surface::DrawingSurface::kWidth * surface::DrawingSurface::kHeight);
  // Reads the pixels as one run of width times height values, which relies on rows without padding
  // between them.
  QVERIFY(std::all_of(pixels, pixels + count, [](std::uint32_t p) { return p == 0xFFFFFFFFu; }));
  QCOMPARE(surface.PenStyle(), canvas::TPenStyle::psSolid);
  QCOMPARE(surface.GetPenWidth(), 0);
  QCOMPARE(surface.PenColour(), canvas::clBlack);
}

void MainWindowTest::scrollBarsWhenSmallerThanControls() {
  form_->ShowStored();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  auto* area = form_->findChild<QScrollArea*>();
  QTRY_VERIFY(!area->horizontalScrollBar()->isVisible());
  form_->resize(600, 400);
  QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
  QVERIFY(area->verticalScrollBar()->isVisible());
  // At a width of 600, Button4's left edge at 712 lies outside the view, yet its position within
  // the client area must not move.
  QCOMPARE(form_->Button4->pos(), QPoint(712, 224));  // nothing is anchored
}

void MainWindowTest::applicationTitle_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QString>("title");
  QTest::newRow("program") << "/usr/bin/zelva"
                           << "zelva";
  QTest::newRow("capitalised program") << "/usr/bin/Zelva"
                                       << "Zelva";
  QTest::newRow("all capitals") << "/opt/ZELVA"
                                << "Zelva";
  // A cut at the last dot would leave "Zelva.test" instead.
  QTest::newRow("two dots cut at the first") << "/x/Zelva.test.bin"
                                             << "Zelva";
  // The first character keeps its case and the rest become lower case: "m" stays, "YPROG" turns
  // into "yprog".
  QTest::newRow("mixed case") << "mYPROG.exe"
                              << "myprog";
  // The folder has a dot too, so it must be removed before the cut at the first dot, or "9LIVES"
  // would be lost.
  QTest::newRow("digit first") << "/a.b/9LIVES"
                               << "9lives";
  QTest::newRow("no folder") << "Tool"
                             << "Tool";
}

void MainWindowTest::applicationTitle() {
  QFETCH(QString, path);
  QFETCH(QString, title);
  QCOMPARE(QString::fromStdString(ApplicationTitleFromPath(path.toStdString())), title);
}

ZELVA_UI_TEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
