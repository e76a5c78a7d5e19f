#include "Funds.h"

#include "UserError.h"
#include "grid/NumberText.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

#include <cmath>

namespace velorim::vacation {

namespace {

const QString Ranni = QStringLiteral("Ranní");

bool oneOf(const QString& name, std::initializer_list<const char16_t*> names) {
    for (const char16_t* n : names)
        if (name == QStringView(n)) return true;
    return false;
}

bool twelveHourType(const QString& t) {
    return oneOf(t, {u"Norvata", u"Celodenní", u"Cyklonky I", u"Cyklonky II", u"Čtyřdenky I",
                     u"Čtyřdenky II", u"Dvoudenky I", u"Dvoudenky II", u"Krátký - dlouhý denní",
                     u"Krátký - dlouhý noční", u"Krátký - Dlouhý střídačka",
                     u"Krátký - Dlouhý 14+14 I", u"Krátký - Dlouhý 14+14 II", u"Nepřetržitý 2-2",
                     u"Obdenky", u"Prodejna krátký - dlouhý", u"Signálky", u"Střílečky I",
                     u"Střílečky II"});
}

// Types whose shift is the long day shift.
bool dayShiftType(const QString& t) {
    return oneOf(t, {u"Norvata", u"Cyklonky I", u"Cyklonky II", u"Čtyřdenky I", u"Čtyřdenky II",
                     u"Dvoudenky I", u"Dvoudenky II", u"Krátký - dlouhý denní",
                     u"Krátký - dlouhý noční", u"Krátký - Dlouhý střídačka",
                     u"Krátký - Dlouhý 14+14 I", u"Krátký - Dlouhý 14+14 II", u"Nepřetržitý 2-2",
                     u"Obdenky", u"Signálky", u"Střílečky I", u"Střílečky II"});
}

} // namespace

PlannerGroup plannerGroup(const QString& calendarType, const QString& crew) {
    if (crew == Ranni) return PlannerGroup::Morning;
    if (calendarType == QStringView(u"Mini víkendy") ||
        calendarType == QStringView(u"Prodejna ranní - odpolední"))
        return PlannerGroup::Shop;
    if (twelveHourType(calendarType)) return PlannerGroup::TwelveHour;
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

double shiftLength(const QString& calendarType, const QString& crew,
                   const calendar::ShiftHours& hours) {
    double h = hours.morning;
    if (dayShiftType(calendarType)) h = hours.day;
    if (crew == Ranni || calendarType == QStringView(u"Ranní semitský")) h = hours.morning;
    if (calendarType == QStringView(u"Celodenní")) h = hours.allDay;
    return h;
}

double roundTo2(double x) {
    const double hundredfold = x * 100;
    if (!std::isfinite(hundredfold) || std::fabs(hundredfold) >= 4503599627370496.0) return x;
    return roundHalfEven(hundredfold) * 0.01;
}

VacationDays vacationDays(double fundHours, double shiftHours) {
    if (!(shiftHours > 0))
        throw UserError(
            QStringLiteral("Délka směny je 0 hodin: fond dovolené nelze přepočítat na dny. "
                           "Opravte pracovní dobu v nastavení kalendáře."));
    const double days = fundHours / shiftHours;
    return VacationDays{roundTo2(days), roundTo2(days - std::trunc(days))};
}

PlannerSettings readPlannerSettings(const QString& calendarType, int year, const QString& crew) {
    namespace cal = settings::cal;
    const IniFile ini(settings::calendarFilePath(calendarType, year));
    PlannerSettings s;
    s.fundHours = cal::vacationFund(crew).read(ini);
    s.workerName = cal::workerName(crew).read(ini);
    s.hours = calendar::readShiftHours(ini);
    s.slidingHours = cal::slidingHours(crew).read(ini);
    s.slidingOff = cal::useSliding.read(ini);
    return s;
}

} // namespace velorim::vacation
