#pragma once

// What the tests of the main window share: a clean settings store, a folder of sample logs,
// lookups by object name and an answerer for the message boxes the window opens.
#include "mainwindow/backgroundread.h"
#include "mainwindow/form1.h"
#include "samplelog.h"
#include "tempfolder.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace lw::test {

inline QSettings Store()
{
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Lapwarden"),
                     QStringLiteral("Lapwarden"));
}

inline void ClearStore()
{
    QSettings store = Store();
    store.clear();
    store.sync();
}

inline void WriteStore(const std::map<QString, QString>& values, const QString& group = QStringLiteral("Settings"))
{
    QSettings store = Store();
    store.beginGroup(group);
    for (const auto& [key, value] : values)
        store.setValue(key, value);
    store.endGroup();
    store.sync();
}

inline QStringList StoredKeys()
{
    QSettings store = Store();
    store.sync();
    store.beginGroup(QStringLiteral("Settings"));
    QStringList keys = store.childKeys();
    keys.sort();
    return keys;
}

inline QString StoredValue(const QString& key)
{
    QSettings store = Store();
    store.sync();
    return store.value(QStringLiteral("Settings/") + key).toString();
}

// A log with the given file name and date; everything else as the writer's defaults.
inline void WriteSample(const TempFolder& folder, const std::string& name, const std::string& date,
                        const std::string& venue = "Monza")
{
    sample::SampleLog log;
    log.date = date;
    log.venue = venue;
    sample::WriteLog(folder.path() / name, log);
}

// A log of a season as the sample writer writes it: file, venue, date, lap times, setup text.
struct SeasonLog {
    const char* file;
    const char* venue;
    const char* date;
    std::vector<std::uint32_t> lapTimesMs;
    const char* setupText = nullptr;   // the writer's own setup when none
    bool lapBlock = true;
};

inline void WriteSeason(const TempFolder& folder, const std::vector<SeasonLog>& season)
{
    for (const SeasonLog& log : season) {
        sample::SampleLog sample;
        sample.venue = log.venue;
        sample.date = log.date;
        if (log.setupText != nullptr)
            sample.setupText = log.setupText;
        if (log.lapBlock)
            sample.laps->lapTimesMs = log.lapTimesMs;
        else
            sample.laps.reset();
        sample::WriteLog(folder.path() / log.file, sample);
    }
}

template <typename T = QWidget>
T* Child(const QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Answers every message box that opens, in order, with the next of the given buttons, and keeps
// each box's title and text. It polls the event loop, so that it also answers a box opened from
// within another modal loop.
class MessageBoxAnswerer {
public:
    struct Seen {
        QString title;
        QString text;
        QString informative;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton;
    };

    // byMouse: each answer is a mouse click on the button, which passes the program's event
    // filters as a user's click does; a box that a click leaves open is closed and counted.
    explicit MessageBoxAnswerer(std::vector<QMessageBox::StandardButton> answers, bool byMouse = false)
        : answers_(std::move(answers)), byMouse_(byMouse)
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { answer(); });
        timer_.start(5);
    }

    const std::vector<Seen>& seen() const { return seen_; }
    int missedClicks() const { return missedClicks_; }

private:
    void answer()
    {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr || !box->isVisible())
            return;
        const auto defaultButton = box->defaultButton() ? box->standardButton(box->defaultButton())
                                                        : QMessageBox::NoButton;
        seen_.push_back({box->windowTitle(), box->text(), box->informativeText(), box->icon(), box->standardButtons(),
                         defaultButton});
        const size_t next = seen_.size() - 1;
        const auto choice = next < answers_.size() ? answers_[next] : QMessageBox::Ok;
        QAbstractButton* button = box->button(choice);
        if (button && byMouse_)
            QTest::mouseClick(button, Qt::LeftButton);
        else if (button)
            button->click();
        if (!box->isVisible())
            return;
        missedClicks_ += button && byMouse_ ? 1 : 0;
        box->reject();
        // A box whose closing is refused is hidden, which ends its loop as well.
        if (box->isVisible())
            box->hide();
    }

    std::vector<QMessageBox::StandardButton> answers_;
    bool byMouse_;
    int missedClicks_ = 0;
    std::vector<Seen> seen_;
    QTimer timer_;
};

// What "Best lap between" showed as it opened, and whether its OK closed it.
struct LapTimeRangeSeen {
    bool opened = false;
    bool closedByOk = false;
    QString title;
    QString from, to;   // the fields as they opened
    QString explanation;
};

// Runs "Best lap between…" and answers its dialog as a user does: types the two times into its
// fields and clicks OK. A dialog that OK leaves open (the times refused) is cancelled; a message
// box that OK opens is left to a MessageBoxAnswerer.
inline LapTimeRangeSeen ChooseLapTimeRange(Form1& window, const QString& from, const QString& to)
{
    LapTimeRangeSeen seen;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (seen.opened || dialog == nullptr || !dialog->isVisible())
            return;
        auto* fromField = dialog->findChild<QLineEdit*>(QStringLiteral("lapTimeFrom"));
        auto* toField = dialog->findChild<QLineEdit*>(QStringLiteral("lapTimeTo"));
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        if (fromField == nullptr || toField == nullptr || buttons == nullptr)
            return;
        seen.opened = true;
        seen.title = dialog->windowTitle();
        seen.from = fromField->text();
        seen.to = toField->text();
        if (const auto* label = dialog->findChild<QLabel*>(QStringLiteral("lapTimeRangeExplanation")))
            seen.explanation = label->text();
        for (const auto& [field, text] : {std::pair{fromField, from}, std::pair{toField, to}}) {
            field->clear();
            QTest::keyClicks(field, text);
        }
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
        seen.closedByOk = !dialog->isVisible();
        if (!seen.closedByOk)
            dialog->reject();
    });
    poll.start(5);
    window.findChild<QAction*>(QStringLiteral("lapTimeRangeAction"))->trigger();
    EXPECT_TRUE(seen.opened) << "\"Best lap between\" did not open";
    return seen;
}

// A window over a fresh store and a folder of logs.
class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { ClearStore(); }

    std::unique_ptr<Form1> OpenWindow()
    {
        auto window = std::make_unique<Form1>();
        window->folders.filename = QString::fromStdString(logs.withSeparator().string());
        return window;
    }

    // Clicks a button whose command reads the logs off the window's thread, and waits (a bounded
    // time) until its results are in the window.
    static void ClickAndWait(Form1& window, const char* button)
    {
        Child<QPushButton>(window, button)->click();
        WaitForReads(window);
    }

    static void WaitForReads(const Form1& window)
    {
        const auto* reads = window.findChild<BackgroundRead*>();
        ASSERT_NE(reads, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([reads] { return !reads->isRunning(); }, 20000));
    }

    static void Load(Form1& window) { ClickAndWait(window, "loadfile"); }

    static QTreeView* List(const Form1& window) { return Child<QTreeView>(window, "ListView1"); }

    static QStringList Column(const Form1& window, int column)
    {
        const QAbstractItemModel* model = List(window)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts.append(model->index(row, column).data().toString());
        return texts;
    }

    static int PaneRowCount(const Form1& window, const char* pane) { return Child<QTreeView>(window, pane)->model()->rowCount(); }

    TempFolder logs;
};

}  // namespace lw::test
