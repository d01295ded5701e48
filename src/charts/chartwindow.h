#pragma once

#include <QImage>
#include <QWidget>

class QChart;
class QChartView;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace lw {

// What both chart windows share: a heading, the chart or a message in its place, "Save image…"
// and Ctrl+C, which copy the heading and the chart as one picture.
class ChartWindow : public QWidget {
    Q_OBJECT
public:
    ChartWindow(const QString& title, QWidget* parent);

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

// The colours of the charts: every good lap, and the best.
QColor GoodLapColour();
QColor BestLapColour();

}  // namespace lw
