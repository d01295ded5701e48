#pragma once

// What the tests of the chart and comparison windows share: a season of sample logs listed in the
// main window, the rows picked as a user picks them, and the ways a user closes such a window.
#include "test_form1_fixture.h"

#include "loglist/logentry.h"

#include <QAccessible>
#include <QMenu>
#include <QPointer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace lw::test {

// The main window over a folder of the season's logs, loaded: the rows are in the season's
// order when it is listed newest first.
class ChartTestBase : public Form1Test {
protected:
    void OpenSeason(const std::vector<SeasonLog>& season)
    {
        WriteSeason(logs, season);
        QStringList files;
        for (const SeasonLog& log : season)
            files << QString::fromLatin1(log.file);
        window = OpenWindow();
        Load(*window);
        ASSERT_EQ(Column(*window, FileColumn), files);
    }

    // The command by its name, checked to be in the Logs menu (and in the context menu when asked).
    QAction* Command(const char* name, bool inContextMenu = true) const
    {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_TRUE(Child<QMenu>(*window, "logsMenu")->actions().contains(action)) << name << " not in the Logs menu";
        if (inContextMenu) {
            EXPECT_TRUE(Child<QMenu>(*window, "logContextMenu")->actions().contains(action))
                << name << " not in the context menu";
        }
        return action;
    }

    void Check(int row) const
    {
        QAbstractItemModel* model = List(*window)->model();
        model->setData(model->index(row, FileColumn), Qt::Checked, Qt::CheckStateRole);
    }

    void Highlight(int row) const
    {
        QTreeView* list = List(*window);
        list->setCurrentIndex(list->model()->index(row, FileColumn));
    }

    std::unique_ptr<Form1> window;
};

// The ways a user shuts a chart or comparison window: Esc, Ctrl+W and its "Close" button.
inline std::vector<std::pair<const char*, std::function<void(QWidget&)>>> WaysToClose(const char* closeButton)
{
    return {
        {"Esc", [](QWidget& shown) { QTest::keyClick(&shown, Qt::Key_Escape); }},
        {"Ctrl+W", [](QWidget& shown) { QTest::keyClick(&shown, Qt::Key_W, Qt::ControlModifier); }},
        {"Close", [closeButton](QWidget& shown) { Child<QPushButton>(shown, closeButton)->click(); }},
    };
}

// The window that open() opens is a dialog that assistive tools announce by its title, that does
// not block the main window, and that each way to close shuts (and deletes).
template <typename Shown>
void ExpectADialogThatEachWayCloses(const std::function<Shown*()>& open, const QString& title,
                                    const char* closeButton)
{
    for (const auto& [how, close] : WaysToClose(closeButton)) {
        QPointer<Shown> shown = open();
        ASSERT_FALSE(shown.isNull()) << how;
        EXPECT_EQ(shown->windowModality(), Qt::NonModal) << how;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(shown.data());
        ASSERT_NE(accessible, nullptr) << how;
        EXPECT_EQ(accessible->role(), QAccessible::Dialog) << how;
        EXPECT_EQ(accessible->text(QAccessible::Name), title) << how;
        ASSERT_TRUE(QTest::qWaitForWindowActive(shown.data())) << how;
        close(*shown);
        EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.isNull(); }, 2000)) << how << " left the window open";
    }
}

}  // namespace lw::test
