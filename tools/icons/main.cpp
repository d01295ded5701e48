// lapwarden-icons NAME OUTDIR: the program's icon as the desktop's icon theme keeps it, drawn by
// the same code as the window's icon: OUTDIR/scalable/apps/NAME.svg and OUTDIR/SxS/apps/NAME.png
// for each size S.
// lapwarden-icons --ico FILE: the same icon as a Windows icon file of every size, for the .exe.
#include "about/programicon.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>
#include <iterator>

namespace {

constexpr int PngSizes[] = {16, 24, 32, 48, 64, 128, 256};
constexpr int SvgSize = 64;

bool WriteSvg(const QString& file)
{
    QSvgGenerator svg;
    svg.setFileName(file);
    svg.setSize(QSize(SvgSize, SvgSize));
    svg.setViewBox(QRect(0, 0, SvgSize, SvgSize));
    svg.setTitle(QStringLiteral("Lapwarden"));
    QPainter painter;
    if (!painter.begin(&svg))
        return false;
    lw::PaintProgramIcon(painter, SvgSize);
    return painter.end();
}

QImage DrawImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    lw::PaintProgramIcon(painter, size);
    return image;
}

bool WritePng(const QString& file, int size)
{
    return DrawImage(size).save(file, "PNG");
}

QByteArray PngBytes(int size)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    DrawImage(size).save(&buffer, "PNG");
    return png;
}

void AppendLittleEndian(QByteArray& bytes, quint32 value, int width)
{
    for (int i = 0; i < width; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
}

// An icon file whose images are PNG streams, as Windows reads them since Vista: a header, one
// directory entry an image, then the images. A side of 256 is written as 0.
QByteArray IcoBytes()
{
    QByteArray header;
    QByteArray images;
    const int count = int(std::size(PngSizes));
    AppendLittleEndian(header, 0, 2);
    AppendLittleEndian(header, 1, 2);
    AppendLittleEndian(header, quint32(count), 2);
    quint32 offset = 6 + 16 * quint32(count);
    for (int size : PngSizes) {
        const QByteArray png = PngBytes(size);
        header.append(char(size % 256)).append(char(size % 256)).append(char(0)).append(char(0));
        AppendLittleEndian(header, 1, 2);   // colour planes
        AppendLittleEndian(header, 32, 2);  // bits a pixel
        AppendLittleEndian(header, quint32(png.size()), 4);
        AppendLittleEndian(header, offset, 4);
        offset += quint32(png.size());
        images += png;
    }
    return header + images;
}

int WriteIco(const QString& file)
{
    QFile ico(file);
    if (!ico.open(QIODevice::WriteOnly) || ico.write(IcoBytes()) < 0 || !ico.flush()) {
        std::fprintf(stderr, "lapwarden-icons: cannot write %s\n", qPrintable(file));
        return 1;
    }
    return 0;
}

QString MakeFolder(const QString& root, const QString& sub)
{
    const QString folder = root + QLatin1Char('/') + sub + QStringLiteral("/apps");
    return QDir().mkpath(folder) ? folder : QString();
}

}  // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s NAME OUTDIR\n       %s --ico FILE\n", argv[0], argv[0]);
        return 2;
    }
    // No display is needed to draw into files.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (qstrcmp(argv[1], "--ico") == 0)
        return WriteIco(QString::fromLocal8Bit(argv[2]));
    const QString name = QString::fromLocal8Bit(argv[1]);
    const QString root = QString::fromLocal8Bit(argv[2]);

    const QString scalable = MakeFolder(root, QStringLiteral("scalable"));
    if (scalable.isEmpty() || !WriteSvg(scalable + QLatin1Char('/') + name + QStringLiteral(".svg"))) {
        std::fprintf(stderr, "lapwarden-icons: cannot write the SVG icon below %s\n", qPrintable(root));
        return 1;
    }
    for (int size : PngSizes) {
        const QString folder = MakeFolder(root, QStringLiteral("%1x%1").arg(size));
        if (folder.isEmpty() || !WritePng(folder + QLatin1Char('/') + name + QStringLiteral(".png"), size)) {
            std::fprintf(stderr, "lapwarden-icons: cannot write the %dx%d icon below %s\n", size, size,
                         qPrintable(root));
            return 1;
        }
    }
    return 0;
}
