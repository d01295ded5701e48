/*
 * Builds a fixed-size modal dialog entirely in its constructor, with helpers that create labels as
 * children of the dialog and place controls at coordinates given in twips. No layout object is
 * involved, so nothing moves or grows by itself. The order matters: size the dialog, create a
 * control, place it, and only then read its size or let it widen to its text.
 */
#include "about/frmabout.h"

#include "about/programicon.h"
#include "common/twips.h"

#include <lapwarden/version.h>

#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace lw {
namespace {

// CustomizeWindowHint drops the default title bar hints, so that just the title and the close
// button named here remain.
constexpr Qt::WindowFlags DialogFlags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                                        Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

void PlaceInTwips(QWidget* control, float left, float top, float width, float height)
{
    // A twip is 1/1440 inch: at 96 pixels to the inch, 15 twips make a pixel and 540 twips come to
    // 36 pixels.
    control->setGeometry(TwipsToPixels(left, control), TwipsToPixels(top, control), TwipsToPixels(width, control),
                         TwipsToPixels(height, control));
}

QLabel* MakeLabel(QWidget* dialog, const QString& name, const QString& text)
{
    auto* label = new QLabel(text, dialog);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QLabel* MakeParagraph(QWidget* dialog, const QString& name, const QString& text)
{
    auto* label = MakeLabel(dialog, name, text);
    label->setWordWrap(true);
    return label;
}

// The system font may be wider than the one the box was drawn for: a one-line label grows to its
// text rather than being cut, as far as the box reaches.
void FitLine(QLabel* label)
{
    // The room ends at the dialog's right edge, so the label must be placed and the dialog sized
    // before this. A label at x 16 in a dialog 382 pixels wide has 366: with a width of 258, a
    // text of 300 gives 300 and one of 400 gives 366.
    const int room = label->parentWidget()->width() - label->x();
    label->resize(std::min(std::max(label->width(), label->sizeHint().width()), room), label->height());
}

QString VersionLine()
{
    return QStringLiteral("Version %1.%2.%3  BETA").arg(VersionMajor).arg(VersionMinor).arg(VersionRevision);
}

}  // namespace

frmAbout::frmAbout(QWidget* owner) : QDialog(owner, DialogFlags)
{
    const QString title = QString::fromUtf8(ProgramTitle);
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + title);
    setModal(true);
    // Set before the controls are placed, since the separator and FitLine read the dialog's width.
    setFixedSize(TwipsToPixels(5730, this), TwipsToPixels(4905, this));

    auto* picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    PlaceInTwips(picIcon, 240, 240, 540, 540);
    // The pixmap takes the label's size, which is right only once the label has been placed.
    picIcon->setPixmap(ProgramIcon().pixmap(picIcon->size()));

    auto* lblTitle = MakeLabel(this, QStringLiteral("lblTitle"), title);
    QFont titleFont = lblTitle->font();
    titleFont.setBold(true);
    // Scaled from the label's own font rather than set to a fixed size: 10 points become 15.
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
    lblTitle->setFont(titleFont);
    PlaceInTwips(lblTitle, 1050, 240, 3885, 480);
    PlaceInTwips(MakeLabel(this, QStringLiteral("lblVersion"), VersionLine()), 1050, 780, 3885, 225);
    PlaceInTwips(MakeParagraph(this, QStringLiteral("lblDescription"),
                           QStringLiteral("Organizes and maintains the MoTeC log files that GTR records.")),
                 1050, 1125, 3885, 690);

    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("Line1"));
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    separator->setLineWidth(1);
    // Two pixels high and starting one above the 2040 twip line, so that the groove straddles it.
    separator->setGeometry(0, TwipsToPixels(2040, this) - 1, width(), 2);

    auto* lblDisclaimer =
        MakeLabel(this, QStringLiteral("lblDisclaimer"), QStringLiteral("Lapwarden developers - lapwarden@example.org"));
    PlaceInTwips(lblDisclaimer, 240, 2040, 3870, 345);
    FitLine(lblDisclaimer);
    PlaceInTwips(MakeParagraph(this, QStringLiteral("lblDisclaimerText"),
                           QStringLiteral("This program may still be under development, unstable or faulty. You use "
                                          "it at your own risk: its authors bear no responsibility for any damage "
                                          "to you, your equipment or your data. Try it and send us your opinion.")),
                 240, 2400, 3870, 2265);
    // Qt Charts, which the program links, is under the GPL 3, and so is the program.
    auto* lblLicence = MakeLabel(this, QStringLiteral("lblLicence"),
                                 QStringLiteral("Free software, licence GPL-3.0-or-later"));
    // Ends at 4380 + 285 = 4665 twips, level with the bottom of the OK button at 4320 + 345.
    PlaceInTwips(lblLicence, 240, 4380, 3870, 285);
    FitLine(lblLicence);

    auto* cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAccessibleName(QStringLiteral("OK"));
    cmdOK->setDefault(true);
    PlaceInTwips(cmdOK, 4320, 4320, 1260, 345);
    // Esc rejects the dialog, which closes it just as the button does.
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace lw
