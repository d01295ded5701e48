// lapwarden-icons NAME OUTDIR: the program's icon as the desktop's icon theme keeps it, drawn by
// the same code as the window's icon: OUTDIR/scalable/apps/NAME.svg and OUTDIR/SxS/apps/NAME.png
// for each size S.
#include "about/programicon.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>

#include <cstdio>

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

bool WritePng(const QString& file, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        lw::PaintProgramIcon(painter, size);
    }
    return image.save(file, "PNG");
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
        std::fprintf(stderr, "usage: %s NAME OUTDIR\n", argv[0]);
        return 2;
    }
    // No display is needed to draw into files.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
