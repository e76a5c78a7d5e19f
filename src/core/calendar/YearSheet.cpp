// SPDX-License-Identifier: GPL-3.0-or-later
#include "YearSheet.h"

#include "ErrorTexts.h"
#include "UserError.h"
#include "settings/IniFile.h"
#include "settings/SettingsKeys.h"

namespace velorim::calendar {

namespace {
// Only years 1 to 9999 pass; any other year throws a UserError whose Czech message names the year.
void checkYear(int year) {
    if (year < 1 || year > 9999)
        throw UserError(
            QStringLiteral("Rok %1 nelze zobrazit. Zadejte rok od 1 do 9999.").arg(year));
}
} // namespace

int parseYear(const QString& text) {
    const std::optional<int> year = IniFile::parseInteger(text);
    if (!year) throw UserError(notAnIntegerText(text));
    checkYear(*year);
    return *year;
}

SheetResult computeYearSheet(Grid& grid, const SheetRequest& request) {
    // The year is checked before the copy, so a bad year throws without touching anything.
    checkYear(request.year);
    // Built aside and swapped in at the end: a step that fails leaves the
    // sheet on screen as it was.
    Grid sheet = grid;
    layOutSheet(sheet, request.calendarType, request.year, request.colorQuarters);
    fillDays(sheet, request.year);
    SheetResult result = fillShifts(sheet, request);
    grid = std::move(sheet);
    return result;
}

void storeFunds(const SheetRequest& request, const ComputedFunds& funds) {
    // When nothing was computed, the settings file is not opened.
    if (!funds.slidingHours && !funds.vacationHours) return;
    IniFile ini(settings::calendarFilePath(request.calendarType, request.year));
    // Sliding hours are written first; if the vacation write then fails, the sliding hours stay
    // stored.
    if (funds.slidingHours)
        settings::cal::slidingHours(request.crew).write(ini, *funds.slidingHours);
    if (funds.vacationHours)
        settings::cal::vacationFund(request.crew).write(ini, *funds.vacationHours);
}

SheetResult computeYearSheetAndStoreFunds(Grid& grid, const SheetRequest& request) {
    // Another copy: computeYearSheet swaps its result into this copy, and grid changes only after
    // storeFunds returns, so a failed write leaves grid untouched.
    Grid sheet = grid;
    SheetResult result = computeYearSheet(sheet, request);
    storeFunds(request, result.funds);
    grid = std::move(sheet);
    return result;
}

} // namespace velorim::calendar
