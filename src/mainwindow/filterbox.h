#pragma once

#include <QComboBox>

namespace lw {

// One of the eight filter boxes: an editable combo box that adds nothing when the user types and
// whose value cannot change while it is locked (an applied filter). picked() is the pick event:
// a choice from the list, by mouse, arrow keys or wheel, or Enter on typed text that is exactly one
// of the entries. Other typed text picks nothing, and leaving the box picks nothing either.
class FilterBox : public QComboBox {
    Q_OBJECT
public:
    explicit FilterBox(QWidget* parent = nullptr);

    bool locked() const { return locked_; }
    void setLocked(bool locked);
    // Entries and text removed, unlocked: the Open state.
    void reset();
    // The entries of an open box; what the user has typed and not picked stays in the field.
    void setEntries(const QStringList& entries);
    // More entries of an open box, those it lacks appended; the field keeps its text.
    void addEntries(const QStringList& entries);
    // An applied filter: the box shows key and is locked.
    void hold(const QString& key);

    void showPopup() override;

signals:
    void picked(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onActivated(int index);
    bool pickTyped(const QKeyEvent& event);

    bool locked_ = false;
    bool typed_ = false;   // the text is the user's typing, not a choice from the list
};

}  // namespace lw
