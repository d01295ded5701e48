#pragma once

#include <QIcon>

namespace lw {

// The program's icon: a stopwatch over a chequered band, drawn at the sizes the desktop asks for.
QIcon ProgramIcon();

}  // namespace lw
