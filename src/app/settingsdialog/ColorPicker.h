// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "settings/ColorSlotsFile.h"

#include <QColor>
#include <functional>
#include <optional>

class QWidget;

namespace velorim {

// The colour picker of the settings dialog: Qt's own colour dialog with its
// sixteen custom colours shown. `customColors` are the picker's slots on the
// way in and what the user left in them on the way out. Gives the chosen
// colour, or nothing when the user cancels.
using ColorPickFunction = std::function<std::optional<QColor>(
    QWidget* parent, const QColor& initial, settings::ColorSlots& customColors)>;

std::optional<QColor> pickColor(QWidget* parent, const QColor& initial,
                                settings::ColorSlots& customColors);

// Tests answer in place of the modal dialog; an empty function brings the
// dialog back.
void setColorPicker(ColorPickFunction picker);

} // namespace velorim
