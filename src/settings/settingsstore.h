#pragma once

#include "common/appsettings.h"

#include <QSettings>
#include <QString>

namespace lw {

// The per-user store: QSettings(NativeFormat, UserScope, "Lapwarden", "Lapwarden"). Section and
// key names are matched without regard to letter case; a write replaces a key stored in another
// case instead of adding a second one.
class SettingsStore {
public:
    SettingsStore();

    QString ReadSetting(const QString& section, const QString& key, const QString& defaultValue) const;
    void WriteSetting(const QString& section, const QString& key, const QString& text);

private:
    QString storedKey(const QString& section, const QString& key) const;

    mutable QSettings settings_;
};

// Reads the store in its order: FirstRun and Version, the layout keys when they match, then
// CopyLogFile, CopyLogDir, FileName, MotecPath, DeletePermanently, DateOrder and FollowLogFolder. A
// value that is not a number takes the key's default; MainMaximized is set only by 1; CopyLogFile and DeletePermanently are clamped
// into 16 bits, a DateOrder other than 1 or 2 is 0 (Automatic), a FollowLogFolder other than 0 is 1.
AppSettings LoadAppSettings(const SettingsStore& store);

// Writes the store in its order: when not minimized FirstRun, Version and the layout keys
// (MainMaximized and picSplitter last), then always FileName, MotecPath, CopyLogFile, CopyLogDir,
// DeletePermanently, DateOrder and FollowLogFolder. Layout values
// are written in whole twips.
void SaveAppSettings(SettingsStore& store, const LayoutSettings& layout, const FolderSettings& folders,
                     bool minimized);

}  // namespace lw
