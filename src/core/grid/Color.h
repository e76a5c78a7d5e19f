// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>

namespace velorim {

// Desktop element colours that stay symbolic until a cell is drawn or exported.
enum class SystemColor : std::uint8_t {
    MenuHilight,
    InfoBk,
    ThreeDLight,
    GradientActiveCaption,
    GradientInactiveCaption,
    InactiveBorder,
};

// A cell colour: nothing, a 24-bit value with red in the low byte (the form the
// settings files store), or a named system colour. Equality is exact.
class Color {
public:
    constexpr Color() = default;

    static constexpr Color none() { return Color(); }
    // Value in the stored form 0x00BBGGRR; bits above 24 are dropped.
    static constexpr Color fromBgr(std::uint32_t bgr) { return Color(Kind::Rgb, bgr & 0xFFFFFFu); }
    static constexpr Color rgb(int r, int g, int b) {
        return fromBgr(std::uint32_t(r & 0xFF) | std::uint32_t(g & 0xFF) << 8 |
                       std::uint32_t(b & 0xFF) << 16);
    }
    // "#RRGGBB" written as a number 0xRRGGBB, the way colours are quoted in text.
    static constexpr Color hex(std::uint32_t rrggbb) {
        return rgb(int(rrggbb >> 16), int(rrggbb >> 8), int(rrggbb));
    }
    static constexpr Color system(SystemColor s) { return Color(Kind::System, std::uint32_t(s)); }

    constexpr bool isNone() const { return kind_ == Kind::None; }
    constexpr bool isRgb() const { return kind_ == Kind::Rgb; }
    constexpr bool isSystem() const { return kind_ == Kind::System; }

    constexpr std::uint32_t bgr() const { return isRgb() ? value_ : 0; }
    constexpr int red() const { return int(bgr() & 0xFF); }
    constexpr int green() const { return int(bgr() >> 8 & 0xFF); }
    constexpr int blue() const { return int(bgr() >> 16 & 0xFF); }
    constexpr SystemColor systemColor() const { return SystemColor(value_); }

    // The classic desktop value of a system colour, used where no palette role fits.
    static Color classicDefault(SystemColor s);
    // Constant name of a system colour ("COLOR_MENUHILIGHT").
    static QString systemName(SystemColor s);

    // "#RRGGBB" upper case for a value, the constant name for a system colour,
    // an empty string for none.
    QString toText() const;

    friend constexpr bool operator==(const Color&, const Color&) = default;

private:
    enum class Kind : std::uint8_t { None, Rgb, System };
    constexpr Color(Kind k, std::uint32_t v) : kind_(k), value_(v) {}

    Kind kind_ = Kind::None;
    std::uint32_t value_ = 0;
};

namespace colors {
inline constexpr Color Yellow = Color::hex(0xFFFF00);
inline constexpr Color WeekendBlue = Color::hex(0xBFDBFF);
inline constexpr Color Red = Color::hex(0xFF0000);
inline constexpr Color White = Color::hex(0xFFFFFF);
inline constexpr Color Black = Color::hex(0x000000);
inline constexpr Color Blue = Color::hex(0x0000FF);
inline constexpr Color Lime = Color::hex(0x00FF00);
inline constexpr Color Grey = Color::hex(0xA0A0A4);
inline constexpr Color Silver = Color::hex(0xC0C0C0);
inline constexpr Color LightGrey = Color::hex(0xD1D1D1);
inline constexpr Color MenuHilight = Color::system(SystemColor::MenuHilight);
inline constexpr Color InfoBk = Color::system(SystemColor::InfoBk);
inline constexpr Color ThreeDLight = Color::system(SystemColor::ThreeDLight);
inline constexpr Color GradientActiveCaption = Color::system(SystemColor::GradientActiveCaption);
inline constexpr Color GradientInactiveCaption =
    Color::system(SystemColor::GradientInactiveCaption);
inline constexpr Color InactiveBorder = Color::system(SystemColor::InactiveBorder);
} // namespace colors

} // namespace velorim
