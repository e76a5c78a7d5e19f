// SPDX-License-Identifier: GPL-3.0-or-later
#include "Options.h"

#include "cli/Command.h"

#include <algorithm>
#include <climits>

namespace velorim::cli {

namespace {

// The number plain digits 0 to 9 give, INT_MAX at most; nothing for any
// other text.
std::optional<int> digitsValue(QStringView text) {
    // Empty text is refused, so "" never reads as 0.
    if (text.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        // Only ASCII 0 to 9 pass; a sign, space or other script ends the reading with nothing.
        if (c < u'0' || c > u'9') return std::nullopt;
        // Clamping at every step keeps the value at most INT_MAX, so value * 10 + 9 always fits in
        // qint64. "99999999999" reads as INT_MAX.
        value = std::min<qint64>(value * 10 + (c.unicode() - u'0'), INT_MAX);
    }
    return int(value);
}

} // namespace

void readOptions(const QStringList& args, std::initializer_list<FlagOption> flags,
                 std::initializer_list<ValueOption> values,
                 std::initializer_list<ListOption> lists) {
    // Starts at index 2, skipping the two arguments before the command's options. Flags are
    // matched first, then value and list options.
    for (int i = 2; i < args.size(); ++i) {
        const QString& a = args[i];
        const auto named = [&](const auto& option) { return a == QLatin1String(option.name); };
        if (const auto f = std::find_if(flags.begin(), flags.end(), named); f != flags.end()) {
            *f->flag = true;
            continue;
        }
        const auto v = std::find_if(values.begin(), values.end(), named);
        const auto l = std::find_if(lists.begin(), lists.end(), named);
        if (v == values.end() && l == lists.end())
            throw ArgumentError{QStringLiteral("Neznámý přepínač: %1").arg(a)};
        if (i + 1 >= args.size())
            throw ArgumentError{QStringLiteral("Chybí hodnota přepínače %1").arg(a)};
        // The next argument is taken as the value whatever it looks like, so "--rok --pdf" gives
        // the year text "--pdf". A value option given twice keeps the last value; a list option
        // keeps every value in order.
        const QString& value = args[++i];
        if (v != values.end())
            *v->value = value;
        else
            *l->values << value;
    }
}

int wholeNumber(const QString& text, int min, int max, const QString& refused,
                const QString& outOfRange) {
    const std::optional<int> value = digitsValue(text);
    if (!value) throw ArgumentError{refused};
    if (*value < min || *value > max)
        throw ArgumentError{outOfRange.isEmpty() ? refused : outOfRange};
    return *value;
}

int optionYear(const QString& text) {
    return wholeNumber(
        text, 1, 9999, QStringLiteral("Rok „%1“ není zapsán číslicemi 0 až 9.").arg(text),
        QStringLiteral("Rok %1 nelze zobrazit. Zadejte rok od 1 do 9999.").arg(text));
}

std::optional<QDate> optionDate(const QString& text) {
    const auto digits = [&](qsizetype from, qsizetype count) {
        return digitsValue(QStringView(text).mid(from, count)).value_or(-1);
    };
    // Anything but ten characters with dashes at positions 4 and 7 is refused. A part that is not
    // plain digits becomes -1, which makes the QDate invalid.
    if (text.size() != 10 || text[4] != u'-' || text[7] != u'-') return std::nullopt;
    const QDate date(digits(0, 4), digits(5, 2), digits(8, 2));
    // Refuses impossible dates such as 2023-02-29, and the year 0000.
    if (!date.isValid() || date.year() < 1) return std::nullopt;
    return date;
}

std::pair<int, int> optionYearRange(const QString& text) {
    // A range longer than this is a typing error rather than a wish.
    constexpr int maxYears = 100;
    // The search starts at index 1, so a leading minus is not taken as the split. "-5" then
    // reaches optionYear whole and is refused as not digits; for "2021-2023" the dash is found at
    // 4.
    const qsizetype dash = text.indexOf(u'-', 1);
    if (dash < 0) {
        const int year = optionYear(text);
        return {year, year};
    }
    const int from = optionYear(text.left(dash));
    const int to = optionYear(text.mid(dash + 1));
    if (to < from)
        throw ArgumentError{QStringLiteral("Rozsah let %1 končí dřív, než začíná.").arg(text)};
    // Both ends count, so 2000-2099 is 100 years and accepted, while 2000-2100 is refused.
    if (to - from + 1 > maxYears)
        throw ArgumentError{QStringLiteral("Rozsah let může mít nejvýš %1 let.").arg(maxYears)};
    return {from, to};
}

} // namespace velorim::cli
