#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace lw {

// The status bar's part for a read of many logs: after a quarter of a second a progress bar and
// "Reading logs: 12,345 of 20,000"; once a load is cancelled, "Load cancelled".
class ReadProgress : public QWidget {
    Q_OBJECT
public:
    explicit ReadProgress(QWidget* parent = nullptr);

    // A read begins: what the last one said goes, the progress appears if it lasts.
    void begin();
    // done of total logs read; a total of 0 is not known yet.
    void setProgress(std::size_t done, std::size_t total);
    void end();
    void showCancelledLoad();

private:
    void appear();

    QLabel* text_;
    QProgressBar* bar_;
    QTimer* delay_;
};

}  // namespace lw
