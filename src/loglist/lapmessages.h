#pragma once

#include <QString>

namespace lw {

// What a log says of its laps where it has none to show: the Best lap column and the Laps time
// pane of a log without a lap block, the lap chart of such a log or of one that cannot be read.
inline const QString NoValidLaps = QStringLiteral("No valid laps");
inline const QString LackOfMotecInfo = QStringLiteral("Lack of motec info");

}  // namespace lw
