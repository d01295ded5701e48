#pragma once

#include <QDialog>
#include <QImage>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace lw {

// What both chart windows share: a heading, the chart or a message in its place, "Save image…"
// and Ctrl+C, which copy the heading and the chart as one picture, and "Close", Esc and Ctrl+W.
// A dialog without modality, so that assistive tools announce it as a window with its title and
// the window it was opened from keeps working.
class ChartWindow : public QDialog {
    Q_OBJECT
public:
    ChartWindow(const QString& title, QWidget* parent);

    // Sizes the window to fit the screen of anchor and places it beside anchor's window where the
    // screen has room for it, else where it covers the least of that window.
    void placeBeside(const QWidget& anchor);

    // The heading and the chart (or the message) as shown.
    QImage picture() const;
    // Writes the picture as PNG; a message tells the user when it cannot be written.
    bool saveImage(const QString& path);
    QChart* chart() const;

protected:
    void setHeading(const QString& richText);
    // The window takes chart and deletes the one it showed before. Lines want antialiasing; bars,
    // whose edges are straight, draw far quicker without it.
    void showChart(QChart* chart, bool antialiased);
    void showMessage(const QString& text);

private:
    void chooseImageFile();
    void copyImage();

    QWidget* picture_ = nullptr;
    QLabel* heading_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QChartView* view_ = nullptr;
    QLabel* message_ = nullptr;
    QPushButton* save_ = nullptr;
};

// Where a window of size goes beside anchor (both frames) within screen: to the right, to the
// left, below or above, the first side with room; else at the right edge of the screen, where it
// covers the least of anchor it can. size is first cut to the screen.
QRect PlaceBeside(QSize size, const QRect& anchor, const QRect& screen);
// Sizes window to fit the screen of anchor's window and moves it beside that window (PlaceBeside).
void PlaceWindowBeside(QWidget& window, const QWidget& anchor);

// The colours of the charts: every good lap, the best, and the out and in laps, muted.
QColor GoodLapColour();
QColor BestLapColour();
QColor SlowLapColour();

}  // namespace lw
