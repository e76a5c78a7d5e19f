// SPDX-License-Identifier: GPL-3.0-or-later
#include "Color.h"

namespace velorim {

// Each value is written as 0xRRGGBB through hex; a SystemColor value outside the six cases falls
// out of the switch and reads as white.
Color Color::classicDefault(SystemColor s) {
    // The standard values of a classic desktop theme.
    switch (s) {
    case SystemColor::MenuHilight:
        return hex(0x3399FF);
    case SystemColor::InfoBk:
        return hex(0xFFFFE1);
    case SystemColor::ThreeDLight:
        return hex(0xE3E3E3);
    case SystemColor::GradientActiveCaption:
        return hex(0xB9D1EA);
    case SystemColor::GradientInactiveCaption:
        return hex(0xD7E4F2);
    case SystemColor::InactiveBorder:
        return hex(0xF4F7FC);
    }
    return hex(0xFFFFFF);
}

// A value outside the six cases gets an empty string, the same text toText gives for none.
QString Color::systemName(SystemColor s) {
    switch (s) {
    case SystemColor::MenuHilight:
        return QStringLiteral("COLOR_MENUHILIGHT");
    case SystemColor::InfoBk:
        return QStringLiteral("COLOR_INFOBK");
    case SystemColor::ThreeDLight:
        return QStringLiteral("COLOR_3DLIGHT");
    case SystemColor::GradientActiveCaption:
        return QStringLiteral("COLOR_GRADIENTACTIVECAPTION");
    case SystemColor::GradientInactiveCaption:
        return QStringLiteral("COLOR_GRADIENTINACTIVECAPTION");
    case SystemColor::InactiveBorder:
        return QStringLiteral("COLOR_INACTIVEBORDER");
    }
    return QString();
}

QString Color::toText() const {
    switch (kind_) {
    case Kind::None:
        return QString();
    case Kind::System:
        return systemName(systemColor());
    case Kind::Rgb:
        // Only an RGB value goes on to the formatting below.
        break;
    }
    // The stored red-in-low-byte value is reordered: rgb(0x12, 0x34, 0x56) holds 0x563412, and
    // this gives 0x123456.
    const std::uint32_t rrggbb =
        std::uint32_t(red()) << 16 | std::uint32_t(green()) << 8 | std::uint32_t(blue());
    // Width 6 with '0' padding keeps leading zero bytes (blue gives "#0000FF"), and toUpper
    // capitalises the a–f digits arg writes in lower case.
    return QStringLiteral("#%1").arg(rrggbb, 6, 16, QLatin1Char('0')).toUpper();
}

} // namespace velorim
