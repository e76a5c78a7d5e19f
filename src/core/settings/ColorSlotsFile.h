// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "grid/Color.h"

#include <QString>
#include <array>
#include <optional>

namespace velorim::settings {

// The sixteen custom colours of the colour picker, slots A to P, kept in
// "Barvy.dat": plain lines "ColorA=FFFFE5" with the 00BBGGRR value in upper-case
// hexadecimal (at least six digits), "FFFFFFFF" for an empty slot, CR LF.
using ColorSlots = std::array<std::optional<Color>, 16>;

inline const QString ColorSlotsFileName = QStringLiteral("Barvy.dat");

// Slots A to D hold the four quarter colours until the file exists.
ColorSlots defaultColorSlots();
// The slots of the file in the working directory, or the defaults without it.
ColorSlots readColorSlots();
// Replaces the file; raises "Soubor <path> nelze uložit: <reason>" when refused.
void writeColorSlots(const ColorSlots& colorSlots);

// The file's text for the given slots, and the slots read from a text.
QByteArray colorSlotsText(const ColorSlots& colorSlots);
ColorSlots parseColorSlots(const QByteArray& text);

} // namespace velorim::settings
