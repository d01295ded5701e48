#pragma once

#include <QComboBox>

namespace lw {

// One of the eight filter boxes: an editable combo box that adds nothing when the user types and
// whose value cannot change while it is locked (an applied filter). activated() is the pick event.
class FilterBox : public QComboBox {
    Q_OBJECT
public:
    explicit FilterBox(QWidget* parent = nullptr);

    bool locked() const { return locked_; }
    void setLocked(bool locked);
    // Entries and text removed, unlocked: the Open state.
    void reset();
    void setEntries(const QStringList& entries);

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool locked_ = false;
};

}  // namespace lw
