/*
 * Turns what an item model displays into a table of strings, and such a table into CSV or
 * tab-separated text. Both TableOf overloads end in the one that takes a row list, which settles
 * the columns first so that the header and the rows hold the same ones. CsvText and TabText share
 * JoinTable and differ only in the separator and the treatment of a cell. WriteTextFile knows
 * nothing of tables and saves whatever text it is given.
 */
#include "loglist/tableexport.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QSaveFile>

#include <algorithm>
#include <numeric>

namespace lw {

namespace {

QStringList HeaderOf(const QAbstractItemModel& model, const QList<int>& columns)
{
    QStringList header;
    for (int column : columns)
        header << model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    return header;
}

QString CellText(const QAbstractItemModel& model, int row, int column)
{
    return model.data(model.index(row, column), Qt::DisplayRole).toString();
}

// With no rows this is true, so an empty list also loses the column that skipEmptyColumn names.
bool ColumnIsEmpty(const QAbstractItemModel& model, const QList<int>& rows, int column)
{
    return std::all_of(rows.begin(), rows.end(),
                       [&](int row) { return CellText(model, row, column).isEmpty(); });
}

QString CsvCell(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    // The inner quotes are doubled before the outer pair is added, as that pair must stay single:
    // 5" disc becomes "5"" disc".
    quoted.replace(u"\""_qs, u"\"\""_qs);
    return u'"' + quoted + u'"';
}

QString TabCell(QString text)
{
    for (QChar& c : text) {
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    }
    return text;
}

template <typename CellFormat>
QString JoinTable(const TextTable& table, QChar separator, CellFormat format)
{
    QString text;
    for (const QStringList& row : table) {
        for (qsizetype cell = 0; cell < row.size(); ++cell) {
            if (cell > 0)
                text += separator;
            text += format(row[cell]);
        }
        // The last row gets its line end too, so the text closes with CR LF.
        text += u"\r\n"_qs;
    }
    return text;
}

}  // namespace

TextTable TableOf(const QAbstractItemModel& model, int skipEmptyColumn)
{
    QList<int> rows(model.rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    return TableOf(model, rows, skipEmptyColumn);
}

TextTable TableOf(const QAbstractItemModel& model, const QList<int>& rows, int skipEmptyColumn)
{
    QList<int> columns;
    for (int column = 0; column < model.columnCount(); ++column) {
        // The default of -1 equals no column, so everything stays. The cells are scanned only for
        // the one column named.
        if (column != skipEmptyColumn || !ColumnIsEmpty(model, rows, column))
            columns << column;
    }
    TextTable table{HeaderOf(model, columns)};
    table.reserve(rows.size() + 1);
    for (int row : rows) {
        QStringList cells;
        cells.reserve(columns.size());
        for (int column : columns)
            cells << CellText(model, row, column);
        table << cells;
    }
    return table;
}

QString CsvText(const TextTable& table)
{
    return JoinTable(table, u',', CsvCell);
}

QString TabText(const TextTable& table)
{
    return JoinTable(table, u'\t', TabCell);
}

QString CsvFileFilter()
{
    return QCoreApplication::translate("TableExport", "CSV files (*.csv);;All files (*)");
}

bool WriteTextFile(const QString& path, const QString& text, QString* error)
{
    // QSaveFile writes to a temporary file and puts it in place of path only on commit(); leaving
    // without a commit discards it.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    // The steps run in this order and stop at the first failure, so a short write is never
    // committed.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

}  // namespace lw
