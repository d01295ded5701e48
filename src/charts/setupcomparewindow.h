#pragma once

#include "charts/setupcomparison.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QStandardItemModel;
class QTreeView;

namespace lw {

// "Compare setups": the setup texts of two logs side by side, row by row, lined up by the
// setting's name; a row whose values differ, or that one side lacks, is highlighted. "Only
// differences" hides the rows alike; "Copy" (Ctrl+C) puts the rows shown on the clipboard as text.
// A dialog without modality, as the chart windows are: assistive tools announce it as a window
// with its title, Esc, Ctrl+W and "Close" shut it, and the main window keeps working.
class SetupCompareWindow : public QDialog {
    Q_OBJECT
public:
    SetupCompareWindow(SetupOfLog left, SetupOfLog right, QWidget* parent = nullptr);

    // Sizes the window to fit the screen of anchor and places it beside anchor's window.
    void placeBeside(const QWidget& anchor);

    // The rows shown, in their order.
    std::vector<SetupComparisonRow> shownRows() const;
    QString comparisonText() const;

private:
    void showRows();
    void copyText();

    const SetupOfLog left_, right_;
    const std::vector<SetupComparisonRow> rows_;
    QStandardItemModel* model_ = nullptr;
    QTreeView* table_ = nullptr;
    QCheckBox* onlyDifferences_ = nullptr;
    QLabel* summary_ = nullptr;
};

// The background of a row whose values differ.
QColor DifferingRowColour();

}  // namespace lw
