// The move-limit box: reading, writing, stepping and leaving, as a table.
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/platform/TCSpinEdit.h"
#include "ui_test_support.h"

using zelva::ui::TCSpinEdit;

// Drives a TCSpinEdit in a shown window with simulated keys and mouse presses and compares the
// text it ends with. init() builds a new window for each table row and test function and cleanup()
// deletes it, so no text or focus carries over. operations() plays one row of operations_data():
// set the start text, do the named operation, compare the text. The last two tests press and
// release an arrow separately, because a whole click would hide what happens in between.
class SpinEditTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void operations_data();
  void operations();
  void arrowPressMovesFocusIntoTheBox();
  void heldArrowRepeats();

 private:
  QToolButton* Arrow(Qt::ArrowType type) const;

  QWidget* host_ = nullptr;
  TCSpinEdit* spin_ = nullptr;
  // A second focus target: Tab has to land here, and the arrow test starts from here.
  QLineEdit* other_ = nullptr;
};

void SpinEditTest::init() {
  host_ = new QWidget;
  auto* layout = new QVBoxLayout(host_);
  spin_ = new TCSpinEdit(QStringLiteral("1000000"), host_);
  other_ = new QLineEdit(host_);
  layout->addWidget(spin_);
  layout->addWidget(other_);
  host_->show();
  QApplication::setActiveWindow(host_);
  // The focus checks need an active window. If it does not become active in time, QVERIFY leaves
  // init() as failed and Qt Test skips the test body.
  QVERIFY(QTest::qWaitForWindowActive(host_));
  spin_->setFocus(Qt::OtherFocusReason);
}

void SpinEditTest::cleanup() {
  // Deletes spin_ and other_ as well, since both are children of host_; init() sets them again
  // before the next use.
  delete host_;
  host_ = nullptr;
}

// Finds the button by the direction it shows, so the tests need no access to the box's members.
// Gives null if there is no such button.
QToolButton* SpinEditTest::Arrow(Qt::ArrowType type) const {
  for (auto* button : spin_->findChildren<QToolButton*>()) {
    if (button->arrowType() == type) return button;
  }
  return nullptr;
}

void SpinEditTest::operations_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("operation");
  QTest::addColumn<int>("expectedValue");  // the value read, where the operation reads
  QTest::addColumn<QString>("expectedText");

  const auto read = QStringLiteral("read");
  QTest::newRow("start value") << "1000000" << read << 1000000 << "1000000";
  // Reading text that is no number gives 0 and also rewrites the text to "0". Readable text stays
  // exactly as typed, so "007" reads as 7 and remains "007".
  QTest::newRow("empty") << "" << read << 0 << "0";
  QTest::newRow("letter") << "a" << read << 0 << "0";
  QTest::newRow("trailing space") << "12 " << read << 0 << "0";
  QTest::newRow("fraction") << "1.5" << read << 0 << "0";
  QTest::newRow("above int32") << "2147483648" << read << 0 << "0";
  QTest::newRow("below int32") << "-2147483649" << read << 0 << "0";
  QTest::newRow("lone minus") << "-" << read << 0 << "0";
  QTest::newRow("two signs") << "+-1" << read << 0 << "0";
  QTest::newRow("tab is no space") << "\t7" << read << 0 << "0";
  QTest::newRow("leading zeros") << "007" << read << 7 << "007";
  QTest::newRow("plus sign") << "+7" << read << 7 << "+7";
  QTest::newRow("leading spaces") << "  7" << read << 7 << "  7";
  QTest::newRow("int32 min") << "-2147483648" << read << INT32_MIN << "-2147483648";
  QTest::newRow("int32 max") << "2147483647" << read << INT32_MAX << "2147483647";
  QTest::newRow("dollar hex") << "$10" << read << 16 << "$10";
  QTest::newRow("x hex") << "x1F" << read << 31 << "x1F";
  QTest::newRow("0X hex") << "0Xff" << read << 255 << "0Xff";
  // Hex digits fill the 32-bit pattern, so $FFFFFFFF reads as -1, while decimal text above
  // 2147483647 is refused.
  QTest::newRow("hex top bit is negative") << "$FFFFFFFF" << read << -1 << "$FFFFFFFF";
  QTest::newRow("hex beyond 32 bits") << "$100000000" << read << 0 << "0";
  QTest::newRow("hex without digits") << "0x" << read << 0 << "0";
  QTest::newRow("sign before hex") << "-$10" << read << 0 << "0";

  QTest::newRow("write negative") << "5"
                                  << "write -3" << 0 << "-3";
  // 2000000 stays as written, although the box was built with 1000000.
  QTest::newRow("write is not clamped") << "5"
                                        << "write 2000000" << 0 << "2000000";
  QTest::newRow("Up on 5") << "5"
                           << "key up" << 0 << "6";
  QTest::newRow("Down on 0") << "0"
                             << "key down" << 0 << "-1";
  QTest::newRow("Up keeps no leading zeros") << "007"
                                             << "key up" << 0 << "8";
  // Stepping wraps round instead of stopping: 2147483647 plus 1 becomes -2147483648.
  QTest::newRow("Up wraps at the top") << "2147483647"
                                       << "key up" << 0 << "-2147483648";
  QTest::newRow("Down wraps at the bottom") << "-2147483648"
                                            << "key down" << 0 << "2147483647";
  // A step counts unreadable text as 0, so one step from an empty box gives 1.
  QTest::newRow("Up arrow on empty") << ""
                                     << "arrow up" << 0 << "1";
  QTest::newRow("Down arrow on letter") << "q"
                                        << "arrow down" << 0 << "-1";
  QTest::newRow("Tab out of empty") << ""
                                    << "tab" << 0 << "0";
  // Leaving the box replaces only unreadable text; the space and the plus sign survive here.
  QTest::newRow("Tab out keeps a number's text") << " +42"
                                                 << "tab" << 0 << " +42";
  QTest::newRow("typing reaches the text") << ""
                                           << "type -12+x" << 0 << "-12+x";
}

void SpinEditTest::operations() {
  QFETCH(QString, text);
  QFETCH(QString, operation);
  QFETCH(int, expectedValue);
  QFETCH(QString, expectedText);

  spin_->setText(text);
  // Everything after the first space, so "type -12+x" gives "-12+x" and "read" gives an empty
  // argument.
  const QString argument = operation.section(QLatin1Char(' '), 1);
  if (operation == QLatin1String("read")) {
    // Only this branch uses expectedValue; the other rows carry 0 there as filler.
    QCOMPARE(spin_->Value(), expectedValue);
  } else if (operation.startsWith(QLatin1String("write"))) {
    spin_->SetValue(argument.toInt());
  } else if (operation.startsWith(QLatin1String("key"))) {
    QTest::keyClick(spin_, argument == QLatin1String("up") ? Qt::Key_Up : Qt::Key_Down);
  } else if (operation.startsWith(QLatin1String("arrow"))) {
    QTest::mouseClick(Arrow(argument == QLatin1String("up") ? Qt::UpArrow : Qt::DownArrow),
                      Qt::LeftButton);
  } else if (operation == QLatin1String("tab")) {
    QTest::keyClick(spin_, Qt::Key_Tab);
    QVERIFY(other_->hasFocus());
  } else if (operation.startsWith(QLatin1String("type"))) {
    QTest::keyClicks(spin_, argument);
  }
  QCOMPARE(spin_->text(), expectedText);
}

void SpinEditTest::arrowPressMovesFocusIntoTheBox() {
  other_->setFocus(Qt::OtherFocusReason);
  spin_->setText(QStringLiteral("5"));
  QTest::mousePress(Arrow(Qt::UpArrow), Qt::LeftButton);
  QVERIFY(spin_->hasFocus());
  // The step comes on the press itself, before any release, and the release must not add a second
  // one.
  QCOMPARE(spin_->text(), QStringLiteral("6"));
  QTest::mouseRelease(Arrow(Qt::UpArrow), Qt::LeftButton);
  QCOMPARE(spin_->text(), QStringLiteral("6"));
}

void SpinEditTest::heldArrowRepeats() {
  spin_->setText(QStringLiteral("0"));
  QToolButton* down = Arrow(Qt::DownArrow);
  QTest::mousePress(down, Qt::LeftButton);
  // The press alone gives -1, so reaching -3 needs repeats. The test is "at most" because more
  // steps may pass between two polls.
  QTRY_VERIFY(spin_->text().toInt() <= -3);
  QTest::mouseRelease(down, Qt::LeftButton);
  const QString afterRelease = spin_->text();
  // Three repeat periods are long enough for a timer that is still running to change the text.
  QTest::qWait(down->autoRepeatInterval() * 3);
  QCOMPARE(spin_->text(), afterRelease);
}

ZELVA_UI_TEST_MAIN(SpinEditTest)
#include "tst_spin_edit.moc"
