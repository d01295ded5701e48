/*
 * Hides the log rows that lack a word of the search text. setSearchText turns the text into folded
 * needles, findNeedle asks the model's texts once per needle and keeps one flag per text id in
 * held_, and filterAcceptsRow looks a row up there by its searchId. The model's texts have to be
 * prepared before rows are filtered, which findNeedle and prepareChangedRows see to.
 */
#include "loglist/logsearch.h"

#include "loglist/logtablemodel.h"

#include <QRegularExpression>

#include <algorithm>

namespace lw {

LogSearchModel::LogSearchModel(LogTableModel* logs, QObject* parent) : QSortFilterProxyModel(parent), logs_(logs)
{
    // Connected before the proxy's own connections to the model, so that these run first.
    connect(logs, &QAbstractItemModel::modelReset, this, &LogSearchModel::prepareChangedRows);
    connect(logs, &QAbstractItemModel::dataChanged, this, &LogSearchModel::prepareChangedRows);
    setSourceModel(logs);
}

namespace {

// Splits at runs of white space, so two words give two needles however they are spaced; blanks
// alone give none, which ends the search.
std::vector<QByteArray> SearchWords(const QString& text)
{
    std::vector<QByteArray> words;
    for (const QString& word : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
        const QByteArray needle = SearchNeedle(word);
        if (!needle.isEmpty())
            words.push_back(needle);
    }
    return words;
}

}  // namespace

// One layout change instead of the removal and insertion of every hidden or revealed range,
// which the view would lay out one by one on a long list.
void LogSearchModel::setSearchText(const QString& text)
{
    std::vector<QByteArray> needles = SearchWords(text);
    if (needles == needles_)
        return;
    needles_ = std::move(needles);
    if (!needles_.empty())
        findNeedle();
    invalidate();
}

void LogSearchModel::findNeedle()
{
    // This call comes first because it may be the one that gives the rows their searchId values.
    const SearchTexts& texts = logs_->searchTexts();
    texts.find(needles_.front(), held_);
    std::vector<char> heldToo;
    for (size_t word = 1; word < needles_.size(); ++word) {
        texts.find(needles_[word], heldToo);
        // A text must hold all needles: flags 1,1,0 for the first word and 1,0,1 for the second
        // leave 1,0,0.
        for (size_t id = 0; id < held_.size() && id < heldToo.size(); ++id)
            held_[id] = static_cast<char>(held_[id] && heldToo[id]);
    }
    heldGeneration_ = texts.generation();
}

// setRows and setBestLaps drop the prepared texts before they signal, and the filter accepts every
// row while there are none, so the needles are found again here first.
void LogSearchModel::prepareChangedRows()
{
    if (searching() && !logs_->preparedSearchTexts())
        findNeedle();
}

std::vector<int> LogSearchModel::shownRows() const
{
    std::vector<int> rows;
    const int count = rowCount();
    rows.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row)
        rows.push_back(mapToSource(index(row, 0)).row());
    return rows;
}

Qt::ItemFlags LogSearchModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return LogTableModel::columnFlags(index.column());
}

int LogSearchModel::checkedShown() const
{
    const auto& rows = logs_->rows();
    int checked = 0;
    // Without a search no row is hidden, so the marks are counted without mapping rows.
    if (!searching()) {
        for (const LogEntry& row : rows)
            checked += row.checked ? 1 : 0;
        return checked;
    }
    const int count = rowCount();
    for (int row = 0; row < count; ++row)
        checked += rows[static_cast<size_t>(mapToSource(index(row, 0)).row())].checked ? 1 : 0;
    return checked;
}

bool LogSearchModel::holdsEvery(const SearchTexts& texts, int id) const
{
    return std::all_of(needles_.begin(), needles_.end(),
                       [&texts, id](const QByteArray& needle) { return texts.holds(id, needle); });
}

bool LogSearchModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (needles_.empty() || sourceParent.isValid())
        return true;
    const SearchTexts* texts = logs_->preparedSearchTexts();
    const int id = logs_->rows()[static_cast<size_t>(sourceRow)].searchId;
    if (texts == nullptr)
        return true;
    // The flags apply only while the generation is the one noted in findNeedle and the id lies
    // within them; other rows are compared needle by needle.
    if (heldGeneration_ == texts->generation() && id >= 0 && static_cast<size_t>(id) < held_.size())
        return held_[static_cast<size_t>(id)] != 0;
    return holdsEvery(*texts, id);
}

}  // namespace lw
