#pragma once

#include <QStyledItemDelegate>

namespace lw {

// How many characters of a log's file name are its base name: all but a last ".ld" in any
// letter case.
qsizetype BaseNameLength(const QString& fileName);

// The editor of the File column opens with the base name selected, as file managers do, so that
// typing a new name keeps the ".ld" ending.
class FileNameDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
};

}  // namespace lw
