/*
 * Builds the save dialog and runs it through the shared runner. One table feeds both the filter
 * texts the user sees and the patterns the proxy matches, so a text's position in the list is also
 * its row in the table. When the user picks another filter, its text is looked up in that list and
 * the proxy gets the patterns of that row.
 */
#include "ui/platform/TSavePictureDialog.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <array>

#include "ui/platform/file_dialog_run.h"
#include "ui/platform/pattern_filter_proxy.h"
#include "ui/platform/picture_preview.h"

namespace zelva::ui {
namespace {

struct PictureFilter {
  const char* description;
  const char* patterns;  // joined by ";"
};

constexpr std::array<PictureFilter, 5> kPictureFilters{{
    {"All", "*.bmp;*.ico;*.emf;*.wmf"},
    {"Bitmaps", "*.bmp"},
    {"Icons", "*.ico"},
    {"Enhanced Metafiles", "*.emf"},
    {"Metafiles", "*.wmf"},
}};

QStringList PatternsOf(qsizetype filterIndex) {
  // A text that is not in the list arrives as -1, which the clamp turns into 0, the row with all
  // the patterns. The upper bound 4 is the table's last row and must follow its size.
  const auto index = static_cast<std::size_t>(std::clamp<qsizetype>(filterIndex, 0, 4));
  return QString::fromLatin1(kPictureFilters[index].patterns).split(QLatin1Char(';'));
}

void FilterByOwnPatterns(QFileDialog& dialog) {
  auto* proxy = new PatternFilterProxy(&dialog);
  // Installing the proxy gives it the dialog's file model as its source, so sourceModel() is of
  // use only after this call.
  dialog.setProxyModel(proxy);
  // Files that the dialog's own split of the patterns misses must still
  // reach the proxy, which decides what is listed.
  if (auto* files = qobject_cast<QFileSystemModel*>(proxy->sourceModel())) {
    files->setNameFilterDisables(true);
  }
  // The connection below sees only later choices, so the patterns of the filter selected at the
  // start are set here.
  proxy->SetPatterns(PatternsOf(0));
  QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, [proxy](const QString& text) {
    proxy->SetPatterns(PatternsOf(TSavePictureDialog::FilterTexts().indexOf(text)));
  });
}

}  // namespace

QStringList TSavePictureDialog::FilterTexts() {
  QStringList texts;
  for (const PictureFilter& filter : kPictureFilters) {
    texts.append(QStringLiteral("%1 (%2)").arg(QLatin1String(filter.description),
                                               QLatin1String(filter.patterns)));
  }
  return texts;
}

std::unique_ptr<QFileDialog> TSavePictureDialog::CreateDialog() const {
  auto dialog = std::make_unique<QFileDialog>(qobject_cast<QWidget*>(parent()));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setOption(QFileDialog::DontConfirmOverwrite);
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setFileMode(QFileDialog::AnyFile);
  dialog->setSizeGripEnabled(true);
  dialog->setNameFilters(FilterTexts());
  dialog->selectNameFilter(FilterTexts().constFirst());
  FilterByOwnPatterns(*dialog);
  AddPicturePreview(*dialog);
  if (!FileName.isEmpty()) dialog->selectFile(FileName);
  return dialog;
}

bool TSavePictureDialog::Execute() {
  return RunFileDialog(*CreateDialog(), FileName);
}

}  // namespace zelva::ui
