// SPDX-License-Identifier: GPL-3.0-or-later
#include "ZoomToggle.h"

#include <QAbstractButton>
#include <QWidget>
#include <utility>

namespace velorim {

ZoomToggle::ZoomToggle(QWidget* window, QAbstractButton* button, DesignSize setDesignSize, Fit fit)
    : window_(window), button_(button), setDesignSize_(std::move(setDesignSize)),
      fit_(std::move(fit)) {
    button_->setText(ZoomInText);
}

// The branch follows the window's real state, not a stored flag. Maximising frees the size before
// showMaximized(). Restoring first returns the window to normal and only then fixes the design
// size. fit_ runs after either branch.
void ZoomToggle::toggle() {
    used_ = true;
    if (!window_->isMaximized()) {
        button_->setText(RestoreText);
        setDesignSize_(false);
        window_->showMaximized();
    } else {
        button_->setText(ZoomInText);
        window_->showNormal();
        setDesignSize_(true);
    }
    fit_();
}

} // namespace velorim
