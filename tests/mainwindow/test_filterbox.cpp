/*
 * Drives a FilterBox, an editable combo box that can be locked to one value, with key, mouse and
 * wheel events, then compares its text, index, entries and signals. The fixture puts the box in a
 * known state, and each spy is made inside a test, so it counts only what happens from there on.
 * The locked tests send their input to an open box as well, to show that the lock is what stops
 * it. The others cover typing, picking, filling, holding and resetting.
 */
#include "mainwindow/filterbox.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>

namespace lw {
namespace {

// "Spa" stands in the middle, so a step up and a step down from it both lead to another entry.
const QStringList Venues = {"Monza", "Spa", "Magny-Cours"};

// An angle of 120 is one notch of a common wheel: positive turns up, negative down. sendEvent
// delivers at once, so the event can live on the stack.
void Wheel(FilterBox& box, int angle)
{
    const QPointF centre(box.width() / 2.0, box.height() / 2.0);
    QWheelEvent event(centre, box.mapToGlobal(centre), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(&box, &event);
}

// A shown box with the venues, "Spa" picked.
class FilterBoxTest : public ::testing::Test {
protected:
    FilterBoxTest()
    {
        box.setEntries(Venues);
        // Filling the box leaves nothing chosen, so the choice has to come after the entries.
        box.setCurrentIndex(1);
        box.show();
        box.setFocus();
    }

    QStringList entries() const
    {
        QStringList texts;
        for (int i = 0; i < box.count(); ++i)
            texts.append(box.itemText(i));
        return texts;
    }

    FilterBox box;
};

struct Attempt {
    const char* what;
    // Takes the box as an argument, so the same action runs on it open and locked.
    std::function<void(FilterBox&)> act;
};

class LockedFilterBoxTest : public FilterBoxTest {
protected:
    // One attempt goes straight to the inner text field, which receives key events of its own,
    // apart from those sent to the box.
    static std::vector<Attempt> Attempts()
    {
        return {
            {"Down", [](FilterBox& b) { QTest::keyClick(&b, Qt::Key_Down); }},
            {"Up", [](FilterBox& b) { QTest::keyClick(&b, Qt::Key_Up); }},
            {"PageDown", [](FilterBox& b) { QTest::keyClick(&b, Qt::Key_PageDown); }},
            {"Down to the text field", [](FilterBox& b) { QTest::keyClick(b.lineEdit(), Qt::Key_Down); }},
            {"typing", [](FilterBox& b) { QTest::keyClicks(&b, "x"); }},
            {"Backspace", [](FilterBox& b) { QTest::keyClick(&b, Qt::Key_Backspace); }},
            {"wheel down", [](FilterBox& b) { Wheel(b, -120); }},
            {"wheel up", [](FilterBox& b) { Wheel(b, 120); }},
        };
    }
};

// Each attempt changes an open box, so the locked box's unchanged value says something.
TEST_F(LockedFilterBoxTest, KeepsItsValueWhateverTheUserDoes)
{
    for (const auto& attempt : Attempts()) {
        // The round before left the box locked, so it is opened and put back on "Spa" first.
        box.setLocked(false);
        box.setCurrentIndex(1);
        attempt.act(box);
        EXPECT_NE(box.currentText(), "Spa") << attempt.what << " changes an open box";

        box.setCurrentIndex(1);
        box.setLocked(true);
        // A new spy each round starts from zero, after the index was set.
        QSignalSpy activated(&box, &QComboBox::activated);
        attempt.act(box);
        EXPECT_EQ(box.currentText(), "Spa") << attempt.what;
        EXPECT_EQ(box.currentIndex(), 1) << attempt.what;
        EXPECT_EQ(activated.count(), 0) << attempt.what;
        EXPECT_EQ(entries(), Venues) << attempt.what;
    }
}

TEST_F(LockedFilterBoxTest, ShowsNoListAndTakesNoPickByEnter)
{
    box.setLocked(true);
    QSignalSpy activated(&box, &QComboBox::activated);
    box.showPopup();
    EXPECT_FALSE(box.view()->isVisible());
    // Alt+Down and F4 are the usual keys for opening a combo box's list, beside the direct call
    // above.
    QTest::keyClick(&box, Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(&box, Qt::Key_F4);
    EXPECT_FALSE(box.view()->isVisible());
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(activated.count(), 0);
    EXPECT_TRUE(box.lineEdit()->isReadOnly());

    // The same call now shows the list, so it was the lock that kept it closed.
    box.setLocked(false);
    box.showPopup();
    EXPECT_TRUE(box.view()->isVisible()) << "an open box shows its list";
    box.hidePopup();
}

TEST_F(FilterBoxTest, AddsNoEntryForTypedText)
{
    QSignalSpy activated(&box, &QComboBox::activated);
    box.clearEditText();
    QTest::keyClicks(&box, "Zolder");
    // An editable QComboBox by default adds typed text as a new entry on Enter; here the entries
    // must stay as they were.
    QTest::keyClick(&box, Qt::Key_Return);
    EXPECT_EQ(box.currentText(), "Zolder");
    EXPECT_EQ(entries(), Venues);
    EXPECT_EQ(activated.count(), 0);
}

// Typed text is picked by Enter only when it is exactly one of the entries; leaving the box picks
// nothing. Stepping through the list with the arrow keys or choosing from the list picks.
TEST_F(FilterBoxTest, EnterPicksTypedTextOnlyWhenItIsAnEntry)
{
    // A second widget to take the focus, so that the box is really left.
    QLineEdit elsewhere;
    elsewhere.show();
    QSignalSpy picked(&box, &FilterBox::picked);
    box.clearEditText();
    // Differs from the entry "Monza" only in case, and that is enough for Enter to pick nothing.
    QTest::keyClicks(&box, "monza");
    QTest::keyClick(&box, Qt::Key_Return);
    box.setFocus();
    elsewhere.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(picked.count(), 0);
    EXPECT_EQ(box.currentText(), "monza");

    box.setFocus();
    box.clearEditText();
    // This is an entry letter for letter, yet leaving the box does not pick it; the text stays,
    // and the later Enter picks index 2.
    QTest::keyClicks(&box, "Magny-Cours");
    elsewhere.setFocus();
    QApplication::processEvents();
    EXPECT_EQ(picked.count(), 0);
    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    // takeFirst also empties the spy, so the next count starts from zero.
    EXPECT_EQ(picked.takeFirst().at(0).toInt(), 2);
    EXPECT_EQ(box.currentText(), "Magny-Cours");

    box.setFocus();
    QTest::keyClick(&box, Qt::Key_Up);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(box.itemText(picked.takeFirst().at(0).toInt()), box.currentText());

    box.showPopup();
    const QModelIndex last = box.view()->model()->index(2, 0);
    QTest::mouseClick(box.view()->viewport(), Qt::LeftButton, {}, box.view()->visualRect(last).center());
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(box.currentText(), "Magny-Cours");
}

TEST_F(FilterBoxTest, CompletesNothingWhileTheUserTypes)
{
    box.clearEditText();
    QTest::keyClicks(&box, "Mo");
    EXPECT_EQ(box.currentText(), "Mo");
    // The completer QComboBox gives an editable box could turn "Mo" into "Monza", so there must be
    // none.
    EXPECT_EQ(box.completer(), nullptr);
}

TEST_F(FilterBoxTest, FillsEntriesWithEmptyTextAndNoPick)
{
    QSignalSpy activated(&box, &QComboBox::activated);
    box.setEntries({"", "Race", "Qualify"});
    EXPECT_EQ(entries(), (QStringList{"", "Race", "Qualify"}));
    EXPECT_TRUE(box.currentText().isEmpty());
    // Empty text alone could also mean the empty entry at index 0; -1 shows that nothing is
    // chosen.
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(activated.count(), 0);
}

// Filling an emptied box (a load does so for each box) shows no entry on the way: its field's text
// and its choice stay as they are, so assistive tools are told of no change either.
TEST_F(FilterBoxTest, FillingAnEmptiedBoxPassesThroughNoEntry)
{
    // Emptied before the spy is made, so the text change of the reset itself is not counted.
    // QComboBox on its own makes the first entry put into an empty box current, which would show
    // here as a text change.
    box.reset();
    QSignalSpy texts(box.lineEdit(), &QLineEdit::textChanged);
    box.setEntries(Venues);
    EXPECT_EQ(entries(), Venues);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_TRUE(box.currentText().isEmpty());
    EXPECT_EQ(texts.count(), 0);
}

// The entries of an open box follow the rows; what the user typed there and never picked stays.
TEST_F(FilterBoxTest, NewEntriesKeepTheTypedTextAndOpenTheBox)
{
    box.clearEditText();
    // Only the beginning of an entry, so it must be neither completed nor cleared when the entries
    // change.
    QTest::keyClicks(&box, "Mon");
    box.setEntries({"Monza", "Imola"});
    EXPECT_EQ(entries(), (QStringList{"Monza", "Imola"}));
    EXPECT_EQ(box.currentText(), "Mon");

    box.setLocked(true);
    box.setEntries({"Imola"});
    EXPECT_FALSE(box.locked());
}

TEST_F(FilterBoxTest, HoldShowsTheKeyLocked)
{
    QSignalSpy picked(&box, &FilterBox::picked);
    box.hold("Magny-Cours");
    EXPECT_EQ(box.currentText(), "Magny-Cours");
    EXPECT_TRUE(box.locked());
    // Holding a key is not a pick by the user, so it sends no signal.
    EXPECT_EQ(picked.count(), 0);
}

TEST_F(FilterBoxTest, ResetReturnsToTheOpenState)
{
    box.setLocked(true);
    box.reset();
    EXPECT_EQ(box.count(), 0);
    EXPECT_TRUE(box.currentText().isEmpty());
    EXPECT_FALSE(box.locked());
    // The text field's read-only state must go with the lock, or the box would look open and still
    // refuse the typing below.
    EXPECT_FALSE(box.lineEdit()->isReadOnly());
    QTest::keyClicks(&box, "Monza");
    EXPECT_EQ(box.currentText(), "Monza") << "an open box takes typing again";
}

}  // namespace
}  // namespace lw
