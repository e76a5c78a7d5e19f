// SPDX-License-Identifier: GPL-3.0-or-later
// The rota of the chosen type and crew laid over the year, and the totals.
#include "YearSheet.h"
#include "calendar/CustomRotas.h"

#include "grid/NumberText.h"
#include "settings/SettingsKeys.h"

#include <QDate>
#include <array>
#include <cmath>

namespace velorim::calendar {

namespace {

// The Saturday and Sunday columns of the five weeks, the same as the heading's weekend columns.
constexpr std::array<int, 10> weekendCols{6, 7, 13, 14, 20, 21, 27, 28, 34, 35};

bool isWeekendCol(int c) {
    return std::find(weekendCols.begin(), weekendCols.end(), c) != weekendCols.end();
}

// Light blue under the weekend days of a shift row; only the start colour of
// the background changes.
void shadeWeekends(Grid& g, int dayRowIndex, int shiftRowIndex) {
    // Columns 7 to 28 always hold a day. Columns 6, 34 and 35 are shaded only when the day row
    // shows a number there.
    for (int c : {7, 13, 14, 20, 21, 27, 28})
        g.color(c, shiftRowIndex) = colors::WeekendBlue;
    for (int c : {6, 34, 35})
        if (!g.text(c, dayRowIndex).isEmpty()) g.color(c, shiftRowIndex) = colors::WeekendBlue;
}

void markPaidHoliday(Grid& g, int c, int s) {
    g.text(c, s) = QStringLiteral("SV");
    g.color(c, s) = colors::White;
    g.colorTo(c, s) = colors::White;
    g.fontColor(c, s) = colors::Red;
    g.fontStyle(c, s) = FontStyle::Bold;
}

void setBoldNumber(Grid& g, int c, int r, int value) {
    g.text(c, r) = QString::number(value);
    g.fontStyle(c, r) = FontStyle::Bold;
}

} // namespace

void writeShift(Grid& g, int c, int s, QChar ch) {
    // Lower-case r and o become R and O, and '-' becomes a blank free day. Any other character is
    // written as given, so n stays lower case as the short night.
    QString text(ch);
    if (ch == QLatin1Char('r'))
        text = QStringLiteral("R");
    else if (ch == QLatin1Char('o'))
        text = QStringLiteral("O");
    else if (ch == QLatin1Char('-'))
        text = QStringLiteral(" ");
    g.text(c, s) = text;

    // text always has one character here. A character not listed below leaves the cell's earlier
    // colours.
    const QChar t = text.at(0);
    if (t == QLatin1Char('R')) {
        g.color(c, s) = colors::White;
        g.colorTo(c, s) = colors::Lime;
    } else if (t == QLatin1Char('A') || t == QLatin1Char('B') || t == QLatin1Char('C')) {
        g.color(c, s) = colors::MenuHilight;
        g.colorTo(c, s) = colors::Grey;
        g.fontColor(c, s) = colors::White;
        g.fontStyle(c, s) = FontStyle::Bold;
    } else if (t == QLatin1Char('D') || t == QLatin1Char('O')) {
        g.color(c, s) = colors::White;
        g.colorTo(c, s) = colors::MenuHilight;
    } else if (t == QLatin1Char('N') || t == QLatin1Char('n')) {
        g.color(c, s) = colors::White;
        g.colorTo(c, s) = colors::Grey;
        if (t == QLatin1Char('n')) g.fontStyle(c, s) = FontStyle::Bold;
    }
}

namespace {

struct MonthCounts {
    // shifts() counts worked shifts only; holidays and paidHolidays are tallied apart.
    int morning = 0, afternoon = 0, day = 0, night = 0, shortNight = 0, allDay = 0;
    int holidays = 0, paidHolidays = 0;
    int shifts() const { return morning + day + allDay + afternoon + shortNight + night; }
};

// The morning crew works every working weekday, whatever the type.
void fillMorningCrew(Grid& g, YearTotals& t) {
    for (int m = 1; m <= 12; ++m) {
        const int d = dayRow(m), s = shiftRow(m);
        MonthCounts k;
        // Shading comes first, so weekend cells of the weekday-only morning crew stay blank with
        // just the blue start colour.
        shadeWeekends(g, d, s);
        for (int c = 1; c <= 37; ++c) {
            // The day cell's colour from fillDays decides. Red is a holiday, and yellow is a
            // working weekday because weekends were turned blue. A weekday holiday becomes a paid
            // SV instead of a shift.
            if (g.color(c, d) == colors::Red) {
                ++k.holidays;
                if (!isWeekendCol(c)) {
                    g.text(c, s) = QStringLiteral("SV");
                    g.fontStyle(c, s) = FontStyle::Bold;
                    g.fontColor(c, s) = colors::Red;
                }
            } else if (g.color(c, d) == colors::Yellow) {
                g.text(c, s) = QStringLiteral("R");
            }
            if (g.text(c, s) == QLatin1String("R"))
                ++k.morning;
            else if (g.text(c, s) == QLatin1String("SV"))
                ++k.paidHolidays;
        }
        t.morningShifts += k.morning;
        t.paidHolidays += k.paidHolidays;
        // Column 38 gets the morning count, 41 the month's total in bold, and 42 the paid holidays
        // in red. On the day row, column 42 counts all holidays, weekend ones too.
        g.text(38, s) = QString::number(k.morning);
        setBoldNumber(g, 41, s, k.morning);
        if (k.paidHolidays > 0) {
            setBoldNumber(g, 42, s, k.paidHolidays);
            g.fontColor(42, s) = colors::Red;
        }
        if (k.holidays > 0) {
            setBoldNumber(g, 42, d, k.holidays);
            g.color(42, d) = colors::WeekendBlue;
        }
        // Only the R heading stays; the O and N headings from layOutSheet are removed.
        g.text(38, d) = QStringLiteral("R");
        g.text(39, d).clear();
        g.text(40, d).clear();
    }
    // Paid holidays are not shifts; fillShifts adds them when it works out the hours.
    t.shifts = t.morningShifts;
}

void writeMonthColumns(Grid& g, int d, int s, const MonthCounts& k, bool nightOnlyType) {
    if (k.holidays > 0) {
        setBoldNumber(g, 42, d, k.holidays);
        g.color(42, d) = colors::WeekendBlue;
    }
    // Column 38 takes the morning, then day, then all-day counts, each nonzero one replacing the
    // last. It ends with morning plus day when both are nonzero, so 3 mornings and 10 day shifts
    // show 13.
    if (k.morning > 0) {
        g.text(38, s) = QString::number(k.morning);
        g.text(38, d) = QStringLiteral("R");
    }
    if (k.day > 0) g.text(38, s) = QString::number(k.day);
    if (k.allDay > 0) {
        g.text(38, s) = QString::number(k.allDay);
        g.text(39, d).clear();
        g.text(40, d).clear();
    }
    if (k.morning > 0 && k.day > 0) g.text(38, s) = QString::number(k.morning + k.day);

    if (k.afternoon > 0) g.text(39, s) = QString::number(k.afternoon);
    // The O heading shows only in a month with afternoons; otherwise it is emptied.
    g.text(39, d) = k.afternoon != 0 ? QStringLiteral("O") : QString();

    if (k.shortNight > 0) g.text(40, s) = QString::number(k.shortNight);
    if (k.night > 0) g.text(40, s) = QString::number(k.night);
    // 4 short nights and 6 twelve-hour nights show 10; one kind alone shows its own count.
    if (k.shortNight > 0 && k.night > 0) g.text(40, s) = QString::number(k.shortNight + k.night);
    g.text(40, d) = (k.shortNight > 0 || k.night > 0) ? QStringLiteral("N") : QString();

    if (nightOnlyType) g.text(38, d).clear();
    if (k.paidHolidays > 0) {
        setBoldNumber(g, 42, s, k.paidHolidays);
        g.fontColor(42, s) = colors::Red;
    }
    setBoldNumber(g, 41, s, k.shifts());
}

// Every other crew follows its pattern, laid over the calendar from the anchor.
void fillPattern(Grid& g, const SheetRequest& req, const Rota& rota, YearTotals& t) {
    const QString type = rulesTypeOf(req.calendarType);
    const bool weekdayType = isWeekdayType(type);
    const bool semitsky = namesItsCrew(type);
    const bool nightOnly = isNightOnlyType(type);
    const int cycle = rota.cycle;

    // Days from the anchor to 1 January, negative when the anchor is later. The double modulo
    // keeps the start in 0 to cycle - 1: offset -3 with cycle 10 gives 7, so 1 January takes
    // pattern character 7. The cycle must be at least 1 and the pattern at least cycle characters
    // long.
    const qint64 offset = rota.anchor.daysTo(QDate(req.year, 1, 1));
    int rotaDay = int(((offset % cycle) + cycle) % cycle);

    for (int m = 1; m <= 12; ++m) {
        const int d = dayRow(m), s = shiftRow(m);
        MonthCounts k;
        const QDate first(req.year, m, 1);
        const int w = first.dayOfWeek();
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            // Same column as dayColumn: the month's first weekday, with Monday as 1, plus day - 1.
            const int c = w + day - 1;
            // rotaDay runs from 1 to cycle and carries across month ends. Pattern character
            // rotaDay - 1 is today's, and rotaDay wraps to 0 once it reaches cycle.
            ++rotaDay;
            writeShift(g, c, s, rota.pattern.at(rotaDay - 1));
            const bool holiday = g.color(c, d) == colors::Red;

            if (weekdayType) {
                // Shading follows writeShift, which resets the start colour for shift letters.
                // Re-shading on every day leaves each weekend day cell of the month with the blue
                // start colour once the last day is written.
                shadeWeekends(g, d, s);
                // A shift on a weekday holiday is replaced by a paid SV; weekend holidays keep
                // their shift.
                if (holiday && !isWeekendCol(c)) markPaidHoliday(g, c, s);
            }
            if (semitsky) {
                // Runs on every day after that day's writeShift, so these fixed columns end
                // cleared or marked SV whichever day writes them.
                if (g.color(5, d) == colors::Red) g.text(5, s).clear();
                if (g.color(26, d) == colors::Red) g.text(26, s).clear();
                if (g.color(28, d) == colors::Red) markPaidHoliday(g, 28, s);
                if (g.text(c, s) == QLatin1String("SV")) ++k.paidHolidays;
            }

            const QString& text = g.text(c, s);
            // Only one-character texts can count. A blank free day, SV and any letter outside
            // RABCDONn are not worked shifts.
            const QChar ch = text.size() == 1 ? text.at(0) : QChar();
            const bool worked = ch != QChar() && QStringLiteral("RABCDONn").contains(ch);
            // A shift worked on a holiday counts as paid too, and every holiday counts once
            // whether or not it is worked.
            if (worked && holiday) ++k.paidHolidays;
            if (holiday) ++k.holidays;

            if (ch == QLatin1Char('R'))
                ++k.morning;
            else if (ch == QLatin1Char('A') || ch == QLatin1Char('B') || ch == QLatin1Char('C'))
                ++k.allDay;
            else if (ch == QLatin1Char('D'))
                ++k.day;
            else if (ch == QLatin1Char('O'))
                ++k.afternoon;
            else if (ch == QLatin1Char('N'))
                ++k.night;
            else if (ch == QLatin1Char('n'))
                ++k.shortNight;

            // This SV comes from markPaidHoliday. holidaysOff lets fillShifts pay each such day as
            // a morning shift.
            if (!semitsky && text == QLatin1String("SV")) {
                ++k.paidHolidays;
                ++t.holidaysOff;
            }
            if (rotaDay == cycle) rotaDay = 0;
        }
        // The month columns depend only on the month's counts, so writing them
        // once after its last day leaves what writing them after every day would.
        writeMonthColumns(g, d, s, k, nightOnly);
        t.shifts += k.shifts();
        t.morningShifts += k.morning;
        t.afternoonShifts += k.afternoon;
        t.shortNightShifts += k.shortNight;
        t.dayShifts += k.day;
        t.nightShifts += k.night;
        t.paidHolidays += k.paidHolidays;
    }
}

QString hoursWord(int n) {
    // Czech plural of the hours word: 1 gives hodina, 2 to 4 give hodiny, and 5 or more give
    // hodin.
    if (n > 4) return QStringLiteral(" hodin");
    if (n >= 2) return QStringLiteral(" hodiny");
    return QStringLiteral(" hodina");
}

QString overviewLine(const YearTotals& t) {
    double q = 0;
    int rest = 0;
    // Vacation hours expressed in shifts. 180 hours with 8-hour shifts give q = 22.5, shown as 22
    // days and 4 hours. With no shift length, q stays 0.
    if (t.shiftLength > 0) {
        q = t.vacationHours / t.shiftLength;
        rest = int(roundHalfEven((q - std::trunc(q)) * t.shiftLength));
    }
    QString line = QString::number(t.shifts) + QStringLiteral(" - směn, placené svátky - ") +
                   QString::number(t.paidHolidays) + QStringLiteral(", celkem - ") +
                   numberText(t.hours) + QStringLiteral(" hodin.   Dovolená - ") +
                   numberText(t.vacationHours) + QStringLiteral(" hodin, to je ") +
                   numberText(std::trunc(q)) + QStringLiteral(" dní");
    if (rest > 0) line += QStringLiteral(" a ") + QString::number(rest) + hoursWord(rest);
    if (t.slidingHours > 0)
        line += QStringLiteral(".  Klouzavé volno - ") + QString::number(t.slidingHours) +
                QStringLiteral(" hodin");
    return line;
}

} // namespace

ShiftHours lessUnpaidBreaks(ShiftHours h) {
    h.morning -= 0.5;
    h.afternoon -= 0.5;
    h.shortNight -= 0.5;
    h.day -= 1;
    h.night -= 1;
    h.allDay -= 2;
    return h;
}

ShiftHours readShiftHours(const IniFile& ini) {
    using namespace settings;
    // The fields are filled by position, so the keys must stay in field order: morning, afternoon,
    // short night, day, night, all day.
    const ShiftHours h{cal::morningHours.read(ini),         cal::afternoonHours.read(ini),
                       cal::eightHourNightHours.read(ini),  cal::dayHours.read(ini),
                       cal::twelveHourNightHours.read(ini), cal::allDayHours.read(ini)};
    // "Přestávka-placená" 1 means the breaks are not paid: they come off the shift
    return cal::paidBreaks.read(ini) == 1 ? lessUnpaidBreaks(h) : h;
}

std::optional<double> hoursOfShift(const ShiftHours& h, const QString& text) {
    // SV counts as a morning shift. Only upper-case R and O match; a lower-case r or o returns
    // none.
    if (text == QLatin1String("SV")) return h.morning;
    if (text.size() != 1) return std::nullopt;
    switch (text.at(0).unicode()) {
    case 'R':
        return h.morning;
    case 'O':
        return h.afternoon;
    case 'n':
        return h.shortNight;
    case 'D':
        return h.day;
    case 'N':
        return h.night;
    case 'A':
    case 'B':
    case 'C':
        return h.allDay;
    default:
        return std::nullopt;
    }
}

RotaInfo rotaInfo(const QString& calendarType, const QString& crew, const QString& settingsFirmName,
                  const QString& yearText) {
    RotaInfo r;
    // A built-in type wins over a custom rota of the same name, and a firm name from the settings
    // overrides both.
    if (const CalendarType* type = findCalendarType(calendarType)) {
        r.firmName = QString::fromUtf8(type->firm);
        r.sidebarCaption = QString::fromUtf8(type->sidebar);
    } else if (const CustomRota* custom = findCustomRota(calendarType)) {
        r.firmName = shownFirmName(*custom);
        r.sidebarCaption = shownSidebarCaption(*custom);
    }
    r.rota = rotaFor(calendarType, crew);
    if (!settingsFirmName.isEmpty()) r.firmName = settingsFirmName;
    r.crew = crew;
    r.yearText = yearText;
    return r;
}

SheetResult fillShifts(Grid& g, const SheetRequest& req) {
    using namespace settings;
    const QString& type = req.calendarType;
    const QString rules = rulesTypeOf(type); // decides where the type's name does
    const QString& crew = req.crew;
    const bool morningCrew = isMorningCrew(crew);

    const IniFile ini(calendarFilePath(type, req.year));
    const ShiftHours h = readShiftHours(ini);
    const int vacationWeeks = cal::vacationWeeks.read(ini);
    SheetResult result;
    YearTotals& t = result.totals;
    // The stored funds are read first; the computations below replace them only when the request
    // asks for them.
    t.vacationHours = cal::vacationFund(crew).read(ini);
    t.slidingHours = cal::slidingHours(crew).read(ini);

    // The morning crew works weekdays whatever the type's pattern; rotaInfo is still filled for
    // the window's texts.
    if (morningCrew) fillMorningCrew(g, t);

    const QString yearText = req.yearText.isEmpty() ? QString::number(req.year) : req.yearText;
    result.rotaInfo = rotaInfo(type, crew, req.settingsFirmName, yearText);

    // A type without a pattern for the crew leaves the shift rows empty and the counts at zero.
    if (!morningCrew && result.rotaInfo.rota) {
        fillPattern(g, req, *result.rotaInfo.rota, t);
        if (req.computeSlidingDays && isSlidingDayType(rules)) {
            // This works out to t.shifts × SlidingDayHours − 1950 − deduction, rounded, with a
            // deduction of 11 hours in a leap year and 5 otherwise.
            const int deduction = QDate::isLeapYear(req.year) ? 11 : 5;
            t.slidingHours = int(
                roundHalfEven((t.shifts - 1950.0 / SlidingDayHours) * SlidingDayHours - deduction));
            result.funds.slidingHours = t.slidingHours;
        }
    }

    if (!morningCrew) {
        // A, B and C shifts count in t.shifts but add no hours here; the all-day branch below sets
        // the hours from all shifts.
        t.hours = t.morningShifts * h.morning + t.afternoonShifts * h.afternoon +
                  t.shortNightShifts * h.shortNight + t.dayShifts * h.day +
                  t.nightShifts * h.night + t.holidaysOff * h.morning;
    }
    t.weekHours = 37.5;
    t.shiftLength = isLongDayType(rules) ? h.day : h.morning;
    if (morningCrew || namesItsCrew(rules)) {
        // Overrides the sum above: paid holidays are paid as morning shifts, and a week is five
        // mornings, 40 hours with 8-hour mornings.
        t.hours = (t.shifts + t.paidHolidays) * h.morning;
        t.weekHours = 5 * h.morning;
        t.shiftLength = h.morning;
    } else if (isAllDayType(rules)) {
        // 24-hour shifts count here only; the morning crew keeps its own hours
        t.hours = t.shifts * h.allDay;
        t.weekHours = 37.5;
        t.shiftLength = h.allDay;
    }

    if (req.computeVacationFund) {
        // Whole weeks worked, times one week's share of the year, times the vacation weeks. For
        // example, 1800 hours at 37.5 a week is 48 weeks, and 48 × 37.5 / 52 × 5 ≈ 173.08 rounds
        // to 173. A week of 0 hours gives 0 instead of dividing by zero.
        t.vacationHours = t.weekHours > 0 ? roundHalfEven(std::trunc(t.hours / t.weekHours) *
                                                          (t.weekHours / 52) * vacationWeeks)
                                          : 0;
        result.funds.vacationHours = int(std::trunc(t.vacationHours));
    }

    result.overview = overviewLine(t);
    // Row 26 spans the whole width, because layOutSheet merges it.
    g.text(0, OverviewRow) = result.overview;
    result.printTitle =
        QStringLiteral("Velorim ") + QString::number(req.year) + QStringLiteral("      ") + crew;
    g.setPrintTitle(result.printTitle);
    return result;
}

} // namespace velorim::calendar
