// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorSlotsFile.h"

#include "settings/AtomicFile.h"
#include "settings/IniFile.h"

#include <QFile>

namespace velorim::settings {

namespace {
// Larger than any 24-bit value, so parseColorSlots' range check rejects it on reading and the slot
// stays empty.
constexpr std::uint32_t EmptySlot = 0xFFFFFFFFu;

// Slot 0 is "ColorA", slot 15 "ColorP".
QByteArray slotName(int i) {
    return QByteArray("Color") + char('A' + i);
}
} // namespace

// Only slots A to D are filled; E to P stay empty.
ColorSlots defaultColorSlots() {
    ColorSlots colorSlots;
    const std::uint32_t quarters[] = {0xFFFFE5, 0xA8FFB9, 0x80FFFF, 0x84D1DF};
    for (int i = 0; i < 4; ++i)
        colorSlots[std::size_t(i)] = Color::fromBgr(quarters[i]);
    return colorSlots;
}

QByteArray colorSlotsText(const ColorSlots& colorSlots) {
    QByteArray text;
    for (int i = 0; i < 16; ++i) {
        const auto& slot = colorSlots[std::size_t(i)];
        // An empty slot or a colour that is not an RGB value is written as the EmptySlot marker;
        // rightJustified pads short values, so 0xE5 becomes "0000E5", while the marker keeps all
        // eight digits.
        const std::uint32_t value = slot && slot->isRgb() ? slot->bgr() : EmptySlot;
        text += slotName(i) + '=' + QByteArray::number(value, 16).rightJustified(6, '0').toUpper() +
                "\r\n";
    }
    return text;
}

ColorSlots parseColorSlots(const QByteArray& text) {
    ColorSlots colorSlots;
    // Splitting on '\n' and trimming also takes CR LF lines; names are compared without regard to
    // case, a repeated name overwrites the earlier slot, and a slot with no valid line stays empty
    // rather than taking a default.
    for (QByteArray line : text.split('\n')) {
        line = line.trimmed();
        const int eq = line.indexOf('=');
        if (eq < 0) continue;
        const QByteArray name = line.left(eq).trimmed().toLower();
        for (int i = 0; i < 16; ++i) {
            if (name != slotName(i).toLower()) continue;
            bool ok = false;
            const qulonglong value = line.mid(eq + 1).trimmed().toULongLong(&ok, 16);
            if (ok && value <= 0xFFFFFF)
                colorSlots[std::size_t(i)] = Color::fromBgr(std::uint32_t(value));
            break;
        }
    }
    return colorSlots;
}

ColorSlots readColorSlots() {
    QFile f(dataFilePath(ColorSlotsFileName));
    // A file that exists but cannot be opened also gives the defaults, while a readable file
    // without any valid line gives sixteen empty slots.
    if (!f.exists()) return defaultColorSlots();
    if (!f.open(QIODevice::ReadOnly)) return defaultColorSlots();
    return parseColorSlots(f.readAll());
}

void writeColorSlots(const ColorSlots& colorSlots) {
    writeFileAtomically(dataFilePath(ColorSlotsFileName), colorSlotsText(colorSlots));
}

} // namespace velorim::settings
