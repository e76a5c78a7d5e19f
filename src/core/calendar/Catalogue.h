// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>

namespace velorim::calendar {

// The crews, at the positions of the crew tabs.
inline const QStringList& crewNames() {
    static const QStringList names{QStringLiteral("Ranní"),   QStringLiteral("Denní A"),
                                   QStringLiteral("Denní B"), QStringLiteral("Směna A"),
                                   QStringLiteral("Směna B"), QStringLiteral("Směna C"),
                                   QStringLiteral("Směna D"), QStringLiteral("Směna E")};
    return names;
}

// The hours of one sliding day off (KV): sliding time off is kept in hours
// and planned in whole days of this length.
inline constexpr int SlidingDayHours = 11;

// The morning crew, "Ranní", whose planner has rules of its own.
inline bool isMorningCrew(const QString& crew) {
    return crew == crewNames().front();
}

struct CrewPattern {
    const char* crew;    // UTF-8
    const char* pattern; // one character a day from the anchor date
};

struct CalendarType {
    const char* name;    // UTF-8 display name
    int cycle;           // days; 0 for a type without a rota
    const char* firm;    // firm name
    const char* sidebar; // caption of the menu side bar
    std::span<const CrewPattern> crews;
};

// Every rota starts on this Monday.
inline QDate rotaAnchor() {
    return QDate(2021, 1, 4);
}

// The 41 calendar types in the order of the type box.
std::span<const CalendarType> catalogue();
// The built-in types, then the registered custom rotas (CustomRotas.h).
QStringList calendarTypeNames();
const CalendarType* findCalendarType(const QString& name); // exact comparison
int calendarTypeIndex(const QString& name);                // -1 when unknown
// A built-in type or a registered custom rota.
bool isKnownCalendarType(const QString& name);

struct Rota {
    QDate anchor;
    int cycle = 0;
    QString pattern;
};
// The rota of a crew of a type, built-in or a registered custom one; none when
// the type has no pattern for the crew.
std::optional<Rota> rotaFor(const QString& type, const QString& crew);

// Groups of types that the totals treat alike; a custom rota is in the groups
// of the built-in type whose rules it follows.
bool isWeekdayType(const QString& type);
bool isSlidingDayType(const QString& type);
bool isLongDayType(const QString& type);
// The type of 24-hour shifts: its shift is as long as the settings' all-day
// hours, and its totals count those.
bool isAllDayType(const QString& type);
// The type whose crews work nights only: its sheet leaves out the day count.
bool isNightOnlyType(const QString& type);
// The planner lays these out in the shop's 26 columns a month…
bool isShopPlannerType(const QString& type);
// …and these in twelve-hour months of 18 columns: the long-day types, the
// 24-hour type and the shop type of twelve hours.
bool isTwelveHourPlannerType(const QString& type);

// Types the program treats in a way of their own, each decision by its
// predicate. These compare the name exactly, so a custom rota is none of them;
// pass rulesTypeOf(type) where a custom rota follows its rules.

// The type whose workers serve the mine-rescue duty: the rescue roster, its
// substitute days off and the "Záchranka" menus come with it, and its
// calendar settings file keeps the workers' names the roster shows.
QString rescueDutyType();
bool hasRescueDuty(const QString& type);

// The morning types have one crew each, taken whatever crew was chosen:
// "Ranní" for "Ranní směna", "Denní A" for "Ranní semitský". Empty for any
// other type.
QString forcedCrewOf(const QString& type);

// The type whose one crew (tab 1, "Denní A") the crew tabs and the "Směny"
// menu show under the type's own name.
QString typeNamingItsCrew();
bool namesItsCrew(const QString& type);

// Whether the crew works morning shifts only, so that its shift is as long as
// a morning shift: the morning crew of any type, and the crew of the type
// that names its crew. A custom rota follows its rules here.
bool worksMorningsOnly(const QString& type, const QString& crew);

} // namespace velorim::calendar
