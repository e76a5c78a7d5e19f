// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorPicker.h"

#include <QColorDialog>

namespace velorim {

namespace {

ColorPickFunction& replacement() {
    static ColorPickFunction f;
    return f;
}

// An empty slot shows as white, the colour dialog's own empty slot.
const QColor EmptySlot{0xFF, 0xFF, 0xFF};

std::optional<QColor> runColorDialog(QWidget* parent, const QColor& initial,
                                     settings::ColorSlots& customColors) {
    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        const auto& slot = customColors[std::size_t(i)];
        QColorDialog::setCustomColor(i, slot ? QColor(slot->red(), slot->green(), slot->blue())
                                             : EmptySlot);
    }
    // Qt's own dialog: the desktop's may have no custom colours to show.
    QColorDialog dialog(initial, parent);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;

    for (int i = 0; i < QColorDialog::customCount(); ++i) {
        auto& slot = customColors[std::size_t(i)];
        const QColor c = QColorDialog::customColor(i);
        // A slot left empty stays empty; one the user filled takes its colour.
        if (!slot && c == EmptySlot) continue;
        slot = Color::rgb(c.red(), c.green(), c.blue());
    }
    const QColor chosen = dialog.selectedColor();
    return chosen.isValid() ? std::optional<QColor>(chosen) : std::nullopt;
}

} // namespace

std::optional<QColor> pickColor(QWidget* parent, const QColor& initial,
                                settings::ColorSlots& customColors) {
    if (replacement()) return replacement()(parent, initial, customColors);
    return runColorDialog(parent, initial, customColors);
}

void setColorPicker(ColorPickFunction picker) {
    replacement() = std::move(picker);
}

} // namespace velorim
