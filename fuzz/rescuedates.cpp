// SPDX-License-Identifier: GPL-3.0-or-later
// Start dates of rescue duty turns as stored: any text either gives a day and
// a month or raises the program's error, and the turn's days stay inside the
// year's months.
#include "FuzzSupport.h"
#include "UserError.h"
#include "YearSheetFixture.h"
#include "rescue/RescueFile.h"
#include "rescue/RescueOverlay.h"

using namespace velorim;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const int year = 1 + (data[0] * 256 + data[1]) % 9999;
    const QString text =
        QString::fromUtf8(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    try {
        const rescue::DayMonth start = rescue::turnStart(text);
        const QList<rescue::DayMonth> days = rescue::turnDays(start, year);
        fuzz::require(days.size() <= 7, "at most seven days");
        for (const rescue::DayMonth& d : days) {
            fuzz::require(d.month >= 1 && d.month <= 12, "month of the year");
            if (d.month != start.month)
                fuzz::require(d.day >= 1 && d.day <= 7, "days after the month end restart at 1");
        }
    } catch (const UserError&) {
    }
    // The same text as a stored turn on the year sheet: marks or the error, no crash.
    Grid sheet = test::yearSheet(year);
    try {
        rescue::markRescueTurns(sheet, year, {QString(), text, text});
    } catch (const UserError&) {
    }
    return 0;
}
