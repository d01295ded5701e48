#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace lw::test {

// While it lives, answers the next modal dialog of type Dialog from inside that dialog's event
// loop, as a person would. Should the dialog stay away for long, the test fails and every open
// window is closed, so that no test ever waits for a person.
template <typename Dialog>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<void(Dialog*)> answer) : answer_(std::move(answer))
    {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    ModalAnswer(const ModalAnswer&) = delete;
    ModalAnswer& operator=(const ModalAnswer&) = delete;

    bool answered() const { return answered_; }

private:
    void poll()
    {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            timer_.stop();
            answered_ = true;
            answer_(dialog);
            return;
        }
        if (++polls_ < MaxPolls)
            return;
        timer_.stop();
        ADD_FAILURE() << "the expected modal dialog did not appear";
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
    }

    static constexpr int MaxPolls = 2000;
    std::function<void(Dialog*)> answer_;
    QTimer timer_;
    int polls_ = 0;
    bool answered_ = false;
};

}  // namespace lw::test
