// SPDX-License-Identifier: GPL-3.0-or-later
#include "AboutWidgets.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace velorim {

GradientPanel::GradientPanel(const QColor& from, const QColor& to, QWidget* parent)
    : QFrame(parent), from_(from), to_(to) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(3);
}

void GradientPanel::paintEvent(QPaintEvent* event) {
    {
        QPainter p(this);
        QLinearGradient g(rect().topLeft(), rect().bottomLeft());
        g.setColorAt(0, from_);
        g.setColorAt(1, to_);
        p.fillRect(rect(), g);
    }
    QFrame::paintEvent(event); // the bevel
}

ReflectionLabel::ReflectionLabel(const QString& text, int reflectionHeight, QWidget* parent)
    : QWidget(parent), text_(text), reflectionHeight_(reflectionHeight) {
    setAccessibleName(text);
}

QSize ReflectionLabel::sizeHint() const {
    const QFontMetrics m(font());
    return {m.horizontalAdvance(text_) + 8, m.height() + reflectionHeight_};
}

void ReflectionLabel::paintEvent(QPaintEvent*) {
    const QFontMetrics m(font());
    const qreal dpr = devicePixelRatioF();
    const int textHeight = m.height();

    // The caption drawn once into an image, then the image and its mirror.
    QImage caption(QSize(width(), textHeight) * dpr, QImage::Format_ARGB32_Premultiplied);
    caption.setDevicePixelRatio(dpr);
    caption.fill(Qt::transparent);
    {
        QPainter p(&caption);
        p.setFont(font());
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(0, 0, width(), textHeight), Qt::AlignCenter, text_);
    }
    QImage mirror = caption.mirrored(false, true);
    {
        QPainter p(&mirror);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        // The mirror's first rows are the space below the baseline.
        QLinearGradient fade(0, m.descent(), 0, m.descent() + reflectionHeight_);
        fade.setColorAt(0, QColor(0, 0, 0, 110));
        fade.setColorAt(1, QColor(0, 0, 0, 0));
        p.fillRect(QRect(0, 0, width(), textHeight), fade);
    }
    QPainter p(this);
    p.drawImage(QPoint(0, 0), caption);
    // The mirror meets the caption at its baseline, so the letters seem to
    // stand on a polished floor.
    const int baseline = m.ascent();
    p.setClipRect(QRect(0, baseline, width(), reflectionHeight_));
    p.drawImage(QPoint(0, baseline - m.descent()), mirror);
}

} // namespace velorim
