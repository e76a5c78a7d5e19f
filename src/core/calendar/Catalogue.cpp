// SPDX-License-Identifier: GPL-3.0-or-later
#include "Catalogue.h"

#include "CustomRotas.h"

#include <algorithm>

namespace velorim::calendar {

// Built-in names come first in catalogue order, so for them a position in this list equals
// calendarTypeIndex; the custom rotas follow in customRotas() order.
QStringList calendarTypeNames() {
    QStringList names;
    for (const CalendarType& t : catalogue())
        names << QString::fromUtf8(t.name);
    for (const CustomRota& r : customRotas())
        names << r.name;
    return names;
}

const CalendarType* findCalendarType(const QString& name) {
    const int i = calendarTypeIndex(name);
    return i < 0 ? nullptr : &catalogue()[std::size_t(i)];
}

int calendarTypeIndex(const QString& name) {
    const auto all = catalogue();
    const QByteArray utf8 = name.toUtf8();
    // The UTF-8 bytes are compared exactly and case-sensitively. The first match wins, so a later
    // row with the same name could never be found.
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const CalendarType& t) { return utf8 == t.name; });
    return it == all.end() ? -1 : int(it - all.begin());
}

bool isKnownCalendarType(const QString& name) {
    return calendarTypeIndex(name) >= 0 || findCustomRota(name) != nullptr;
}

std::optional<Rota> rotaFor(const QString& type, const QString& crew) {
    const CalendarType* t = findCalendarType(type);
    // Custom rotas are tried only for names the catalogue lacks, so a custom rota cannot shadow a
    // built-in type. It also brings its own anchor, while every built-in type gets rotaAnchor().
    if (!t) {
        if (const CustomRota* custom = findCustomRota(type)) {
            for (const auto& [c, pattern] : custom->patterns)
                if (c == crew) return Rota{custom->anchor, custom->cycle, pattern};
        }
        return std::nullopt;
    }
    // A type with cycle 0, such as "Ranní směna", has no rota for any crew.
    if (t->cycle <= 0) return std::nullopt;
    const QByteArray utf8 = crew.toUtf8();
    for (const CrewPattern& p : t->crews) {
        if (utf8 == p.crew) return Rota{rotaAnchor(), t->cycle, QString::fromUtf8(p.pattern)};
    }
    return std::nullopt;
}

namespace {
// The lists here must spell the catalogue's names byte for byte, or the type silently falls out of
// the group.
bool inList(const QString& type, std::initializer_list<const char*> names) {
    const QByteArray utf8 = type.toUtf8();
    return std::any_of(names.begin(), names.end(), [&](const char* n) { return utf8 == n; });
}
} // namespace

bool isWeekdayType(const QString& type) {
    return inList(rulesTypeOf(type),
                  {"Zidoz ever AR", "Zirod Urereruz", "Dvousměnný", "Ranní směna", "Ranní semitský",
                   "Třísměnný týdenní I", "Třísměnný týdenní II", "Třísměnný půlený"});
}

bool isSlidingDayType(const QString& type) {
    return inList(rulesTypeOf(type),
                  {"Norvata", "Cyklonky I", "Cyklonky II", "Čtyřdenky I", "Čtyřdenky II",
                   "Dvoudenky I", "Dvoudenky II", "Krátký - dlouhý denní", "Krátký - dlouhý noční",
                   "Krátký - Dlouhý střídačka", "Krátký - Dlouhý 14+14 I",
                   "Krátký - Dlouhý 14+14 II", "Nepřetržitý 2-2", "Obdenky", "Střílečky I",
                   "Střílečky II"});
}

bool isLongDayType(const QString& type) {
    // "Obdenky" is, for example, both sliding-day and long-day, while "Signálky" is long-day only.
    return isSlidingDayType(type) || rulesTypeOf(type) == QStringLiteral("Signálky");
}

bool isAllDayType(const QString& type) {
    return rulesTypeOf(type) == QStringLiteral("Celodenní");
}

bool isNightOnlyType(const QString& type) {
    return rulesTypeOf(type) == QStringLiteral("Krátký - dlouhý noční");
}

bool isShopPlannerType(const QString& type) {
    return inList(rulesTypeOf(type), {"Mini víkendy", "Prodejna ranní - odpolední"});
}

bool isTwelveHourPlannerType(const QString& type) {
    return isLongDayType(type) || isAllDayType(type) ||
           rulesTypeOf(type) == QStringLiteral("Prodejna krátký - dlouhý");
}

QString rescueDutyType() {
    return QStringLiteral("Norvata");
}

bool hasRescueDuty(const QString& type) {
    return type == rescueDutyType();
}

QString forcedCrewOf(const QString& type) {
    // "Ranní směna" takes tab 0, and the type naming its crew takes tab 1. This matches the data,
    // where "Ranní semitský" has a single pattern, for "Denní A".
    if (type == QStringLiteral("Ranní směna")) return crewNames().front();
    if (namesItsCrew(type)) return crewNames()[1];
    return QString();
}

QString typeNamingItsCrew() {
    return QStringLiteral("Ranní semitský");
}

bool namesItsCrew(const QString& type) {
    return type == typeNamingItsCrew();
}

bool worksMorningsOnly(const QString& type, const QString& crew) {
    // Only the type goes through rulesTypeOf. The crew is compared as given, so "Ranní" works
    // mornings only under every type, built-in or custom.
    return isMorningCrew(crew) || namesItsCrew(rulesTypeOf(type));
}

} // namespace velorim::calendar
