// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorPanel.h"

#include "CellPainter.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace velorim {

// StrongFocus lets the panel take focus by both Tab and click, so the space bar can press it.
ColorPanel::ColorPanel(const QString& caption, QWidget* parent) : QAbstractButton(parent) {
    setText(caption);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
}

void ColorPanel::setColor(Color color) {
    color_ = color;
    update();
}

QSize ColorPanel::sizeHint() const {
    const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
    // The caption gets 12 px on each side, with a minimum width of 96. Example: a 50 px caption
    // gives 96, a 100 px caption gives 124. The height is the caption's plus 28.
    return QSize(qMax(caption.width() + 24, 96), caption.height() + 28);
}

void ColorPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Shrunk by one pixel so that drawRect's 1 px frame falls inside the widget.
    const QRect r = rect().adjusted(0, 0, -1, -1);
    QColor fill = resolveColor(color_, palette());
    // A colour that resolves to nothing shows in the palette's button colour.
    if (!fill.isValid()) fill = palette().color(QPalette::Button);
    p.fillRect(r, fill);
    // A darker frame shows while the panel is held down.
    p.setPen(isDown() ? palette().color(QPalette::Dark) : palette().color(QPalette::Mid));
    p.drawRect(r);
    p.setPen(QColor(0, 0, 0));
    p.drawText(r, Qt::AlignCenter, text());
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        // The focus rectangle sits 3 px inside the frame.
        option.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
    }
}

} // namespace velorim
