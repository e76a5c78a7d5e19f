// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Color.h"

#include <QAbstractButton>

namespace velorim {

// A framed panel filled with a colour and captioned in its middle. It is a
// button, so it takes the keyboard focus and a click or the space bar.
class ColorPanel : public QAbstractButton {
    Q_OBJECT
public:
    explicit ColorPanel(const QString& caption, QWidget* parent = nullptr);

    Color color() const { return color_; }
    void setColor(Color color);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Color color_;
};

} // namespace velorim
