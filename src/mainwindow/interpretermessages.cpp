/*
 * Builds the translated sentences for an Interpreter that cannot be started and for logs that
 * could not be hidden from it. couldNotStart() puts a fixed first line, the program's path and the
 * sentence chosen by reason() on lines of their own, while stillOffered() words a count. Nothing
 * is kept between calls, and showing the text is left to the caller.
 */
#include "mainwindow/interpretermessages.h"

#include <algorithm>
#include <climits>

namespace lw {

QString InterpreterMessages::couldNotStart(const QString& program, platform::StartProblem problem)
{
    return tr("The MoTeC Interpreter could not be started:") + QLatin1Char('\n') + program + QLatin1Char('\n') +
           reason(problem);
}

QString InterpreterMessages::stillOffered(std::size_t count)
{
    // tr() takes its plural number as an int, so a larger count is capped at INT_MAX.
    const int counted = static_cast<int>(std::min<std::size_t>(count, INT_MAX));
    return counted == 1 ? tr("One of the other logs could not be hidden. The MoTeC Interpreter will still offer it.")
                        : tr("%n of the other logs could not be hidden. The MoTeC Interpreter will still offer them.",
                             nullptr, counted);
}

QString InterpreterMessages::reason(platform::StartProblem problem)
{
    using platform::StartProblem;
    // None leaves the switch and gives a null string, so couldNotStart() would then end after the
    // path's line break.
    switch (problem) {
    case StartProblem::None:
        break;
    case StartProblem::Missing:
        return tr("The file does not exist.");
    case StartProblem::Unreachable:
        return tr("The file cannot be reached.");
    case StartProblem::NotAFile:
        return tr("It is a folder or a device, not a program.");
    case StartProblem::NotAProgram:
        return tr("The file is not a program that can be run.");
    case StartProblem::NoWine:
        return tr("It is a Windows program, and no wine was found on PATH to run it.");
    case StartProblem::NotStarted:
        return tr("The system did not start it.");
    case StartProblem::NoJournal:
        return tr("Lapwarden cannot write the note of hidden logs into its data folder, which would bring "
                  "them back after a crash, so it hides no log and starts nothing.");
    }
    return QString();
}

}  // namespace lw
