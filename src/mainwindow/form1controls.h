#pragma once

#include "loglist/filters.h"
#include "layout/windowlayout.h"

#include <array>

class QAction;
class QLabel;
class QMainWindow;
class QPushButton;
class QTreeView;
class QWidget;

namespace lw {

class FilterBox;

// The controls of the main window, each named as the program's code refers to it.
struct Form1Controls {
    std::array<FilterBox*, FilterBoxCount> Combo1{};
    std::array<QLabel*, FilterBoxCount> Label1{};
    QPushButton* deleteButton = nullptr;   // "delete"
    QPushButton* motec = nullptr;
    QPushButton* SortLap = nullptr;
    QPushButton* CheckAll = nullptr;
    QPushButton* uncheckall = nullptr;
    QPushButton* MarkEmpty = nullptr;
    QPushButton* loadfile = nullptr;
    QTreeView* ListView1 = nullptr;
    QTreeView* ListView2 = nullptr;
    QTreeView* ListView3 = nullptr;
    QTreeView* ListView4 = nullptr;
    QWidget* sposta = nullptr;
    QWidget* picSplitter = nullptr;
    QAction* Settings = nullptr;
    QAction* About = nullptr;
};

// The designed window in twips: its outer size and the controls that the layout pass moves.
inline constexpr float DesignedWindowWidth = 11115;
inline constexpr float DesignedWindowHeight = 7305;
inline constexpr float DesignedColumnWidth = 1440;
LayoutGeometry DesignedGeometry();

// Builds the menu bar and the central widget's controls; the fixed controls (filter boxes,
// captions and buttons) are placed at their designed positions, the lists are left to the layout.
Form1Controls BuildForm1Controls(QMainWindow& window);

}  // namespace lw
