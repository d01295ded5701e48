#pragma once

#include <QString>

namespace lw {

// Opens the system's file manager on the folder of filePath, with the file selected where the
// system can: Explorer on Windows, the desktop's file manager over D-Bus (ShowItems) elsewhere.
// Without either, the folder alone is opened as the desktop opens folders. The path is handed
// over as an argument or a URL, never through a shell.
void ShowInFolder(const QString& filePath);

}  // namespace lw
