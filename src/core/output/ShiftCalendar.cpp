// SPDX-License-Identifier: GPL-3.0-or-later
#include "ShiftCalendar.h"

#include "grid/NumberText.h"

#include <QCryptographicHash>

namespace velorim::output {

QString shiftCodeName(const QString& code) {
    struct Name {
        const char* code;
        const char* name; // UTF-8
    };
    static constexpr Name names[] = {
        {"R", "Ranní"},
        {"O", "Odpolední"},
        {"D", "Denní"},
        {"N", "Noční"},
        {"n", "Noční krátká"},
        {"A", "Celodenní"},
        {"B", "Celodenní"},
        {"C", "Celodenní"},
        {"SV", "Svátek"},
        {"DO", "Dovolená"},
        {"Do", "Zbytek dovolené"},
        {"KV", "Klouzavé volno"},
        {"Kv", "Zbytek klouzavého volna"},
        {"DK", "Zbytek dovolené a klouzavého volna"},
        {"NV", "Náhradní volno"},
        {"ZS", "Záchranka"},
    };
    for (const Name& n : names)
        if (code == QLatin1String(n.code)) return QString::fromUtf8(n.name);
    return QString();
}

QString shiftEventSummary(const QString& code) {
    const QString name = shiftCodeName(code);
    return name.isEmpty() ? code : name + QStringLiteral(" (") + code + QLatin1Char(')');
}

QString shiftEventUid(const QDate& date, const QString& type, const QString& crew) {
    // A separator no name contains keeps "ab"+"c" apart from "a"+"bc".
    const QByteArray key = type.toUtf8() + '\x1f' + crew.toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    return date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
           QString::fromLatin1(hash.left(8).toHex()) + QStringLiteral("@velorim");
}

QString shiftCalendarName(const QString& crew) {
    return QStringLiteral("Velorim - ") + crew;
}

QList<ShiftEvent> yearSheetEvents(const Grid& sheet, int year, const QString& type,
                                  const QString& crew, const calendar::ShiftHours& hours) {
    const QString typeAndCrew = type + QStringLiteral(", ") + crew;
    QList<ShiftEvent> events;
    for (int m = 1; m <= 12; ++m) {
        const int days = QDate(year, m, 1).daysInMonth();
        for (int c = 1; c <= 37; ++c) {
            if (!sheet.IsValid(c, calendar::shiftRow(m))) continue;
            bool ok = false;
            const int day = sheet.Cells(c, calendar::dayRow(m)).toInt(&ok);
            if (!ok || day < 1 || day > days) continue;
            const QString code = sheet.Cells(c, calendar::shiftRow(m)).trimmed();
            if (code.isEmpty()) continue;

            ShiftEvent e;
            e.date = QDate(year, m, day);
            e.code = code;
            e.summary = shiftEventSummary(code);
            const std::optional<double> h = calendar::hoursOfShift(hours, code);
            e.description = h ? QStringLiteral("Pracovní doba ") + numberText(*h) +
                                    QStringLiteral(" h\n") + typeAndCrew
                              : typeAndCrew;
            e.uid = shiftEventUid(e.date, type, crew);
            events << e;
        }
    }
    return events;
}

} // namespace velorim::output
