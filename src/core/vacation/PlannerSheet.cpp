// SPDX-License-Identifier: GPL-3.0-or-later
#include "PlannerSheet.h"

#include "UserError.h"
#include "calendar/Catalogue.h"
#include "calendar/YearSheet.h"
#include "grid/NumberText.h"
#include "rescue/RescueFile.h"
#include "rescue/RescueOverlay.h"
#include "settings/SettingsKeys.h"
#include "vacation/PlanFile.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace velorim::vacation {

namespace {

using calendar::dayRow;
using calendar::shiftRow;

// The planner list's last choice, appended by offeredCodes; planText skips it like an empty cell.
const QString TwoSpaces = QStringLiteral("  ");

// Year sheet day columns.
constexpr int YearDayCols = 37;

bool oneOf(const QString& code, std::initializer_list<const char*> codes) {
    // Compares the code with each listed Latin-1 literal; an empty list gives false.
    for (const char* c : codes)
        if (code == QLatin1String(c)) return true;
    return false;
}

// Whether the day in year-sheet column i of month m is one the crew plans. A
// day the sheet shows with a code of the plan is one in every group: the plan
// drawn onto the sheet must find its days again when it is loaded.
bool isPlanningDay(const Grid& y, PlannerGroup group, int i, int m) {
    // Any code a saved plan holds makes the day a planning day in every group. The group rules
    // then decide by the shift cell's text and its colour or gradient end: Morning takes SV, R and
    // the rescue mark unless it is on weekend blue; EightHour and Shop take SV, R, D, O, n, any
    // rescue mark, and N unless its gradient ends in lime; TwelveHour takes A, B, C, R, D, N, any
    // cell whose gradient ends in MenuHilight, and the rescue mark on grey.
    const QString& code = y.text(i, shiftRow(m));
    if (isStoredCode(code)) return true;
    switch (group) {
    case PlannerGroup::Morning:
        return oneOf(code, {"SV", "R"}) ||
               (code == rescue::RescueMark && y.color(i, shiftRow(m)) != colors::WeekendBlue);
    case PlannerGroup::EightHour:
    case PlannerGroup::Shop:
        return oneOf(code, {"SV", "R", "D", "O", "n"}) || code == rescue::RescueMark ||
               (code == QLatin1String("N") && y.colorTo(i, shiftRow(m)) != colors::Lime);
    case PlannerGroup::TwelveHour: {
        const Color to = y.colorTo(i, shiftRow(m));
        return oneOf(code, {"A", "B", "C", "R", "D", "N"}) || to == colors::MenuHilight ||
               (code == rescue::RescueMark && to == colors::Grey);
    }
    }
    // Reached only with a value outside the enum.
    return false;
}

bool isEntryRow(int row) {
    // Entry rows are the even rows 2 to 24, each directly below its month's day row; day rows are
    // the odd rows 1 to 23.
    return row >= 2 && row <= 24 && row % 2 == 0;
}

bool isDayRow(int row) {
    return row >= 1 && row <= 23 && row % 2 == 1;
}

// The day number above an entry cell, 0 when there is none.
int dayAbove(const Grid& s, int col, int entryRow) {
    bool ok = false;
    // The text must be a whole number from 1 to 31; anything else, empty text included, gives 0.
    const int day = s.text(col, entryRow - 1).toInt(&ok);
    return ok && day >= 1 && day <= 31 ? day : 0;
}

} // namespace

int planningDayCount(const Grid& yearSheet, PlannerGroup group, int month) {
    // A year sheet without the month's shift row counts 0; columns past 37, or past the sheet's
    // last column, are not looked at.
    if (yearSheet.rowCount() <= shiftRow(month)) return 0;
    const int last = std::min(YearDayCols, yearSheet.colCount() - 1);
    int n = 0;
    for (int i = 1; i <= last; ++i)
        if (isPlanningDay(yearSheet, group, i, month)) ++n;
    return n;
}

PlannerLayout plannerLayout(PlannerGroup group, const Grid& yearSheet) {
    // The widest month decides the day columns, but never fewer than dayColumns(group).
    // fillPlannerDays relies on this room.
    PlannerLayout layout{group, dayColumns(group)};
    for (int m = 1; m <= 12; ++m)
        layout.dayCols = std::max(layout.dayCols, planningDayCount(yearSheet, group, m));
    return layout;
}

PlannerFunds readPlannerFunds(const QString& calendarType, int year, const QString& crew) {
    // Sliding hours are planned only when slidingOff is 0.
    const PlannerSettings s = readPlannerSettings(calendarType, year, crew);
    PlannerFunds f;
    f.workerName = s.workerName;
    f.slidingHours = s.slidingHours;
    f.planSliding = s.slidingOff == 0;
    // Substitute days come from the rescue file only for calendar types with rescue duty;
    // otherwise they stay 0.
    if (calendar::hasRescueDuty(calendarType))
        f.substituteDays = rescue::readSubstituteDays(year, crew);
    // The fund hours split into whole days and a rest at the shift length; the rest becomes the
    // worth of a part day.
    const VacationDays days = vacationDays(s.fundHours, shiftLength(calendarType, crew, s.hours));
    f.vacationDays = days.days;
    f.partDayWorth = days.rest;
    return f;
}

QString plannerTitle(const QString& workerName, int year) {
    return workerName + QStringLiteral(", plán dovolené na rok ") + QString::number(year);
}

void layOutPlanner(Grid& s, const PlannerLayout& layout, bool planSliding, bool colorQuarters,
                   const QString& calendarType, int year) {
    const int dayCols = layout.dayCols;
    // The summary columns are the pair starting at summaryCol(): sum and sum + 1.
    const int sum = layout.summaryCol();
    const bool shop = layout.group == PlannerGroup::Shop;
    s.setColCount(layout.colCount());
    s.setRowCount(PlannerRows);
    for (int c = 0; c < s.colCount(); ++c)
        s.colWidth(c) = 70;
    for (int c = 1; c <= dayCols; ++c)
        s.colWidth(c) = 35;
    // The summary columns: as wide as a day in the shop group's sheet only
    // when they come after the 26 day columns.
    if (!shop) {
        s.colWidth(sum) = 35;
        s.colWidth(sum + 1) = 35;
    }
    for (int m = 1; m <= 12; ++m)
        s.mergeCells(0, dayRow(m), 1, 2);
    s.fixedColWidth() = 65;

    // A summary column heading: bold on a weekend-blue gradient.
    const auto heading = [&s](int c, int r, const QString& text) {
        s.fontStyle(c, r) = FontStyle::Bold;
        s.color(c, r) = colors::WeekendBlue;
        s.colorTo(c, r) = colors::InactiveBorder;
        s.text(c, r) = text;
    };
    switch (layout.group) {
    case PlannerGroup::Morning:
    case PlannerGroup::EightHour:
    case PlannerGroup::Shop:
        // In the shop group the summary row is one cell across the sheet. Elsewhere it splits at
        // the summary columns: fund text on the left, substitute days on the right.
        if (shop) {
            s.mergeCells(0, SummaryRow, layout.colCount(), 1);
        } else {
            s.mergeCells(0, SummaryRow, sum, 1);
            s.mergeCells(sum, SummaryRow, 2, 1);
        }
        s.color(0, SummaryRow) = colors::White;
        s.fontStyle(0, SummaryRow) = FontStyle::Bold;
        for (int r = 0; r < SummaryRow; ++r)
            s.mergeCells(sum, r, 2, 1);
        heading(sum, 1, QStringLiteral("Dovolená"));
        break;
    case PlannerGroup::TwelveHour:
        // Three summary texts: the vacation fund from column 0, the sliding fund from column 10
        // (where countPlan writes it), and the substitute days in the summary columns.
        s.mergeCells(0, SummaryRow, 10, 1);
        s.mergeCells(10, SummaryRow, sum - 10, 1);
        s.mergeCells(sum, SummaryRow, 2, 1);
        s.color(0, SummaryRow) = colors::White;
        // Only row 0 joins the two summary columns; in row 1 they stay apart for the "Dov" and
        // "KV" columns that countPlan fills per month.
        s.mergeCells(sum, 0, 2, 1);
        s.fontStyle(sum, 0) = FontStyle::Bold;
        s.color(sum, 0) = colors::InactiveBorder;
        s.colorTo(sum, 0) = colors::WeekendBlue;
        s.text(sum, 0) = QStringLiteral("Plánováno");
        heading(sum, 1, QStringLiteral("Dov"));
        // The KV heading appears only when sliding hours are planned; countPlan also writes it
        // when the sliding fund is not 0.
        heading(sum + 1, 1, planSliding ? QStringLiteral("KV") : QString());
        break;
    }

    for (int m = 1; m <= 12; ++m)
        s.text(0, dayRow(m)) = calendar::monthName(m);
    // Quarter colours are read from the calendar file of the type and year; quarter q colours
    // months 3q−2 to 3q, e.g. q = 2 colours April to June.
    if (colorQuarters) {
        const IniFile ini(settings::calendarFilePath(calendarType, year));
        for (int q = 1; q <= 4; ++q) {
            const Color color = calendar::quarterColor(ini, q);
            for (int m = 3 * q - 2; m <= 3 * q; ++m)
                s.color(0, dayRow(m)) = color;
        }
    }
    for (int r = 0; r <= 24; ++r)
        s.fontStyle(0, r) = FontStyle::Bold;
}

QString fillPlannerDays(const Grid& y, Grid& s, const PlannerLayout& layout,
                        const QString& firmName, const QString& crew, int year) {
    const PlannerGroup group = layout.group;
    const int last = std::min(YearDayCols, y.colCount() - 1);
    // Months stop at the first whose shift row the year sheet lacks; later months stay empty.
    for (int m = 1; m <= 12 && y.rowCount() > shiftRow(m); ++m) {
        const int dr = dayRow(m);
        const int er = shiftRow(m);
        int j = 0;
        for (int i = 1; i <= last; ++i) {
            // Planning days fill planner columns 1, 2, … in year-sheet order, so the day numbers
            // ascend and planText yields entries in date order.
            if (!isPlanningDay(y, group, i, m)) continue;
            ++j;
            if (j > layout.dayCols) break; // cannot happen: the layout makes room
            const QString& code = y.text(i, er);
            // A holiday is read from the red day cell of the year sheet.
            const bool holiday = y.color(i, dr) == colors::Red;
            s.text(j, dr) = y.text(i, dr);
            // The day cell takes the colours of the year sheet's shift cell, except in the morning
            // group, which uses a fixed gradient.
            if (group == PlannerGroup::Morning) {
                s.color(j, dr) = colors::White;
                s.colorTo(j, dr) = colors::GradientActiveCaption;
            } else {
                s.color(j, dr) = y.color(i, er);
                s.colorTo(j, dr) = y.colorTo(i, er);
            }
            s.color(j, er) = colors::Yellow;

            // Outside the twelve-hour group the entry cell gets text only for SV, a stored code,
            // or the morning group's rescue mark. SV is marked by a red day cell, and the
            // year-sheet colour is kept as the entry cell's gradient end.
            if (group != PlannerGroup::TwelveHour) {
                if (code == QLatin1String("SV")) {
                    s.color(j, dr) = colors::Red;
                    s.colorTo(j, dr) = colors::Red;
                    s.fontColor(j, dr) = colors::White;
                    s.fontStyle(j, dr) = FontStyle::Bold;
                    s.text(j, er) = code;
                    s.colorTo(j, er) = y.color(i, er);
                } else if (isStoredCode(code)) {
                    s.color(j, dr) = colors::White;
                    s.text(j, er) = code;
                } else if (group == PlannerGroup::Morning && code == rescue::RescueMark) {
                    s.text(j, er) = code;
                    if (holiday) {
                        s.color(j, dr) = colors::Red;
                        s.colorTo(j, dr) = colors::Red;
                    }
                }
                continue;
            }
            // In the twelve-hour group the holiday reds the entry cell itself. That red background
            // is what takesNothingOn and plannedCodeLook test, so DO on it costs nothing.
            if (holiday) {
                s.fontColor(j, er) = colors::White;
                s.fontStyle(j, er) = FontStyle::Bold;
                s.fontStyle(j, dr) = FontStyle::Bold;
                s.color(j, er) = colors::Red;
            }
            // findPlanCode also knows the rescue mark, so this group copies it along with the
            // stored codes.
            if (findPlanCode(code)) {
                s.color(j, dr) = colors::White;
                s.text(j, er) = code;
            }
        }
    }

    // The title row spans the day columns; in the twelve-hour group it stops before the summary
    // columns, whose row 0 holds "Plánováno".
    if (group == PlannerGroup::TwelveHour)
        s.mergeCells(0, 0, layout.summaryCol(), 1);
    else
        s.mergeCells(0, 0, layout.colCount(), 1);

    // Firm and crew are HTML-escaped, since the heading is shown as HTML.
    return QStringLiteral("<P align=\"center\">") + firmName.toHtmlEscaped() +
           QStringLiteral(" - ") + crew.toHtmlEscaped() + QStringLiteral(",  dovolená - ") +
           QString::number(year) + QStringLiteral("</P>");
}

Remaining countPlan(Grid& s, const PlannerLayout& layout, const PlannerFunds& f) {
    // Counting starts from the full funds and subtracts each planned code; the totals go below
    // zero when the plan takes more than the funds hold.
    Remaining left{f.vacationDays, f.slidingHours, f.substituteDays};
    // The sliding rest comes from the whole fund, not from what is left, so each Kv or DK costs
    // the same hours.
    const int rest = f.slidingHours % calendar::SlidingDayHours;
    const int lastCol = std::min(layout.lastScanned(), s.colCount() - 1);
    const int monthCol = layout.summaryCol();
    const bool twelve = layout.group == PlannerGroup::TwelveHour;
    for (int m = 1; m <= 12; ++m) {
        const int er = shiftRow(m);
        double v = 0;
        int k = 0;
        int holidays = 0;
        for (int i = 1; i <= lastCol; ++i) {
            const QString code = s.text(i, er);
            const CodeLook look = plannedCodeLook(code, s.color(i, er));
            // Every scanned entry cell is restyled here, so codes written by loadPlan get their
            // look when the plan is counted.
            s.fontStyle(i, er) = look.style;
            s.fontColor(i, er) = look.fontColor;
            const PlanCode* planned = findPlanCode(code);
            if (!planned) continue;
            // DO on a red holiday cell is counted as a holiday, not as vacation.
            if (takesNothingOn(*planned, s.color(i, er))) {
                ++holidays;
                continue;
            }
            const Remaining cost = costOf(*planned, f.partDayWorth, rest);
            left.vacationDays -= cost.vacationDays;
            v += cost.vacationDays;
            left.slidingHours -= cost.slidingHours;
            k += cost.slidingHours;
            left.substituteDays -= cost.substituteDays;
        }

        QString& cell = s.text(monthCol, er);
        // The month total is rewritten from scratch on each count, and a stale red accent is
        // dropped first.
        s.accent(monthCol, er).reset();
        if (v == 0 && holidays == 0) {
            cell.clear();
        } else if (holidays == 0) {
            cell = numberText(v);
        } else {
            // The holiday count in red after the vacation taken from the fund.
            const QString head =
                v == 0 ? QStringLiteral("    ") : numberText(v) + QStringLiteral(" + ");
            cell = head + QString::number(holidays);
            s.accent(monthCol, er) = TextAccent{int(head.size()), colors::Red};
        }
        // The twelve-hour group also shows the sliding hours of the month, empty when 0.
        if (twelve) s.text(monthCol + 1, er) = k == 0 ? QString() : QString::number(k);
    }

    if (twelve) {
        // Planned is the fund minus what is left; the fund and the remainder are rounded to two
        // places.
        s.text(0, SummaryRow) =
            QStringLiteral("Fond dovolené - ") + numberText(roundTo2(f.vacationDays)) +
            QStringLiteral(" dne.   Naplánováno - ") +
            numberText(f.vacationDays - left.vacationDays) + QStringLiteral(".   Zbývá - ") +
            numberText(roundTo2(left.vacationDays));
        // The sliding fund text appears when sliding is planned or the fund is not 0, and it
        // brings the KV heading with it.
        if (f.planSliding || f.slidingHours != 0) {
            s.text(10, SummaryRow) =
                QStringLiteral("Fond klouzavého volna - ") + QString::number(f.slidingHours) +
                QStringLiteral(" hodin.   Naplánováno - ") +
                QString::number(f.slidingHours - left.slidingHours) +
                QStringLiteral(".   Zbývá - ") + QString::number(left.slidingHours);
            s.text(monthCol + 1, 1) = QStringLiteral("KV");
        }
        // Example: a fund of 3 substitute days with one planned gives "NV=3  PL-1".
        if (f.substituteDays != 0)
            s.text(monthCol, SummaryRow) =
                QStringLiteral("NV=") + QString::number(f.substituteDays) +
                QStringLiteral("  PL-") + QString::number(f.substituteDays - left.substituteDays);
    } else {
        s.text(0, SummaryRow) = QStringLiteral("Fond dovolené - ") + numberText(f.vacationDays) +
                                QStringLiteral(" dní.    Naplánováno - ") +
                                numberText(f.vacationDays - left.vacationDays) +
                                QStringLiteral(".    Zbývá - ") + numberText(left.vacationDays);
        if (f.substituteDays != 0)
            s.text(monthCol + 1, SummaryRow) =
                QStringLiteral("NV=") + QString::number(f.substituteDays) +
                QStringLiteral("  PL-") + QString::number(f.substituteDays - left.substituteDays);
    }
    return left;
}

// Only the codes that isOffered passes are kept, sorted by listPlace. Example: 2.5 days, no
// sliding hours, no substitute days, not the morning crew gives DO, Do and then the two spaces.
QStringList offeredCodes(bool morningCrew, const Remaining& left) {
    std::vector<const PlanCode*> listed;
    for (const PlanCode& c : planCodes())
        if (isOffered(c, morningCrew, left)) listed.push_back(&c);
    std::sort(listed.begin(), listed.end(),
              [](const PlanCode* a, const PlanCode* b) { return a->listPlace < b->listPlace; });
    QStringList codes;
    for (const PlanCode* c : listed)
        codes << c->code;
    codes << TwoSpaces;
    return codes;
}

EditorKind editorKind(const Grid& s, const PlannerLayout& layout, bool morningCrew, int col,
                      int row) {
    // Column 0, the month names, is never edited.
    if (col < 1 || !s.isValid(col, row)) return EditorKind::None;
    if (isDayRow(row)) return EditorKind::None;
    // An entry cell takes the code list only within the day columns and under a day number;
    // padding columns of short months do not.
    if (isEntryRow(row))
        return col <= layout.dayCols && dayAbove(s, col, row) != 0 ? EditorKind::CodeList
                                                                   : EditorKind::None;
    // The title, summary and spare rows: free text, but not in these columns.
    if (morningCrew ? col == 24 : (col == 19 || col == 20)) return EditorKind::None;
    return EditorKind::Text;
}

// The first day column in the month's entry row whose day number matches; 0 when there is none or
// the sheet lacks the month's rows.
int entryColumn(const Grid& s, const PlannerLayout& layout, const QDate& date) {
    const int row = shiftRow(date.month());
    if (s.rowCount() <= row) return 0;
    for (int c = 1; c <= layout.dayCols && c < s.colCount(); ++c)
        if (dayAbove(s, c, row) == date.day()) return c;
    return 0;
}

QString planText(const Grid& s, const PlannerLayout& layout) {
    QString plan;
    for (int m = 1; m <= 12; ++m) {
        // Month by month and column by column, so the plan comes out in date order.
        for (int c = 1; c <= layout.dayCols && c < s.colCount(); ++c) {
            const QString& code = s.text(c, shiftRow(m));
            // SV is copied from the year sheet and the two spaces stand for a cleared cell;
            // neither is stored.
            if (code.isEmpty() || code == QLatin1String("SV") || code == TwoSpaces) continue;
            const int day = dayAbove(s, c, shiftRow(m));
            if (day == 0) continue; // no day to store it under
            plan += entryText(day, m, code);
        }
    }
    return plan;
}

namespace {

// Writes `code` into every entry cell of month m whose day number is `day`;
// `style` finishes the cell. Returns whether some cell took it.
template <typename Style>
bool writeOnDay(Grid& s, const PlannerLayout& layout, int day, int m, const QString& code,
                Style style) {
    const QString dayText = QString::number(day);
    bool written = false;
    for (int c = 1; c <= layout.dayCols && c < s.colCount(); ++c) {
        // The day cell's text is compared without padding, and every matching column is written.
        if (s.text(c, dayRow(m)) != dayText) continue;
        s.text(c, shiftRow(m)) = code;
        style(c, shiftRow(m));
        written = true;
    }
    return written;
}

} // namespace

// Entries with a month outside 1 to 12, or no matching day column, are collected in `unplaced` as
// written, for keptEntriesMessage and withKeptEntries. Cells get only the text here.
void loadPlan(Grid& s, const PlannerLayout& layout, const QString& plan, QString& unplaced) {
    unplaced.clear();
    const int count = entryCount(plan);
    for (int n = 0; n < count; ++n) {
        const QString text = plan.mid(qsizetype(n) * EntryLength, EntryLength);
        PlanEntry e;
        try {
            e = entryAt(plan, n);
        } catch (const UserError&) {
            // Nothing from here on can be placed; all of it is kept.
            unplaced += plan.mid(qsizetype(n) * EntryLength, qsizetype(count - n) * EntryLength);
            throw;
        }
        const bool placed = e.month >= 1 && e.month <= 12 &&
                            writeOnDay(s, layout, e.day, e.month, e.code, [](int, int) {});
        if (!placed) unplaced += text;
    }
}

// Each non-empty turn gives its days through rescue::turnDays. The rescue mark overwrites any code
// on those days and is styled at once, white on a red holiday cell.
void markRescueDuties(Grid& s, const PlannerLayout& layout, const QStringList& turns, int year) {
    for (const QString& turn : turns) {
        if (turn.isEmpty()) continue;
        for (const rescue::DayMonth& d : rescue::turnDays(rescue::turnStart(turn), year))
            writeOnDay(s, layout, d.day, d.month, rescue::RescueMark, [&s](int c, int r) {
                const CodeLook look = plannedCodeLook(rescue::RescueMark, s.color(c, r));
                s.fontStyle(c, r) = look.style;
                s.fontColor(c, r) = look.fontColor;
            });
    }
}

void drawVacationOverlay(Grid& y, const QString& plan) {
    for (int n = 0; n < entryCount(plan); ++n) {
        // An entry that fails to parse raises UserError; the entries before it stay drawn.
        const PlanEntry e = entryAt(plan, n);
        if (e.month < 1 || e.month > 12 || y.rowCount() <= shiftRow(e.month)) continue;
        const QString dayText = QString::number(e.day);
        const int last = std::min(YearDayCols, y.colCount() - 1);
        for (int i = 1; i <= last; ++i) {
            // Only the first matching day column takes the code, drawn white on blue. Stored codes
            // drawn this way make the day a planning day again through isPlanningDay.
            if (y.text(i, dayRow(e.month)) != dayText) continue;
            y.text(i, shiftRow(e.month)) = e.code;
            y.fontColor(i, shiftRow(e.month)) = colors::White;
            y.color(i, shiftRow(e.month)) = colors::Blue;
            break;
        }
    }
}

} // namespace velorim::vacation
