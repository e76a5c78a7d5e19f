// SPDX-License-Identifier: GPL-3.0-or-later
#include "SideBarMenu.h"

#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace velorim {

namespace {
QString& sharedCaption() {
    static QString caption;
    return caption;
}
} // namespace

SideBarMenu::SideBarMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
    // The items start right of the band; QMenu lays out and hit-tests its
    // items inside the contents margins, so clicks land on the right item.
    setContentsMargins(BandWidth, 0, 0, 0);
}

void SideBarMenu::setCaption(const QString& caption) {
    sharedCaption() = caption;
}
QString SideBarMenu::caption() {
    return sharedCaption();
}

QRect SideBarMenu::bandRect() const {
    const int frame = style()->pixelMetric(QStyle::PM_MenuPanelWidth, nullptr, this);
    return QRect(frame, frame, BandWidth, height() - 2 * frame);
}

void SideBarMenu::paintEvent(QPaintEvent* event) {
    QMenu::paintEvent(event);
    const QRect band = bandRect();
    if (!event->rect().intersects(band)) return;

    QPainter p(this);
    // From the centre of the first pixel row to that of the last one.
    QLinearGradient g(0, band.top() + 0.5, 0, band.bottom() + 0.5);
    g.setColorAt(0, bandTopColor());
    g.setColorAt(1, bandBottomColor());
    p.fillRect(band, g);

    const QString& text = sharedCaption();
    if (text.isEmpty()) return;
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(captionColor());
    // Turned a quarter to the left, the band's height becomes the text's width.
    p.translate(band.left(), band.bottom() + 1);
    p.rotate(-90);
    p.drawText(QRect(0, 0, band.height(), band.width()), Qt::AlignCenter, text);
}

} // namespace velorim
