// SPDX-License-Identifier: GPL-3.0-or-later
#include "SheetDays.h"

#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace velorim::output {

SheetDays::SheetDays(calendar::SheetRequest request) : request_(std::move(request)) {
    // Turning these off in the kept request carries over to every copy sheetOf makes, so computing
    // a sheet stores no funds.
    request_.computeSlidingDays = false;
    request_.computeVacationFund = false;
}

void SheetDays::useShownSheet(int year, const Grid& sheet) {
    shownYear_ = year;
    // Only the pointer is kept; a later call replaces the earlier year and sheet.
    shownSheet_ = &sheet;
}

const Grid& SheetDays::sheetOf(int year) {
    // The shown sheet wins over a computed one for its year.
    if (shownSheet_ && year == shownYear_) return *shownSheet_;
    auto it = computed_.find(year);
    if (it == computed_.end()) {
        calendar::SheetRequest request = request_;
        request.year = year;
        request.yearText = QString::number(year);
        Grid sheet;
        calendar::computeYearSheet(sheet, request);
        // Entries of a std::map stay in place as others are added, so references handed out
        // earlier stay valid.
        it = computed_.emplace(year, std::move(sheet)).first;
    }
    return it->second;
}

const calendar::ShiftHours& SheetDays::hoursOf(int year) {
    auto it = hours_.find(year);
    if (it == hours_.end()) {
        const IniFile settings(settings::calendarFilePath(request_.calendarType, year));
        // The settings file of each year is read once and its hours kept.
        it = hours_.emplace(year, calendar::readShiftHours(settings)).first;
    }
    return it->second;
}

DayShift SheetDays::day(const QDate& date) {
    if (std::optional<DayShift> shown =
            sheetDayShift(sheetOf(date.year()), date, hoursOf(date.year())))
        return *shown;
    // Only a sheet on the screen can lack the day (it is being laid out).
    DayShift free;
    free.date = date;
    // Only the date is set; everything else keeps DayShift's defaults.
    return free;
}

QList<DayShift> SheetDays::days(const QDate& from, int count) {
    QList<DayShift> out;
    // Each day takes the sheet of its own year, so a run across New Year uses two sheets; a count
    // of zero or less gives an empty list.
    for (int i = 0; i < count; ++i)
        out << day(from.addDays(i));
    return out;
}

} // namespace velorim::output
