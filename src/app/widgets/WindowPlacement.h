// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace velorim {

// A side window of fixed size with only the close button in its title bar,
// centred on the screen it opens on.
void placeFixed(QWidget* window, int width, int height);

// Centres a window on its screen's available area.
void centreOnScreen(QWidget* window);

} // namespace velorim
