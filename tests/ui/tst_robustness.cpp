// The window under strain: actions nested past their bound, the window closed
// while replays run, every button pressed during a replay, and no file left
// open by any of it.
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <csignal>
#include <memory>

#include "nested_action.h"
#include "picture_reference.h"
#include "ui/Unit1.h"
#include "ui_test_support.h"
#include "window_fixture.h"

using namespace zelva;
using namespace zelva::ui;
using namespace zelva::ui::testing;

namespace {

constexpr const char* kTwoLines = "p(1) f(10) r(90) f(10)";
constexpr int kTwoLinesMoves = 2;
constexpr int kTwoLinesCommands = 4;

// The program's own files (scripts, command files, pictures) all live in the
// test's folder; Qt's descriptors (threads' event descriptors, its data
// caches) come and go on their own and are not counted.
int OpenFilesUnder(const QString& folder) {
  const QString prefix = QDir(folder).canonicalPath() + QLatin1Char('/');
  int open = 0;
  const QFileInfoList descriptors =
      QDir(QStringLiteral("/proc/self/fd"))
          .entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
  for (const QFileInfo& descriptor : descriptors) {
    if (descriptor.symLinkTarget().startsWith(prefix)) ++open;
  }
  return open;
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(unreadable)");
}

void CancelNextDialog() {
  HandleNextModal([](QWidget* modal) { QMetaObject::invokeMethod(modal, "reject"); });
}

// Every button once, top to bottom in the order of their numbers, with both
// dialogs cancelled.
void PressEveryButton(TForm1& form) {
  for (TButton* button : {form.Button1, form.Button2, form.Button3, form.Button4, form.Button5,
                          form.Button6, form.Button7}) {
    if (button == form.Button1 || button == form.Button3) CancelNextDialog();
    button->click();
  }
}

}  // namespace

class RobustnessTest : public QObject, protected WindowFixture {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void nestingPastTheBoundIsRefusedAndAllUnwinds();
  void everyButtonDuringAReplay();
  void scriptsThatCannotBeLoadedChangeNothing();
  void errorBoxesSayWhy_data();
  void errorBoxesSayWhy();
  void closeDuringNestedReplaysWaitsForThemAll();  // last: it closes the main window

 private:
  std::unique_ptr<ReportWatch> reports_;
};

void RobustnessTest::initTestCase() {
  QFile script(ScriptPath());
  QVERIFY(script.open(QIODevice::WriteOnly));
  script.write(kTwoLines);
}

void RobustnessTest::init() {
  OpenWindow();
  reports_ = std::make_unique<ReportWatch>();
}

void RobustnessTest::cleanup() {
  QCOMPARE(Application->ActionDepth(), 0);
  reports_.reset();
  CloseWindow();
  QCOMPARE(OpenFilesUnder(folder_.path()), 0);
}

void RobustnessTest::nestingPastTheBoundIsRefusedAndAllUnwinds() {
  // Each draw, at its first line, presses "Vykreslit cele" again, until one
  // press more than the bound allows has been made.
  int presses = 0;
  int changes = 0;
  int deepest = 0;
  int filesDeepest = 0;
  TImage* image = form_->Image1;
  const surface::ChangeListeners::Id listener = image->Surface().AddChangeListener([&] {
    ++changes;
    deepest = std::max(deepest, Application->ActionDepth());
    filesDeepest = std::max(filesDeepest, OpenFilesUnder(folder_.path()));
    if (presses > TApplication::kMaxNestedActions) return;
    ++presses;
    QTimer::singleShot(0, image, [this] { form_->Button2->click(); });
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  });
  ++presses;
  form_->Button2->click();
  image->Surface().RemoveChangeListener(listener);  // it refers to this function's counters

  QCOMPARE(presses, TApplication::kMaxNestedActions + 1);
  QCOMPARE(deepest, TApplication::kMaxNestedActions);
  QCOMPARE(
      reports_->Texts(),
      QStringList{QStringLiteral("Too many actions are running at once; wait for one to finish.")});
  // Every draw that ran drew all its lines, and each held its command file;
  // one descriptor more carries the process's lock on it.
  QCOMPARE(changes, TApplication::kMaxNestedActions * kTwoLinesMoves);
  QCOMPARE(filesDeepest, TApplication::kMaxNestedActions + 1);
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), 1000000, false)));
}

void RobustnessTest::everyButtonDuringAReplay() {
  NestAfterChange(*form_, 1, [this] { PressEveryButton(*form_); });
  form_->Button2->click();
  // The last press, "Nacist soubor", replays nothing under the limit 0 that
  // the step back left, and clears; the interrupted draw ends at that limit.
  QVERIFY(reports_->Texts().isEmpty());
  QCOMPARE(StepPosition, 0);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("0"));
  QCOMPARE(CommandCount, kTwoLinesCommands);
  QVERIFY(SamePixels(Surface(), surface::DrawingSurface()));
}

// Each refusal comes at once, with its reason, before the command file or
// the count of the script loaded before is touched.
void RobustnessTest::scriptsThatCannotBeLoadedChangeNothing() {
  const QString folder = QDir(folder_.path()).canonicalPath();
  form_->Edit1->setText(ScriptPath());
  form_->Button7->click();
  QCOMPARE(CommandCount, kTwoLinesCommands);
  const QString fifo = folder + QStringLiteral("/script.fifo");
  QCOMPARE(::mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  const QString commands = folder + QStringLiteral("/data.txt");
  QFile::link(commands, folder + QStringLiteral("/link.txt"));
  // Sparse: as large as it says, without the disk space.
  const QString large = folder + QStringLiteral("/large.txt");
  QVERIFY(QFile(large).open(QIODevice::WriteOnly));
  QVERIFY(QFile(large).resize(qint64{257} << 20));
  const QByteArray before = ReadAll(commands);

  const QList<QPair<QString, QString>> cases = {
      {QStringLiteral("data.txt"),
       QStringLiteral("Cannot open file data.txt: the script is the command file; rename the "
                      "script.")},
      {folder + QStringLiteral("/link.txt"),
       QStringLiteral("Cannot open file %1/link.txt: the script is the command file; rename the "
                      "script.")
           .arg(folder)},
      {fifo, QStringLiteral("Cannot open file %1: not a regular file.").arg(fifo)},
      {QStringLiteral("/dev/zero"),
       QStringLiteral("Cannot open file /dev/zero: not a regular file.")},
      {large, QStringLiteral("Cannot open file %1: the script is larger than 256 MiB.").arg(large)},
  };
  for (const auto& [script, message] : cases) {
    reports_ = std::make_unique<ReportWatch>();
    form_->Edit1->setText(script);
    form_->Button7->click();
    QCOMPARE(reports_->Texts(), QStringList{message});
    QCOMPARE(ReadAll(commands), before);
    QCOMPARE(CommandCount, kTwoLinesCommands);
  }

  // A command file that cannot be made is named with its folder.
  QFile::remove(commands);
  QVERIFY(QDir(folder).mkdir(QStringLiteral("data.txt")));
  reports_ = std::make_unique<ReportWatch>();
  form_->Edit1->setText(ScriptPath());
  form_->Button2->click();
  QCOMPARE(reports_->Texts(),
           QStringList{QStringLiteral("Cannot create file %1: Is a directory.").arg(commands)});
  QVERIFY(QDir(folder).rmdir(QStringLiteral("data.txt")));
}

// Each failure's box gives the window's text first, then the system's
// reason, as zelva-render does; a command file that could not be written
// whole is not left behind, empty or cut short.
void RobustnessTest::errorBoxesSayWhy_data() {
  QTest::addColumn<QString>("fault");
  QTest::addColumn<QString>("shown");  // %1: the folder
  QTest::newRow("missing script") << "missing"
                                  << "Cannot open file %1/chybi.txt: No such file or directory.";
  QTest::newRow("a folder as the script") << "folder"
                                          << "Cannot open file %1/slozka: Is a directory.";
  QTest::newRow("a script one may not read") << "unreadable"
                                             << "Cannot open file %1/tajne.txt: Permission denied.";
  QTest::newRow("full disk") << "full"
                             << "Stream write error. Cannot write file %1/data.txt: File too "
                                "large.";
}

void RobustnessTest::errorBoxesSayWhy() {
  QFETCH(QString, fault);
  QFETCH(QString, shown);
  if (fault == "unreadable" && ::geteuid() == 0) QSKIP("root reads any file");
  const QString folder = QDir(folder_.path()).canonicalPath();
  QFile::remove(folder + QStringLiteral("/data.txt"));
  QString script = ScriptPath();
  if (fault == "missing") script = folder + QStringLiteral("/chybi.txt");
  if (fault == "folder") {
    script = folder + QStringLiteral("/slozka");
    QVERIFY(QDir(folder).mkpath(QStringLiteral("slozka")));
  }
  if (fault == "unreadable") {
    script = WriteScript(QStringLiteral("tajne.txt"), kTwoLines);
    QCOMPARE(::chmod(QFile::encodeName(script).constData(), 0), 0);
  }
  form_->Edit1->setText(script);
  rlimit saved{};
  ::getrlimit(RLIMIT_FSIZE, &saved);
  const sighandler_t previous = ::signal(SIGXFSZ, SIG_IGN);
  if (fault == "full") {
    const rlimit full{4, saved.rlim_max};
    ::setrlimit(RLIMIT_FSIZE, &full);
  }
  form_->Button2->click();
  ::setrlimit(RLIMIT_FSIZE, &saved);
  ::signal(SIGXFSZ, previous);
  QCOMPARE(reports_->Texts(), QStringList{shown.arg(folder)});
  QVERIFY(!QFile::exists(folder + QStringLiteral("/data.txt")));
  QCOMPARE(CommandCount, 0);
}

void RobustnessTest::closeDuringNestedReplaysWaitsForThemAll() {
  delete form_;
  Application->CreateForm(Form1);
  form_ = Form1;
  Form1->ShowStored();
  QVERIFY(QTest::qWaitForWindowExposed(Form1));

  bool stayedDuring = false;
  int depthAtClose = 0;
  NestAfterChange(*Form1, 1, [&] {
    NestAfterChange(*Form1, 1, [&] {
      depthAtClose = Application->ActionDepth();
      Form1->close();
      QCoreApplication::processEvents();
      Form1->close();  // a further request changes nothing
      stayedDuring = Form1->isVisible() && Application->Terminated();
    });
    Form1->Button2->click();
  });
  // The draw runs from the program's own message loop, which must end once
  // the outermost action has returned, and not before.
  bool outerReturned = false;
  bool loopEndedByItself = true;
  QTimer::singleShot(0, Form1, [&] {
    Form1->Button2->click();
    outerReturned = true;
  });
  QTimer watchdog;  // only against a hang
  watchdog.setSingleShot(true);
  connect(&watchdog, &QTimer::timeout, [&] {
    loopEndedByItself = false;
    QCoreApplication::quit();
  });
  watchdog.start(60000);
  Application->exec();

  QVERIFY(loopEndedByItself);
  QVERIFY(outerReturned);
  QCOMPARE(depthAtClose, 2);
  QVERIFY(stayedDuring);
  QVERIFY(!Form1->isVisible());
  // Both draws ran to their ends after the close.
  QVERIFY(SamePixels(Surface(), RenderedPicture(ScriptPath(), 1000000, false)));
}

ZELVA_UI_TEST_MAIN(RobustnessTest)
#include "tst_robustness.moc"
