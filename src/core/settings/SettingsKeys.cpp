// SPDX-License-Identifier: GPL-3.0-or-later
#include "SettingsKeys.h"

#include <cmath>

namespace velorim::settings {

double HoursKey::read(const IniFile& ini) const {
    const QString text = ini.readString(section, key, QString());
    // Text that IniFile::parseInteger accepts is returned as a whole number, before any decimal
    // handling.
    if (const auto whole = IniFile::parseInteger(text)) return *whole;
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : def;
}

QString HoursKey::defaultText() const {
    return QString::number(def);
}

QString globalFilePath() {
    return dataFilePath(GlobalFileName);
}

QString calendarFileName(const QString& calendarType, int year) {
    // The type goes through safeFileNamePart before use, and year 2024 gives "<part>-2024.dat".
    return safeFileNamePart(calendarType) + QLatin1Char('-') + QString::number(year) +
           QStringLiteral(".dat");
}

QString calendarFilePath(const QString& calendarType, int year) {
    return dataFilePath(calendarFileName(calendarType, year));
}

namespace cal {

IntKey builtInQuarterColor(int quarter) {
    // The default 1 means the built-in colour for that quarter.
    return IntKey{QStringLiteral("Kvartal"), QStringLiteral("Barva%1").arg(quarter), 1};
}

TextKey ownQuarterColor(int quarter) {
    // The index (quarter - 1) & 3 always falls in 0 to 3: quarter 1 picks the first default, and
    // quarter 5 wraps back to it.
    static const char* const defaults[] = {"$00FFFFE5", "$00A8FFB9", "$0080FFFF", "$0084D1DF"};
    return TextKey{QStringLiteral("Barvy"), QStringLiteral("Kvartál-%1").arg(quarter),
                   QString::fromLatin1(defaults[(quarter - 1) & 3])};
}

} // namespace cal

} // namespace velorim::settings
