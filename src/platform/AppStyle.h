// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

namespace velorim {

// The application's style: the one Qt chose, except that the arrows of a
// tool bar's or menu bar's overflow button are drawn, not read from image
// files. Every menu bar builds that button when it is made, and reading its
// icon would load all image format plugins before the first window shows.
class AppStyle : public QProxyStyle {
public:
    explicit AppStyle(const QString& baseKey) : QProxyStyle(baseKey) {}

    QIcon standardIcon(StandardPixmap pixmap, const QStyleOption* option,
                       const QWidget* widget) const override;
};

// Puts AppStyle over the style Qt chose. Call once after the QApplication
// exists, before the first widget.
void installAppStyle();

} // namespace velorim
