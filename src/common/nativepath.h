#pragma once

#include <QFile>
#include <QString>

#include <filesystem>

namespace lw {

// Paths cross between Qt text and the file system here. On Linux a name keeps its bytes whatever
// they are, so that a file is always acted on under the name it was listed by.
inline std::filesystem::path ToNativePath(const QString& text)
{
#ifdef _WIN32
    return std::filesystem::path(text.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(text).toStdString());
#endif
}

inline QString FromNativePath(const std::filesystem::path& path)
{
#ifdef _WIN32
    return QString::fromStdWString(path.native());
#else
    return QFile::decodeName(QByteArray::fromStdString(path.native()));
#endif
}

}  // namespace lw
