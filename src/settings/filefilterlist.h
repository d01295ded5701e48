#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace lw {

// The open-file dialog's file-type filters: pairs of a description and a pattern, the newest
// first. It grows with every add until it is cleared.
class FileFilterList {
public:
    void clear();
    void add(const QString& description, const QString& pattern);

    // Each pair as a file dialog names it, "description (pattern)", the newest first.
    QStringList nameFilters() const;
    // The pair at a filter index counted from 1; an index past the list gives the first pair,
    // so that a list of one pair shows that pair. Empty for an empty list.
    QString nameFilterAt(int index) const;

private:
    QList<QPair<QString, QString>> pairs_;
};

}  // namespace lw
