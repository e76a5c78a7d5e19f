// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColorText.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "settings/IniFile.h"

#include <array>
#include <cstdint>

namespace velorim {

namespace {

struct NamedColor {
    const char16_t* name;
    std::uint32_t bgr; // 00BBGGRR
};

// Looked up in order in both directions: the first entry with a matching value or name wins.
constexpr std::array<NamedColor, 20> NamedColors = {{
    {u"clBlack", 0x000000}, {u"clMaroon", 0x000080},     {u"clGreen", 0x008000},
    {u"clOlive", 0x008080}, {u"clNavy", 0x800000},       {u"clPurple", 0x800080},
    {u"clTeal", 0x808000},  {u"clGray", 0x808080},       {u"clSilver", 0xC0C0C0},
    {u"clRed", 0x0000FF},   {u"clLime", 0x00FF00},       {u"clYellow", 0x00FFFF},
    {u"clBlue", 0xFF0000},  {u"clFuchsia", 0xFF00FF},    {u"clAqua", 0xFFFF00},
    {u"clWhite", 0xFFFFFF}, {u"clMoneyGreen", 0xC0DCC0}, {u"clSkyBlue", 0xF0CAA6},
    {u"clCream", 0xF0FBFF}, {u"clMedGray", 0xA4A0A0},
}};

} // namespace

QString colorToString(Color c) {
    // Only values are stored; anything else counts as black.
    const std::uint32_t bgr = c.bgr();
    for (const NamedColor& named : NamedColors)
        if (named.bgr == bgr) return QString::fromUtf16(named.name);
    // A value absent from the table is written as "$" and eight digits, zero-padded: 0x00FFFFE5
    // gives "$00FFFFE5".
    return u'$' + QStringLiteral("%1").arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

Color stringToColor(const QString& text) {
    const QString t = text.trimmed();
    // Table names are tried before numbers, without regard to case, so "CLRED" reads as clRed.
    for (const NamedColor& named : NamedColors)
        if (QString::compare(t, QStringView(named.name), Qt::CaseInsensitive) == 0)
            return Color::fromBgr(named.bgr);
    // A number keeps its low 24 bits, the part a colour value has.
    if (const std::optional<int> value = IniFile::parseInteger(t))
        return Color::fromBgr(std::uint32_t(*value));
    // The message quotes the text as given, spaces included, not the trimmed one.
    throw UserError(notAnIntegerText(text));
}

} // namespace velorim
