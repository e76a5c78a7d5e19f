// SPDX-License-Identifier: GPL-3.0-or-later
#include "RescueFile.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "settings/IniFile.h"

#include <QDate>

namespace velorim::rescue {

// The year goes into the file name, so each year keeps its own file: 2021 gives
// "zachranka2021.dat", resolved through dataFilePath.
QString rescueFilePath(int year) {
    return dataFilePath(QStringLiteral("zachranka%1.dat").arg(year));
}

QString rescueSection(const QString& crew) {
    return QStringLiteral("Směna-") + crew;
}

QString turnKey(int n) {
    return QStringLiteral("Turnus-%1").arg(n);
}

// The file is opened once and Turnus-1 to Turnus-12 are read in order; an absent key yields an
// empty text, so the list always has TurnCount entries and index n-1 holds turn n.
QStringList readTurns(int year, const QString& crew) {
    const IniFile ini(rescueFilePath(year));
    const QString section = rescueSection(crew);
    QStringList turns;
    for (int n = 1; n <= TurnCount; ++n)
        turns << ini.readString(section, turnKey(n), QString());
    return turns;
}

int readSubstituteDays(int year, const QString& crew) {
    return IniFile(rescueFilePath(year)).readInteger(rescueSection(crew), NvKey, 0);
}

// A `turns` list shorter than TurnCount is padded with empty values and a longer one is cut at
// twelve; all entries, NV last, go to the file in a single Merge write of the crew's section.
void writeRoster(int year, const QString& crew, const QStringList& turns, int substituteDays) {
    QList<std::pair<QString, QString>> entries;
    for (int n = 1; n <= TurnCount; ++n)
        entries.append({turnKey(n), n <= turns.size() ? turns[n - 1] : QString()});
    entries.append({NvKey, QString::number(substituteDays)});
    IniFile ini(rescueFilePath(year));
    ini.writeSection(rescueSection(crew), entries, IniFile::SectionWrite::Merge);
}

namespace {

// Takes the two characters at `from`; a text too short for them yields fewer characters, and
// whatever parseInteger rejects is reported with exactly those characters.
int numberAt(const QString& text, int from) {
    const QString part = text.mid(from, 2);
    const std::optional<int> value = IniFile::parseInteger(part);
    if (!value) throw UserError(notAnIntegerText(part));
    return *value;
}

} // namespace

// Offsets 0 and 3 step over the dot at offset 2: "01.07.2021" gives day 1, month 7.
DayMonth turnStart(const QString& text) {
    return DayMonth{numberAt(text, 0), numberAt(text, 3)};
}

QList<DayMonth> turnDays(DayMonth start, int year) {
    QList<DayMonth> days;
    int day = start.day;
    int month = start.month;
    // The month is checked first because it is used to build QDate(year, month, 1) for the month
    // length below.
    if (month < 1 || month > 12) return days;
    for (int i = 0; i < 7; ++i) {
        // Past the month's end the month advances and `day` becomes 1 - i, so day + i is 1 on that
        // step: from 29 April the turn runs 29, 30 April, then 1 to 5 May. From 28 December only
        // 28 to 31 are returned, because month 13 breaks the loop.
        if (day + i > QDate(year, month, 1).daysInMonth()) {
            ++month;
            day = 1 - i;
            if (month > 12) break;
        }
        days.append(DayMonth{day + i, month});
    }
    return days;
}

} // namespace velorim::rescue
