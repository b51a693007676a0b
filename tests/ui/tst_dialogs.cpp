// The two file dialogs: their settings, the picture filters and what they
// list, the result of confirming or cancelling, and the working directory.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QTemporaryDir>

#include "ui/platform/TOpenDialog.h"
#include "ui/platform/TSavePictureDialog.h"
#include "ui/platform/pattern_filter_proxy.h"
#include "ui_test_support.h"

using namespace zelva::ui;
using zelva::ui::testing::ConfirmNextFileDialog;
using zelva::ui::testing::HandleNextModal;

namespace {

// Drives the two dialogs in two ways. The settings and listing tests take the object that
// CreateDialog returns and inspect it without running it. The confirm and cancel tests first
// arrange an answer for the next modal dialog and only then call Execute, because the test cannot
// act while the dialog is running. They then compare the result, FileName and the working
// directory. That directory belongs to the whole process, so it is saved before each test and put
// back afterwards.
void Touch(const QString& path) {
  QFile file(path);
  // A failed check leaves only this helper: the calling test is marked as failed but carries on.
  QVERIFY(file.open(QIODevice::WriteOnly));
}

// Confirms the next file dialog with the given name typed in.
void ConfirmNextDialogWith(const QString& name) { ConfirmNextFileDialog(name); }

// Must be called before Execute. The modal that turns up has to be a QDialog, since reject is
// called straight on the cast.
void CancelNextDialog() {
  HandleNextModal([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
}

}  // namespace

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { startDir_ = QDir::currentPath(); }
  // Runs after a failed test too, so a directory moved by a confirmed dialog does not reach the
  // next test.
  void cleanup() { QDir::setCurrent(startDir_); }
  void openDialogSettings();
  void saveDialogSettings();
  void saveDialogListsFilesOfTheSelectedFilter();
  void openConfirmGivesFullPathAndMovesWorkingDirectory();
  void saveConfirmAddsNoExtension();
  void cancelChangesNothing();

 private:
  QString startDir_;
};

void DialogsTest::openDialogSettings() {
  TOpenDialog open(nullptr);
  const auto dialog = open.CreateDialog();
  // With Qt's own dialog the child widgets and the proxy model exist to be found, which later
  // checks rely on.
  QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
  QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptOpen);
  QCOMPARE(dialog->fileMode(), QFileDialog::ExistingFile);
  QVERIFY(dialog->isSizeGripEnabled());
  QVERIFY(dialog->defaultSuffix().isEmpty());
}

void DialogsTest::saveDialogSettings() {
  TSavePictureDialog save(nullptr);
  const auto dialog = save.CreateDialog();
  QVERIFY(dialog->testOption(QFileDialog::DontUseNativeDialog));
  QVERIFY(dialog->testOption(QFileDialog::DontConfirmOverwrite));
  QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
  QCOMPARE(dialog->fileMode(), QFileDialog::AnyFile);
  // Qt appends a default suffix to a typed name without one; with it empty, "obrazek" stays
  // "obrazek".
  QVERIFY(dialog->defaultSuffix().isEmpty());
  const QStringList filters{"All (*.bmp;*.ico;*.emf;*.wmf)", "Bitmaps (*.bmp)", "Icons (*.ico)",
                            "Enhanced Metafiles (*.emf)", "Metafiles (*.wmf)"};
  QCOMPARE(dialog->nameFilters(), filters);
  QCOMPARE(dialog->selectedNameFilter(), filters.constFirst());
  QVERIFY(dialog->findChild<QLabel*>(QStringLiteral("picturePreview")) != nullptr);
}

void DialogsTest::saveDialogListsFilesOfTheSelectedFilter() {
  QTemporaryDir folder;
  // "b.ICO" must match "*.ico" despite its case, while "bmp" has no dot and so must not match
  // "*.bmp".
  for (const char* name : {"a.bmp", "b.ICO", "c.emf", "d.wmf", "e.txt", "f.png", "bmp"}) {
    Touch(folder.filePath(QString::fromLatin1(name)));
  }
  // A folder whose name fits no filter must still be listed, as filters apply to files only.
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("sub.txt")));
  TSavePictureDialog save(nullptr);
  const auto dialog = save.CreateDialog();
  dialog->setDirectory(folder.path());
  auto* proxy = dynamic_cast<PatternFilterProxy*>(dialog->proxyModel());
  QVERIFY(proxy != nullptr);
  auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel());
  // Reads the rows through the proxy, as the view would. The root is mapped anew on each call,
  // because rows may have changed between retries.
  const auto listed = [&] {
    QStringList names;
    const QModelIndex root = proxy->mapFromSource(files->index(folder.path()));
    for (int row = 0; row < proxy->rowCount(root); ++row) {
      const QModelIndex index = proxy->index(row, 0, root);
      // A filtered entry may stay in the model as a disabled row, so only enabled rows count as
      // listed.
      if (proxy->flags(index).testFlag(Qt::ItemIsEnabled)) names << index.data().toString();
    }
    names.sort();
    return names;
  };
  const QStringList all{"a.bmp", "b.ICO", "c.emf", "d.wmf", "sub.txt"};
  // QFileSystemModel reads folders in the background, so the list is polled until it is complete.
  QTRY_COMPARE(listed(), all);

  auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
  QVERIFY(types != nullptr);
  QTest::keyClick(types, Qt::Key_Down);  // the user picks "Bitmaps"
  QCOMPARE(dialog->selectedNameFilter(), QStringLiteral("Bitmaps (*.bmp)"));
  QTRY_COMPARE(listed(), QStringList({"a.bmp", "sub.txt"}));
}

void DialogsTest::openConfirmGivesFullPathAndMovesWorkingDirectory() {
  QTemporaryDir folder;
  const QString script = folder.filePath(QStringLiteral("kresba.txt"));
  Touch(script);
  TOpenDialog open(nullptr);
  ConfirmNextDialogWith(script);
  QVERIFY(open.Execute());
  QCOMPARE(open.FileName, script);
  // The system reports the current directory with links resolved, so the expected path is made
  // canonical as well.
  QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());
}

void DialogsTest::saveConfirmAddsNoExtension() {
  QTemporaryDir folder;
  TSavePictureDialog save(nullptr);
  ConfirmNextDialogWith(folder.filePath(QStringLiteral("obrazek")));
  QVERIFY(save.Execute());
  QCOMPARE(save.FileName, folder.filePath(QStringLiteral("obrazek")));
  QCOMPARE(QDir::currentPath(), QDir(folder.path()).canonicalPath());
}

void DialogsTest::cancelChangesNothing() {
  TOpenDialog open(nullptr);
  // A value set beforehand shows that cancelling keeps the earlier choice; the save dialog below
  // covers the case with none.
  open.FileName = QStringLiteral("/earlier/choice.txt");
  CancelNextDialog();
  QVERIFY(!open.Execute());
  TSavePictureDialog save(nullptr);
  CancelNextDialog();
  QVERIFY(!save.Execute());
  QCOMPARE(open.FileName, QStringLiteral("/earlier/choice.txt"));
  QVERIFY(save.FileName.isEmpty());
  QCOMPARE(QDir::currentPath(), startDir_);
}

ZELVA_UI_TEST_MAIN(DialogsTest)
#include "tst_dialogs.moc"
