#pragma once

#include "appsettings.h"

#include <QMainWindow>

namespace lw {

// The main window: wires the controls to the modules that hold each command's rule.
class Form1 : public QMainWindow {
    Q_OBJECT
public:
    explicit Form1(QWidget* parent = nullptr);
    ~Form1() override;

    // The run-time settings: filename, Motecname, CopyDirName and CopyLogFlag.
    FolderSettings folders;
};

}  // namespace lw
