#pragma once

#include "platform/platform.h"

#include <QCoreApplication>
#include <QString>

#include <cstddef>

namespace lw {

// What the window tells the user about opening the Interpreter.
class InterpreterMessages {
    Q_DECLARE_TR_FUNCTIONS(InterpreterMessages)
public:
    // The path as the settings hold it, and why it cannot be started.
    static QString couldNotStart(const QString& program, platform::StartProblem problem);
    // Told before the start: the Interpreter will still offer the logs that could not be hidden.
    static QString stillOffered(std::size_t count);

private:
    static QString reason(platform::StartProblem problem);
};

}  // namespace lw
