#pragma once

#include <QString>

namespace lw {

// The last-error status a picker leaves for its callers; number 0 means no error.
struct PickerStatus {
    int number = 0;
    QString source;
    QString description;

    bool operator==(const PickerStatus&) const = default;
};

// What a cancelled folder picker records.
inline PickerStatus CancelledBrowseStatus()
{
    return {32755, QStringLiteral("MBrowseFolder::BrowseForFolder"),
            QStringLiteral("Annullata l'operazione di BrowseForFolder")};
}

}  // namespace lw
