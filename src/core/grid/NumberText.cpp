// SPDX-License-Identifier: GPL-3.0-or-later
#include "NumberText.h"

#include <cmath>

namespace velorim {

QString numberText(double value) {
    // NaN and infinities are written as "0".
    if (!std::isfinite(value)) return QStringLiteral("0");
    if (value == 0) return QStringLiteral("0"); // also turns -0 into 0
    QString text = QString::number(value, 'g', 15);
    // The 'g' form switches to an exponent from 1e15 up and below 1e-4; then no decimals are
    // written, so 1e16 becomes "10000000000000000" and 0.00001 becomes "0".
    if (text.contains(QLatin1Char('e'))) text = QString::number(value, 'f', 0);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text;
}

double roundHalfEven(double value) {
    const double down = std::floor(value);
    const double diff = value - down;
    if (diff < 0.5) return down;
    if (diff > 0.5) return down + 1;
    // An exact half keeps the even neighbour: 2.5 gives 2, 3.5 gives 4, and -2.5 gives -2.
    return std::fmod(down, 2.0) == 0 ? down : down + 1;
}

} // namespace velorim
