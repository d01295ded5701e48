#pragma once

#include "loglist/logentry.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace lw {

// What the quick search compares of a row: every column's text in folded letter case, the
// columns apart by a line break, which no typed text holds. As UTF-8: half the memory of UTF-16
// to walk through on every key, and a text holds a needle in UTF-8 exactly when it does in UTF-16.
QByteArray SearchText(const LogEntry& row);
QByteArray SearchNeedle(const QString& typed);

// The search texts of a list's rows, prepared once after each change of the rows and laid one
// after another in a few large blocks, each text found by the id add() gives it. A keystroke is
// then a scan through those blocks, whatever order the rows have been sorted into since.
class SearchTexts {
public:
    // Also gives the memory back.
    void clear();
    // The texts of rows in their order, ids 0 to rows.size() - 1, in place of any before.
    void assign(const std::vector<LogEntry>& rows);
    int add(const LogEntry& row);
    int count() const { return count_; }
    // Counts the clears, so that results kept by id can tell whether the ids still mean the texts
    // they were found in.
    unsigned generation() const { return generation_; }

    // held[id] tells whether text id holds needle.
    void find(const QByteArray& needle, std::vector<char>& held) const;
    bool holds(int id, const QByteArray& needle) const;

private:
    // The texts of the ids from firstId on, one after another.
    struct Block {
        int firstId = 0;
        QByteArray texts;
        std::vector<qsizetype> starts;
    };

    std::vector<Block> blocks_;
    int count_ = 0;
    unsigned generation_ = 0;
};

}  // namespace lw
