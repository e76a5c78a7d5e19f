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
    // Codes are compared with letter case, so "N" and "n", "DO" and "Do", "KV" and "Kv" name
    // different shifts; an unknown code gives an empty name.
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
    // A known code adds its name: "R" gives "Ranní (R)", while an unknown code stays as the code
    // alone.
    return name.isEmpty() ? code : name + QStringLiteral(" (") + code + QLatin1Char(')');
}

QString shiftEventUid(const QDate& date, const QString& type, const QString& crew) {
    // A separator no name contains keeps "ab"+"c" apart from "a"+"bc".
    const QByteArray key = type.toUtf8() + '\x1f' + crew.toUtf8();
    // The date is kept out of the hash, so one type and crew share the hash part and each date
    // gives its own uid; exporting again gives the same uids.
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256);
    return date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') +
           QString::fromLatin1(hash.left(8).toHex()) + QStringLiteral("@velorim");
}

QString shiftCalendarName(const QString& crew) {
    return QStringLiteral("Velorim - ") + crew;
}

QString DayShift::name() const {
    if (isDayOff()) return QStringLiteral("volno");
    const QString words = shiftCodeName(code);
    return words.isEmpty() ? code : words;
}

QString DayShift::summary() const {
    // Days off give "volno" alone; other days give the summary with the code in brackets.
    return isDayOff() ? name() : shiftEventSummary(code);
}

std::optional<DayShift> sheetDayShift(const Grid& sheet, const QDate& date,
                                      const calendar::ShiftHours& hours) {
    const int column = calendar::dayColumn(date);
    const int month = date.month();
    // The column and the month's shift row must exist in the grid before any cell is read.
    if (!sheet.isValid(column, calendar::shiftRow(month))) return std::nullopt;
    // A sheet of another year, or none computed, has another day there.
    if (sheet.text(column, calendar::dayRow(month)) != QString::number(date.day()))
        return std::nullopt;
    DayShift day;
    day.date = date;
    day.weekday = sheet.text(column, 0);
    // Spaces around the code are removed before its hours are looked up.
    day.code = sheet.text(column, calendar::shiftRow(month)).trimmed();
    day.hours = calendar::hoursOfShift(hours, day.code);
    return day;
}

QList<ShiftEvent> yearSheetEvents(const Grid& sheet, int year, const QString& type,
                                  const QString& crew, const calendar::ShiftHours& hours) {
    const QString typeAndCrew = type + QStringLiteral(", ") + crew;
    QList<ShiftEvent> events;
    // Walks every date of the year; days the sheet lacks and days off give no event.
    for (QDate date(year, 1, 1); date.year() == year; date = date.addDays(1)) {
        const std::optional<DayShift> day = sheetDayShift(sheet, date, hours);
        if (!day || day->isDayOff()) continue;

        ShiftEvent e;
        e.date = date;
        e.code = day->code;
        e.summary = day->summary();
        // With hours the description is "Pracovní doba <hours> h", a line feed, then type and
        // crew; without hours it is type and crew alone.
        e.description = day->hours ? QStringLiteral("Pracovní doba ") + numberText(*day->hours) +
                                         QStringLiteral(" h\n") + typeAndCrew
                                   : typeAndCrew;
        e.uid = shiftEventUid(e.date, type, crew);
        events << e;
    }
    return events;
}

} // namespace velorim::output
