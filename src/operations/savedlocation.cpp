/*
 * Takes both values at construction and restores each only if there is one: an empty directory or
 * drive 0 is skipped.
 */
#include "operations/savedlocation.h"

#include "platform/platform.h"

namespace lw::operations {

SavedLocation::SavedLocation()
    : directory_(platform::CurrentDirectory()), drive_(platform::CurrentDrive())
{
}

SavedLocation::~SavedLocation()
{
    if (!directory_.empty())
        platform::SetCurrentDirectory(directory_);
    if (drive_ != 0)
        platform::SetCurrentDrive(drive_);
}

}  // namespace lw::operations
