// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace velorim {

// A number as the sheets and messages write it: shortest decimal form with at
// most 15 significant digits, decimal comma, no thousands separators, no
// decimal part when whole ("1312,5", "2024").
QString numberText(double value);

// Nearest integer, halves to the even neighbour.
double roundHalfEven(double value);

} // namespace velorim
