// SPDX-License-Identifier: GPL-3.0-or-later
#include "Holidays.h"

#include <algorithm>

namespace velorim::calendar {

// Computes the Gregorian Easter Sunday for a year and, from it, the list of the year's Czech
// public holidays. easterSunday places the paschal full moon as a day counted from 1 March, then
// moves on to the next Sunday. publicHolidays adds Good Friday and Easter Monday around that
// Sunday to the fixed-date holidays and returns the list sorted by date.
QDate easterSunday(int year) {
    // The epact method for the Gregorian calendar; integer division and
    // remainder truncate toward zero.
    const int golden = year % 19 + 1;
    const int century = year / 100 + 1;
    const int correction1 = (3 * century) / 4 - 12;
    const int correction2 = (8 * century + 5) / 25 - 5;
    const int sunday = (5 * year) / 4 - correction1 - 10;
    int epact = (11 * golden + 20 + correction2 - correction1) % 30;
    // Epact 24 always, and epact 25 when golden exceeds 11, are raised by one, which moves n one
    // day earlier.
    if ((epact == 25 && golden > 11) || epact == 24) ++epact;
    int n = 44 - epact;
    // A full-moon day before 21 March is moved one 30-day lunar month later.
    if (n < 21) n += 30;
    // Adds 1 to 7 days, so a full moon that falls on a Sunday still moves a week. For 2024: golden
    // 11, century 21, corrections 3 and 1, sunday 2517, epact 19, n 25, and then 25 + 7 − 1 gives
    // 31, which is 31 March.
    n = n + 7 - ((sunday + n) % 7);
    // n-th of March, running on into April
    return QDate(year, 3, 1).addDays(n - 1);
}

std::vector<Holiday> publicHolidays(int year) {
    const QDate easter = easterSunday(year);
    // Fixed-date holidays are built from a month and day in the requested year.
    const auto h = [year](int m, int d, const char* title, const char* text) {
        return Holiday{QDate(year, m, d), QString::fromUtf8(title), QString::fromUtf8(text)};
    };
    std::vector<Holiday> list{
        h(1, 1, "Nový Rok", "Den obnovy samostatného českého státu 1.1.1993"),
        Holiday{easter.addDays(-2), QStringLiteral("Velký pátek"), QStringLiteral("  ")},
        Holiday{easter.addDays(1), QStringLiteral("Velikonoční pondělí"), QStringLiteral("  ")},
        h(5, 1, "První Máj", "Svátek práce"),
        h(5, 8, "Den vítězství", " "),
        h(7, 5, "Cyril a Metoděj", "Den slovanských věrozvěstů"),
        h(7, 6, "Jan Hus", "Den upálení mistra Jana Husa"),
        h(9, 28, "Svátek", "Den české státnosti"),
        h(10, 28, "Vznik ČR", "Den vzniku samostatného československého státu 1918"),
        h(11, 17, "17. listopad", "Den boje za svobodu a demokracii"),
        h(12, 24, "Vánoce", "Štědrý den"),
        h(12, 25, "Vánoce", "1. svátek vánoční"),
        h(12, 26, "Vánoce", "2. svátek vánoční"),
    };
    // The Easter-based dates are listed second and third but can fall in March or April, so the
    // list is sorted. The stable sort keeps the listed order for equal dates.
    std::stable_sort(list.begin(), list.end(),
                     [](const Holiday& a, const Holiday& b) { return a.date < b.date; });
    return list;
}

} // namespace velorim::calendar
