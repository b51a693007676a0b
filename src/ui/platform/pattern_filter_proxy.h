#pragma once

#include <QList>
#include <QRegularExpression>
#include <QSortFilterProxyModel>
#include <QStringList>

namespace zelva::ui {

// Lists the folders and the files that match one of the wildcard patterns
// (case-insensitive). A file dialog splits a filter's patterns on spaces
// only, so a filter written "*.bmp;*.ico" matches nothing there; this proxy
// filters by the patterns themselves instead.
class PatternFilterProxy : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetPatterns(const QStringList& patterns);
  bool Matches(const QString& fileName) const;

  Qt::ItemFlags flags(const QModelIndex& index) const override;

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  bool IsListedFile(const QModelIndex& sourceIndex) const;

  QList<QRegularExpression> patterns_;
};

}  // namespace zelva::ui
