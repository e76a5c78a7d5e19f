// The rota of the chosen type and crew laid over the year, and the totals.
#include "YearSheet.h"

#include "grid/NumberText.h"
#include "settings/SettingsKeys.h"

#include <QDate>
#include <array>
#include <cmath>

namespace velorim::calendar {

namespace {

constexpr std::array<int, 10> weekendCols{6, 7, 13, 14, 20, 21, 27, 28, 34, 35};

bool isWeekendCol(int c) {
    return std::find(weekendCols.begin(), weekendCols.end(), c) != weekendCols.end();
}

// Light blue under the weekend days of a shift row; only the start colour of
// the background changes.
void shadeWeekends(Grid& g, int dayRowIndex, int shiftRowIndex) {
    for (int c : {7, 13, 14, 20, 21, 27, 28})
        g.Colors(c, shiftRowIndex) = colors::WeekendBlue;
    for (int c : {6, 34, 35})
        if (!g.Cells(c, dayRowIndex).isEmpty()) g.Colors(c, shiftRowIndex) = colors::WeekendBlue;
}

void markPaidHoliday(Grid& g, int c, int s) {
    g.Cells(c, s) = QStringLiteral("SV");
    g.Colors(c, s) = colors::White;
    g.ColorsTo(c, s) = colors::White;
    g.FontColors(c, s) = colors::Red;
    g.FontStyles(c, s) = FontStyle::Bold;
}

void setBoldNumber(Grid& g, int c, int r, int value) {
    g.Cells(c, r) = QString::number(value);
    g.FontStyles(c, r) = FontStyle::Bold;
}

// Writes a pattern character and gives the cell the look of its shift.
void writeShift(Grid& g, int c, int s, QChar ch) {
    QString text(ch);
    if (ch == QLatin1Char('r'))
        text = QStringLiteral("R");
    else if (ch == QLatin1Char('o'))
        text = QStringLiteral("O");
    else if (ch == QLatin1Char('-'))
        text = QStringLiteral(" ");
    g.Cells(c, s) = text;

    const QChar t = text.at(0);
    if (t == QLatin1Char('R')) {
        g.Colors(c, s) = colors::White;
        g.ColorsTo(c, s) = colors::Lime;
    } else if (t == QLatin1Char('A') || t == QLatin1Char('B') || t == QLatin1Char('C')) {
        g.Colors(c, s) = colors::MenuHilight;
        g.ColorsTo(c, s) = colors::Grey;
        g.FontColors(c, s) = colors::White;
        g.FontStyles(c, s) = FontStyle::Bold;
    } else if (t == QLatin1Char('D') || t == QLatin1Char('O')) {
        g.Colors(c, s) = colors::White;
        g.ColorsTo(c, s) = colors::MenuHilight;
    } else if (t == QLatin1Char('N') || t == QLatin1Char('n')) {
        g.Colors(c, s) = colors::White;
        g.ColorsTo(c, s) = colors::Grey;
        if (t == QLatin1Char('n')) g.FontStyles(c, s) = FontStyle::Bold;
    }
}

struct MonthCounts {
    int ranni = 0, odpoledni = 0, denni = 0, nocni = 0, krNocni = 0, celodenni = 0;
    int svatku = 0, plSvatku = 0;
    int shifts() const { return ranni + denni + celodenni + odpoledni + krNocni + nocni; }
};

// The morning crew works every working weekday, whatever the type.
void fillMorningCrew(Grid& g, YearTotals& t) {
    for (int m = 1; m <= 12; ++m) {
        const int d = dayRow(m), s = shiftRow(m);
        MonthCounts k;
        shadeWeekends(g, d, s);
        for (int c = 1; c <= 37; ++c) {
            if (g.Colors(c, d) == colors::Red) {
                ++k.svatku;
                if (!isWeekendCol(c)) {
                    g.Cells(c, s) = QStringLiteral("SV");
                    g.FontStyles(c, s) = FontStyle::Bold;
                    g.FontColors(c, s) = colors::Red;
                }
            } else if (g.Colors(c, d) == colors::Yellow) {
                g.Cells(c, s) = QStringLiteral("R");
            }
            if (g.Cells(c, s) == QLatin1String("R"))
                ++k.ranni;
            else if (g.Cells(c, s) == QLatin1String("SV"))
                ++k.plSvatku;
        }
        t.celkemRanni += k.ranni;
        t.celkemPlSvatku += k.plSvatku;
        g.Cells(38, s) = QString::number(k.ranni);
        setBoldNumber(g, 41, s, k.ranni);
        if (k.plSvatku > 0) {
            setBoldNumber(g, 42, s, k.plSvatku);
            g.FontColors(42, s) = colors::Red;
        }
        if (k.svatku > 0) {
            setBoldNumber(g, 42, d, k.svatku);
            g.Colors(42, d) = colors::WeekendBlue;
        }
        g.Cells(38, d) = QStringLiteral("R");
        g.Cells(39, d).clear();
        g.Cells(40, d).clear();
    }
    t.celkemSmen = t.celkemRanni;
}

void writeMonthColumns(Grid& g, int d, int s, const MonthCounts& k, bool nightOnlyType) {
    if (k.svatku > 0) {
        setBoldNumber(g, 42, d, k.svatku);
        g.Colors(42, d) = colors::WeekendBlue;
    }
    if (k.ranni > 0) {
        g.Cells(38, s) = QString::number(k.ranni);
        g.Cells(38, d) = QStringLiteral("R");
    }
    if (k.denni > 0) g.Cells(38, s) = QString::number(k.denni);
    if (k.celodenni > 0) {
        g.Cells(38, s) = QString::number(k.celodenni);
        g.Cells(39, d).clear();
        g.Cells(40, d).clear();
    }
    if (k.ranni > 0 && k.denni > 0) g.Cells(38, s) = QString::number(k.ranni + k.denni);

    if (k.odpoledni > 0) g.Cells(39, s) = QString::number(k.odpoledni);
    g.Cells(39, d) = k.odpoledni != 0 ? QStringLiteral("O") : QString();

    if (k.krNocni > 0) g.Cells(40, s) = QString::number(k.krNocni);
    if (k.nocni > 0) g.Cells(40, s) = QString::number(k.nocni);
    if (k.krNocni > 0 && k.nocni > 0) g.Cells(40, s) = QString::number(k.krNocni + k.nocni);
    g.Cells(40, d) = (k.krNocni > 0 || k.nocni > 0) ? QStringLiteral("N") : QString();

    if (nightOnlyType) g.Cells(38, d).clear();
    if (k.plSvatku > 0) {
        setBoldNumber(g, 42, s, k.plSvatku);
        g.FontColors(42, s) = colors::Red;
    }
    setBoldNumber(g, 41, s, k.shifts());
}

// Every other crew follows its pattern, laid over the calendar from the anchor.
void fillPattern(Grid& g, const SheetRequest& req, const Rota& rota, YearTotals& t) {
    const QString& type = req.calendarType;
    const bool weekdayType = isWeekdayType(type);
    const bool semitsky = type == QStringLiteral("Ranní semitský");
    const bool nightOnly = type == QStringLiteral("Krátký - dlouhý noční");
    const int cycle = rota.cycle;

    const qint64 offset = rota.anchor.daysTo(QDate(req.year, 1, 1));
    int turnusDen = int(((offset % cycle) + cycle) % cycle);

    for (int m = 1; m <= 12; ++m) {
        const int d = dayRow(m), s = shiftRow(m);
        MonthCounts k;
        const QDate first(req.year, m, 1);
        const int w = first.dayOfWeek();
        for (int day = 1; day <= first.daysInMonth(); ++day) {
            const int c = w + day - 1;
            ++turnusDen;
            writeShift(g, c, s, rota.pattern.at(turnusDen - 1));
            const bool holiday = g.Colors(c, d) == colors::Red;

            if (weekdayType) {
                shadeWeekends(g, d, s);
                if (holiday && !isWeekendCol(c)) markPaidHoliday(g, c, s);
            }
            if (semitsky) {
                if (g.Colors(5, d) == colors::Red) g.Cells(5, s).clear();
                if (g.Colors(26, d) == colors::Red) g.Cells(26, s).clear();
                if (g.Colors(28, d) == colors::Red) markPaidHoliday(g, 28, s);
                if (g.Cells(c, s) == QLatin1String("SV")) ++k.plSvatku;
            }

            const QString& text = g.Cells(c, s);
            const QChar ch = text.size() == 1 ? text.at(0) : QChar();
            const bool worked = ch != QChar() && QStringLiteral("RABCDONn").contains(ch);
            if (worked && holiday) ++k.plSvatku;
            if (holiday) ++k.svatku;

            if (ch == QLatin1Char('R'))
                ++k.ranni;
            else if (ch == QLatin1Char('A') || ch == QLatin1Char('B') || ch == QLatin1Char('C'))
                ++k.celodenni;
            else if (ch == QLatin1Char('D'))
                ++k.denni;
            else if (ch == QLatin1Char('O'))
                ++k.odpoledni;
            else if (ch == QLatin1Char('N'))
                ++k.nocni;
            else if (ch == QLatin1Char('n'))
                ++k.krNocni;

            if (!semitsky && text == QLatin1String("SV")) {
                ++k.plSvatku;
                ++t.svatek;
            }
            if (turnusDen == cycle) turnusDen = 0;
        }
        // The month columns depend only on the month's counts, so writing them
        // once after its last day leaves what writing them after every day would.
        writeMonthColumns(g, d, s, k, nightOnly);
        t.celkemSmen += k.shifts();
        t.celkemRanni += k.ranni;
        t.celkemOdpoledni += k.odpoledni;
        t.celkemKrNocni += k.krNocni;
        t.celkemDenni += k.denni;
        t.celkemNocni += k.nocni;
        t.celkemPlSvatku += k.plSvatku;
    }
}

QString hoursWord(int n) {
    if (n > 4) return QStringLiteral(" hodin");
    if (n >= 2) return QStringLiteral(" hodiny");
    return QStringLiteral(" hodina");
}

QString overviewLine(const YearTotals& t) {
    double q = 0;
    int rest = 0;
    if (t.hodiny2 > 0) {
        q = t.dovolena / t.hodiny2;
        rest = int(roundHalfEven((q - std::trunc(q)) * t.hodiny2));
    }
    QString line = QString::number(t.celkemSmen) + QStringLiteral(" - směn, placené svátky - ") +
                   QString::number(t.celkemPlSvatku) + QStringLiteral(", celkem - ") +
                   numberText(t.celkemHodin) + QStringLiteral(" hodin.   Dovolená - ") +
                   numberText(t.dovolena) + QStringLiteral(" hodin, to je ") +
                   numberText(std::trunc(q)) + QStringLiteral(" dní");
    if (rest > 0) line += QStringLiteral(" a ") + QString::number(rest) + hoursWord(rest);
    if (t.klouzaveVolno > 0)
        line += QStringLiteral(".  Klouzavé volno - ") + QString::number(t.klouzaveVolno) +
                QStringLiteral(" hodin");
    return line;
}

} // namespace

ShiftHours readShiftHours(const IniFile& ini) {
    using namespace settings;
    ShiftHours h{cal::morningHours.read(ini),         cal::afternoonHours.read(ini),
                 cal::eightHourNightHours.read(ini),  cal::dayHours.read(ini),
                 cal::twelveHourNightHours.read(ini), cal::allDayHours.read(ini)};
    if (cal::paidBreaks.read(ini) == 1) { // breaks are unpaid: they come off the shift
        h.ranni -= 0.5;
        h.odpoledni -= 0.5;
        h.nocni1 -= 0.5;
        h.denni -= 1;
        h.nocni2 -= 1;
        h.celodenni -= 2;
    }
    return h;
}

std::optional<double> hoursOfShift(const ShiftHours& h, const QString& text) {
    if (text == QLatin1String("SV")) return h.ranni;
    if (text.size() != 1) return std::nullopt;
    switch (text.at(0).unicode()) {
    case 'R':
        return h.ranni;
    case 'O':
        return h.odpoledni;
    case 'n':
        return h.nocni1;
    case 'D':
        return h.denni;
    case 'N':
        return h.nocni2;
    case 'A':
    case 'B':
    case 'C':
        return h.celodenni;
    default:
        return std::nullopt;
    }
}

RotaInfo rotaInfo(const QString& calendarType, const QString& crew, const QString& settingsFirmName,
                  const QString& yearText) {
    RotaInfo r;
    if (const CalendarType* type = findCalendarType(calendarType)) {
        r.firmName = QString::fromUtf8(type->firm);
        r.sidebarCaption = QString::fromUtf8(type->sidebar);
    }
    r.rota = rotaFor(calendarType, crew);
    if (!settingsFirmName.isEmpty()) r.firmName = settingsFirmName;
    const QString crewYear = crew + QStringLiteral(", rok - ") + yearText;
    r.statusText = r.firmName + QStringLiteral(" - ") + crewYear;
    r.panelHtml = QStringLiteral("<P align=\"center\">") + crewYear + QStringLiteral("</P>");
    r.caption = QStringLiteral("Velorim - ") + r.firmName;
    return r;
}

SheetResult fillShifts(Grid& g, const SheetRequest& req) {
    using namespace settings;
    const QString& type = req.calendarType;
    const QString& crew = req.crew;
    const bool morningCrew = crew == QStringLiteral("Ranní");

    IniFile ini(calendarFilePath(type, req.year));
    const ShiftHours h = readShiftHours(ini);
    const int dovolenaNarok = cal::vacationWeeks.read(ini);
    SheetResult result;
    YearTotals& t = result.totals;
    t.dovolena = cal::vacationFund(crew).read(ini);
    t.klouzaveVolno = cal::slidingHours(crew).read(ini);

    if (morningCrew) fillMorningCrew(g, t);

    const QString yearText = req.yearText.isEmpty() ? QString::number(req.year) : req.yearText;
    result.rotaInfo = rotaInfo(type, crew, req.settingsFirmName, yearText);

    if (!morningCrew && result.rotaInfo.rota) {
        fillPattern(g, req, *result.rotaInfo.rota, t);
        if (req.computeSlidingDaysFlag == 0 && isSlidingDayType(type)) {
            const int odpocet = QDate::isLeapYear(req.year) ? 11 : 5;
            t.klouzaveVolno = int(roundHalfEven((t.celkemSmen - 1950.0 / 11) * 11 - odpocet));
            cal::slidingHours(crew).write(ini, t.klouzaveVolno);
        }
    }

    if (!morningCrew) {
        t.celkemHodin = t.celkemRanni * h.ranni + t.celkemOdpoledni * h.odpoledni +
                        t.celkemKrNocni * h.nocni1 + t.celkemDenni * h.denni +
                        t.celkemNocni * h.nocni2 + t.svatek * h.ranni;
    }
    t.hodiny = 37.5;
    t.hodiny2 = isLongDayType(type) ? h.denni : h.ranni;
    if (morningCrew || type == QStringLiteral("Ranní semitský")) {
        t.celkemHodin = (t.celkemSmen + t.celkemPlSvatku) * h.ranni;
        t.hodiny = 5 * h.ranni;
        t.hodiny2 = h.ranni;
    } else if (type == QStringLiteral("Celodenní")) {
        // 24-hour shifts count here only; the morning crew keeps its own hours
        t.celkemHodin = t.celkemSmen * h.celodenni;
        t.hodiny = 37.5;
        t.hodiny2 = h.celodenni;
    }

    if (req.computeVacationFundFlag == 0) {
        t.dovolena = t.hodiny > 0 ? roundHalfEven(std::trunc(t.celkemHodin / t.hodiny) *
                                                  (t.hodiny / 52) * dovolenaNarok)
                                  : 0;
        cal::vacationFund(crew).write(ini, int(std::trunc(t.dovolena)));
    }

    result.overview = overviewLine(t);
    g.Cells(0, OverviewRow) = result.overview;
    result.printTitle =
        QStringLiteral("Velorim ") + QString::number(req.year) + QStringLiteral("      ") + crew;
    g.SetPrintTitle(result.printTitle);
    return result;
}

} // namespace velorim::calendar
