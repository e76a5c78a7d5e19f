// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace velorim {

void placeFixed(QWidget* window, int width, int height) {
    // Customising the hints and naming only the title and close button leaves out the minimise and
    // maximise buttons.
    window->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setFixedSize(width, height);
    centreOnScreen(window);
}

void centreOnScreen(QWidget* window) {
    // Falls back to the primary screen; if no screen is found at all, the window stays where it
    // is.
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

} // namespace velorim
