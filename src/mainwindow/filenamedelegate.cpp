#include "mainwindow/filenamedelegate.h"

#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>

namespace lw {

qsizetype BaseNameLength(const QString& fileName)
{
    const QLatin1String extension(".ld");
    if (fileName.size() > extension.size() && fileName.endsWith(extension, Qt::CaseInsensitive))
        return fileName.size() - extension.size();
    return fileName.size();
}

// The view selects the whole text once the editor has its data; the base name is selected after it.
void FileNameDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
    auto* field = qobject_cast<QLineEdit*>(editor);
    if (field == nullptr)
        return;
    QMetaObject::invokeMethod(
        field,
        [field = QPointer<QLineEdit>(field)] {
            if (field)
                field->setSelection(0, static_cast<int>(BaseNameLength(field->text())));
        },
        Qt::QueuedConnection);
}

}  // namespace lw
