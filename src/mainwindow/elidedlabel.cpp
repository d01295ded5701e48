#include "mainwindow/elidedlabel.h"

#include <QFontMetrics>
#include <QResizeEvent>

namespace lw {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent)
{
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void ElidedLabel::setFullText(const QString& text)
{
    fullText_ = text;
    setToolTip(text);
    setAccessibleName(text);
    updateGeometry();
    elide();
}

// The label asks for room for the whole text, and takes less when the bar has less.
QSize ElidedLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    return {fontMetrics().horizontalAdvance(fullText_) + contentsMargins().left() + contentsMargins().right(),
            hint.height()};
}

QSize ElidedLabel::minimumSizeHint() const
{
    return {fontMetrics().averageCharWidth() * 12, QLabel::minimumSizeHint().height()};
}

void ElidedLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    elide();
}

void ElidedLabel::elide()
{
    setText(fontMetrics().elidedText(fullText_, Qt::ElideMiddle, contentsRect().width()));
}

}  // namespace lw
