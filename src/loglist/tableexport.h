#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QAbstractItemModel;

namespace lw {

// A table of texts: a header row, then one row per line of the list, each as many cells as the header.
using TextTable = QList<QStringList>;

// The texts of a model as it shows them: the header row, then every row in the model's order (a
// proxy's order and rows when given a proxy). A column whose every cell is empty is left out when
// skipEmptyColumn names it (the Best lap column before its laps were read).
TextTable TableOf(const QAbstractItemModel& model, int skipEmptyColumn = -1);
// The same for the given rows of model, in that order.
TextTable TableOf(const QAbstractItemModel& model, const QList<int>& rows, int skipEmptyColumn = -1);

// RFC 4180: cells separated by commas, lines by CR LF; a cell that holds a comma, a quote or a line
// break is quoted, its quotes doubled.
QString CsvText(const TextTable& table);

// Tab-separated lines, as a spreadsheet pastes them into columns; a tab or line break inside a cell
// becomes a space, so that it cannot start another cell or row.
QString TabText(const TextTable& table);

// The file types a save dialog offers for CsvText: CSV files, then all files.
QString CsvFileFilter();

// Writes text as UTF-8 to path, whole or not at all: a file that was there stays as it was when the
// write fails. False with the system's words in error when it failed.
bool WriteTextFile(const QString& path, const QString& text, QString* error);

}  // namespace lw
