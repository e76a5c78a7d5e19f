// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

class QAbstractButton;
class QWidget;

namespace velorim {

// The zoom button of a window that keeps a fixed design size: pressed, it
// maximises the window and lets it grow, and its text becomes "Původní
// zobrazení"; pressed again, it brings the window back to its design size and
// reads "Zvětšit zobrazení". The window fixes or frees its size in
// `setDesignSize` and fits its content to the new size in `fit`, which runs
// after every press.
class ZoomToggle {
public:
    using DesignSize = std::function<void(bool fixed)>;
    using Fit = std::function<void()>;

    static inline const QString ZoomInText = QStringLiteral("Zvětšit zobrazení");
    static inline const QString RestoreText = QStringLiteral("Původní zobrazení");

    // Gives the button its first text.
    ZoomToggle(QWidget* window, QAbstractButton* button, DesignSize setDesignSize, Fit fit);

    void toggle();
    // Whether the button has been pressed since the window opened.
    bool used() const { return used_; }

private:
    QWidget* window_;
    QAbstractButton* button_;
    DesignSize setDesignSize_;
    Fit fit_;
    bool used_ = false;
};

} // namespace velorim
