#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

namespace lw {

inline constexpr int SettingsVersion = 8;
inline const QString SettingsSection = QStringLiteral("Settings");

// The stored layout of the main window, in twips. Each member is named as its key and starts
// at the key's default.
struct LayoutSettings {
    float MainLeft = 1000;
    float MainTop = 1000;
    float MainWidth = 6500;
    float MainHeight = 6500;
    float lw1w = 6615;
    float lw1h = 6015;
    float lw2l = 6960;
    float lw2w = 3975;
    float lw2h = 3000;
    float lw3t = 4200;
    float lw3l = 6960;
    float lw3w = 3975;
    float lw3h = 2895;
    float picSplitter = 6840;
    std::array<float, 9> lw1c{1015, 1015, 1015, 1015, 1015, 1015, 1015, 1015, 1015};  // lw1c1 .. lw1c9
    float lw2c1 = 1015;
    float lw3c1 = 1015;
    float lw4c1 = 1015;
    // MainMaximized: the window was closed maximised. MainLeft to MainHeight and the extents hold
    // its normal frame all the same, the one it takes when it is restored.
    bool MainMaximized = false;
};

// The values that live in the main window between load and close.
struct FolderSettings {
    qint16 CopyLogFlag = 0;   // CopyLogFile
    QString CopyDirName;      // CopyLogDir
    QString filename;         // FileName, the GTR log folder, ending with the path separator
    QString Motecname;        // MotecPath, the MoTeC Interpreter program
    qint16 DeletePermanently = 0;   // DeletePermanently: 1 deletes for good, anything else to the trash
    qint16 DatesInLogs = 0;         // DateOrder: 0 Automatic, 1 day first, 2 month first
    qint16 FollowLogFolder = 1;     // FollowLogFolder: 0 lists the folder on Load/Refresh alone
};

// All 36 keys. layout is set only when the stored FirstRun is 1 and Version is 8.
struct AppSettings {
    std::optional<LayoutSettings> layout;
    FolderSettings folders;
};

}  // namespace lw
