#pragma once

#include <QDialog>

namespace lw {

// "About Lapwarden": title, version line and credits; cmdOK closes it with Enter or Esc.
class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* owner);
};

}  // namespace lw
