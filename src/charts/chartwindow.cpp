/*
 * A non-modal dialog that shows either a chart or a message under a heading, and saves or copies
 * what it shows as a picture. Heading, chart and message lie on one inner widget, apart from the
 * buttons, so that grabbing this widget gives the picture without them. A stack decides between
 * chart and message, and its current page also tells chart() whether there is a chart to return.
 */
#include "charts/chartwindow.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace lw {

QColor GoodLapColour()
{
    return {70, 130, 180};
}

QColor BestLapColour()
{
    return {230, 115, 0};
}

QColor SlowLapColour()
{
    return {176, 184, 194};
}

ChartWindow::ChartWindow(const QString& title, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(title);
    // Closing deletes the window, so it must be created with new, and pointers to it end with Esc,
    // Ctrl+W or the Close button, which all go through reject().
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setSizeGripEnabled(true);

    picture_ = new QWidget(this);
    picture_->setObjectName(QStringLiteral("chartPicture"));
    picture_->setAutoFillBackground(true);
    picture_->setBackgroundRole(QPalette::Base);
    heading_ = new QLabel(picture_);
    heading_->setObjectName(QStringLiteral("chartHeading"));
    heading_->setTextFormat(Qt::RichText);
    heading_->setContentsMargins(8, 6, 8, 0);
    // The view starts with an empty chart of its own, which showChart replaces and deletes.
    view_ = new QChartView(new QChart, picture_);
    view_->setObjectName(QStringLiteral("chartView"));
    view_->setAccessibleName(title);
    view_->setBackgroundBrush(picture_->palette().brush(QPalette::Base));
    message_ = new QLabel(picture_);
    message_->setObjectName(QStringLiteral("chartMessage"));
    message_->setAlignment(Qt::AlignCenter);
    stack_ = new QStackedWidget(picture_);
    stack_->addWidget(view_);
    stack_->addWidget(message_);
    auto* pictureLayout = new QVBoxLayout(picture_);
    pictureLayout->setContentsMargins(0, 0, 0, 0);
    pictureLayout->addWidget(heading_);
    pictureLayout->addWidget(stack_, 1);

    save_ = new QPushButton(tr("Save image…"), this);
    save_->setObjectName(QStringLiteral("saveImage"));
    save_->setAccessibleName(save_->text());
    save_->setToolTip(tr("Save the chart as a PNG picture; Ctrl+C copies it"));
    connect(save_, &QPushButton::clicked, this, &ChartWindow::chooseImageFile);
    auto* copy = new QShortcut(QKeySequence::Copy, this);
    connect(copy, &QShortcut::activated, this, &ChartWindow::copyImage);
    // Esc closes a dialog by itself; Ctrl+W closes it as it closes a document's window.
    auto* closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, &QDialog::reject);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeChart"));
    close->setAccessibleName(close->text());
    // Buttons in a QDialog are auto-default otherwise, and Enter would press one of them.
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    save_->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(save_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picture_, 1);
    layout->addLayout(buttons);
    resize(820, 480);
}

// Tries right, left, below and above the anchor in turn and takes the first place wholly on the
// screen. On a screen 1920 wide, an anchor spanning 100 to 899 puts a window 820 wide at 900,
// ending at 1719. If no side has room, the window goes to the screen's right edge and may cover
// the anchor.
QRect PlaceBeside(QSize size, const QRect& anchor, const QRect& screen)
{
    // Must come before the clamps: a size larger than the screen would put their upper bound below
    // the lower one, which std::clamp does not allow.
    size = size.boundedTo(screen.size());
    // QRect's bottom() and right() are the last pixel inside, hence the + 1 here and below.
    const int top = std::clamp(anchor.top(), screen.top(), screen.bottom() - size.height() + 1);
    const int left = std::clamp(anchor.left(), screen.left(), screen.right() - size.width() + 1);
    const QRect sides[] = {
        {QPoint(anchor.right() + 1, top), size},
        {QPoint(anchor.left() - size.width(), top), size},
        {QPoint(left, anchor.bottom() + 1), size},
        {QPoint(left, anchor.top() - size.height()), size},
    };
    for (const QRect& side : sides) {
        if (screen.contains(side))
            return side;
    }
    return {QPoint(screen.right() - size.width() + 1, top), size};
}

// The frame's size, beyond the client area, is the window manager's; until the window is shown
// it is taken from the anchor's window, which has one alike.
void PlaceWindowBeside(QWidget& window, const QWidget& anchor)
{
    const QWidget* owner = anchor.window();
    const QScreen* screen = owner->screen();
    if (screen == nullptr)
        return;
    const QSize frame = owner->frameGeometry().size() - owner->geometry().size();
    // The place is reckoned with the frame, as move() sets the frame's corner, while resize()
    // takes the client area alone, so the frame is added first and taken off again after.
    const QRect place = PlaceBeside(window.size() + frame, owner->frameGeometry(), screen->availableGeometry());
    window.resize(place.size() - frame);
    window.move(place.topLeft());
}

void ChartWindow::placeBeside(const QWidget& anchor)
{
    PlaceWindowBeside(*this, anchor);
}

QImage ChartWindow::picture() const
{
    return picture_->grab().toImage();
}

QChart* ChartWindow::chart() const
{
    // While a message is shown the view still holds the earlier chart, which must not pass for the
    // current one.
    return stack_->currentWidget() == view_ ? view_->chart() : nullptr;
}

bool ChartWindow::saveImage(const QString& path)
{
    // The format is given outright, so the file is a PNG whatever ending the path has.
    if (picture().save(path, "PNG"))
        return true;
    QMessageBox box(QMessageBox::Warning, windowTitle(), tr("The picture could not be written to %1.").arg(path),
                    QMessageBox::Ok, this);
    box.exec();
    return false;
}

void ChartWindow::setHeading(const QString& richText)
{
    heading_->setText(richText);
}

// Takes ownership of chart, which must be a new one and not the chart already shown, since that is
// deleted here.
void ChartWindow::showChart(QChart* chart, bool antialiased)
{
    view_->setRenderHint(QPainter::Antialiasing, antialiased);
    // The chart lies on the picture's own background, heading and chart one plain surface.
    chart->setBackgroundVisible(false);
    // setChart() hands the earlier chart back to the caller instead of deleting it, so it is
    // fetched before the exchange and deleted after, when the view no longer uses it.
    QChart* shown = view_->chart();
    view_->setChart(chart);
    delete shown;
    stack_->setCurrentWidget(view_);
}

// The earlier chart stays in the view, hidden, until the next showChart or the window's end.
void ChartWindow::showMessage(const QString& text)
{
    message_->setText(text);
    stack_->setCurrentWidget(message_);
}

void ChartWindow::chooseImageFile()
{
    QFileDialog dialog(this, tr("Save image"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilter(QStringLiteral("*.png"));
    // A name typed without an ending gets .png.
    dialog.setDefaultSuffix(QStringLiteral("png"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // The result can be dropped, as saveImage reports a failure to the user itself.
    saveImage(dialog.selectedFiles().constFirst());
}

void ChartWindow::copyImage()
{
    QApplication::clipboard()->setImage(picture());
}

}  // namespace lw
