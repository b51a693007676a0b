// Ways into the window from the desktop: the script named on the command
// line, a file dropped onto the window, and fitting the window onto a small
// screen. Each way in must leave the window as the "..." dialog would.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QMessageBox>
#include <QMimeData>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <cstdio>
#include <vector>

#include "picture_reference.h"
#include "ui/Unit1.h"
#include "ui/Unit1_layout.h"
#include "ui/platform/window_fit.h"
#include "ui/script_choice.h"
#include "ui/script_drop.h"
#include "ui/start_arguments.h"
#include "ui_test_support.h"
#include "window_fixture.h"

using namespace zelva;
using namespace zelva::ui;
using zelva::ui::testing::ConfirmNextFileDialog;
using zelva::ui::testing::HandleNextModal;
using zelva::ui::testing::RenderedPicture;
using zelva::ui::testing::SamePixels;

namespace {

// Eight commands, three of them moves. The tests that draw it expect CommandCount to be 8, so a
// command added here changes those numbers too.
const QByteArray kScript = "p(2) c(200,0,0) f(120) r(90) f(80) r(45) c(0,0,255) f(60)";

bool AllWhite(const surface::DrawingSurface& surface) {
  const std::uint32_t* pixels = surface.Pixels();
  const std::size_t count =
      std::size_t{surface::DrawingSurface::kWidth} * surface::DrawingSurface::kHeight;
  // Compares all 32 bits, so the top byte of a pixel has to be set as well as its colour.
  return std::all_of(pixels, pixels + count, [](std::uint32_t p) { return p == 0xFFFFFFFFu; });
}

// The working folder is reported with symbolic links resolved, and the temporary folder may lie
// behind one, so expected paths are resolved too. The result is empty for a folder that does not
// exist; call this once the folder is there.
QString Canonical(const QString& folder) {
  return QDir(folder).canonicalPath();
}

// Notes the text of the next error report and closes it.
void ExpectReport(QString* text) {
  // `text` is written when the modal window opens, so it must outlive the action. A modal that is
  // no message box is closed as well and leaves `text` unchanged.
  HandleNextModal([text](QWidget* modal) {
    if (auto* box = qobject_cast<QMessageBox*>(modal)) *text = box->text();
    modal->close();
  });
}

// Sends a drag over `target` and drops it there, as a file manager does;
// returns whether the drop was taken.
bool DropOnto(QWidget* target, QMimeData& data) {
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  // A refused enter ends the drag, as in a real one: the target never gets a drop it did not agree
  // to.
  if (!enter.isAccepted()) return false;
  QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

// What `run` writes to the standard error.
template <typename Run>
QString StandardErrorOf(Run run) {
  // The redirection works on the descriptor, so it catches output from the C and C++ streams
  // alike. Text already buffered is flushed first, or it would land in the capture.
  std::fflush(stderr);
  FILE* capture = std::tmpfile();
  // Keeps the real standard error open under another number, to be put back after the run.
  const int saved = ::dup(STDERR_FILENO);
  ::dup2(::fileno(capture), STDERR_FILENO);
  run();
  // Must come before the descriptor is put back, or text still in the buffer would miss the
  // capture.
  std::fflush(stderr);
  ::dup2(saved, STDERR_FILENO);
  ::close(saved);
  // The duplicated descriptor shares its file offset with `capture`, so the writes have left the
  // position at the end.
  std::rewind(capture);
  QByteArray text;
  char buffer[4096];
  for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, capture)) > 0;) {
    text.append(buffer, static_cast<qsizetype>(got));
  }
  std::fclose(capture);
  return QString::fromUtf8(text);
}

QUrl FileUrl(const QString& path) {
  return QUrl::fromLocalFile(path);
}

}  // namespace

// The window is opened before and closed after every data row. A test that closes the window
// itself opens a new one before it returns, so that cleanup() has one to close.
class DesktopTest : public QObject, public zelva::ui::testing::WindowFixture {
  Q_OBJECT

 private slots:
  void init() { OpenWindow(); }
  void cleanup() { CloseWindow(); }
  void startArguments_data();
  void startArguments();
  void scriptArgumentActsAsDialogThenDrawWhole();
  void unopenableScriptArgument_data();
  void unopenableScriptArgument();
  void scriptNameNotValidTextIsOpenedByItsBytes();
  void commandFileGoesToTheUsersFolder_data();
  void commandFileGoesToTheUsersFolder();
  void commandFileIsHeldFromTheChoice();
  void plantedUsersFolderIsNotUsed_data();
  void plantedUsersFolderIsNotUsed();
  void relativeNameInADeletedFolderIsRefused();
  void droppedFileActsAsDialog_data();
  void droppedFileActsAsDialog();
  void dropsWithoutAFileAreIgnored_data();
  void dropsWithoutAFileAreIgnored();
  void fitToScreen_data();
  void fitToScreen();
  void windowFitsThisScreen();

 private:
  // A new empty folder inside the scratch folder, one per test case.
  QString FreshFolder() {
    // Names run "1", "2" and so on. A failure stops the program, because the Qt Test checks return
    // without a value and cannot be used in a function that returns a string.
    const QString name = QString::number(++folders_);
    if (!QDir(folder_.path()).mkdir(name)) qFatal("cannot make a folder");
    return QDir(folder_.path()).filePath(name);
  }

  // Qt Test runs all the test functions on one object, so the number goes on rising from row to
  // row and names do not repeat.
  int folders_ = 0;

  // Runs the command-line start for `argument` and waits until its draw ends.
  void StartWith(const std::string& argument) {
    // Connected before the script is chosen, so that the end of the draw cannot slip by unseen.
    QSignalSpy finished(Application, &TApplication::ActionsFinished);
    ChooseScript(*form_, argument);
    DrawChosenScriptWhenShown(*form_);
    // Runs the event loop while it waits, which lets the draw start and end. On a timeout this
    // returns from the helper alone, and the calling test goes on to its own checks.
    QTRY_COMPARE(finished.count(), 1);
  }
};

// The request is stored as an int, which spares registering the enum with Qt's type system. Rows
// with an empty `error` are decided by the request and the script.
void DesktopTest::startArguments_data() {
  using Request = StartArguments::Request;
  QTest::addColumn<QStringList>("args");
  QTest::addColumn<int>("request");
  QTest::addColumn<QString>("script");
  QTest::addColumn<QString>("error");
  QTest::newRow("none") << QStringList{} << int(Request::OpenWindow) << ""
                        << "";
  QTest::newRow("script") << QStringList{"a.txt"} << int(Request::OpenWindow) << "a.txt"
                          << "";
  // Help wins over a script named after it, and the script is dropped.
  QTest::newRow("help") << QStringList{"--help", "a.txt"} << int(Request::ShowHelp) << ""
                        << "";
  QTest::newRow("short help") << QStringList{"-h"} << int(Request::ShowHelp) << ""
                              << "";
  QTest::newRow("version") << QStringList{"--version"} << int(Request::ShowVersion) << ""
                           << "";
  QTest::newRow("unknown") << QStringList{"--bogus"} << int(Request::UsageError) << ""
                           << "unknown option '--bogus'";
  // Options that Qt itself would understand are refused like unknown ones, and the first of them
  // is the one named.
  QTest::newRow("toolkit option") << QStringList{"-platform", "xcb"} << int(Request::UsageError)
                                  << ""
                                  << "unknown option '-platform'";
  QTest::newRow("two scripts") << QStringList{"a.txt", "b.txt"} << int(Request::UsageError) << ""
                               << "only one SCRIPT";
  QTest::newRow("dash name after --")
      << QStringList{"--", "-a.txt"} << int(Request::OpenWindow) << "-a.txt"
      << "";
  QTest::newRow("lone dash is a name") << QStringList{"-"} << int(Request::OpenWindow) << "-"
                                       << "";
}

void DesktopTest::startArguments() {
  QFETCH(QStringList, args);
  QFETCH(int, request);
  QFETCH(QString, script);
  QFETCH(QString, error);
  std::vector<std::string> given;
  for (const QString& arg : args) given.push_back(arg.toStdString());
  const StartArguments start = ParseStartArguments(given);
  QCOMPARE(int(start.request), request);
  // A missing script and an empty one look the same here.
  QCOMPARE(QString::fromStdString(start.script.value_or("")), script);
  // Looks for a part of the message, so its wording around that part may change. An empty
  // expectation matches whatever the message is.
  QVERIFY2(QString::fromStdString(start.error).contains(error), start.error.c_str());
}

// Runs the dialog first and keeps what it left, then starts a fresh window with the same script as
// an argument and expects the same text, dialog file name and working folder.
void DesktopTest::scriptArgumentActsAsDialogThenDrawWhole() {
  // WriteScript takes names relative to the scratch folder, so the bare folder name is kept.
  const QString sub = QFileInfo(FreshFolder()).fileName();
  const QString script = WriteScript(sub + QStringLiteral("/hvezda.txt"), kScript);

  // What the dialog and a press of "Vykreslit cele" leave.
  ConfirmNextFileDialog(script);
  form_->Button1Click(form_);
  // Both values are taken before the window is closed, since the second window has an `Edit1` of
  // its own.
  const QString dialogEdit = form_->Edit1->text();
  const QString dialogFolder = QDir::currentPath();

  CloseWindow();
  OpenWindow();
  // Relative to the start folder, with a detour the dialog's full path leaves out.
  StartWith((sub + QStringLiteral("/../") + sub + QStringLiteral("/hvezda.txt")).toStdString());
  QCOMPARE(form_->Edit1->text(), dialogEdit);
  QCOMPARE(form_->OpenDialog1->FileName, dialogEdit);
  QCOMPARE(QDir::currentPath(), dialogFolder);
  QVERIFY(SamePixels(Surface(), RenderedPicture(script, 1000000, false)));
  QVERIFY(QFile::exists(QDir(dialogFolder).filePath(QStringLiteral("data.txt"))));
  QCOMPARE(CommandCount, 8);
  // Starting with a script leaves the step counter and the limit box at their starting values.
  QCOMPARE(StepPosition, 0);
  QCOMPARE(form_->CSTahu->text(), QStringLiteral("1000000"));
}

void DesktopTest::unopenableScriptArgument_data() {
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QString>("kind");
  QTest::newRow("missing") << QByteArray("chybi.txt") << "missing";
  QTest::newRow("folder") << QByteArray("slozka") << "folder";
  // Opening a FIFO for reading normally waits until a writer comes. Nobody writes to this one, so
  // such an open would hang the test instead of giving the expected report.
  QTest::newRow("FIFO without a writer") << QByteArray("roura") << "fifo";
}

void DesktopTest::unopenableScriptArgument() {
  QFETCH(QByteArray, name);
  QFETCH(QString, kind);
  const QString sub = FreshFolder();
  // Put together as bytes, because the start argument is a byte string and the system calls below
  // need one.
  const QByteArray path = QFile::encodeName(sub) + "/" + name;
  if (kind == "folder") QCOMPARE(::mkdir(path.constData(), 0700), 0);
  if (kind == "fifo") QCOMPARE(::mkfifo(path.constData(), 0600), 0);
  if (kind == "file") {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, kScript.constData(), static_cast<size_t>(kScript.size())),
             static_cast<ssize_t>(kScript.size()));
    ::close(fd);
  }

  QString report;
  // Armed before the start, because the report appears while StartWith is still waiting for the
  // draw to end.
  ExpectReport(&report);
  StartWith(path.toStdString());
  QVERIFY2(report.startsWith(QStringLiteral("Cannot open file ")), qPrintable(report));
  // The name is shown even though the file could not be opened.
  QCOMPARE(form_->Edit1->text(), QFile::decodeName(path));
  // The folder was entered by its bytes, as the dialog would have.
  QCOMPARE(QDir::currentPath(), Canonical(sub));
  QVERIFY(AllWhite(Surface()));
  QCOMPARE(CommandCount, 0);
}

void DesktopTest::scriptNameNotValidTextIsOpenedByItsBytes() {
  // The byte 0xE9 followed by "t" or "." is not valid UTF-8. Decoding such a name as UTF-8 loses
  // the bytes, so the text in `Edit1` could not be used to find the file again; the eight commands
  // counted below show that the original bytes were used.
  const QByteArray path = QFile::encodeName(FreshFolder()) + "/\xE9t\xE9.txt";
  // Created by a system call so that the name reaches the disk unchanged.
  const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0600);
  QVERIFY(fd >= 0);
  QCOMPARE(::write(fd, kScript.constData(), static_cast<size_t>(kScript.size())),
           static_cast<ssize_t>(kScript.size()));
  ::close(fd);
  StartWith(path.toStdString());
  QCOMPARE(form_->Edit1->text(), QFile::decodeName(path));
  QCOMPARE(CommandCount, 8);
  QVERIFY(!AllWhite(Surface()));
}

// A folder that cannot take the command file: the script is drawn all the
// same, with the command file in the user's own folder.
void DesktopTest::commandFileGoesToTheUsersFolder_data() {
  QTest::addColumn<QString>("why");
  QTest::addColumn<QString>("own");  // where the command file goes, inside $XDG_STATE_HOME
  QTest::newRow("folder not writable") << "read-only"
                                       << "zelva";
  QTest::newRow("command file held by another program") << "held"
                                                        << "zelva";
  QTest::newRow("the user's one held too") << "both held"
                                           << "zelva/window-2";
}

namespace {

// An open file description of its own: to the window, another program's hold.
int HoldCommandFile(const QByteArray& path) {
  const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // Zeroed fields make the lock start at offset 0 with length 0, which means the whole file. The
  // process id must also be 0 for this kind of lock.
  struct flock hold {};
  hold.l_type = F_WRLCK;
  // Returns at once when the lock is taken elsewhere. Such locks belong to the open file and not
  // to the process, so this one conflicts with the window's even though both live in one process.
  if (fd >= 0 && ::fcntl(fd, F_OFD_SETLK, &hold) != 0) qFatal("cannot hold %s", path.constData());
  // The caller owns the descriptor, and closing it gives the lock up.
  return fd;
}

}  // namespace

void DesktopTest::commandFileGoesToTheUsersFolder() {
  QFETCH(QString, why);
  QFETCH(QString, own);
  const QString scripts = FreshFolder();
  const QString state = FreshFolder();
  const QString script = WriteScript(
      QDir(folder_.path()).relativeFilePath(scripts) + QStringLiteral("/hvezda.txt"), kScript);
  const QByteArray commands = QFile::encodeName(scripts) + "/data.txt";
  std::vector<int> holders;
  if (why == "read-only") {
    // Permission bits do not stop root, so the folder would take the command file after all.
    if (::geteuid() == 0) QSKIP("root writes into any folder");
    // Done after the script has been written into the folder. The write permission is given back
    // at the end so that the scratch folder can be emptied.
    QCOMPARE(::chmod(QFile::encodeName(scripts).constData(), 0555), 0);
  } else {
    holders.push_back(HoldCommandFile(commands));
  }
  if (why == "both held") {
    // Made private with mode 0700; a folder open to others would be passed over for that reason
    // and not for the held file inside it.
    QCOMPARE(::mkdir((QFile::encodeName(state) + "/zelva").constData(), 0700), 0);
    holders.push_back(HoldCommandFile(QFile::encodeName(state) + "/zelva/data.txt"));
  }
  // Set just around the start and removed before the checks, since a failing check returns at once
  // and would leave the variable to later tests.
  qputenv("XDG_STATE_HOME", QFile::encodeName(state));
  StartWith(script.toStdString());
  qunsetenv("XDG_STATE_HOME");
  for (const int holder : holders) ::close(holder);
  ::chmod(QFile::encodeName(scripts).constData(), 0755);
  // Resolved after the run, because the window may have had to create the folder first.
  const QString ownFolder = Canonical(QDir(state).filePath(own));
  QCOMPARE(QDir::currentPath(), ownFolder);
  QVERIFY(QFile::exists(QDir(ownFolder).filePath(QStringLiteral("data.txt"))));
  // The working folder has moved, yet the box still names the script where it lies.
  QCOMPARE(form_->Edit1->text(), script);
  QCOMPARE(CommandCount, 8);
  QVERIFY(SamePixels(Surface(), RenderedPicture(script, 1000000, false)));
}

// The hold on the command file is taken when the script is chosen, before
// any drawing: a second window started at the same instant in the folder
// finds it held and moves on, instead of both finding it free. A command
// file the hold made goes with the window when nothing was drawn.
void DesktopTest::commandFileIsHeldFromTheChoice() {
  const QString scripts = FreshFolder();
  const QString script = WriteScript(
      QDir(folder_.path()).relativeFilePath(scripts) + QStringLiteral("/hvezda.txt"), kScript);
  // Chooses the script without asking for a draw, so whatever is found in the folder now comes
  // from the choice alone.
  ChooseScript(*form_, script.toStdString());
  const QByteArray commands = QFile::encodeName(scripts) + "/data.txt";
  // Opened without O_CREAT: the file must already be there, made by the hold.
  const int other = ::open(commands.constData(), O_RDWR | O_CLOEXEC);
  QVERIFY(other >= 0);
  struct flock hold {};
  hold.l_type = F_WRLCK;
  // The second lock has to be refused; success here would mean that two windows could share one
  // command file.
  QCOMPARE(::fcntl(other, F_OFD_SETLK, &hold), -1);
  ::close(other);
  CloseWindow();
  QVERIFY(!QFile::exists(QFile::decodeName(commands)));
  // Gives cleanup() a window to close.
  OpenWindow();
}

// $XDG_STATE_HOME/zelva planted by someone else, or left open to others: the
// command file goes to a private folder of the window's own, and nothing
// into theirs.
void DesktopTest::plantedUsersFolderIsNotUsed_data() {
  QTest::addColumn<QString>("planted");
  QTest::addColumn<QString>("said");
  QTest::newRow("a link to another's open folder") << "link"
                                                   << "it is a symbolic link";
  QTest::newRow("open to everyone") << "open"
                                    << "others may use it (mode 0777)";
  QTest::newRow("another user's") << "foreign"
                                  << "it belongs to another user";
  // Nothing is planted in this row, so no particular message is expected, and the empty text
  // matches whatever was written.
  QTest::newRow("no home at all") << "no home"
                                  << "";
}

void DesktopTest::plantedUsersFolderIsNotUsed() {
  QFETCH(QString, planted);
  QFETCH(QString, said);
  if (planted == "foreign" && ::geteuid() != 0) QSKIP("only root can give a folder away");
  const QString scripts = FreshFolder();
  const QString state = FreshFolder();
  const QString theirs = FreshFolder();
  const QString script = WriteScript(
      QDir(folder_.path()).relativeFilePath(scripts) + QStringLiteral("/hvezda.txt"), kScript);
  const QByteArray own = QFile::encodeName(state) + "/zelva";
  // Set with chmod because the mode given to mkdir is cut down by the process's umask. Anyone may
  // write here, so a command file that followed the link would succeed and be noticed below.
  QCOMPARE(::chmod(QFile::encodeName(theirs).constData(), 0777), 0);
  if (planted == "link") QCOMPARE(::symlink(QFile::encodeName(theirs).constData(), own), 0);
  if (planted == "open" || planted == "foreign") {
    QCOMPARE(::mkdir(own.constData(), 0700), 0);
    // The "foreign" folder keeps mode 0700, which leaves its owner as the one reason to refuse it.
    QCOMPARE(::chmod(own.constData(), planted == "open" ? 0777 : 0700), 0);
  }
  if (planted == "foreign") QCOMPARE(::chown(own.constData(), 65534, 65534), 0);
  // The script's own folder is held by another window, so a fallback is needed.
  const int holder = ::open((QFile::encodeName(scripts) + "/data.txt").constData(),
                            O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  struct flock hold {};
  hold.l_type = F_WRLCK;
  QCOMPARE(::fcntl(holder, F_OFD_SETLK, &hold), 0);
  // Kept so that it can be put back; later tests run in the same process.
  const QByteArray home = qgetenv("HOME");
  if (planted == "no home") {
    // By default the state folder lies under HOME, so without it there is no user's folder to fall
    // back on.
    qunsetenv("HOME");
  } else {
    qputenv("XDG_STATE_HOME", QFile::encodeName(state));
  }
  const QString told = StandardErrorOf([&] { StartWith(script.toStdString()); });
  // The environment is restored before the checks, as a failing one would return early.
  qunsetenv("XDG_STATE_HOME");
  qputenv("HOME", home);
  ::close(holder);
  QCOMPARE(CommandCount, 8);
  QVERIFY(SamePixels(Surface(), RenderedPicture(script, 1000000, false)));
  const QString working = QDir::currentPath();
  QVERIFY2(QFileInfo(working).fileName().startsWith(QStringLiteral("zelva-")), qPrintable(working));
  QVERIFY(QFile::exists(QStringLiteral("data.txt")));
  // For the link row this shows that the link was not followed.
  QVERIFY(!QFile::exists(QDir(theirs).filePath(QStringLiteral("data.txt"))));
  QVERIFY2(told.contains(said), qPrintable(told));
  CloseWindow();
  // The private folder was the working folder and should now be gone, so the process steps back
  // into one that exists before going on.
  QVERIFY(QDir::setCurrent(folder_.path()));
  QVERIFY2(!QFileInfo::exists(working), "the private folder outlived the window");
  OpenWindow();
}

void DesktopTest::relativeNameInADeletedFolderIsRefused() {
  const QString gone = FreshFolder();
  QVERIFY(QDir::setCurrent(gone));
  // Linux lets a process remove its own working folder. After that the folder has no path, so
  // "a.txt" cannot be turned into a full name.
  QVERIFY(QDir().rmdir(gone));
  QString report;
  ExpectReport(&report);
  StartWith("a.txt");
  // Back to an existing folder before the checks, because a failing one would return and leave
  // later tests in the removed folder.
  QVERIFY(QDir::setCurrent(folder_.path()));
  QCOMPARE(report, QStringLiteral("Cannot open file a.txt: the working folder no longer exists."));
  QVERIFY(AllWhite(Surface()));
  QCOMPARE(CommandCount, 0);
}

void DesktopTest::droppedFileActsAsDialog_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<QStringList>("dropped");  // names in the scratch folder, or URLs
  QTest::addColumn<QString>("chosen");
  QTest::newRow("onto the picture") << "Image1" << QStringList{"a/one.txt"} << "a/one.txt";
  QTest::newRow("onto Edit1") << "Edit1" << QStringList{"a/one.txt"} << "a/one.txt";
  QTest::newRow("onto a button") << "Button2" << QStringList{"a/one.txt"} << "a/one.txt";
  // "b/two.txt" comes first in the drop though not in the alphabet, so sorting the names would
  // fail this row.
  QTest::newRow("several: the first")
      << "Image1" << QStringList{"b/two.txt", "a/one.txt"} << "b/two.txt";
  // Takes the first entry that is a local file: "a" is a folder and the second is a web address,
  // which leaves the third.
  QTest::newRow("folder and remote skipped")
      << "Image1" << QStringList{"a", "https://example.org/x.txt", "b/two.txt"} << "b/two.txt";
}

void DesktopTest::droppedFileActsAsDialog() {
  QFETCH(QString, target);
  QFETCH(QStringList, dropped);
  QFETCH(QString, chosen);
  const QDir scratch(FreshFolder());
  QVERIFY(scratch.mkdir(QStringLiteral("a")) && scratch.mkdir(QStringLiteral("b")));
  for (const char* name : {"a/one.txt", "b/two.txt"}) {
    QFile file(scratch.filePath(QString::fromLatin1(name)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(kScript);
  }
  AcceptScriptDrops(*form_);

  QList<QUrl> urls;
  for (const QString& name : dropped) {
    // A colon marks a full address, so names in the scratch folder must not contain one.
    urls << (name.contains(QLatin1Char(':')) ? QUrl(name) : FileUrl(scratch.filePath(name)));
  }
  QMimeData data;
  data.setUrls(urls);
  QVERIFY(DropOnto(form_->findChild<QWidget*>(target), data));
  const QString path = scratch.filePath(chosen);
  QCOMPARE(form_->Edit1->text(), path);
  QCOMPARE(form_->OpenDialog1->FileName, path);
  // The box keeps the path as it was dropped, while the working folder is compared with its links
  // resolved.
  QCOMPARE(QDir::currentPath(), Canonical(QFileInfo(path).absolutePath()));
  QVERIFY(AllWhite(Surface()));  // nothing is drawn until a button is pressed
  QCOMPARE(CommandCount, 0);

  // Ties the drop to what follows: the next draw must use the dropped script.
  form_->Button2Click(form_);
  QVERIFY(SamePixels(Surface(), RenderedPicture(path, 1000000, false)));
}

void DesktopTest::dropsWithoutAFileAreIgnored_data() {
  QTest::addColumn<QStringList>("dropped");
  QTest::newRow("a folder") << QStringList{"a"};
  QTest::newRow("remote only") << QStringList{"https://example.org/a.txt", "ftp://h/b.txt"};
  QTest::newRow("no addresses") << QStringList{};
}

void DesktopTest::dropsWithoutAFileAreIgnored() {
  QFETCH(QStringList, dropped);
  const QDir scratch(FreshFolder());
  QVERIFY(scratch.mkdir(QStringLiteral("a")));
  AcceptScriptDrops(*form_);
  QList<QUrl> urls;
  for (const QString& name : dropped) {
    urls << (name.contains(QLatin1Char(':')) ? QUrl(name) : FileUrl(scratch.filePath(name)));
  }
  QMimeData data;
  // Without addresses the data has no address format at all, which differs from carrying an empty
  // list.
  if (!urls.isEmpty()) data.setUrls(urls);
  // Gives the drag some content of an unrelated type in every row, so it is never empty.
  data.setData(QStringLiteral("application/x-other"), "x");
  QVERIFY(!DropOnto(form_->Image1, data));
  // A Qt line edit accepts dropped text by itself, so it is tried apart from the picture.
  QVERIFY(!DropOnto(form_->Edit1, data));
  QCOMPARE(form_->Edit1->text(), QStringLiteral("soubor.txt"));
  QVERIFY(form_->OpenDialog1->FileName.isEmpty());
  QCOMPARE(QDir::currentPath(), Canonical(folder_.path()));
}

// A side longer than the area is cut to it, and then the window is moved just far enough to lie
// inside. The stored place is (216, 181) with size 991 x 754, so it ends at 1207 and 935, the
// smallest screen that needs no change.
void DesktopTest::fitToScreen_data() {
  QTest::addColumn<QRect>("available");
  QTest::addColumn<QRect>("shown");
  const QRect stored(kForm1Left, kForm1Top, kForm1Width, kForm1Height);
  QTest::newRow("1920x1080") << QRect(0, 0, 1920, 1080) << stored;
  QTest::newRow("1280x1024") << QRect(0, 0, 1280, 1024) << stored;
  QTest::newRow("just fits 1207x935") << QRect(0, 0, 1207, 935) << stored;
  // The bottom edge would be at 935, so the top moves up to 768 - 754 = 14; the width fits as it
  // is.
  QTest::newRow("1366x768: moved up") << QRect(0, 0, 1366, 768) << QRect(216, 14, 991, 754);
  // The 736 rows left are fewer than 754, so the height is cut to 736 and the top goes to 0.
  QTest::newRow("1366x768, 32-pixel panel below")
      << QRect(0, 0, 1366, 736) << QRect(216, 0, 991, 736);
  // Both edges stick out: left becomes 1024 - 991 = 33 and top 768 - 754 = 14.
  QTest::newRow("1024x768: moved left and up") << QRect(0, 0, 1024, 768) << QRect(33, 14, 991, 754);
  QTest::newRow("1024x600: shrunk in height") << QRect(0, 0, 1024, 600) << QRect(33, 0, 991, 600);
  // The area is 976 wide, less than 991, so the width is cut and the left edge goes to where the
  // area starts, 48.
  QTest::newRow("1024x600, 48-pixel panel left")
      << QRect(48, 0, 976, 600) << QRect(48, 0, 976, 600);
  QTest::newRow("800x600: shrunk both ways") << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600);
  QTest::newRow("panel above, window below it")
      << QRect(0, 200, 1920, 880) << QRect(216, 200, 991, 754);
  // The stored left edge, 216, lies before the area and moves to 1920. The top stays at 181, since
  // 181 + 754 = 935 is within 1024.
  QTest::newRow("screen to the right") << QRect(1920, 0, 1280, 1024) << QRect(1920, 181, 991, 754);
  // An empty area says nothing about the screen, so the stored place is kept.
  QTest::newRow("no screen") << QRect() << stored;
}

void DesktopTest::fitToScreen() {
  QFETCH(QRect, available);
  QFETCH(QRect, shown);
  const QRect stored(kForm1Left, kForm1Top, kForm1Width, kForm1Height);
  QCOMPARE(FitWindowToArea(stored, available), shown);
}

// Run once on a large screen and once on a 1024 x 600 one (see CMakeLists.txt).
void DesktopTest::windowFitsThisScreen() {
  const QRect stored(kForm1Left, kForm1Top, kForm1Width, kForm1Height);
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  const QRect expected = FitWindowToArea(stored, available);
  form_->ShowStored();
  QVERIFY(QTest::qWaitForWindowExposed(form_));
  // Waits, because the window system may place and size the window some time after it is first
  // shown.
  QTRY_COMPARE(form_->frameGeometry(), expected);
  auto* area = form_->findChild<QScrollArea*>();
  const bool shrunk = expected.height() < stored.height();
  // Checked both ways: the bar must appear when height was lost, as with 600 instead of 754, and
  // must be absent when the full height fits.
  QTRY_COMPARE(area->verticalScrollBar()->isVisible(), shrunk);
}

ZELVA_UI_TEST_MAIN(DesktopTest)
#include "tst_desktop.moc"
