/*
 * Turns wildcards into regular expressions and tests bare file names against them, both when
 * choosing rows and when setting item flags. Folders skip the test and stay listed, so the user
 * can still move between them. With a source other than a QFileSystemModel, rows all pass and
 * flags stay as inherited.
 */
#include "ui/platform/pattern_filter_proxy.h"

#include <QFileSystemModel>
#include <algorithm>

namespace zelva::ui {

void PatternFilterProxy::SetPatterns(const QStringList& patterns) {
  patterns_.clear();
  for (const QString& pattern : patterns) {
    // The converted expression must match the whole name: "*.bmp" takes "a.BMP" but not
    // "a.bmp.txt".
    patterns_.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern),
                                        QRegularExpression::CaseInsensitiveOption));
  }
  // Rows already filtered keep their old result until this makes the proxy test them again.
  invalidateFilter();
}

// With no patterns set, no name matches.
bool PatternFilterProxy::Matches(const QString& fileName) const {
  return std::any_of(patterns_.cbegin(), patterns_.cend(),
                     [&](const QRegularExpression& re) { return re.match(fileName).hasMatch(); });
}

bool PatternFilterProxy::IsListedFile(const QModelIndex& sourceIndex) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr || files->isDir(sourceIndex)) return false;
  return Matches(files->fileName(sourceIndex));
}

bool PatternFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QModelIndex index = sourceModel()->index(sourceRow, 0, sourceParent);
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (files == nullptr || files->isDir(index)) return true;
  return Matches(files->fileName(index));
}

Qt::ItemFlags PatternFilterProxy::flags(const QModelIndex& index) const {
  // The dialog's own filtering greys out what its split of the patterns
  // misses; every file listed here is a match and can be chosen.
  const Qt::ItemFlags inherited = QSortFilterProxyModel::flags(index);
  // The view asks with a proxy index, while the file model knows only its own, hence the mapping.
  if (!IsListedFile(mapToSource(index))) return inherited;
  return inherited | Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

}  // namespace zelva::ui
