/*
 * Opens the real window on a bench folder, then clicks a button by its name and times it. Both
 * times in the Command end once the last events are handled; one starts at the click, the other at
 * the hand-back of the results.
 */
#include "windowclick.h"

#include "benchlogs.h"
#include "mainwindow/backgroundread.h"
#include "mainwindow/form1.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>

#include <chrono>

namespace lw::bench {

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

std::unique_ptr<Form1> OpenWindow(const BenchFolder& folder)
{
    auto window = std::make_unique<Form1>();
    window->folders.filename = QString::fromStdString(folder.logFolder().string());
    window->show();
    QApplication::processEvents();
    return window;
}

Command Click(Form1& window, const char* button)
{
    auto* reads = window.findChild<BackgroundRead*>();
    QEventLoop finished;
    QObject::connect(reads, &BackgroundRead::finished, &finished, &QEventLoop::quit);
    Clock::time_point handedBack;
    const auto connection =
        QObject::connect(reads, &BackgroundRead::handedBack, [&handedBack] { handedBack = Clock::now(); });
    const auto start = Clock::now();
    window.findChild<QPushButton*>(QString::fromLatin1(button))->click();
    // If the work has already ended, its signal has passed and the loop would wait forever.
    if (reads->isRunning())
        finished.exec();
    QApplication::processEvents();
    // The lambda refers to a local variable, so it must not outlive this call.
    QObject::disconnect(connection);
    return {Milliseconds(start), Milliseconds(handedBack)};
}

}  // namespace lw::bench
