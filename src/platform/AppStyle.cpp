// SPDX-License-Identifier: GPL-3.0-or-later
#include "AppStyle.h"

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>

namespace velorim {

namespace {

// Two chevrons pointing right (or down), in the text colour of the palette.
class ChevronIcon : public QIconEngine {
public:
    explicit ChevronIcon(bool down) : down_(down) {}

    // Draws with the palette's WindowText colour, taking the Disabled group for a disabled icon.
    // Sizes are in units of an eighth of the shorter side: a 16-pixel rect gives unit 2, so the
    // chevrons span 10 by 8 pixels with a 1.5-pixel pen.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const QPalette palette = QApplication::palette();
        const QColor color = palette.color(
            mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active, QPalette::WindowText);
        const qreal side = std::min(rect.width(), rect.height());
        const qreal unit = side / 8.0;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The origin moves to the middle of the rect, so both chevrons are centred around it.
        painter->translate(rect.center() + QPointF(0.5, 0.5));
        // A quarter turn clockwise makes the right-pointing chevrons point down.
        if (down_) painter->rotate(90);
        QPainterPath path;
        for (const qreal x : {-2.5 * unit, 0.5 * unit}) {
            path.moveTo(x, -2 * unit);
            path.lineTo(x + 2 * unit, 0);
            path.lineTo(x, 2 * unit);
        }
        painter->setPen(QPen(color, std::max(1.0, unit * 0.75)));
        painter->drawPath(path);
        painter->restore();
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        // Starts transparent, so only the strokes show on the pixmap.
        QPixmap pm(size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        paint(&p, QRect(QPoint(0, 0), size), mode, state);
        return pm;
    }

    // A QIcon copies its engine through clone(), so each copy keeps the same direction.
    QIconEngine* clone() const override { return new ChevronIcon(down_); }

private:
    bool down_;
};

} // namespace

QIcon AppStyle::standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                             const QWidget* widget) const {
    // Only the two overflow arrows are drawn here; every other pixmap comes from the wrapped
    // style.
    if (pixmap == SP_ToolBarHorizontalExtensionButton) return QIcon(new ChevronIcon(false));
    if (pixmap == SP_ToolBarVerticalExtensionButton) return QIcon(new ChevronIcon(true));
    return QProxyStyle::standardIcon(pixmap, option, widget);
}

void installAppStyle() {
    // Wraps the style currently in use by its name; QApplication takes ownership of the new style.
    QApplication::setStyle(new AppStyle(QApplication::style()->name()));
}

} // namespace velorim
