#pragma once

#include <QObject>

class QTreeView;

namespace lw {

// A click on a row's check box toggles its check mark and nothing else: the highlighted row, and
// with it the detail panes, stay as they are. The list view alone would also move the
// highlight to the clicked row.
class CheckBoxClicks : public QObject {
    Q_OBJECT
public:
    explicit CheckBoxClicks(QTreeView* view);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool onCheckBox(const QPoint& position) const;

    QTreeView* view_;
    bool swallowRelease_ = false;
};

}  // namespace lw
