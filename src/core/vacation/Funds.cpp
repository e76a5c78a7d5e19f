// SPDX-License-Identifier: GPL-3.0-or-later
#include "Funds.h"

#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/CustomRotas.h"
#include "grid/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <cmath>

namespace velorim::vacation {

PlannerGroup plannerGroup(const QString& type, const QString& crew) {
    // The morning test comes first and uses only the crew, whatever the calendar type.
    if (calendar::isMorningCrew(crew)) return PlannerGroup::Morning;
    // The shop and twelve-hour tests look at the rules type derived from the given type, not at
    // the given type itself.
    const QString calendarType = calendar::rulesTypeOf(type);
    if (calendar::isShopPlannerType(calendarType)) return PlannerGroup::Shop;
    if (calendar::isTwelveHourPlannerType(calendarType)) return PlannerGroup::TwelveHour;
    return PlannerGroup::EightHour;
}

int dayColumns(PlannerGroup group) {
    switch (group) {
    case PlannerGroup::Shop:
        return 26;
    case PlannerGroup::TwelveHour:
        return 18;
    default:
        return 24;
    }
}

double shiftLength(const QString& type, const QString& crew, const calendar::ShiftHours& hours) {
    // Each later test overrides the earlier ones: all-day beats morning-only, which beats
    // long-day. For example, a long-day type with a morning-only crew gets hours.morning.
    const QString calendarType = calendar::rulesTypeOf(type);
    double h = hours.morning;
    if (calendar::isLongDayType(calendarType)) h = hours.day;
    // Unlike the other tests, this one receives the type as given, together with the crew.
    if (calendar::worksMorningsOnly(type, crew)) h = hours.morning;
    if (calendar::isAllDayType(calendarType)) h = hours.allDay;
    return h;
}

double roundTo2(double x) {
    const double hundredfold = x * 100;
    // 4503599627370496 is 2^52: from there on doubles hold no fraction, so rounding could only
    // lose precision. Infinite or NaN values come back unchanged.
    if (!std::isfinite(hundredfold) || std::fabs(hundredfold) >= 4503599627370496.0) return x;
    return roundHalfEven(hundredfold) * 0.01;
}

VacationDays vacationDays(double fundHours, double shiftHours) {
    // Written as !(x > 0) so that a NaN shift length is refused too.
    if (!(shiftHours > 0))
        throw UserError(
            QStringLiteral("Délka směny je 0 hodin: fond dovolené nelze přepočítat na dny. "
                           "Opravte pracovní dobu v nastavení kalendáře."));
    const double days = fundHours / shiftHours;
    // Example: fund 225 and shift 8 give 28.125. Its hundredfold 2812.5 rounds half-even to 2812,
    // so days is 28.12, and the fraction 0.125 becomes rest 0.12.
    return VacationDays{roundTo2(days), roundTo2(days - std::trunc(days))};
}

PlannerSettings readPlannerSettings(const QString& calendarType, int year, const QString& crew) {
    namespace cal = settings::cal;
    const IniFile ini(settings::calendarFilePath(calendarType, year));
    PlannerSettings s;
    // Read here as an integer setting, whereas the export sheet reads the same fund as text that
    // may hold a comma decimal.
    s.fundHours = cal::vacationFund(crew).read(ini);
    s.workerName = cal::workerName(crew).read(ini);
    s.hours = calendar::readShiftHours(ini);
    s.slidingHours = cal::slidingHours(crew).read(ini);
    s.slidingOff = cal::useSliding.read(ini);
    return s;
}

} // namespace velorim::vacation
